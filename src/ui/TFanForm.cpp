#include "TFanForm.h"

#include "DriveCatalog.h"
#include "MainWindowSettings.h"
#include "ParameterNumbers.h"
#include "PlenmarkVersion.h"
#include "ProjectTextCheck.h"
#include "ScreenFit.h"
#include "SystemCalculation.h"
#include "TAppSel2.h"
#include "TBackstageView.h"
#include "TChartPanel.h"
#include "TCustomerStep.h"
#include "TDriveInformation.h"
#include "TEnergyEstimationView.h"
#include "TFinalReportStep.h"
#include "TIntroductionScreen.h"
#include "TLazyScrollArea.h"
#include "TLink.h"
#include "TLoading.h"
#include "TMainWindowHelp.h"
#include "TMultip.h"
#include "TParameterEdit.h"
#include "TProjectDocument.h"
#include "TProjectInfo.h"
#include "TProjectOverview.h"
#include "TReg.h"
#include "TRibbonBar.h"
#include "TSetupDialogProjectSetup.h"
#include "TStartScreen.h"
#include "TSystemEditor.h"
#include "TUpdateAvailableDialog.h"
#include "TUtilityStep.h"
#include "TXebTreeView.h"
#include "XebEnergyFeatures.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
const QString ProgramTitle = QString::fromLatin1(PlenmarkTitle);
constexpr int SplashMilliseconds = 2000;
constexpr int ReportCounterLimit = 99999;
constexpr int StatusNameLength = 32;
constexpr int DutyPointCount = 10;
constexpr int ReportChartCount = 6;
// The Step 1 and Step 3 titles by project type; the trailing blanks belong to the texts.
const QString SingleStep1Title = QStringLiteral("Customer Information  ");
const QString MultiStep1Title = QStringLiteral("Project and Customer Information  ");
const QString SingleStep3Title = QStringLiteral("Define System  ");
const QString MultiStep3Title = QStringLiteral("Define System(s) / Project Overview  ");
// The duty-cycle chart's tab.
const QString DutyCycleGraphTab = QStringLiteral("tasGrph_Syst_DutyCycl");
// Where the window keeps its size and place between runs.
const QString WindowSection = QStringLiteral("WINDOW");
const QString GeometryValue = QStringLiteral("GEOMETRY");
const QString NoProjectActive = QStringLiteral(
    "There is currently no project active. Start a new project by clicking on the \"New Project\" button.");

// The window's controls by name, gathered in one walk.
using TControlNames = QHash<QString, QObject *>;
TControlNames controlNames(QWidget *window)
{
    TControlNames names;
    const auto objects = window->findChildren<QObject *>();
    for (QObject *object : objects)
        if (!object->objectName().isEmpty() && !names.contains(object->objectName()))
            names.insert(object->objectName(), object);
    return names;
}

// Fills a control array by the formatted names; false when an entry is missing or of another class.
template <typename T, size_t N>
bool fillArray(const TControlNames &names, std::array<T *, N> &entries, const QString &pattern, int first,
               int step)
{
    for (size_t i = 0; i < N; ++i) {
        const int number = first + static_cast<int>(i) * step;
        entries[i] = qobject_cast<T *>(
            names.value(QString(pattern).replace(QStringLiteral("%d"), QString::number(number))));
        if (!entries[i]) return false;
    }
    return true;
}

QLabel *headingLabel(const QString &text, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    label->setFont(font);
    return label;
}

// Where the file dialogs start before the user chose a folder: the user's documents (the program's
// own folder is usually not the user's to write).
QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// A never-saved project is offered under its name, as far as a file name can hold it.
constexpr qsizetype LongestProposedName = 100;
QString ProposedFileName(const QString &projectName)
{
    QString name;
    for (const QChar c : projectName.left(LongestProposedName))
        name += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
                    ? QLatin1Char(' ')
                    : c;
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("Plenmark Project") : name;
}

} // namespace

TFanForm::TFanForm(TProjectDocument &document, TReg &store, TMultip &setup, QWidget *parent)
    : QMainWindow(parent), m_document(document), m_state(document.State()), m_store(store), m_setup(setup),
      m_fields(document.Workspace())
{
    setObjectName(QStringLiteral("FanForm"));
    setWindowTitle(ProgramTitle);
    m_estimation = std::make_unique<TEnergyEstimation>(m_document.Workspace(), *this);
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

    m_openDialog = [this](const QString &title, const QString &start, const QString &filter) {
        return QFileDialog::getOpenFileName(this, title, start, filter);
    };
    // The replace question is ours, asked after the extension is put right.
    m_saveDialog = [this](const QString &title, const QString &start, const QString &filter) {
        return QFileDialog::getSaveFileName(this, title, start, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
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
    m_help = new TMainWindowHelp(*this, m_store);
    m_help->AttachWindow();
}

TFanForm::~TFanForm()
{
    m_setup.SetWindowLabels(nullptr);
    m_setup.SetProxySettingsHandler({});
    m_document.SetSetupTarget(nullptr);
    m_document.SetWindowFields(nullptr);
    m_document.SetStoredSettingsLoader({});
}

// ---------------------------------------------------------------------------------------------
// Construction

void TFanForm::buildWindow()
{
    m_root = new QStackedWidget(this);
    setCentralWidget(m_root);

    auto *windowPage = new QWidget(m_root);
    auto *column = new QVBoxLayout(windowPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_ribbon = new TRibbonBar(windowPage);
    column->addWidget(m_ribbon);
    m_screens = new QStackedWidget(windowPage);
    column->addWidget(m_screens, 1);
    m_startScreen = new TStartScreen(m_screens);
    m_intro = new TIntroductionScreen(m_screens);
    m_screens->addWidget(m_startScreen);
    m_screens->addWidget(m_intro);
    m_screens->addWidget(buildMainPage());
    m_root->addWidget(windowPage);

    StatusPanel3 = new QLabel(this);
    StatusPanel3->setObjectName(QStringLiteral("StatusPanel3"));
    StatusPanel3->setAlignment(Qt::AlignCenter);
    StatusPanel3->setMargin(2);
    StatusPanel3->setAutoFillBackground(true);
    StatusPanel3->setCursor(Qt::PointingHandCursor);
    StatusPanel3->setToolTip(QStringLiteral("Go to the active project"));
    StatusPanel3->installEventFilter(this);
    StatusPanel2 = new QLabel(this);
    StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    // A way into "Check for Update", like the ribbon's button.
    auto *updateLink = new TLink(QStringLiteral("STATUSPANEL4"), QStringLiteral("Update Available"), this);
    updateLink->setToolTip(QStringLiteral("Check for Update"));
    updateLink->setFocusPolicy(Qt::TabFocus);
    connect(updateLink, &TLink::clicked, this, [this] { UpdateDialog()->CheckForUpdateClick(); });
    STATUSPANEL4 = updateLink;
    STATUSPANEL4->setVisible(false);
    statusBar()->addWidget(StatusPanel3);
    statusBar()->addWidget(StatusPanel2);
    statusBar()->addWidget(StatusPanel1, 1);
    statusBar()->addPermanentWidget(STATUSPANEL4);

    connect(m_ribbon, &TRibbonBar::fileRequested, this, [this] { ShowBackstage(true); });
    connect(m_ribbon, &TRibbonBar::newProjectRequested, this, &TFanForm::NewProjectClick);
    connect(m_ribbon, &TRibbonBar::openProjectRequested, this, [this] { OpenProject(); });
    connect(m_ribbon, &TRibbonBar::activeProjectRequested, this, &TFanForm::ActiveProjectClick);
    connect(m_ribbon, &TRibbonBar::programSetupRequested, this, &TFanForm::ProgramSetupClick);
    connect(m_ribbon, &TRibbonBar::projectInformationRequested, this, [this] {
        m_help->HideDocumentationPanel();
        if (!m_state.Project_Active) {
            m_state.Messages().ShowMessage(QStringLiteral("There is currently no project active."),
                                           TMessageIcon::Information, TMessageButtons::Ok);
            Update_Status();
            return;
        }
        if (!m_projectInfo) {
            m_projectInfo = new TProjectInfo(this);
            m_projectInfo->SetHelpStep([this](const QString &topic) { m_help->GetHelp(topic); });
        }
        m_projectInfo->FormShow(TProjectInformationTexts::Build(
            *this, m_state.System_Count(), m_state.Project_Type, m_estimation->Results().Fields));
        m_projectInfo->exec();
        Update_Status();
    });
    connect(m_ribbon, &TRibbonBar::calculatorRequested, this, [this] { m_help->BtnCalcClick(); });
    connect(m_ribbon, &TRibbonBar::exitRequested, this, &QWidget::close);
    m_setup.SetProxySettingsHandler([this](bool checkForUpdates) {
        TUpdateAvailableDialog *update = UpdateDialog();
        update->SetAUU_CheckForUpdateFlag(checkForUpdates);
        update->ShowProxySettingDialog();
        return update->boolAutoUpdateNotificationEnabled;
    });
    connect(m_ribbon, &TRibbonBar::checkForUpdateRequested, this,
            [this] { UpdateDialog()->CheckForUpdateClick(); });
    connect(m_startScreen, &TStartScreen::newProjectRequested, this, &TFanForm::NewProjectClick);
    connect(m_startScreen, &TStartScreen::openProjectRequested, this, [this] { OpenProject(); });
    connect(m_startScreen, &TStartScreen::activeProjectRequested, this, &TFanForm::ActiveProjectClick);
    connect(m_intro, &TIntroductionScreen::startProjectRequested, this, [this] {
        ShowProjectSystem(Step1);
        m_customerStep->ProjectNameEdit()->setFocus();
    });
    connect(m_intro, &TIntroductionScreen::mainMenuRequested, this, &TFanForm::ShowStartScreen);
    // The check box is the user's setting "Project introduction screen": stored at once, and what
    // the next new project and the setup dialog go by.
    connect(m_intro, &TIntroductionScreen::showIntroductionScreenToggled, this, [this](bool show) {
        WriteShowIntroductionScreen(m_store, show);
        m_setup.SetPreferenceChecked(2, show);
        m_document.ChangeSettings([this, show] { m_document.Workspace().Show_Intro_Screen = show; });
    });
}

TBackstageView *TFanForm::Backstage()
{
    // Built when first opened: many sessions never open it, and building it costs start-up time.
    if (m_backstage) return m_backstage;
    m_backstage = new TBackstageView(m_root);
    m_root->addWidget(m_backstage);
    m_backstage->ActivateTab(QStringLiteral("bvtsOpen"));
    m_help->AttachBackstage(m_backstage);
    m_backstage->SetRecentDocuments(&FRecentDocumentsController);
    connect(m_backstage, &TBackstageView::recentProjectActivated, this, [this](const QString &path) {
        if (OpenProjectFile(path, false)) ShowBackstage(false);
    });
    connect(m_backstage, &TBackstageView::folderActivated, this, [this](const QString &folder) {
        // The dialog starts in the chosen folder for this one command; cancelled, the remembered
        // folder comes back (done, the folder of the file opened or saved is remembered).
        const QString remembered = m_dialogFolder;
        m_dialogFolder = folder;
        const bool done =
            m_backstage->ActiveTab() == QLatin1String("bvtsSaveAs") ? SaveProject(true) : OpenProject();
        if (!done) m_dialogFolder = remembered;
        if (done) ShowBackstage(false);
    });
    connect(m_backstage, &TBackstageView::closeRequested, this, [this] { ShowBackstage(false); });
    connect(m_backstage, &TBackstageView::newProjectRequested, this, [this] {
        ShowBackstage(false);
        NewProjectClick();
    });
    connect(m_backstage, &TBackstageView::closeProjectRequested, this, [this] {
        ShowBackstage(false);
        CloseProjectClick();
    });
    connect(m_backstage, &TBackstageView::programSetupRequested, this, [this] {
        ShowBackstage(false);
        ProgramSetupClick();
    });
    connect(m_backstage, &TBackstageView::exitRequested, this, &QWidget::close);
    connect(m_backstage, &TBackstageView::checkForUpdateRequested, this, [this] {
        ShowBackstage(false);
        UpdateDialog()->CheckForUpdateClick();
    });
    connect(m_backstage, &TBackstageView::openRequested, this, [this] {
        if (OpenProject()) ShowBackstage(false);
    });
    connect(m_backstage, &TBackstageView::saveRequested, this, [this] {
        ShowBackstage(false);
        SaveProject(false);
    });
    connect(m_backstage, &TBackstageView::saveAsRequested, this, [this] {
        if (SaveProject(true)) ShowBackstage(false);
    });
    return m_backstage;
}

TAppSel2 *TFanForm::ApplicationSelection()
{
    if (!m_appSel) {
        m_appSel = new TAppSel2(this);
        m_help->AttachApplicationSelection(m_appSel);
    }
    return m_appSel;
}

QWidget *TFanForm::stepPage(QWidget *content, QLabel *title, const QString &name,
                            std::function<QWidget *()> makeContent)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 8);
    column->setSpacing(8);
    if (title) column->addWidget(title);
    auto *scroll =
        content ? new TLazyScrollArea(content, page) : new TLazyScrollArea(std::move(makeContent), page);
    scroll->setObjectName(name + QStringLiteral("_Scroll"));
    column->addWidget(scroll, 1);
    return page;
}

QWidget *TFanForm::buildMainPage()
{
    m_mainPage = new QWidget;
    m_mainPage->setObjectName(QStringLiteral("MainPage"));
    auto *column = new QVBoxLayout(m_mainPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_content = new QStackedWidget(m_mainPage);
    column->addWidget(m_content);

    auto *steps = new QWidget(m_content);
    auto *stepsColumn = new QVBoxLayout(steps);
    stepsColumn->setContentsMargins(8, 8, 8, 0);
    stepsColumn->setSpacing(0);
    PageControl1 = new QTabWidget(steps);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    stepsColumn->addWidget(PageControl1, 1);
    stepsColumn->addWidget(buildButtonPanel());

    m_customerStep = new TCustomerStep;
    m_utilityStep = new TUtilityStep(m_state);
    m_step3 = new QStackedWidget;
    m_step3->setObjectName(QStringLiteral("pnlStp3"));
    m_editor = new TSystemEditor(m_document.Workspace(), m_fields, *m_utilityStep);
    m_overview = new TProjectOverview(m_state);
    m_step3->addWidget(m_editor);
    m_step3->addWidget(m_overview);
    m_finalReport = new TFinalReportStep;
    m_step3Title = headingLabel(QStringLiteral("System Information"), QStringLiteral("lblStp3_Titl"));

    PageControl1->addTab(stepPage(m_customerStep, nullptr, QStringLiteral("Step1")), QString());
    PageControl1->addTab(
        stepPage(m_utilityStep,
                 headingLabel(QStringLiteral("Utility Information"), QStringLiteral("lblStp2_Titl")),
                 QStringLiteral("Step2")),
        QStringLiteral("  Step 2. Utility Information  "));
    PageControl1->addTab(stepPage(m_step3, m_step3Title, QStringLiteral("Step3")), QString());
    // Step 4 is made when it is first shown or asked for: the window starts sooner without it.
    QWidget *step4 =
        stepPage(nullptr, headingLabel(QStringLiteral("Energy Estimation"), QStringLiteral("lblStp4_Titl")),
                 QStringLiteral("Step4"), [this] { return makeEnergyView(); });
    m_step4Scroll = step4->findChild<TLazyScrollArea *>();
    PageControl1->addTab(step4, QStringLiteral("  Step 4. Energy Estimation "));
    PageControl1->addTab(
        stepPage(m_finalReport,
                 headingLabel(QStringLiteral("Plenmark Report"), QStringLiteral("lblStp5_Titl")),
                 QStringLiteral("Step5")),
        QStringLiteral("  Step 5. Final Report  "));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFanForm::PageControl1Change);

    GraphPanel = buildDutyCycleGraphPanel();
    GraphPanel2 = m_projectCharts = new TChartPanel(TChartPanel::ProjectCharts, m_content);
    connect(m_projectCharts, &TChartPanel::goBackRequested, this, [this] { SetContentMode(3); });
    m_content->addWidget(steps);
    m_content->addWidget(GraphPanel);
    m_content->addWidget(GraphPanel2);

    m_editor->SetFieldsHandler([this](int mode) { Set_Fields(mode); });
    m_editor->SetEfficiencyNames([this](TVarg5EfficiencyType kind, int application) {
        return m_setup.GetEfficiencyName(kind, application);
    });
    connect(m_editor, &TSystemEditor::driveInformationRequested, this, [this] {
        if (!m_driveInformation) m_driveInformation = new TDriveInformation(this);
        m_driveInformation->ShowDriveInfo(Drive_Catalog(), m_state);
    });
    connect(m_editor, &TSystemEditor::graphRequested, this, [this] {
        RecalculateProject();
        showDutyCycleGraph();
    });
    connect(m_customerStep, &TCustomerStep::projectNameEdited, this, &TFanForm::projectNameChanged);
    connect(m_customerStep, &TCustomerStep::customerEdited, this, &TFanForm::markChanged);
    connect(m_utilityStep, &TUtilityStep::utilityEdited, this, &TFanForm::markChanged);
    connect(m_customerStep, &TCustomerStep::fieldsCleared, this, &TFanForm::projectNameChanged);
    connect(m_customerStep, &TCustomerStep::editContactInformationRequested, this,
            [this] { setupPageThenRecalculate(QStringLiteral("ctsReportLayout")); });
    // Step 2's "Restore" also gives the editor's demand-charge rebate its default back.
    connect(m_utilityStep, &TUtilityStep::restoreRequested, this,
            [this] { m_fields.ShowDefaultText(Parameter::DemandChargeRebate); });
    connect(m_overview, &TProjectOverview::customerInformationRequested, this,
            [this] { ActivateStep(Step1); });
    m_finalReport->SetMessageSink(&m_state.Messages());
    // The report follows the window: each system is loaded into the editor and recalculated.
    TReportWindowLink report;
    report.State = &m_document.Workspace();
    report.Estimation = m_estimation.get();
    report.ProjectName = [this] { return ProjectNameText(); };
    report.UtilityName = [this] { return UtilityNameText(); };
    report.PreparedFor = [this] { return PrepForMemo(); };
    report.CompanyName = [this] { return CustomerFieldText(cufCompany); };
    report.UtilityInputs = [this] { return UtilityInputsOfFields(); };
    report.EmailRecipient = [this] { return CustomerFieldText(cufEMail); };
    report.LoadSystem = [this](int system) {
        m_editor->Transfer_Record_To_System(system);
        Set_Fields(0);
        Calculate_Single_System(system, 0);
    };
    m_finalReport->SetReportWindow(report);
    // "Print" on the project overview prints from Step 5, after its page-change rules.
    connect(m_overview, &TProjectOverview::printRequested, this, [this] {
        ActivateStep(Step5);
        m_finalReport->RunReportOutput(TFinalReportStep::roPrint);
    });
    connect(m_finalReport, &TFinalReportStep::saveRequested, this, [this] { SaveProject(false); });
    connect(m_finalReport, &TFinalReportStep::saveAsRequested, this, [this] { SaveProjectAs(); });
    connect(m_finalReport, &TFinalReportStep::editReportRequested, this,
            [this] { setupPageThenRecalculate(QStringLiteral("ctsReportLayout")); });
    connectSystemsTree();
    return m_mainPage;
}

TUpdateAvailableDialog *TFanForm::UpdateDialog()
{
    // Made when first needed: the window shows sooner without its pages.
    if (!m_update) {
        m_update = TUpdateAvailableDialog::CreateForWindow(this, m_state.Messages());
        connect(m_update, &TUpdateAvailableDialog::updateAvailabilityChanged, STATUSPANEL4,
                &QWidget::setVisible);
    }
    return m_update;
}

void TFanForm::StartupUpdateCheck()
{
    UpdateDialog();
    TUpdateAvailableDialog::StartupCheck(this);
}

TEnergyEstimationView *TFanForm::EnergyView()
{
    if (!m_energyView) m_step4Scroll->Page();
    return m_energyView;
}

QWidget *TFanForm::makeEnergyView()
{
    m_energyView = new TEnergyEstimationView(m_state);
    connect(m_energyView, &TEnergyEstimationView::graphTabRequested, this, [this](const QString &tab) {
        m_systemCharts->ShowCharts(m_estimation->Results().Charts);
        if (m_systemCharts->ShowGraphTab(tab)) SetContentMode(2);
    });
    connect(m_energyView, &TEnergyEstimationView::projectPaybackGraphRequested, this, [this] {
        if (!RequireSystems(2)) return;
        Calculate_Single_System(m_state.Selected_System, 0);
        m_projectCharts->ShowCharts(m_estimation->Results().Charts);
        SetContentMode(1);
    });
    connect(m_energyView, &TEnergyEstimationView::systemCalculationRequested, this,
            &TFanForm::step4SystemCalculation);
    connect(m_energyView, &TEnergyEstimationView::co2SettingsRequested, this,
            [this] { setupPageThenRecalculate(QStringLiteral("ctsCarbonFootprint")); });
    connect(m_energyView, &TEnergyEstimationView::definedSystemChosen, this, &TFanForm::SelectSystem);
    connect(m_energyView, &TEnergyEstimationView::editSystemRequested, this, [this] {
        // Going back from the editor returns to Step 4.
        EditSystem(false);
        Return_To_Step4 = true;
    });
    m_energyView->CompleteConstruction();
    // What the window showed so far.
    m_energyView->ShowResults(m_estimation->Results());
    m_energyView->SetStep4Mode(m_step4Mode);
    m_energyView->SetProjectName(ProjectNameText());
    refreshDefinedSystems();
    return m_energyView;
}

QWidget *TFanForm::buildDutyCycleGraphPanel()
{
    // The system's charts in place of the step pages; "&Go Back" returns to them.
    m_systemCharts = new TChartPanel(TChartPanel::SystemCharts, m_content);
    connect(m_systemCharts, &TChartPanel::goBackRequested, this, [this] { SetContentMode(3); });
    return m_systemCharts;
}

void TFanForm::showDutyCycleGraph()
{
    // The duty cycle of the system calculated last.
    m_systemCharts->ShowCharts(m_estimation->Results().Charts);
    m_systemCharts->ShowGraphTab(DutyCycleGraphTab);
    SetContentMode(2);
}

QWidget *TFanForm::buildButtonPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlButtons"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 8, 4, 8);
    row->setSpacing(8);
    auto button = [panel](const QString &text, const QString &name) {
        auto *b = new QPushButton(text, panel);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    m_helpButton = button(QStringLiteral("&Help"), QStringLiteral("HelpButton"));
    m_calculatorButton = button(QStringLiteral("&Calculator"), QStringLiteral("CalculatorButton"));
    m_addSystemButton = button(QStringLiteral("&Add System"), QStringLiteral("AddSystemButton"));
    m_updateSystemButton = button(QStringLiteral("&Update System"), QStringLiteral("UpdateSystemButton"));
    m_goBackButton = button(QStringLiteral("&Go Back"), QStringLiteral("GoBackButton"));
    m_continueButton = button(QStringLiteral("&Continue"), QStringLiteral("ContinueButton"));
    m_closeButton = button(QStringLiteral("&Close"), QStringLiteral("CloseButton"));
    // Shown with the system editor (SetHelpPanelMode).
    m_helpButton->setVisible(false);
    m_calculatorButton->setVisible(false);
    row->addWidget(m_helpButton);
    row->addWidget(m_calculatorButton);
    row->addStretch(1);
    row->addWidget(m_addSystemButton);
    row->addWidget(m_updateSystemButton);
    row->addWidget(m_goBackButton);
    row->addWidget(m_continueButton);
    row->addWidget(m_closeButton);

    connect(m_calculatorButton, &QPushButton::clicked, this, &TFanForm::calculatorButtonClick);
    connect(m_continueButton, &QPushButton::clicked, this, &TFanForm::ContinueClick);
    connect(m_closeButton, &QPushButton::clicked, this, &TFanForm::CloseButtonClick);
    connect(m_goBackButton, &QPushButton::clicked, this, [this] {
        if (m_buttonBarMode == 3) {
            GoBackClick();
            return;
        }
        // The editor's own "Go Back" (adding or updating a system).
        editorGoBack();
    });
    return panel;
}

bool TFanForm::InitializeControlArrays()
{
    const TControlNames names = controlNames(this);
    return fillArray(names, m_chkPeakSelect, QStringLiteral("Peak%d"), 100, -10) &&
           fillArray(names, m_chkShowReportChart, QStringLiteral("G%d"), 1, 1) &&
           fillArray(names, m_pnlStp3_EditSyst_FlowPercAndFlowTime,
                     QStringLiteral("pnlStp3_EditSyst_FlowPercAndFlowTime%d"), 1, 1) &&
           fillArray(names, m_ccbStp3_EditSyst_FlowPercLabl,
                     QStringLiteral("ccbStp3_EditSyst_FlowPercLabl%d"), 1, 1) &&
           fillArray(names, m_lblStp3_EditSyst_WetBulbTemp, QStringLiteral("lblStp3_EditSyst_WetBulbTemp%d"),
                     1, 1) &&
           fillArray(names, m_lblStp3_ProjMgmt_DutyCycl, QStringLiteral("lblStp3_ProjMgmt_DutyCycl%d"), 1,
                     1) &&
           fillArray(names, m_lblStp3_ProjMgmt_FlowPerc_Valu,
                     QStringLiteral("lblStp3_ProjMgmt_FlowPerc%d_Valu"), 1, 1) &&
           fillArray(names, m_lblStp3_ProjMgmt_FlowPercLabl_Valu,
                     QStringLiteral("lblStp3_ProjMgmt_FlowPercLabl%d_Valu"), 1, 1) &&
           fillArray(names, m_lblStp3_ProjMgmt_FlowTime_Valu,
                     QStringLiteral("lblStp3_ProjMgmt_FlowTime%d_Valu"), 1, 1) &&
           fillArray(names, m_pnlStp3_ProjMgmt_FlowPercAndFlowTime,
                     QStringLiteral("pnlStp3_ProjMgmt_FlowPercAndFlowTime%d"), 1, 1) &&
           fillArray(names, m_lblStp3_ProjMgmt_UtilRateType_Valu,
                     QStringLiteral("lblStp3_ProjMgmt_UtilRateType%d_Valu"), 1, 1);
}

bool TFanForm::FormCreate()
{
    FRecentDocumentsController.LoadStored(m_state.Temp_Folder);
    if (!InitializeControlArrays()) {
        m_state.Messages().ShowMessage(
            QStringLiteral("FanForm.FormCreate(): InitializeControlArrays() Failed"), TMessageIcon::Error,
            TMessageButtons::Ok);
        return false;
    }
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
    m_dialogFolder = ReadProjectPath(m_store, DocumentsFolder());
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
    if (!OfferRecoveryCopies() && !file.isEmpty() && QFileInfo::exists(file)) OpenProjectFile(file, false);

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
    const bool multi = m_state.Project_Type == 1;
    const QString step1 = multi ? MultiStep1Title : SingleStep1Title;
    const QString step3 = multi ? MultiStep3Title : SingleStep3Title;
    m_customerStep->SetTitle(step1);
    PageControl1->setTabText(Step1, QStringLiteral("  Step 1. ") + step1);
    PageControl1->setTabText(Step3, QStringLiteral("  Step 3. ") + step3);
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
    SetLastStepButtons(2);

    const bool multi = m_state.Project_Type == 1;
    SetStep4Mode(multi ? 1 : 2);
    if (m_energyView) m_energyView->SetProjectName(ProjectNameText());

    if (multi) {
        m_overview->UpdateSystemCounter();
        SetStep3Mode(2);
        SetButtonBarMode(3);
        // "&Help" and "&Calculator" under every step: the window has no "&Tools" menu.
        SetHelpPanelMode(2);
        RefreshSystemsTree();
    } else {
        SetStep3Mode(1);
        SetButtonBarMode(3);
        SetHelpPanelMode(2);
        // A single system has no tree; one left from a project of several goes.
        delete m_btvSystems;
        m_btvSystems = nullptr;
        m_overview->SystemsTree()->clear();
    }

    m_changingPage = true;
    PageControl1->setCurrentIndex(Step1);
    m_changingPage = false;
    if (!m_state.Show_Intro_Screen || m_state.Skip_Intro) {
        m_ribbon->SetGroupsVisible(false);
        statusBar()->setVisible(false);
        m_startVisible = false;
        SetContentMode(3);
        SetScreenMode(2);
        refreshScreens();
        m_customerStep->ProjectNameEdit()->setFocus();
    } else {
        SetScreenMode(1);
    }

    if (Form_Created) Set_Fields(0);
    m_editor->CheckDutyCycle(true);

    if (New_Project_Pending) {
        prepareNewSystem();
        m_editor->EstimateMotorFla();
    }

    // The drive of the editor's system: searched for a new project (the motor efficiency as set),
    // otherwise looked up by its catalog number; a loaded system keeps its stored drive data.
    if (New_Project_Pending) {
        New_Project_Pending = false;
        m_editor->UpdateDriveData(false, false);
    } else {
        m_editor->LookUpCatalogNumber();
    }

    Form_Ready = true;
    m_editor->SetFormReady(true);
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
        ActivateStep(Step3);
        m_editor->setFocus();
        return false;
    }
    if (!AskSaveActiveProject()) return false;
    WriteProjectPath(m_store, m_dialogFolder);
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
// Screens and modes

void TFanForm::refreshScreens()
{
    if (m_startVisible)
        m_screens->setCurrentWidget(m_startScreen);
    else if (m_screenMode == 1)
        m_screens->setCurrentWidget(m_intro);
    else
        m_screens->setCurrentWidget(m_mainPage);
}

bool TFanForm::StartScreenVisible() const
{
    return m_startVisible;
}

bool TFanForm::IntroductionScreenVisible() const
{
    return !m_startVisible && m_screenMode == 1;
}

bool TFanForm::StepPagesVisible() const
{
    return !m_startVisible && m_screenMode == 2;
}

void TFanForm::ShowStartScreen()
{
    m_startVisible = true;
    m_ribbon->SetGroupsVisible(true);
    statusBar()->setVisible(true);
    refreshScreens();
}

void TFanForm::ShowIntroductionScreen()
{
    // The step titles of the project being started, not of the one before it.
    setStepTitles();
    m_startVisible = false;
    m_ribbon->SetGroupsVisible(false);
    statusBar()->setVisible(false);
    m_screenMode = 1;
    refreshScreens();
}

void TFanForm::ShowProjectSystem(TabSection TabMode)
{
    m_ribbon->SetGroupsVisible(false);
    m_startVisible = false;
    statusBar()->setVisible(false);
    ResetForm();
    SetContentMode(3);
    m_screenMode = 2;
    refreshScreens();
    ActivateStep(TabMode);
}

void TFanForm::ShowBackstage(bool show)
{
    if (show)
        m_root->setCurrentWidget(Backstage());
    else
        m_root->setCurrentIndex(0);
}

void TFanForm::SetScreenMode(int mode)
{
    if (mode == 0 || mode == m_screenMode) return;
    m_screenMode = mode;
    refreshScreens();
}

void TFanForm::SetContentMode(int mode)
{
    if (mode == 0 || mode == m_contentMode) return;
    m_contentMode = mode;
    switch (mode) {
    case 1:
        m_content->setCurrentWidget(GraphPanel2);
        break;
    case 2:
        m_content->setCurrentWidget(GraphPanel);
        break;
    default:
        m_content->setCurrentIndex(0);
        break;
    }
}

void TFanForm::SetStep3Mode(int mode)
{
    if (mode == 0 || mode == m_step3Mode) return;
    m_step3Mode = mode;
    m_step3->setCurrentWidget(mode == 1 ? static_cast<QWidget *>(m_editor) : m_overview);
    m_step3Title->setText(mode == 1 ? QStringLiteral("System Information")
                                    : QStringLiteral("Project Overview"));
}

void TFanForm::SetStep4Mode(int mode)
{
    if (mode == 0 || mode == m_step4Mode) return;
    m_step4Mode = mode;
    if (m_energyView) m_energyView->SetStep4Mode(mode);
}

void TFanForm::SetButtonBarMode(int mode)
{
    if (mode == 0 || mode == m_buttonBarMode) return;
    m_buttonBarMode = mode;
    m_addSystemButton->setVisible(mode == 2);
    m_updateSystemButton->setVisible(mode == 5);
    m_goBackButton->setVisible(mode == 2 || mode == 3 || mode == 5);
    const bool standard = mode == 3;
    m_continueButton->setVisible(standard && m_lastStepButtons != 1);
    m_closeButton->setVisible(standard && m_lastStepButtons == 1);
}

void TFanForm::SetHelpPanelMode(int mode)
{
    if (mode == 0 || mode == m_helpPanelMode) return;
    m_helpPanelMode = mode;
    m_helpButton->setVisible(mode == 2);
    m_calculatorButton->setVisible(mode == 2);
}

void TFanForm::SetLastStepButtons(int mode)
{
    if (mode == 0 || mode == m_lastStepButtons) return;
    m_lastStepButtons = mode;
    const bool standard = m_buttonBarMode == 3;
    m_closeButton->setVisible(standard && mode == 1);
    m_continueButton->setVisible(standard && mode == 2);
}

TabSection TFanForm::ActiveStep() const
{
    return static_cast<TabSection>(PageControl1->currentIndex());
}

void TFanForm::ActivateStep(TabSection step)
{
    PageControl1->setCurrentIndex(step);
}

// ---------------------------------------------------------------------------------------------
// Step navigation and calculation

void TFanForm::PageControl1Change(int index)
{
    if (!Form_Ready || m_changingPage) return;
    if (index != Step3 && !m_editor->CheckDutyCycle(false)) {
        m_changingPage = true;
        PageControl1->setCurrentIndex(Step3);
        m_changingPage = false;
        return;
    }
    RecalculateProject();
    if (index != Step3) {
        SetStep3Mode(m_state.Project_Type == 1 ? 2 : 1);
        if (m_state.Project_Type == 1) SetButtonBarMode(3);
    }
    updateLastStepAndStep4();
}

void TFanForm::StepNavigate(bool Forward)
{
    if (!m_editor->CheckDutyCycle(false)) return;
    RecalculateProject();
    const int current = PageControl1->currentIndex();
    int target = current;
    if (Forward) {
        for (int i = current + 1; i < PageControl1->count(); ++i)
            if (PageControl1->isTabVisible(i)) {
                target = i;
                break;
            }
    } else if (current == Step1) {
        ShowStartScreen();
        return;
    } else if (!(current == Step4 && m_step4Mode == 3)) {
        for (int i = current - 1; i >= 0; --i)
            if (PageControl1->isTabVisible(i)) {
                target = i;
                break;
            }
    }
    if (target != current) {
        m_changingPage = true;
        PageControl1->setCurrentIndex(target);
        m_changingPage = false;
        if (target != Step3) SetStep3Mode(m_state.Project_Type == 1 ? 2 : 1);
    }
    updateLastStepAndStep4();
}

void TFanForm::updateLastStepAndStep4()
{
    SetLastStepButtons(PageControl1->currentIndex() == PageControl1->count() - 1 ? 1 : 2);
    SetStep4Mode(m_state.Project_Type == 1 ? 1 : 2);
    if (m_energyView) m_energyView->SetProjectName(ProjectNameText());
}

void TFanForm::RecalculateProject()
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

    if (m_state.Project_Type == 1) {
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

TUtilityInputs TFanForm::UtilityInputsOfFields() const
{
    TUtilityInputs utility;
    utility.Rate =
        m_fields.ReadFieldAsSingle(Parameter::UtilityRate, m_state.CurrentValue(Parameter::UtilityRate));
    utility.AlternateRate =
        m_fields.ReadFieldAsSingle(Parameter::AlternateRate, m_state.CurrentValue(Parameter::AlternateRate));
    utility.DemandCharge =
        m_fields.ReadFieldAsSingle(Parameter::DemandCharge, m_state.CurrentValue(Parameter::DemandCharge));
    utility.IncentiveRebate = m_fields.ReadFieldAsSingle(Parameter::UtilityIncentive,
                                                         m_state.CurrentValue(Parameter::UtilityIncentive));
    utility.DemandRebate = m_fields.ReadFieldAsSingle(Parameter::DemandChargeRebate,
                                                      m_state.CurrentValue(Parameter::DemandChargeRebate));
    utility.KwKva = KwKvaChoice();
    utility.IncentiveOneTime = IncentiveRebateOneTime();
    return utility;
}

void TFanForm::showResults()
{
    if (m_energyView) m_energyView->ShowResults(m_estimation->Results());
    m_overview->ShowResults(m_estimation->Results());
}

void TFanForm::Set_Fields(int Mode)
{
    if (Mode != 0 && Mode != 1) return;
    for (int index = 1; index <= PrmCount; ++index) {
        QLineEdit *edit = m_fields.Edit(index);
        if (!edit || m_state.PrmBinding[static_cast<size_t>(index)].Owner != OwnerMainWindow) continue;
        if (Mode == 0) {
            // A display-only edit keeps its look; it only shows the value.
            auto *parameterEdit = qobject_cast<TParameterEdit *>(edit);
            if (!parameterEdit || !parameterEdit->IsLocked()) edit->setEnabled(true);
            m_fields.ShowCurrentValue(index);
        } else {
            m_fields.SetCurrentValue(index, TextToFloatDef(edit->text(), LocaleFormat, 0), false);
        }
    }
    if (Mode == 1) m_document.SetUtilityNameOfSystems(UtilityNameText());
}

// ---------------------------------------------------------------------------------------------
// Project commands

bool TFanForm::AskSaveActiveProject()
{
    if (!m_state.Project_Active || !m_state.Project_Changed) return true;
    const TMessageResult answer = m_state.Messages().ShowMessage(
        QStringLiteral("Save active project?"), TMessageIcon::Confirmation, TMessageButtons::YesNoCancel);
    if (answer == TMessageResult::Cancel) return false;
    if (answer == TMessageResult::Yes) SaveProject(false);
    return true;
}

bool TFanForm::ResetActiveProject()
{
    if (!AskSaveActiveProject()) return false;
    if (m_state.Project_Active) m_document.Close();
    setWindowTitle(ProgramTitle);
    Update_Status();
    return true;
}

void TFanForm::NewProjectClick()
{
    m_help->HideDocumentationPanel();
    if (!ResetActiveProject()) return;
    // From here on the previous project is gone, even when the user cancels the selection.
    if (IsFeatureOff(Feature::MultiSystemProjects)) {
        ApplicationSelection()->SelectFirstApplication();
        if (!ApplicationSelection()->SetUpSingleSystemProject()) return;
    } else {
        ApplicationSelection()->exec();
        if (!ApplicationSelection()->NewProjectPending()) return;
    }
    StartNewProject(ApplicationSelection()->ProjectType(), ApplicationSelection()->NewProjectApplication());
}

bool TFanForm::NewSingleSystemProject(int application)
{
    if (!ResetActiveProject()) return false;
    StartNewProject(0, application);
    return true;
}

void TFanForm::StartNewProject(int projectType, int application)
{
    New_Project_Pending = true;
    New_Project_Application = projectType == 1 ? -1 : application;
    m_document.NewProject(projectType);
    m_customerStep->ClearFields();
    if (!m_state.Show_Intro_Screen) {
        ShowProjectSystem(Step1);
        m_customerStep->ProjectNameEdit()->setFocus();
    } else {
        // "&Start Project" on the introduction screen shows Step 1, whose reset sets up the pages
        // for the new project.
        ShowIntroductionScreen();
    }
    Update_Status();
}

bool TFanForm::OpenProject()
{
    m_help->HideDocumentationPanel();
    const QString fileName = m_openDialog(QStringLiteral("Open %1 File").arg(ProgramTitle), m_dialogFolder,
                                          QStringLiteral("Plenmark File (*.PLMKPJProj)"));
    if (fileName.isEmpty()) return false;
    return OpenProjectFile(fileName, true);
}

bool TFanForm::OpenProjectFile(const QString &fileName, bool AddToRecent)
{
    if (!QFileInfo::exists(fileName)) {
        m_state.Messages().ShowMessage(QStringLiteral("File does not exist."), TMessageIcon::Error,
                                       TMessageButtons::Ok);
        return false;
    }
    m_dialogFolder = QFileInfo(fileName).absolutePath();
    // Unsaved edits are offered for saving first. The open project is replaced only once the file
    // has passed the reader's check: a file that cannot be read leaves it as it was.
    if (!AskSaveActiveProject()) return false;
    if (!m_document.Open(fileName)) {
        Update_Status();
        return false;
    }
    setWindowTitle(ProgramTitle + QStringLiteral(": ") + QFileInfo(fileName).fileName());
    fillPagesFromProject();
    Update_Status();
    if (AddToRecent) FRecentDocumentsController.Add(fileName);
    FRecentDocumentsController.SetCurrentFileName(fileName);
    m_overview->UpdateSystemCounter();
    ShowProjectSystem(Step1);
    return true;
}

bool TFanForm::OfferRecoveryCopies()
{
    const bool restored = m_document.OfferRecoveryCopies([this](const QString &projectName) {
        if (m_splash) m_splash->hide(); // it stays on top and would hide the question
        return m_state.Messages().ShowMessage(
            QStringLiteral("Restore the unsaved changes of %1?").arg(projectName), TMessageIcon::Confirmation,
            TMessageButtons::YesNo);
    });
    if (!restored) return false;
    const QString fileName = m_document.FileName();
    setWindowTitle(fileName.isEmpty() ? ProgramTitle
                                      : ProgramTitle + QStringLiteral(": ") + QFileInfo(fileName).fileName());
    // Filling the pages is no edit; the restored changes are unsaved all the same.
    fillPagesFromProject();
    FRecentDocumentsController.SetCurrentFileName(fileName);
    m_overview->UpdateSystemCounter();
    ShowProjectSystem(Step1);
    Update_Status();
    return true;
}

void TFanForm::fillPagesFromProject()
{
    const QScopedValueRollback filling(m_fillingPages, true);
    LoadCustomerFields();
    if (m_state.Project_Type == 0 && m_state.System_Count() >= 1) {
        m_editor->Transfer_Record_To_System(1);
        Set_Fields(0);
    }
}

void TFanForm::LoadCustomerFields()
{
    const QScopedValueRollback filling(m_fillingPages, true);
    const CustomerInfo_Rec &info = m_state.Customer_Info;
    m_customerStep->LoadCustomerFields(info);
    m_utilityStep->SetUtilityNameText(info.Utility_Name);
    m_utilityStep->SetKwKvaChoice(info.Kw_Kva != 0 ? 1 : 0);
    m_utilityStep->SetIncentiveOneTime(info.Utility_IncentiveRebateInterval != 0);
    m_editor->SetMotorPowerRebateChoices(info.Utility_MotorPowerRebateInterval != 0,
                                         info.Utility_MotorPowerRebatePer);
    const std::pair<int, float> values[] = {{Parameter::AlternateRate, info.Alternate_Rate},
                                            {Parameter::DemandCharge, info.Demand_Charge},
                                            {Parameter::DemandChargeRebate, info.Demand_Rebate},
                                            {Parameter::UtilityIncentive, info.Utility_Rebate},
                                            {Parameter::MotorPowerRebate, info.Utility_MotorPowerRebate},
                                            {Parameter::UtilityRate, info.Utility_Rate}};
    for (const auto &[parameter, value] : values)
        m_fields.SetCurrentValue(parameter, value, true);
}

bool TFanForm::acceptTextForTheFile()
{
    const std::vector<TUnencodableText> found = FindTextTheProjectFileCannotHold(m_state, *this);
    if (found.empty()) return true;
    return m_state.Messages().ShowMessage(UnencodableTextQuestion(found), TMessageIcon::Warning,
                                          TMessageButtons::YesNo) == TMessageResult::Yes;
}

bool TFanForm::SaveProject(bool boolSaveAs)
{
    if (!m_state.Project_Active) {
        m_state.Messages().ShowMessage(NoProjectActive, TMessageIcon::Information, TMessageButtons::Ok);
        return false;
    }
    if (m_state.Project_Type == 1 && m_state.System_Count() == 0) {
        m_state.Messages().ShowMessage(QStringLiteral("This project does not contain any systems."),
                                       TMessageIcon::Confirmation, TMessageButtons::Ok);
        return false;
    }
    if (m_state.Project_FileName.isEmpty() || boolSaveAs) {
        const bool saved = SaveProjectAs();
        Update_Status();
        return saved;
    }
    if (!acceptTextForTheFile()) {
        Update_Status();
        return false;
    }
    if (!m_document.Save()) return false;
    m_dialogFolder = QFileInfo(m_state.Project_FileName).absolutePath();
    m_state.Messages().ShowMessage(QStringLiteral("Project Saved."), TMessageIcon::Information,
                                   TMessageButtons::Ok);
    Update_Status();
    return true;
}

bool TFanForm::SaveProjectAs()
{
    if (!m_state.Project_Active) {
        m_state.Messages().ShowMessage(NoProjectActive, TMessageIcon::Information, TMessageButtons::Ok);
        return false;
    }
    if (m_state.Project_Type == 1 && m_state.System_Count() == 0) {
        m_state.Messages().ShowMessage(QStringLiteral("This project does not contain any systems."),
                                       TMessageIcon::Confirmation, TMessageButtons::Ok);
        return false;
    }
    const QString proposed = m_state.Project_FileName.isEmpty()
                                 ? ProposedFileName(ProjectNameText())
                                 : QFileInfo(m_state.Project_FileName).completeBaseName();
    QString fileName =
        m_saveDialog(QStringLiteral("Save Plenmark File"), QDir(m_dialogFolder).filePath(proposed),
                     QStringLiteral("Plenmark Files (*.PLMKPJProj)"));
    if (fileName.isEmpty()) {
        Update_Status();
        return false;
    }
    const QString extension = QStringLiteral(".PLMKPJProj");
    const QFileInfo chosen(fileName);
    if (!chosen.suffix().isEmpty()) {
        if (QLatin1Char('.') + chosen.suffix().toUpper() != extension.toUpper())
            m_state.Messages().ShowMessage(
                QStringLiteral(
                    "The extension specified does not match the program's file extension, the program "
                    "will automatically update the specified extension to the correct extension."),
                TMessageIcon::Warning, TMessageButtons::Ok);
        fileName = RemoveFileExtension(fileName);
    }
    fileName += extension;
    if (QFileInfo::exists(fileName) &&
        m_state.Messages().ShowMessage(
            QStringLiteral("%1 already exists.\rDo you want to replace it?").arg(fileName),
            TMessageIcon::Warning, TMessageButtons::YesNo) != TMessageResult::Yes) {
        Update_Status();
        return false;
    }
    if (!acceptTextForTheFile()) {
        Update_Status();
        return false;
    }
    if (!m_document.SaveAs(fileName)) return false;
    m_dialogFolder = QFileInfo(fileName).absolutePath();
    m_state.Messages().ShowMessage(QStringLiteral("Project Saved."), TMessageIcon::Information,
                                   TMessageButtons::Ok);
    FRecentDocumentsController.Add(fileName);
    FRecentDocumentsController.SetCurrentFileName(fileName);
    Update_Status();
    return true;
}

void TFanForm::CloseProjectClick()
{
    if (!ResetActiveProject()) return;
    setWindowTitle(ProgramTitle);
    FRecentDocumentsController.SetCurrentFileName(QString());
    m_customerStep->ProjectNameEdit()->clear();
    Update_Status();
    ShowStartScreen();
}

void TFanForm::ActiveProjectClick()
{
    m_help->HideDocumentationPanel();
    if (m_state.Project_Active) {
        m_document.SetSkipIntroduction(true);
        ShowProjectSystem(Step1);
    } else if (m_state.Messages().ShowMessage(NoProjectActive, TMessageIcon::Confirmation,
                                              TMessageButtons::YesCancel) == TMessageResult::Yes) {
        NewProjectClick();
    }
    Update_Status();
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
        type = m_state.Project_Type == 1 ? QStringLiteral("Multi System Project")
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
        ActiveProjectClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFanForm::projectOpened(const QString &fileName)
{
    m_pagesOfAnotherProject = true;
    setWindowTitle(fileName.isEmpty() ? ProgramTitle
                                      : ProgramTitle + QStringLiteral(": ") + QFileInfo(fileName).fileName());
    m_overview->UpdateSystemCounter();
    Update_Status();
}

void TFanForm::projectClosed()
{
    m_pagesOfAnotherProject = true;
    setWindowTitle(ProgramTitle);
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
    const int shown = m_state.Project_Type == 1 ? m_state.Selected_System : 1;
    if (shown >= 1 && shown < systems)
        ::Calculate_Single_System(m_document.Workspace(), *m_estimation, shown, 0, utility);
    showResults();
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
// Fields the layers below read

QString TFanForm::ProjectNameText() const
{
    return m_customerStep ? m_customerStep->ProjectNameText() : QString();
}

QString TFanForm::CustomerFieldText(TCustomerField field) const
{
    return m_customerStep ? m_customerStep->CustomerFieldText(field) : QString();
}

QString TFanForm::UtilityNameText() const
{
    return m_utilityStep ? m_utilityStep->UtilityNameText() : QString();
}

QString TFanForm::UtilityPriceText(int parameter) const
{
    return m_fields.ReadFieldText(parameter, QString());
}

int TFanForm::KwKvaChoice() const
{
    return m_utilityStep ? m_utilityStep->KwKvaChoice() : 0;
}

bool TFanForm::IncentiveRebateOneTime() const
{
    return m_utilityStep ? m_utilityStep->IncentiveOneTime() : true;
}

QString TFanForm::CarbonFactorDescription() const
{
    return m_setup.CarbonFootprintDescription();
}

void TFanForm::UpdateCurrencyLabels(const QString &currencySymbol)
{
    m_editor->UpdateCurrencyLabels(currencySymbol);
    m_utilityStep->UpdateCurrencyLabels(currencySymbol);
    m_editor->UpdatePowerLabels(m_setup.GetPowerUnits(), currencySymbol);
}

void TFanForm::UpdatePowerLabels(const QString &powerUnitWord)
{
    m_editor->UpdatePowerLabels(powerUnitWord, m_state.Currency_Symbol);
}

void TFanForm::UpdatePressureLabels(const QString &pressureUnit)
{
    m_editor->UpdatePressureLabels(pressureUnit);
}

void TFanForm::UpdateFlowControlNames()
{
    m_editor->UpdateFlowControlNames();
}
