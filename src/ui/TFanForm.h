// The main window: the ribbon-like top with the "File" backstage view, the start screen, the
// introduction screen and the five step pages, the status bar. It holds no energy data of its own:
// it shows the project document's state, runs the rules of the layers below and shows their texts.
//
// It is put together from classes with one job each: TStepNavigator switches screens, steps, modes
// and buttons; TProjectCommands runs New, Open, Save, Save As and Close; TMainWindowHelp holds help,
// documents and the calculator; TFanFormSystems.cpp holds the systems of a multi-system project.
//
// What a screenshot tour or a test may call: FormCreate (once, before showing), the screen and
// step commands (ShowStartScreen, ShowIntroductionScreen, ShowProjectSystem, ContinueClick,
// GoBackClick), the project commands, ProgramSetupClick, ShowBackstage, and the page accessors below.
#pragma once

#include "ProjectState.h"
#include "SystemCalculation.h"
#include "TEnergyEstimation.h"
#include "TMainWindowHelp.h"
#include "TParameterFields.h"
#include "TProjectCommands.h"
#include "TProjectSetupTarget.h"
#include "TProjectWindowFields.h"
#include "TRecentDocumentsController.h"
#include "TResultInputs.h"
#include "TSetupWindowLabels.h"
#include "TStepNavigator.h"

#include <QList>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;
class TAppSel2;
class TBackstageView;
class TCustomerStep;
class TDriveInformation;
class TChartPanel;
class TProjectInfo;
class TEnergyEstimationView;
class TFinalReportStep;
class TIntroductionScreen;
class TLazyScrollArea;
class TLoading;
class TMultip;
class TProjectDocument;
class TProjectOverview;
class TReg;
class TRibbonBar;
class TStartScreen;
class TSystemEditor;
class TUpdateAvailableDialog;
class TUtilityStep;
class TSystemsListModel;
class TSystemsTreeModel;
class TSystemsTreeView;

class TFanForm : public QMainWindow,
                 public TProjectWindowFields,
                 public TResultInputs,
                 public TSetupWindowLabels,
                 private TProjectCommandsWindow,
                 private TMainWindowHost
{
    Q_OBJECT

  public:
    TFanForm(TProjectDocument &document, TReg &store, TMultip &setup, QWidget *parent = nullptr);
    ~TFanForm() override;

    // Completes the controls (parameter binding, lists, labels, feature layout). False after the
    // message when the window cannot be built; the program then ends.
    bool FormCreate();
    // The splash to hide 2 s after the window shows, and the file named on the command line.
    void SetSplash(TLoading *splash) { m_splash = splash; }
    void SetCommandLineFile(const QString &fileName) { m_commandLineFile = fileName; }
    // Loads the drive catalog, which only the system editor and its drive information read: run
    // once, before the editor is made (the first showing of Step 3 or a system set up in it).
    void SetDriveCatalogLoader(std::function<void()> loader) { m_loadDriveCatalog = std::move(loader); }
    // The size and place the window had when it was last closed; false when none is stored.
    bool RestoreWindowGeometry();
    // The stored size and place, else `defaultSize`, fitted (frame included) into the available area
    // of the screen, so that the bottom buttons and the status bar are never cut off.
    void PlaceOnScreen(const QSize &defaultSize);

    // Screens and steps.
    void ShowStartScreen();
    void ShowIntroductionScreen();
    void ShowProjectSystem(TabSection TabMode);
    void ResetForm();
    void RecalculateProject();
    void StepNavigate(bool Forward);
    void ContinueClick() { StepNavigate(true); }
    void GoBackClick() { StepNavigate(false); }
    void CloseButtonClick() { ShowStartScreen(); }
    void ShowBackstage(bool show) override;

    // Project commands (TProjectCommands).
    TProjectCommands &Commands() { return m_commands; }
    void NewProjectClick() { m_commands.NewProjectClick(); }
    bool NewSingleSystemProject(int application) { return m_commands.NewSingleSystemProject(application); }
    void StartNewProject(TProjectType projectType, int application)
    {
        m_commands.StartNewProject(projectType, application);
    }
    bool OpenProject() { return m_commands.OpenProject(); }
    bool OpenProjectFile(const QString &fileName, bool AddToRecent)
    {
        return m_commands.OpenProjectFile(fileName, AddToRecent);
    }
    bool SaveProject(bool boolSaveAs) { return m_commands.SaveProject(boolSaveAs); }
    bool SaveProjectAs() { return m_commands.SaveProjectAs(); }
    void CloseProjectClick() { m_commands.CloseProjectClick(); }
    // The file dialogs of Open and Save As; tests put their own in place of the desktop's.
    using TFileDialog = TProjectCommands::TFileDialog;
    void SetFileDialogs(TFileDialog open, TFileDialog save)
    {
        m_commands.SetFileDialogs(std::move(open), std::move(save));
    }
    TAppSel2 *ApplicationSelection() override;
    void ProgramSetupClick();
    void Update_Status() override;
    // Copies the opened project's customer and utility data into Steps 1 and 2 and the editor's
    // incentive choices; the project stays unchanged.
    void LoadCustomerFields();

    // The systems of a multi-system project: the tree of the overview, its tabs and commands.
    void RefreshSystemsTree();
    void RefreshSystemsTabs();
    // The systems in the project's order (the document's): the tree's, the file's and the report's.
    std::vector<int> BuildSystemOrder() const;
    void AddSystemClick();    // "&Add System" on the overview: the editor for a new system
    void bibAddSystemClick(); // "&Add System" on the editor's add bar
    void EditSystem(bool Silent);
    void bibUpdateSystemClick(); // "&Update System" on the editor's update bar
    void DuplicateSystem();      // "Duplicate System" on the tree's pop-up menu
    void ImportSystems();        // "&Import Systems…" on the overview: the import dialog
    void RemoveSystem();
    void SystemCalcClick(); // "&System Calculation" on the overview
    void SelectSystem(int ItemIndex);
    // Mode 0 silent, 1 a message, 2 the question whether to add a system.
    bool RequireSystems(int Mode);
    bool RequireSelection(bool ShowMessage);
    void Update_System_Counter();
    QString SystemTitle(int ItemIndex) const;
    int GetSystemCategory(int ApplicationType) const;
    int GetSystemApplicationType(int Category) const;
    TSystemsTreeModel *SystemsModel() const { return m_systemsModel; }

    // The editor's field transfers and one system's calculation.
    void Set_Fields(int Mode);
    void Calculate_Single_System(int ItemIndex, int Mode);
    // The Step 2 values a calculation takes: the fields' texts, a field that reads as no number the
    // project's value.
    TUtilityInputs UtilityInputsOfFields() const;

    // What the window shows (TStepNavigator).
    const TStepNavigator &Navigator() const { return m_navigator; }
    TContentMode ContentMode() const { return m_navigator.ContentMode(); }
    TStep3Mode Step3Mode() const { return m_navigator.Step3Mode(); }
    TButtonBarMode ButtonBarMode() const { return m_navigator.ButtonBarMode(); }
    void SetHelpPanelMode(THelpPanelMode mode) { m_navigator.SetHelpPanelMode(mode); }
    void SetStep4Mode(TStep4Mode mode) { m_navigator.SetStep4Mode(mode); }
    bool StartScreenVisible() const override { return m_navigator.StartScreenVisible(); }
    bool IntroductionScreenVisible() const override { return m_navigator.IntroductionScreenVisible(); }
    bool StepPagesVisible() const { return m_navigator.StepPagesVisible(); }
    TabSection ActiveStep() const override { return m_navigator.ActiveStep(); }
    void ActivateStep(TabSection step) { m_navigator.ActivateStep(step); }

    // The window reads the project; it changes it only through the document's calls.
    const TProjectState &State() const { return m_state; }
    TProjectDocument &Document() const { return m_document; }
    TParameterFields &Fields() { return m_fields; }
    // Step 3's pages are made when Step 3 is first shown or when one of them is asked for here.
    TSystemEditor *Editor();
    TCustomerStep *CustomerStep() const { return m_customerStep; }
    TUtilityStep *UtilityStep() const { return m_utilityStep; }
    TProjectOverview *Overview();
    TEnergyEstimationView *EnergyView();
    TFinalReportStep *FinalReportStep() const { return m_finalReport; }
    TMultip &SetupDialog() const { return m_setup; }
    TRecentDocumentsController &RecentDocuments() { return FRecentDocumentsController; }
    TBackstageView *Backstage();
    // The update dialog, made on first use, and the automatic check after the window shows.
    TUpdateAvailableDialog *UpdateDialog();
    void StartupUpdateCheck();
    const TEnergyEstimation &Estimation() const { return *m_estimation; }
    // The customer lines of the report's "prepared for" block, rebuilt by every recalculation.
    QString PrepForMemo() const { return m_prepForMemo; }

    // TProjectWindowFields
    QString ProjectNameText() const override;
    QString CustomerFieldText(TCustomerField field) const override;
    QString UtilityNameText() const override;
    QString UtilityPriceText(int parameter) const override;
    int KwKvaChoice() const override;
    bool IncentiveRebateOneTime() const override;
    // TResultInputs
    QString ProjectName() const override { return ProjectNameText(); }
    QString CarbonFactorDescription() const override;
    // TSetupWindowLabels
    void UpdateCurrencyLabels(const QString &currencySymbol) override;
    void UpdatePowerLabels(const QString &powerUnitWord) override;
    void UpdatePressureLabels(const QString &pressureUnit) override;
    void UpdateFlowControlNames() override;

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    // Construction (TFanFormBuild.cpp).
    void buildWindow();
    void buildStatusBar();
    void connectRibbonAndScreens();
    void showProjectInformation();
    QWidget *buildMainPage();
    void buildStepPages();
    void connectSteps();
    void connectReportStep();
    QWidget *buildButtonPanel();
    // A step page with its title over a scrolled view of `content`, or of what `makeContent` makes
    // when the page is first shown; `scroll` receives the scrolled view.
    QWidget *stepPage(QWidget *content, QLabel *title, const QString &name,
                      std::function<QWidget *()> makeContent = {}, TLazyScrollArea **scroll = nullptr);
    QWidget *makeEnergyView();
    // Step 3's pages, the system editor and the project overview, made when first needed; then
    // completed and brought to what the window set while they did not exist.
    QWidget *makeStep3Pages();
    void connectStep3Pages();
    void completeStep3Pages();
    // Whether the editor's duty cycle lets the user leave it: an editor not made yet shows none.
    bool editorDutyCycleValid();
    void connectBackstage();
    void showDutyCycleGraph();

    void FormShow();
    bool FormCloseQuery();
    void FormDestroy();
    void PageControl1Change(int index);
    void updateLastStepAndStep4();
    void loadReportLayoutOptions();
    void setStepTitles();
    void resetModes();
    void resetDriveOfEditor();
    void calculatorButtonClick();
    // Shows a parameter's value in its edit of the window (Set_Fields(0) for one edit).
    void showFieldValue(int index, QLineEdit *edit);
    void buildPrepForMemo();
    // The estimation's result fields into the views.
    void showResults();
    void projectNameChanged();
    void markChanged();
    // The opened project's customer, utility and (for a single system) system into the pages.
    void fillPagesFromProject();
    // The document's announcements: every view follows them at once.
    void projectOpened(const QString &fileName);
    void projectClosed();
    void settingsChanged();
    // The results the views show, calculated again with the settings in force: every system for
    // the project's totals, then the system shown.
    void refreshResults();
    // Opens the setup dialog on a page (when its features show it), then runs the page-change
    // handling, which recalculates.
    void setupPageThenRecalculate(const QString &pageName);
    void prepareNewSystem();
    // Hides the ribbon's groups and the status bar: a project's pages are shown.
    void enterProjectScreens();

    // TProjectCommandsWindow
    void HideDocumentationPanel() override;
    void PrepareNewProject(TProjectType projectType, int application) override;
    void ShowNewProject() override;
    void ShowOpenedProject() override;
    void ShowActiveProject() override;
    void ShowClosedProject() override;
    void ShowProjectFileName(const QString &fileName) override;
    void HideSplash() override;
    // TMainWindowHost
    QWidget *HostWindow() override { return this; }
    QWidget *ScreensArea() override;

    // The systems tree (TFanFormSystems.cpp).
    struct TSystemsTabs {
        int ActivePageIndex = 0;
        QList<int> VisibleTabs;
    };
    void connectSystemsTree();
    void connectOverview();
    TSystemsTreeView *systemsTree();
    void selectSystemNode(int system);
    // The tree shows the selected system (or the project) and the tabs follow.
    void showSystemsTree();
    void SelectApplicationTypeUi(int Category);
    TSystemsTabs UpdateSystemsTabs_Project() const;
    TSystemsTabs UpdateSystemsTabs_System(int Category) const;
    TSystemsTabs UpdateSystemsTabs_SystemCategory(int Category);
    void UpdateSystemsAggregates(int Category);
    void UpdateMainSystemData(int ItemIndex);
    void refreshDefinedSystems();
    void updateTreeRoot();
    void showSystemEditor(TButtonBarMode buttonBarMode);
    void showOverview();
    void editorGoBack();
    void step4SystemCalculation();
    void showSelectedSystemCalculation();
    void loadSystemIntoEditor(int system);
    void systemAdded(int system);
    void systemsAdded(int first, int count);
    void systemChanged(int system);
    void systemRemoved(int system);
    // Sets the step modes without the page-change rules.
    void SetStep3Mode(TStep3Mode mode) { m_navigator.SetStep3Mode(mode); }
    void SetButtonBarMode(TButtonBarMode mode) { m_navigator.SetButtonBarMode(mode); }
    void SetContentMode(TContentMode mode) { m_navigator.SetContentMode(mode); }

    TProjectDocument &m_document;
    const TProjectState &m_state;
    TReg &m_store;
    TMultip &m_setup;
    TParameterFields m_fields;
    std::unique_ptr<TEnergyEstimation> m_estimation;
    std::unique_ptr<TProjectSetupTarget> m_setupTarget;
    TRecentDocumentsController FRecentDocumentsController;
    TProjectCommands m_commands;
    TStepNavigator m_navigator;
    TLoading *m_splash = nullptr;
    QTimer *SplashTimer = nullptr;
    bool m_shown = false;
    bool m_destroyed = false;
    // Filling the pages from the project is no edit of the user's.
    bool m_fillingPages = false;
    // A project came in or went, and the pages still hold the one before until the form is reset:
    // no results are calculated from them.
    bool m_pagesOfAnotherProject = false;
    QString m_commandLineFile;
    std::function<void()> m_loadDriveCatalog;
    QString m_prepForMemo;

    // The window's state between commands.
    bool Form_Created = false;
    bool Form_Ready = false;
    bool Return_To_Step4 = false; // "&Go Back" from the editor returns to Step 4
    bool EDIT_SYSTEM = false;     // the editor shows a system of the project
    bool New_Project_Pending = false;
    int New_Project_Application = -1;

    // Widgets.
    QStackedWidget *m_root = nullptr; // the window, or the backstage view over it
    TRibbonBar *m_ribbon = nullptr;
    TBackstageView *m_backstage = nullptr;
    TAppSel2 *m_appSel = nullptr;
    TDriveInformation *m_driveInformation = nullptr;
    TUpdateAvailableDialog *m_update = nullptr;
    // The systems of the project as the tree and Step 4's list show them.
    TSystemsTreeModel *m_systemsModel = nullptr;
    TSystemsListModel *m_systemsList = nullptr;
    QStackedWidget *m_screens = nullptr;
    TStartScreen *m_startScreen = nullptr;
    TIntroductionScreen *m_intro = nullptr;
    QWidget *m_mainPage = nullptr;
    QStackedWidget *m_content = nullptr; // the step pages, or a chart panel
    QWidget *m_stepsPage = nullptr;
    QTabWidget *PageControl1 = nullptr;
    TCustomerStep *m_customerStep = nullptr;
    TUtilityStep *m_utilityStep = nullptr;
    QStackedWidget *m_step3 = nullptr;
    QLabel *m_step3Title = nullptr;
    TLazyScrollArea *m_step3Scroll = nullptr;
    // The motor power rebate choices of the opened project, for an editor made later.
    bool m_rebateChoicesLoaded = false;
    bool m_rebateOneTime = false;
    int m_rebatePer = 0;
    TSystemEditor *m_editor = nullptr;
    TProjectOverview *m_overview = nullptr;
    TEnergyEstimationView *m_energyView = nullptr;
    TLazyScrollArea *m_step4Scroll = nullptr;
    TFinalReportStep *m_finalReport = nullptr;
    TChartPanel *m_systemCharts = nullptr;
    TChartPanel *m_projectCharts = nullptr;
    TProjectInfo *m_projectInfo = nullptr;
    QPushButton *m_helpButton = nullptr;
    QPushButton *m_calculatorButton = nullptr;
    QPushButton *m_addSystemButton = nullptr;
    QPushButton *m_updateSystemButton = nullptr;
    QPushButton *m_continueButton = nullptr;
    QPushButton *m_goBackButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *StatusPanel1 = nullptr;
    QLabel *StatusPanel2 = nullptr;
    QLabel *StatusPanel3 = nullptr;
    QLabel *STATUSPANEL4 = nullptr;

    TMainWindowHelp *m_help = nullptr; // help, documents, links and the calculator
};
