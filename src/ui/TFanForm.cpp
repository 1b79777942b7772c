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
constexpr int SplashMilliseconds = 2000;
constexpr int ReportCounterLimit = 99999;
// The Step 1 and Step 3 titles by project type; the trailing blanks belong to the texts.
const QString SingleStep1Title = QStringLiteral("Customer Information  ");
const QString MultiStep1Title = QStringLiteral("Project and Customer Information  ");
const QString SingleStep3Title = QStringLiteral("Define System  ");
const QString MultiStep3Title = QStringLiteral("Define System(s) / Project Overview  ");
// Where the window keeps its size and place between runs.
const QString WindowSection = QStringLiteral("WINDOW");
const QString GeometryValue = QStringLiteral("GEOMETRY");

// Where the file dialogs start before the user chose a folder: the user's documents (the program's
// own folder is usually not the user's to write).
QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Step 3 and Step 4 as a project of this type shows them outside the editor.
TStep3Mode step3ModeOf(const TProjectState &state)
{
    return state.IsMultiSystemProject() ? TStep3Mode::Overview : TStep3Mode::Editor;
}

TStep4Mode step4ModeOf(const TProjectState &state)
{
    return state.IsMultiSystemProject() ? TStep4Mode::Project : TStep4Mode::SingleSystem;
}
} // namespace

TFanForm::TFanForm(TProjectDocument &document, TReg &store, TMultip &setup, QWidget *parent)
    : QMainWindow(parent), m_document(document), m_state(document.State()), m_store(store), m_setup(setup),
      m_fields(document.Workspace()), m_commands(document, *this, FRecentDocumentsController, *this)
{
    setObjectName(QStringLiteral("FanForm"));
    TAccessibilityPass::Install();
    setWindowTitle(ProgramTitle);
    m_estimation = std::make_unique<TEnergyEstimation>(m_document.Workspace(), *this);
    // Made first, so that the tree has followed a change of the document when the window hears of it.
    m_systemsModel = new TSystemsTreeModel(m_document, this);
    m_systemsList = new TSystemsListModel(*m_systemsModel, this);
    m_setupTarget = std::make_unique<TSetupDialogProjectSetup>(m_document.Workspace(), m_setup,
                                                               [this] { m_setup.Save_Opt(); });
    m_document.SetSetupTarget(m_setupTarget.get());
    m_document.SetWindowFields(this);
    m_document.SetStoredSettingsLoader([this] { m_setup.Load_Opt2(); });
    m_setup.SetWindowLabels(this);
    connect(&m_document, &TProjectDocument::modifiedChanged, this, [this] { Update_Status(); });
    connect(&m_document, &TProjectDocument::projectOpened, this, &TFanForm::projectOpened);
    connect(&m_document, &TProjectDocument::projectClosed, this, &TFanForm::projectClosed);
    connect(&m_document, &TProjectDocument::settingsChanged, this, &TFanForm::settingsChanged);

    m_commands.SetFileDialogs(
        [this](const QString &title, const QString &start, const QString &filter) {
            return QFileDialog::getOpenFileName(this, title, start, filter);
        },
        // The replace question is ours, asked after the extension is put right.
        [this](const QString &title, const QString &start, const QString &filter) {
            return QFileDialog::getSaveFileName(this, title, start, filter, nullptr,
                                                QFileDialog::DontConfirmOverwrite);
        });
    SplashTimer = new QTimer(this);
    SplashTimer->setObjectName(QStringLiteral("SplashTimer"));
    SplashTimer->setInterval(SplashMilliseconds);
    SplashTimer->setSingleShot(true);
    connect(SplashTimer, &QTimer::timeout, this, [this] {
        if (m_splash) {
            m_splash->hide();
            m_splash->deleteLater();
            m_splash = nullptr;
        }
    });
    buildWindow();
    m_help = new TMainWindowHelp(*this, m_state, m_store);
    m_help->AttachWindow({m_helpButton, m_ribbon, m_startScreen, m_intro});
}

TFanForm::~TFanForm()
{
    m_setup.SetWindowLabels(nullptr);
    m_setup.SetProxySettingsHandler({});
    m_document.SetSetupTarget(nullptr);
    m_document.SetWindowFields(nullptr);
    m_document.SetStoredSettingsLoader({});
}

bool TFanForm::FormCreate()
{
    FRecentDocumentsController.LoadStored(m_state.Temp_Folder);
    const QString bindingError = m_fields.BindEdits(OwnerMainWindow, this);
    if (!bindingError.isEmpty()) {
        m_state.Messages().ShowMessage(bindingError, TMessageIcon::Error, TMessageButtons::Ok);
        return false;
    }
    m_utilityStep->CompleteConstruction();
    m_editor->CompleteConstruction();
    m_overview->CompleteConstruction();
    Form_Created = true;
    m_editor->AppTypeChange();
    Update_Status();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Showing, resetting and closing

void TFanForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    // Now that the platform has drawn the frame, the whole of it goes inside the screen.
    QTimer::singleShot(0, this, [this] { FitWindowInto(this, AvailableArea(this)); });
    FormShow();
}

void TFanForm::FormShow()
{
    setWindowTitle(ProgramTitle);
    if (m_splash) SplashTimer->start();
    m_ribbon->ActivateTab(QStringLiteral("HOME"));

    WriteProgramStartValues(m_store, m_state.Program_Folder);
    m_commands.SetDialogFolder(ReadProjectPath(m_store, DocumentsFolder()));
    m_setup.Load_Opt2();
    UpdateCurrencyLabels(m_state.Currency_Symbol);
    UpdatePowerLabels(m_setup.GetPowerUnits());
    UpdatePressureLabels(m_setup.GetPressureUnits());
    UpdateFlowControlNames();

    // The report number of this run.
    static int reportCounter = 0;
    reportCounter = reportCounter >= ReportCounterLimit ? 0 : reportCounter + 1;
    m_store.WriteString(QStringLiteral("REPORTNUM"), QStringLiteral("QN1"), QString::number(reportCounter));

    STATUSPANEL4->setVisible(false);
    // The unsaved changes a crash left behind come first; restored, they take the command line's place.
    const QString file = m_commandLineFile;
    if (!m_commands.OfferRecoveryCopies() && !file.isEmpty() && QFileInfo::exists(file))
        OpenProjectFile(file, false);

    Update_Status();
    ResetForm();
    if (!m_state.Project_Active && StartScreenVisible()) m_startScreen->setFocus();
}

void TFanForm::loadReportLayoutOptions()
{
    // The report choices are the user's, kept in the settings store, not in the project.
    LoadReportLayoutOptions(m_store, m_document.Workspace().Report_Layout);
    m_finalReport->LoadReportLayout(m_state.Report_Layout);
    m_intro->SetShowIntroductionScreen(m_state.Show_Intro_Screen);
}

void TFanForm::setStepTitles()
{
    const bool multi = m_state.IsMultiSystemProject();
    const QString step1 = multi ? MultiStep1Title : SingleStep1Title;
    const QString step3 = multi ? MultiStep3Title : SingleStep3Title;
    m_customerStep->SetTitle(step1);
    PageControl1->setTabText(static_cast<int>(TabSection::Step1), QStringLiteral("  Step 1. ") + step1);
    PageControl1->setTabText(static_cast<int>(TabSection::Step3), QStringLiteral("  Step 3. ") + step3);
    m_intro->SetStepTitles(step1, step3);
    m_editor->SetGraphButtonVisible(!multi);
}

void TFanForm::ResetForm()
{
    m_pagesOfAnotherProject = false;
    loadReportLayoutOptions();
    EDIT_SYSTEM = false;
    Form_Ready = false;
    m_editor->SetFormReady(false);
    Return_To_Step4 = false;

    UpdateCurrencyLabels(m_state.Currency_Symbol);
    UpdatePowerLabels(m_setup.GetPowerUnits());
    UpdatePressureLabels(m_setup.GetPressureUnits());

    setStepTitles();
    m_estimation->ClearResultFields();
    if (m_energyView) m_energyView->ShowResults(m_estimation->Results());
    if (m_systemCharts) m_systemCharts->ResetSelectors();
    if (m_projectCharts) m_projectCharts->ResetSelectors();
    resetModes();

    m_navigator.ActivateStepQuietly(TabSection::Step1);
    if (!m_state.Show_Intro_Screen || m_state.Skip_Intro) {
        enterProjectScreens();
        SetContentMode(TContentMode::StepPages);
        m_navigator.SetScreenMode(TScreenMode::StepPages);
        m_customerStep->ProjectNameEdit()->setFocus();
    } else {
        m_navigator.SetScreenMode(TScreenMode::Introduction);
    }

    if (Form_Created) Set_Fields(0);
    m_editor->CheckDutyCycle(true);
    resetDriveOfEditor();
    Form_Ready = true;
    m_editor->SetFormReady(true);
}

void TFanForm::resetModes()
{
    m_navigator.SetLastStepButtons(TLastStepButtons::Continue);
    SetStep4Mode(step4ModeOf(m_state));
    if (m_energyView) m_energyView->SetProjectName(ProjectNameText());
    SetStep3Mode(step3ModeOf(m_state));
    SetButtonBarMode(TButtonBarMode::Standard);
    // "&Help" and "&Calculator" under every step: the window has no "&Tools" menu.
    SetHelpPanelMode(THelpPanelMode::Shown);
    if (m_state.IsMultiSystemProject()) {
        m_overview->UpdateSystemCounter();
        RefreshSystemsTree();
    }
}

void TFanForm::resetDriveOfEditor()
{
    // The drive of the editor's system: searched for a new project (the motor efficiency as set),
    // otherwise looked up by its catalog number; a loaded system keeps its stored drive data.
    if (New_Project_Pending) {
        prepareNewSystem();
        m_editor->EstimateMotorFla();
        New_Project_Pending = false;
        m_editor->UpdateDriveData(false, false);
    } else {
        m_editor->LookUpCatalogNumber();
    }
}

void TFanForm::prepareNewSystem()
{
    m_utilityStep->SetIncentiveOneTime(true);
    m_editor->PrepareNewSystem(New_Project_Application);
}

void TFanForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormDestroy();
    event->accept();
}

bool TFanForm::FormCloseQuery()
{
    // A closed project's editor holds nothing to keep; an open one's duty cycle is mended in the
    // editor, so the user is taken there, from the File view too.
    if (m_state.Project_Active && !m_editor->CheckDutyCycle(false)) {
        ShowBackstage(false);
        ActivateStep(TabSection::Step3);
        m_editor->setFocus();
        return false;
    }
    if (!m_commands.AskSaveActiveProject()) return false;
    WriteProjectPath(m_store, m_commands.DialogFolder());
    if (StartScreenVisible()) return true;
    return m_state.Messages().ShowMessage(QStringLiteral("End program?"), TMessageIcon::Confirmation,
                                          TMessageButtons::YesCancel) == TMessageResult::Yes;
}

bool TFanForm::RestoreWindowGeometry()
{
    const QString stored = m_store.ReadString(WindowSection, GeometryValue, QString());
    return !stored.isEmpty() && restoreGeometry(QByteArray::fromBase64(stored.toLatin1()));
}

void TFanForm::PlaceOnScreen(const QSize &defaultSize)
{
    if (!RestoreWindowGeometry()) resize(defaultSize);
    // Before the first showing the frame is not known: allow for a title bar and thin borders.
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int title =
        std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), 2 * fontMetrics().height());
    FitWindowInto(this, AvailableArea(this), QMargins(border, title, border, border));
}

void TFanForm::FormDestroy()
{
    if (m_destroyed) return;
    m_destroyed = true;
    m_store.WriteString(WindowSection, GeometryValue, QString::fromLatin1(saveGeometry().toBase64()));
    FRecentDocumentsController.SaveStored();
}

// ---------------------------------------------------------------------------------------------
// Screens

void TFanForm::enterProjectScreens()
{
    m_ribbon->SetGroupsVisible(false);
    statusBar()->setVisible(false);
    m_navigator.SetStartScreenShown(false);
}

void TFanForm::ShowStartScreen()
{
    m_ribbon->SetGroupsVisible(true);
    statusBar()->setVisible(true);
    m_navigator.SetStartScreenShown(true);
}

void TFanForm::ShowIntroductionScreen()
{
    // The step titles of the project being started, not of the one before it.
    setStepTitles();
    enterProjectScreens();
    m_navigator.SetScreenMode(TScreenMode::Introduction);
}

void TFanForm::ShowProjectSystem(TabSection TabMode)
{
    m_ribbon->SetGroupsVisible(false);
    statusBar()->setVisible(false);
    m_navigator.SetStartScreenShown(false);
    ResetForm();
    SetContentMode(TContentMode::StepPages);
    m_navigator.SetScreenMode(TScreenMode::StepPages);
    ActivateStep(TabMode);
}

void TFanForm::ShowBackstage(bool show)
{
    if (show)
        m_root->setCurrentWidget(Backstage());
    else
        m_root->setCurrentIndex(0);
}

QWidget *TFanForm::ScreensArea()
{
    return m_screens;
}

// ---------------------------------------------------------------------------------------------
// Step navigation and calculation

void TFanForm::PageControl1Change(int index)
{
    if (!Form_Ready || m_navigator.ChangingStep()) return;
    const auto step = static_cast<TabSection>(index);
    if (step != TabSection::Step3 && !m_editor->CheckDutyCycle(false)) {
        m_navigator.ActivateStepQuietly(TabSection::Step3);
        return;
    }
    RecalculateProject();
    if (step != TabSection::Step3) {
        SetStep3Mode(step3ModeOf(m_state));
        if (m_state.IsMultiSystemProject()) SetButtonBarMode(TButtonBarMode::Standard);
    }
    updateLastStepAndStep4();
}

void TFanForm::StepNavigate(bool Forward)
{
    if (!m_editor->CheckDutyCycle(false)) return;
    RecalculateProject();
    const TabSection current = ActiveStep();
    TabSection target = current;
    if (Forward) {
        target = m_navigator.AdjacentStep(true);
    } else if (current == TabSection::Step1) {
        ShowStartScreen();
        return;
    } else if (!(current == TabSection::Step4 && m_navigator.Step4Mode() == TStep4Mode::SystemCalculation)) {
        target = m_navigator.AdjacentStep(false);
    }
    if (target != current) {
        m_navigator.ActivateStepQuietly(target);
        if (target != TabSection::Step3) SetStep3Mode(step3ModeOf(m_state));
    }
    updateLastStepAndStep4();
}

void TFanForm::updateLastStepAndStep4()
{
    m_navigator.SetLastStepButtons(m_navigator.OnLastStep() ? TLastStepButtons::Close
                                                            : TLastStepButtons::Continue);
    SetStep4Mode(step4ModeOf(m_state));
    if (m_energyView) m_energyView->SetProjectName(ProjectNameText());
}

void TFanForm::buildPrepForMemo()
{
    // The customer lines of the report, one per non-empty field.
    QStringList lines;
    for (TCustomerField field : {cufContact, cufTitle, cufCompany, cufAddress})
        if (!CustomerFieldText(field).isEmpty()) lines << CustomerFieldText(field);
    if (IsFeatureOff(Feature::CityStateZip)) {
        if (!CustomerFieldText(cufZip).isEmpty()) lines << CustomerFieldText(cufZip);
    } else if (!CustomerFieldText(cufCity).isEmpty()) {
        lines << CustomerFieldText(cufCity) + QStringLiteral(", ") + CustomerFieldText(cufState) +
                     QLatin1Char(' ') + CustomerFieldText(cufZip);
    }
    m_prepForMemo = lines.join(QLatin1Char('\n'));
}

void TFanForm::RecalculateProject()
{
    buildPrepForMemo();
    if (m_state.IsMultiSystemProject()) {
        // Every system is calculated, so the project's totals add all of them up; the views show
        // the last one's results once, after the loop, instead of redrawing for each system.
        const TUtilityInputs utility = UtilityInputsOfFields();
        for (int i = 1; i <= m_state.System_Count(); ++i)
            ::Calculate_Single_System(m_document.Workspace(), *m_estimation, i, 0, utility);
        showResults();
        return;
    }
    // The editor holds the one system: the document stores it (adding it to a new project).
    m_editor->Fill_Editor_Record(1);
    m_document.StoreSingleSystem();
    Calculate_Single_System(1, 0);
}

void TFanForm::calculatorButtonClick()
{
    // Shift held at the click: every system is calculated with the analysis debug logs.
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier) {
        m_estimation->Debug_Calculation = true;
        RecalculateProject();
        m_estimation->Debug_Calculation = false;
        return;
    }
    m_help->BtnCalcClick();
}

void TFanForm::Calculate_Single_System(int ItemIndex, int Mode)
{
    ::Calculate_Single_System(m_document.Workspace(), *m_estimation, ItemIndex, Mode,
                              UtilityInputsOfFields());
    showResults();
}

void TFanForm::showResults()
{
    if (m_energyView) m_energyView->ShowResults(m_estimation->Results());
    m_overview->ShowResults(m_estimation->Results());
}
