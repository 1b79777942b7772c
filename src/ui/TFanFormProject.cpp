// The main window's side of the project: what it shows after the project commands, the status
// bar, the setup dialog's changes, and its answers to what the project document announces.
#include "TFanForm.h"

#include "Accessibility.h"
#include "DriveCatalog.h"
#include "MainWindowSettings.h"
#include "ParameterNumbers.h"
#include "PlenmarkVersion.h"
#include "ScreenFit.h"
#include "SystemCalculation.h"
#include "TBackstageView.h"
#include "TChartPanel.h"
#include "TCustomerStep.h"
#include "TEnergyEstimationView.h"
#include "TFinalReportStep.h"
#include "TIntroductionScreen.h"
#include "TLoading.h"
#include "TMultip.h"
#include "TParameterEdit.h"
#include "TProjectDocument.h"
#include "TProjectOverview.h"
#include "TReg.h"
#include "TRibbonBar.h"
#include "TSetupDialogProjectSetup.h"
#include "TStartScreen.h"
#include "TSystemEditor.h"
#include "TSystemsListModel.h"
#include "TSystemsTreeModel.h"
#include "TUtilityStep.h"
#include "XebEnergyFeatures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace
{
const QString ProgramTitle = QString::fromLatin1(PlenmarkTitle);
// The status bar names at most this many characters of a project.
constexpr int StatusNameLength = 32;
} // namespace

// ---------------------------------------------------------------------------------------------
// What the project commands show

void TFanForm::HideDocumentationPanel()
{
    m_help->HideDocumentationPanel();
}

void TFanForm::PrepareNewProject(TProjectType projectType, int application)
{
    New_Project_Pending = true;
    New_Project_Application = projectType == TProjectType::MultiSystem ? -1 : application;
}

void TFanForm::ShowNewProject()
{
    m_customerStep->ClearFields();
    if (!m_state.Show_Intro_Screen) {
        ShowProjectSystem(TabSection::Step1);
        m_customerStep->ProjectNameEdit()->setFocus();
    } else {
        // "&Start Project" on the introduction screen shows Step 1, whose reset sets up the pages
        // for the new project.
        ShowIntroductionScreen();
    }
}

void TFanForm::ShowOpenedProject()
{
    fillPagesFromProject();
    Update_Status();
    m_overview->UpdateSystemCounter();
    ShowProjectSystem(TabSection::Step1);
}

void TFanForm::ShowActiveProject()
{
    m_document.SetSkipIntroduction(true);
    ShowProjectSystem(TabSection::Step1);
}

void TFanForm::ShowClosedProject()
{
    m_customerStep->ProjectNameEdit()->clear();
    Update_Status();
    ShowStartScreen();
}

void TFanForm::ShowProjectFileName(const QString &fileName)
{
    setWindowTitle(fileName.isEmpty() ? ProgramTitle
                                      : ProgramTitle + QStringLiteral(": ") + QFileInfo(fileName).fileName());
}

void TFanForm::HideSplash()
{
    if (m_splash) m_splash->hide(); // it stays on top and would hide the question
}

void TFanForm::setupPageThenRecalculate(const QString &pageName)
{
    // Only a page the features show is opened.
    if (!m_setup.IsPageVisible(pageName)) return;
    m_setup.Execute(pageName);
    PageControl1Change(PageControl1->currentIndex());
}

void TFanForm::ProgramSetupClick()
{
    // Execute opens the Preferences page with the options loaded.
    m_setup.Execute();
    Update_Status();
}

void TFanForm::Update_Status()
{
    if (!StatusPanel1) return;
    const bool active = m_state.Project_Active;
    StatusPanel3->setText(active ? QStringLiteral(" Active ") : QStringLiteral(" Not Active "));
    // Yellow and white words on a dark badge, so that both stay readable on any palette.
    StatusPanel3->setStyleSheet(active ? QStringLiteral("QLabel { background: #2b3a4a; color: #ffd83a; }")
                                       : QStringLiteral("QLabel { background: #2b3a4a; color: #ffffff; }"));
    QString type = QStringLiteral("<Not Defined>");
    if (active)
        type = m_state.IsMultiSystemProject() ? QStringLiteral("Multi System Project")
                                              : QStringLiteral("Single System Project");
    StatusPanel2->setText(QStringLiteral(" Project Type: %1").arg(type));
    QString name = ProjectNameText();
    if (name.size() > StatusNameLength) name = name.left(StatusNameLength) + QStringLiteral("...");
    if (name.isEmpty()) name = QStringLiteral("<No Name>");
    StatusPanel1->setText(QStringLiteral(" Project Name: %1").arg(name));
}

bool TFanForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StatusPanel3 && event->type() == QEvent::MouseButtonRelease) {
        m_commands.ActiveProjectClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFanForm::projectNameChanged()
{
    updateTreeRoot();
    Update_Status();
    markChanged();
}

void TFanForm::markChanged()
{
    if (!m_fillingPages) m_document.FieldEdited();
}

// ---------------------------------------------------------------------------------------------
// The document's announcements

void TFanForm::projectOpened(const QString &fileName)
{
    m_pagesOfAnotherProject = true;
    ShowProjectFileName(fileName);
    m_overview->UpdateSystemCounter();
    Update_Status();
}

void TFanForm::projectClosed()
{
    m_pagesOfAnotherProject = true;
    ShowProjectFileName(QString());
    FRecentDocumentsController.SetCurrentFileName(QString());
    m_estimation->ClearResultFields();
    showResults();
    m_overview->UpdateSystemCounter();
    Update_Status();
}

void TFanForm::settingsChanged()
{
    if (!Form_Created) return;
    UpdateCurrencyLabels(m_state.Currency_Symbol);
    UpdatePowerLabels(m_setup.GetPowerUnits());
    UpdatePressureLabels(m_setup.GetPressureUnits());
    UpdateFlowControlNames();
    refreshResults();
}

void TFanForm::refreshResults()
{
    const int systems = m_state.System_Count();
    if (!m_state.Project_Active || !Form_Ready || m_pagesOfAnotherProject || systems == 0) return;
    const TUtilityInputs utility = UtilityInputsOfFields();
    for (int i = 1; i <= systems; ++i)
        ::Calculate_Single_System(m_document.Workspace(), *m_estimation, i, 0, utility);
    // The system the views showed stays the one they show.
    const int shown = m_state.IsMultiSystemProject() ? m_state.Selected_System : 1;
    if (shown >= 1 && shown < systems)
        ::Calculate_Single_System(m_document.Workspace(), *m_estimation, shown, 0, utility);
    showResults();
}
