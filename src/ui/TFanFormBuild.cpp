// The main window's construction: its screens, step pages, buttons and status bar, and the
// connections of their signals to the window's commands. The backstage view, the application
// selection, Step 4's view and the update dialog are made when first needed.
#include "TFanForm.h"

#include "DriveCatalog.h"
#include "MainWindowSettings.h"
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
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TProjectInfo.h"
#include "TProjectOverview.h"
#include "TRibbonBar.h"
#include "TStartScreen.h"
#include "TSystemEditor.h"
#include "TSystemsListModel.h"
#include "TUpdateAvailableDialog.h"
#include "TUtilityStep.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace
{
// The duty-cycle chart's tab.
const QString DutyCycleGraphTab = QStringLiteral("tasGrph_Syst_DutyCycl");

// Makes a bold heading whose point size is 1.4 times the label's default, so a 9-point default
// font becomes 12.6 points. The object name lets the window find the label by name. The label has
// no parent, so it belongs to whichever layout or caller takes it.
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
} // namespace

// Builds two levels of stacked widgets. The root stack holds the page with the ribbon and the
// screens, and the backstage view is added to it later. The screens stack holds the start screen,
// the introduction screen and the main page, in that order. Only after these exist are they handed
// to the navigator and connected.
void TFanForm::buildWindow()
{
    // The backstage view is added to this same stack when first opened, so the window page stays
    // at index 0.
    m_root = new QStackedWidget(this);
    setCentralWidget(m_root);

    auto *windowPage = new QWidget(m_root);
    auto *column = new QVBoxLayout(windowPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_ribbon = new TRibbonBar(windowPage);
    column->addWidget(m_ribbon);
    m_screens = new QStackedWidget(windowPage);
    // A stretch of 1 gives the screens all the height below the ribbon.
    column->addWidget(m_screens, 1);
    m_startScreen = new TStartScreen(m_screens);
    m_intro = new TIntroductionScreen(m_screens);
    m_screens->addWidget(m_startScreen);
    m_screens->addWidget(m_intro);
    // buildMainPage sets m_mainPage, m_content, the chart panels, PageControl1, m_step3Title and
    // the buttons, which are read just below. It must run before the navigator's widgets are
    // filled in.
    m_screens->addWidget(buildMainPage());
    m_root->addWidget(windowPage);

    // The navigator switches among these widgets, so each pointer must already be set when
    // SetWidgets is called.
    TStepWidgets widgets;
    widgets.Screens = m_screens;
    widgets.StartScreen = m_startScreen;
    widgets.IntroductionScreen = m_intro;
    widgets.MainPage = m_mainPage;
    widgets.Content = m_content;
    widgets.SystemCharts = m_systemCharts;
    widgets.ProjectCharts = m_projectCharts;
    widgets.Steps = PageControl1;
    widgets.Step3Title = m_step3Title;
    widgets.Help = m_helpButton;
    widgets.Calculator = m_calculatorButton;
    widgets.AddSystem = m_addSystemButton;
    widgets.UpdateSystem = m_updateSystemButton;
    widgets.GoBack = m_goBackButton;
    widgets.Continue = m_continueButton;
    widgets.Close = m_closeButton;
    m_navigator.SetWidgets(widgets);
    // If Step 4's view has not been made yet, the mode is not lost: makeEnergyView reads
    // m_navigator.Step4Mode() when it builds the view.
    m_navigator.SetStep4ModeHandler([this](TStep4Mode mode) {
        if (m_energyView) m_energyView->SetStep4Mode(static_cast<int>(mode));
    });

    // The status bar comes before the connections, and before any UpdateDialog() call, because
    // UpdateDialog connects to STATUSPANEL4.
    buildStatusBar();
    connectRibbonAndScreens();
}

// Creates four status panels. StatusPanel3 looks clickable, and its events pass through this
// window's event filter. StatusPanel1 stretches to take the free width. The update link stays
// hidden until the update dialog reports that an update is available.
void TFanForm::buildStatusBar()
{
    StatusPanel3 = new QLabel(this);
    StatusPanel3->setObjectName(QStringLiteral("StatusPanel3"));
    StatusPanel3->setAlignment(Qt::AlignCenter);
    StatusPanel3->setMargin(2);
    StatusPanel3->setAutoFillBackground(true);
    StatusPanel3->setCursor(Qt::PointingHandCursor);
    StatusPanel3->setToolTip(QStringLiteral("Go to the active project"));
    // Each event of StatusPanel3 first reaches this window's eventFilter.
    StatusPanel3->installEventFilter(this);
    StatusPanel2 = new QLabel(this);
    StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    // A way into "Check for Update", like the ribbon's button.
    auto *updateLink = new TLink(QStringLiteral("STATUSPANEL4"), QStringLiteral("Update Available"), this);
    updateLink->setToolTip(QStringLiteral("Check for Update"));
    updateLink->setFocusPolicy(Qt::TabFocus);
    // UpdateDialog() creates the dialog on first use, so a click works even before any update
    // check has run.
    connect(updateLink, &TLink::clicked, this, [this] { UpdateDialog()->CheckForUpdateClick(); });
    STATUSPANEL4 = updateLink;
    // Hidden at the start. Only the dialog's updateAvailabilityChanged signal, connected when the
    // dialog is made, can show it.
    STATUSPANEL4->setVisible(false);
    // Widgets are placed left to right in the order added: panel 3, panel 2, then panel 1 with
    // stretch 1.
    statusBar()->addWidget(StatusPanel3);
    statusBar()->addWidget(StatusPanel2);
    statusBar()->addWidget(StatusPanel1, 1);
    // As a permanent widget, the link sits at the right end and is not covered by temporary status
    // messages.
    statusBar()->addPermanentWidget(STATUSPANEL4);
}

void TFanForm::connectRibbonAndScreens()
{
    // "File" on the ribbon opens the backstage view, which is built on first use through
    // Backstage().
    connect(m_ribbon, &TRibbonBar::fileRequested, this, [this] { ShowBackstage(true); });
    connect(m_ribbon, &TRibbonBar::newProjectRequested, this, &TFanForm::NewProjectClick);
    connect(m_ribbon, &TRibbonBar::openProjectRequested, this, &TFanForm::OpenProject);
    connect(m_ribbon, &TRibbonBar::activeProjectRequested, this, [this] { m_commands.ActiveProjectClick(); });
    connect(m_ribbon, &TRibbonBar::programSetupRequested, this, &TFanForm::ProgramSetupClick);
    connect(m_ribbon, &TRibbonBar::projectInformationRequested, this, &TFanForm::showProjectInformation);
    connect(m_ribbon, &TRibbonBar::calculatorRequested, this, [this] { m_help->BtnCalcClick(); });
    // Exit goes through QWidget::close, so the window's normal close handling runs, just as for
    // the title bar's close button.
    connect(m_ribbon, &TRibbonBar::exitRequested, this, &QWidget::close);
    // The setup dialog's proxy button creates the update dialog if needed and passes it the
    // check-for-updates choice. It returns the dialog's notification flag as it stands after
    // ShowProxySettingDialog returns.
    m_setup.SetProxySettingsHandler([this](bool checkForUpdates) {
        TUpdateAvailableDialog *update = UpdateDialog();
        update->SetAUU_CheckForUpdateFlag(checkForUpdates);
        update->ShowProxySettingDialog();
        return update->boolAutoUpdateNotificationEnabled;
    });
    connect(m_ribbon, &TRibbonBar::checkForUpdateRequested, this,
            [this] { UpdateDialog()->CheckForUpdateClick(); });
    connect(m_startScreen, &TStartScreen::newProjectRequested, this, &TFanForm::NewProjectClick);
    connect(m_startScreen, &TStartScreen::openProjectRequested, this, &TFanForm::OpenProject);
    connect(m_startScreen, &TStartScreen::activeProjectRequested, this,
            [this] { m_commands.ActiveProjectClick(); });
    // Starting a project opens Step 1 first, so the project-name edit is visible when it takes the
    // focus.
    connect(m_intro, &TIntroductionScreen::startProjectRequested, this, [this] {
        ShowProjectSystem(TabSection::Step1);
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

// Hides the documentation panel first. With no active project, it shows a message and only
// refreshes the status. Otherwise, it builds the project information dialog once, keeps it,
// refills its texts from the current system count, project type and estimation results, and runs
// it modally. The status bar is refreshed on either path.
void TFanForm::showProjectInformation()
{
    m_help->HideDocumentationPanel();
    if (!m_state.Project_Active) {
        m_state.Messages().ShowMessage(QStringLiteral("There is currently no project active."),
                                       TMessageIcon::Information, TMessageButtons::Ok);
        Update_Status();
        return;
    }
    // The dialog is created once and reused, so its help hook is set only on creation.
    if (!m_projectInfo) {
        m_projectInfo = new TProjectInfo(this);
        m_projectInfo->SetHelpStep([this](const QString &topic) { m_help->GetHelp(topic); });
    }
    m_projectInfo->FormShow(TProjectInformationTexts::Build(
        *this, m_state.System_Count(), m_state.Project_Type, m_estimation->Results().Fields));
    m_projectInfo->exec();
    Update_Status();
}

// The early return means the view is created, added to m_root and connected only once. Each later
// call returns the same view.
TBackstageView *TFanForm::Backstage()
{
    // Built when first opened: many sessions never open it, and building it costs start-up time.
    if (m_backstage) return m_backstage;
    m_backstage = new TBackstageView(m_root);
    m_root->addWidget(m_backstage);
    // The view opens on its "bvtsOpen" tab the first time it is shown.
    m_backstage->ActivateTab(QStringLiteral("bvtsOpen"));
    m_help->AttachBackstage(m_backstage);
    m_backstage->SetRecentDocuments(&FRecentDocumentsController);
    connectBackstage();
    return m_backstage;
}

void TFanForm::connectBackstage()
{
    connect(m_backstage, &TBackstageView::recentProjectActivated, this, [this](const QString &path) {
        // The view is left only when the file opens, so after a failed open the recent list stays
        // in view.
        if (OpenProjectFile(path, false)) ShowBackstage(false);
    });
    connect(m_backstage, &TBackstageView::folderActivated, this, [this](const QString &folder) {
        // The dialog starts in the chosen folder for this one command; cancelled, the remembered
        // folder comes back (done, the folder of the file opened or saved is remembered).
        const QString remembered = m_commands.DialogFolder();
        m_commands.SetDialogFolder(folder);
        // The active tab picks the command: on "bvtsSaveAs" the folder starts a Save As; on any
        // other tab it starts an Open.
        const bool done =
            m_backstage->ActiveTab() == QLatin1String("bvtsSaveAs") ? SaveProject(true) : OpenProject();
        if (!done) m_commands.SetDialogFolder(remembered);
        if (done) ShowBackstage(false);
    });
    connect(m_backstage, &TBackstageView::closeRequested, this, [this] { ShowBackstage(false); });
    // These leave the backstage view first, then run.
    const std::pair<void (TBackstageView::*)(), std::function<void()>> leaveThenRun[] = {
        {&TBackstageView::newProjectRequested, [this] { NewProjectClick(); }},
        {&TBackstageView::closeProjectRequested, [this] { CloseProjectClick(); }},
        {&TBackstageView::programSetupRequested, [this] { ProgramSetupClick(); }},
        {&TBackstageView::checkForUpdateRequested, [this] { UpdateDialog()->CheckForUpdateClick(); }},
        {&TBackstageView::saveRequested, [this] { SaveProject(false); }}};
    // The array is local to this function, so each command is copied into its lambda (command =
    // command). A reference would dangle once connectBackstage returns.
    for (const auto &[signal, command] : leaveThenRun)
        connect(m_backstage, signal, this, [this, command = command] {
            // The backstage view is hidden before the command runs, whatever the command's result.
            // This is unlike Open and Save As below.
            ShowBackstage(false);
            command();
        });
    // Exit closes the window directly, without leaving the backstage view first.
    connect(m_backstage, &TBackstageView::exitRequested, this, &QWidget::close);
    // These leave it once done.
    connect(m_backstage, &TBackstageView::openRequested, this, [this] {
        if (OpenProject()) ShowBackstage(false);
    });
    connect(m_backstage, &TBackstageView::saveAsRequested, this, [this] {
        if (SaveProject(true)) ShowBackstage(false);
    });
}

// Creates the application selection once, on first request, and attaches it to the help system at
// that moment only.
TAppSel2 *TFanForm::ApplicationSelection()
{
    if (!m_appSel) {
        m_appSel = new TAppSel2(this);
        m_help->AttachApplicationSelection(m_appSel);
    }
    return m_appSel;
}

// Wraps a step in a page with an optional title above a scroll area that takes all the remaining
// height. If content is given, it is placed at once and makeContent is ignored. Otherwise the
// scroll area keeps makeContent and calls it later. The optional scroll out-parameter lets callers
// reach that area, as Editor() and EnergyView() do.
QWidget *TFanForm::stepPage(QWidget *content, QLabel *title, const QString &name,
                            std::function<QWidget *()> makeContent, TLazyScrollArea **scroll)
{
    // The page has no parent until addTab gives it to the tab widget.
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 8);
    column->setSpacing(8);
    if (title) column->addWidget(title);
    auto *area =
        content ? new TLazyScrollArea(content, page) : new TLazyScrollArea(std::move(makeContent), page);
    // For example, "Step3" gives a scroll area named "Step3_Scroll".
    area->setObjectName(name + QStringLiteral("_Scroll"));
    column->addWidget(area, 1);
    // This is written before any factory call, so makeStep3Pages can parent its stack to
    // m_step3Scroll.
    if (scroll) *scroll = area;
    return page;
}

// The content stack holds the step pages at index 0, the system charts at 1 and the project charts
// at 2. The connect calls come last because they use the step objects made by buildStepPages.
QWidget *TFanForm::buildMainPage()
{
    m_mainPage = new QWidget;
    m_mainPage->setObjectName(QStringLiteral("MainPage"));
    auto *column = new QVBoxLayout(m_mainPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_content = new QStackedWidget(m_mainPage);
    column->addWidget(m_content);

    m_stepsPage = new QWidget(m_content);
    auto *stepsColumn = new QVBoxLayout(m_stepsPage);
    stepsColumn->setContentsMargins(8, 8, 8, 0);
    stepsColumn->setSpacing(0);
    PageControl1 = new QTabWidget(m_stepsPage);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    stepsColumn->addWidget(PageControl1, 1);
    stepsColumn->addWidget(buildButtonPanel());
    // PageControl1 must exist first, since each step is added to it as a tab.
    buildStepPages();

    // The system's charts, or the project's, in place of the step pages; "&Go Back" returns to them.
    m_systemCharts = new TChartPanel(TChartPanel::SystemCharts, m_content);
    m_projectCharts = new TChartPanel(TChartPanel::ProjectCharts, m_content);
    // The "Go Back" request of both chart panels returns to the step pages.
    for (TChartPanel *charts : {m_systemCharts, m_projectCharts})
        connect(charts, &TChartPanel::goBackRequested, this,
                [this] { SetContentMode(TContentMode::StepPages); });
    m_content->addWidget(m_stepsPage);
    m_content->addWidget(m_systemCharts);
    m_content->addWidget(m_projectCharts);

    // These use m_customerStep, m_utilityStep and m_finalReport, which are created in
    // buildStepPages above.
    connectSteps();
    connectReportStep();
    connectSystemsTree();
    return m_mainPage;
}

// Adds five tabs in order, Step 1 to Step 5 at indexes 0 to 4. Tabs 1 and 3 get empty text here,
// and Step 1 has no heading.
void TFanForm::buildStepPages()
{
    m_customerStep = new TCustomerStep;
    m_utilityStep = new TUtilityStep(m_state);
    m_finalReport = new TFinalReportStep;
    // Unlike the other headings, this one is kept as a member, because it is also handed to the
    // navigator as Step3Title.
    m_step3Title = headingLabel(QStringLiteral("System Information"), QStringLiteral("lblStp3_Titl"));

    PageControl1->addTab(stepPage(m_customerStep, nullptr, QStringLiteral("Step1")), QString());
    PageControl1->addTab(
        stepPage(m_utilityStep,
                 headingLabel(QStringLiteral("Utility Information"), QStringLiteral("lblStp2_Titl")),
                 QStringLiteral("Step2")),
        QStringLiteral("  Step 2. Utility Information  "));
    // Steps 3 and 4 are made when first shown or asked for: the window starts sooner without them.
    PageControl1->addTab(stepPage(
                             nullptr, m_step3Title, QStringLiteral("Step3"),
                             [this] { return makeStep3Pages(); }, &m_step3Scroll),
                         QString());
    PageControl1->addTab(
        stepPage(
            nullptr, headingLabel(QStringLiteral("Energy Estimation"), QStringLiteral("lblStp4_Titl")),
            QStringLiteral("Step4"), [this] { return makeEnergyView(); }, &m_step4Scroll),
        QStringLiteral("  Step 4. Energy Estimation "));
    PageControl1->addTab(
        stepPage(m_finalReport,
                 headingLabel(QStringLiteral("Plenmark Report"), QStringLiteral("lblStp5_Titl")),
                 QStringLiteral("Step5")),
        QStringLiteral("  Step 5. Final Report  "));
    // Connected only after all the tabs exist. Adding the first tab emits currentChanged, and
    // PageControl1Change would otherwise run while the pages are half built.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFanForm::PageControl1Change);
}

void TFanForm::connectSteps()
{
    connect(m_customerStep, &TCustomerStep::projectNameEdited, this, &TFanForm::projectNameChanged);
    connect(m_customerStep, &TCustomerStep::customerEdited, this, &TFanForm::markChanged);
    connect(m_utilityStep, &TUtilityStep::utilityEdited, this, &TFanForm::markChanged);
    // Clearing the customer fields is handled in the same way as an edit of the project name.
    connect(m_customerStep, &TCustomerStep::fieldsCleared, this, &TFanForm::projectNameChanged);
    // Opens the setup dialog on its "ctsReportLayout" page, as the final report's "edit report"
    // button does.
    connect(m_customerStep, &TCustomerStep::editContactInformationRequested, this,
            [this] { setupPageThenRecalculate(QStringLiteral("ctsReportLayout")); });
    // Step 2's "Restore" also gives the editor's demand-charge rebate its default back.
    connect(m_utilityStep, &TUtilityStep::restoreRequested, this, [this] {
        // Called for its side effect: if Step 3 has not been made, this builds it, so the editor's
        // rebate edit exists before its default is shown.
        Editor();
        m_fields.ShowDefaultText(Parameter::DemandChargeRebate);
    });
}

// This is Step 3's factory. It builds a stack with the system editor and the project overview,
// hands them to the navigator and connects them. It completes them only if the form has been
// created by then.
QWidget *TFanForm::makeStep3Pages()
{
    // std::exchange clears the stored loader before calling it, so the drive catalog is loaded at
    // most once, even if this runs again.
    if (m_loadDriveCatalog) std::exchange(m_loadDriveCatalog, nullptr)();
    // Made inside the scrolled view at once, so that the window finds the pages' edits by name.
    m_step3 = new QStackedWidget(m_step3Scroll);
    m_step3->setObjectName(QStringLiteral("pnlStp3"));
    // The editor works on the workspace, the shared fields and Step 2's utility inputs.
    m_editor = new TSystemEditor(m_document.Workspace(), m_fields, *m_utilityStep);
    m_overview = new TProjectOverview(m_state);
    m_step3->addWidget(m_editor);
    m_step3->addWidget(m_overview);
    m_navigator.SetStep3Pages(m_step3, m_editor, m_overview);
    connectStep3Pages();
    // The call is skipped while the form is still being created.
    if (Form_Created) completeStep3Pages();
    return m_step3;
}

TSystemEditor *TFanForm::Editor()
{
    // Asks the lazy scroll area for its page, which runs makeStep3Pages and sets m_editor when
    // Step 3 has not been made yet.
    if (!m_editor) m_step3Scroll->Page();
    return m_editor;
}

TProjectOverview *TFanForm::Overview()
{
    // Same as Editor(): a null m_overview means Step 3 has not been made, and Page() makes it.
    if (!m_overview) m_step3Scroll->Page();
    return m_overview;
}

void TFanForm::connectStep3Pages()
{
    m_editor->SetFieldsHandler([this](int mode) { Set_Fields(mode); });
    m_editor->SetEfficiencyNames([this](TVarg5EfficiencyType kind, int application) {
        return m_setup.GetEfficiencyName(kind, application);
    });
    // The drive information dialog is created on the first request and then reused.
    connect(m_editor, &TSystemEditor::driveInformationRequested, this, [this] {
        if (!m_driveInformation) m_driveInformation = new TDriveInformation(this);
        m_driveInformation->ShowDriveInfo(Drive_Catalog(), m_state);
    });
    connect(m_editor, &TSystemEditor::graphRequested, this, [this] {
        // The graph shows the results of the system calculated last, so the project is
        // recalculated first to make them current.
        RecalculateProject();
        showDutyCycleGraph();
    });
    connect(m_overview, &TProjectOverview::customerInformationRequested, this,
            [this] { ActivateStep(TabSection::Step1); });
    // "Print" on the project overview prints from Step 5, after its page-change rules.
    connect(m_overview, &TProjectOverview::printRequested, this, [this] {
        ActivateStep(TabSection::Step5);
        m_finalReport->RunReportOutput(TFinalReportStep::roPrint);
    });
    connectOverview();
}

// Finishes Step 3 once every edit exists. It binds the edits by name, reports a binding error
// without stopping, and brings the new pages up to date with the units, currency, rebate choices,
// system counter and results the window already shows.
void TFanForm::completeStep3Pages()
{
    // Every edit of the window is there now.
    const QString bindingError = m_fields.BindEdits(OwnerMainWindow, this);
    if (!bindingError.isEmpty())
        m_state.Messages().ShowMessage(bindingError, TMessageIcon::Error, TMessageButtons::Ok);
    m_editor->CompleteConstruction();
    m_overview->CompleteConstruction();
    m_editor->AppTypeChange();
    // What the window has shown in every page so far.
    UpdateCurrencyLabels(m_state.Currency_Symbol);
    UpdatePowerLabels(m_setup.GetPowerUnits());
    UpdatePressureLabels(m_setup.GetPressureUnits());
    UpdateFlowControlNames();
    // The duty-cycle graph button is shown only for projects with a single system.
    m_editor->SetGraphButtonVisible(!m_state.IsMultiSystemProject());
    // The rebate choices are passed on only if they were loaded before the pages existed.
    if (m_rebateChoicesLoaded) m_editor->SetMotorPowerRebateChoices(m_rebateOneTime, m_rebatePer);
    m_overview->UpdateSystemCounter();
    m_overview->ShowResults(m_estimation->Results());
    if (m_state.IsMultiSystemProject()) showSystemsTree();
    if (Form_Ready) {
        // The editor's edits show the values in force, its duty cycle and its drive.
        for (int index = 1; index <= PrmCount; ++index) {
            QLineEdit *edit = m_fields.Edit(index);
            if (edit && m_editor->isAncestorOf(edit) &&
                m_state.PrmBinding[static_cast<size_t>(index)].Owner == OwnerMainWindow)
                showFieldValue(index, edit);
        }
        m_editor->CheckDutyCycle(true);
        m_editor->LookUpCatalogNumber();
    }
    // This comes last, after the values have been shown, whether Form_Ready is true or false.
    m_editor->SetFormReady(Form_Ready);
}

// Gives the report step callbacks instead of copies of the values, so each report reads the names,
// customer fields and utility inputs as they are when it runs.
void TFanForm::connectReportStep()
{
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
    // For each system in turn: copy its record into the editor, refresh the fields, then calculate
    // that system. Editor() builds Step 3 if the report is the first to need it.
    report.LoadSystem = [this](int system) {
        Editor()->Transfer_Record_To_System(system);
        Set_Fields(0);
        Calculate_Single_System(system, 0);
    };
    m_finalReport->SetReportWindow(report);
    connect(m_finalReport, &TFinalReportStep::saveRequested, this, [this] { SaveProject(false); });
    connect(m_finalReport, &TFinalReportStep::saveAsRequested, this, [this] { SaveProjectAs(); });
    connect(m_finalReport, &TFinalReportStep::editReportRequested, this,
            [this] { setupPageThenRecalculate(QStringLiteral("ctsReportLayout")); });
}

// Requires buildStatusBar to have run, since the new dialog's availability signal drives
// STATUSPANEL4's visibility. The connection is made only once, when the dialog is created.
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
    // Made before the static check, so that a result already finds its connection to the
    // status-bar link.
    UpdateDialog();
    TUpdateAvailableDialog::StartupCheck(this);
}

TEnergyEstimationView *TFanForm::EnergyView()
{
    // Same lazy pattern as Editor(): Page() runs makeEnergyView when the view does not exist yet.
    if (!m_energyView) m_step4Scroll->Page();
    return m_energyView;
}

// Step 4's factory. It connects the view's graph, calculation, settings and system-choice
// requests, then brings the view up to date with the results, Step 4 mode, project name and
// defined systems the window already holds.
QWidget *TFanForm::makeEnergyView()
{
    m_energyView = new TEnergyEstimationView(m_state);
    connect(m_energyView, &TEnergyEstimationView::graphTabRequested, this, [this](const QString &tab) {
        // The life-cycle tab recalculates the selected system and goes to the project charts.
        // Every other tab goes to the system charts with the current results and no recalculation.
        if (tab == QLatin1String(TEnergyEstimationView::ProjectLifeCycleTab)) {
            // The project's cash flow, as calculated with the selected system.
            if (!RequireSystems(2)) return;
            Calculate_Single_System(m_state.Selected_System, 0);
            m_projectCharts->ShowCharts(m_estimation->Results().Charts);
            // The content switches only if the panel has that tab.
            if (m_projectCharts->ShowGraphTab(tab)) SetContentMode(TContentMode::ProjectCharts);
            return;
        }
        m_systemCharts->ShowCharts(m_estimation->Results().Charts);
        if (m_systemCharts->ShowGraphTab(tab)) SetContentMode(TContentMode::SystemCharts);
    });
    connect(m_energyView, &TEnergyEstimationView::projectPaybackGraphRequested, this, [this] {
        // Unlike the tab request above, the payback graph switches to the project charts whatever
        // ShowGraphTab returns.
        if (!RequireSystems(2)) return;
        Calculate_Single_System(m_state.Selected_System, 0);
        m_projectCharts->ShowCharts(m_estimation->Results().Charts);
        m_projectCharts->ShowGraphTab(QLatin1String(TEnergyEstimationView::ProjectPaybackTab));
        SetContentMode(TContentMode::ProjectCharts);
    });
    connect(m_energyView, &TEnergyEstimationView::systemCalculationRequested, this,
            &TFanForm::step4SystemCalculation);
    connect(m_energyView, &TEnergyEstimationView::co2SettingsRequested, this,
            [this] { setupPageThenRecalculate(QStringLiteral("ctsCarbonFootprint")); });
    connect(m_energyView, &TEnergyEstimationView::definedSystemChosen, this, &TFanForm::SelectSystem);
    connect(m_energyView, &TEnergyEstimationView::editSystemRequested, this, [this] {
        // Going back from the editor returns to Step 4.
        EditSystem(false);
        // The flag is set after EditSystem(false) has returned.
        Return_To_Step4 = true;
    });
    // Completed before it gets the systems model and the results it shows.
    m_energyView->CompleteConstruction();
    m_energyView->DefinedSystemsList()->setModel(m_systemsList);
    // What the window showed so far.
    m_energyView->ShowResults(m_estimation->Results());
    m_energyView->SetStep4Mode(static_cast<int>(m_navigator.Step4Mode()));
    m_energyView->SetProjectName(ProjectNameText());
    refreshDefinedSystems();
    return m_energyView;
}

// Shows the duty-cycle tab of the system charts and switches to them, whatever ShowGraphTab
// returns.
void TFanForm::showDutyCycleGraph()
{
    // The duty cycle of the system calculated last.
    m_systemCharts->ShowCharts(m_estimation->Results().Charts);
    m_systemCharts->ShowGraphTab(DutyCycleGraphTab);
    SetContentMode(TContentMode::SystemCharts);
}

// Builds the row of step buttons. Help and Calculator are on the left, a stretch comes next, and
// the system, navigation and close buttons are on the right. The buttons are parented to the
// panel, so the layout only places them.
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
    // Shown with the step pages (SetHelpPanelMode).
    m_helpButton->setVisible(false);
    m_calculatorButton->setVisible(false);
    row->addWidget(m_helpButton);
    row->addWidget(m_calculatorButton);
    // The stretch takes the free width, pushing the buttons after it to the right end.
    row->addStretch(1);
    row->addWidget(m_addSystemButton);
    row->addWidget(m_updateSystemButton);
    row->addWidget(m_goBackButton);
    row->addWidget(m_continueButton);
    row->addWidget(m_closeButton);

    connect(m_calculatorButton, &QPushButton::clicked, this, &TFanForm::calculatorButtonClick);
    connect(m_continueButton, &QPushButton::clicked, this, &TFanForm::ContinueClick);
    connect(m_closeButton, &QPushButton::clicked, this, &TFanForm::CloseButtonClick);
    // In the navigator's Standard bar mode, "Go Back" moves between steps. In every other mode, it
    // leaves the system editor.
    connect(m_goBackButton, &QPushButton::clicked, this, [this] {
        if (m_navigator.ButtonBarMode() == TButtonBarMode::Standard) {
            GoBackClick();
            return;
        }
        // The editor's own "Go Back" (adding or updating a system).
        editorGoBack();
    });
    return panel;
}
