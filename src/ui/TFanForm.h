// The main window: the ribbon-like top with the "File" backstage view, the start screen, the
// introduction screen and the five step pages, the status bar. It holds no energy data of its own:
// it shows the project document's state, runs the rules of the layers below and shows their texts.
//
// What a screenshot tour or a test may call: FormCreate (once, before showing), the screen and
// step commands (ShowStartScreen, ShowIntroductionScreen, ShowProjectSystem, ContinueClick,
// GoBackClick), NewSingleSystemProject, OpenProjectFile, ProgramSetupClick, ShowBackstage, and the
// page accessors below.
#pragma once

#include "ProjectState.h"
#include "SystemCalculation.h"
#include "TEnergyEstimation.h"
#include "TParameterFields.h"
#include "TProjectSetupTarget.h"
#include "TProjectWindowFields.h"
#include "TRecentDocumentsController.h"
#include "TResultInputs.h"
#include "TSetupWindowLabels.h"
#include "TXebTreeRecords.h"

#include <QList>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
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
class TMainWindowHelp;
class TMultip;
class TProjectDocument;
class TProjectOverview;
class TReg;
class TRibbonBar;
class TStartScreen;
class TSystemEditor;
class TUpdateAvailableDialog;
class TUtilityStep;
class TXebTreeView;

class TFanForm : public QMainWindow,
                 public TProjectWindowFields,
                 public TResultInputs,
                 public TSetupWindowLabels
{
    Q_OBJECT

  public:
    TFanForm(TProjectDocument &document, TReg &store, TMultip &setup, QWidget *parent = nullptr);
    ~TFanForm() override;

    // Completes the controls (arrays, parameter binding, lists, labels, feature layout). False after
    // the message when the window cannot be built; the program then ends.
    bool FormCreate();
    // The splash to hide 2 s after the window shows, and the file named on the command line.
    void SetSplash(TLoading *splash) { m_splash = splash; }
    void SetCommandLineFile(const QString &fileName) { m_commandLineFile = fileName; }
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
    void ShowBackstage(bool show);

    // Project commands.
    void NewProjectClick();
    // A new single-system project of an application (0 fan, 1 pump, 2 cooling tower), as the
    // application selection's "&Start" sets it up; false when a question was cancelled.
    bool NewSingleSystemProject(int application);
    // Sets up the new project the selection asked for: type 0 (one system of `application`) or 1.
    void StartNewProject(int projectType, int application);
    TAppSel2 *ApplicationSelection();
    bool OpenProject();
    bool OpenProjectFile(const QString &fileName, bool AddToRecent);
    // At start-up: offers the recovery copies of projects whose changes were never saved (the
    // project document's OfferRecoveryCopies); true when one became the open project, changed.
    bool OfferRecoveryCopies();
    bool AskSaveActiveProject();
    bool ResetActiveProject();
    bool SaveProject(bool boolSaveAs);
    bool SaveProjectAs();
    void CloseProjectClick();
    void ActiveProjectClick();
    void ProgramSetupClick();
    void Update_Status();
    // Copies the opened project's customer and utility data into Steps 1 and 2 and the editor's
    // incentive choices; the project stays unchanged.
    void LoadCustomerFields();
    // The file dialogs: (title, start folder or file, filter) → the chosen file, empty on Cancel.
    // Tests put their own in place of the desktop's.
    using TFileDialog = std::function<QString(const QString &, const QString &, const QString &)>;
    void SetFileDialogs(TFileDialog open, TFileDialog save)
    {
        m_openDialog = std::move(open);
        m_saveDialog = std::move(save);
    }

    // The systems of a multi-system project: the tree of the overview, its tabs and commands.
    void RefreshSystemsTree();
    void RefreshSystemsTabs();
    bool BuildSystemsTree();
    void AddSystemClick();    // "&Add System" on the overview: the editor for a new system
    void bibAddSystemClick(); // "&Add System" on the editor's add bar
    void EditSystem(bool Silent);
    void bibUpdateSystemClick(); // "&Update System" on the editor's update bar
    void RemoveSystem();
    void SystemCalcClick(); // "&System Calculation" on the overview
    void SelectSystem(int ItemIndex);
    // Mode 0 silent, 1 a message, 2 the question whether to add a system.
    bool RequireSystems(int Mode);
    bool RequireSelection(bool ShowMessage);
    void Update_System_Counter();
    QString SystemTitle(int ItemIndex) const;
    int FindSystemIndex(const void *Data) const;
    int GetSystemCategory(int ApplicationType) const;
    int GetSystemApplicationType(int Category) const;
    TXebTreeView *SystemsTreeView() const { return m_btvSystems; }

    // The editor's field transfers and one system's calculation.
    void Set_Fields(int Mode);
    void Calculate_Single_System(int ItemIndex, int Mode);
    // The Step 2 values a calculation takes: the fields' texts, a field that reads as no number the
    // project's value.
    TUtilityInputs UtilityInputsOfFields() const;

    // View modes (0 does nothing; asking for the mode shown does nothing).
    void SetScreenMode(int mode);
    void SetContentMode(int mode);
    void SetStep3Mode(int mode);
    void SetStep4Mode(int mode);
    void SetButtonBarMode(int mode);
    void SetLastStepButtons(int mode);
    void SetHelpPanelMode(int mode); // 2: "&Help" and "&Calculator" shown
    int ScreenMode() const { return m_screenMode; }
    int ContentMode() const { return m_contentMode; }
    int Step3Mode() const { return m_step3Mode; }
    int ButtonBarMode() const { return m_buttonBarMode; }
    bool StartScreenVisible() const;
    bool IntroductionScreenVisible() const;
    bool StepPagesVisible() const;
    TabSection ActiveStep() const;
    void ActivateStep(TabSection step);

    // The window reads the project; it changes it only through the document's calls.
    const TProjectState &State() const { return m_state; }
    TProjectDocument &Document() const { return m_document; }
    TParameterFields &Fields() { return m_fields; }
    TSystemEditor *Editor() const { return m_editor; }
    TCustomerStep *CustomerStep() const { return m_customerStep; }
    TUtilityStep *UtilityStep() const { return m_utilityStep; }
    TProjectOverview *Overview() const { return m_overview; }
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

    // Window-level flags.
    bool Form_Created = false;
    bool Form_Ready = false;
    bool Return_To_Step4 = false;
    bool EDIT_SYSTEM = false;
    bool New_Project_Pending = false;
    int New_Project_Application = -1;

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void buildWindow();
    QWidget *buildMainPage();
    QWidget *buildButtonPanel();
    QWidget *buildDutyCycleGraphPanel();
    void showDutyCycleGraph();
    // A step page with its title over a scrolled view of `content`, or of what `makeContent` makes
    // when the page is first shown.
    QWidget *stepPage(QWidget *content, QLabel *title, const QString &name,
                      std::function<QWidget *()> makeContent = {});
    QWidget *makeEnergyView();
    bool InitializeControlArrays();
    void FormShow();
    bool FormCloseQuery();
    void FormDestroy();
    void PageControl1Change(int index);
    void updateLastStepAndStep4();
    void loadReportLayoutOptions();
    void setStepTitles();
    void calculatorButtonClick();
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
    void refreshScreens();
    // Before a save: letters a project file cannot hold are named, and the user saves anyway or not.
    bool acceptTextForTheFile();
    // Opens the setup dialog on a page (when its features show it), then runs the page-change
    // handling, which recalculates.
    void setupPageThenRecalculate(const QString &pageName);
    void prepareNewSystem();

    // The systems tree (TFanFormSystems.cpp).
    struct TSystemsTabs {
        int ActivePageIndex = 0;
        QList<int> VisibleTabs;
    };
    void connectSystemsTree();
    void InitializeSystemsUi_Systems(TXebTreeViewSettings &Settings);
    void InitializeSystemsUi_NoSystems(TXebTreeViewSettings &Settings);
    void AddSystemUi_Settings(TXebTreeNode &New);
    void UpdateProjectUi_Settings(TXebTreeViewSettings &Settings);
    void SelectApplicationTypeUi(int Category);
    bool AddSystemNode(int ItemIndex);
    TSystemsTabs UpdateSystemsTabs_Project() const;
    TSystemsTabs UpdateSystemsTabs_System(int Category) const;
    TSystemsTabs UpdateSystemsTabs_SystemCategory(int Category);
    void UpdateSystemsAggregates(int Category);
    void UpdateMainSystemData(int ItemIndex);
    void refreshDefinedSystems();
    void updateTreeRoot();
    void showSystemEditor(int buttonBarMode);
    void showOverview();
    void editorGoBack();
    void step4SystemCalculation();
    void showSelectedSystemCalculation();
    void loadSystemIntoEditor(int system);
    void systemAdded(int system);
    void systemChanged(int system);
    void systemRemoved(int system);
    void systemMoved();
    void systemDropped();

    TProjectDocument &m_document;
    const TProjectState &m_state;
    TReg &m_store;
    TMultip &m_setup;
    TParameterFields m_fields;
    std::unique_ptr<TEnergyEstimation> m_estimation;
    std::unique_ptr<TProjectSetupTarget> m_setupTarget;
    TRecentDocumentsController FRecentDocumentsController;
    TLoading *m_splash = nullptr;
    QTimer *SplashTimer = nullptr;
    bool m_shown = false;
    bool m_destroyed = false;
    bool m_startVisible = true; // the start screen lies over the other two screens
    bool m_changingPage = false;
    // Filling the pages from the project is no edit of the user's.
    bool m_fillingPages = false;
    // A project came in or went, and the pages still hold the one before until the form is reset:
    // no results are calculated from them.
    bool m_pagesOfAnotherProject = false;
    QString m_commandLineFile;
    QString m_prepForMemo;
    QString m_dialogFolder;
    TFileDialog m_openDialog;
    TFileDialog m_saveDialog;

    // Control arrays.
    std::array<QCheckBox *, 10> m_chkPeakSelect{};
    std::array<QCheckBox *, 6> m_chkShowReportChart{};
    std::array<QWidget *, 10> m_pnlStp3_EditSyst_FlowPercAndFlowTime{};
    std::array<QComboBox *, 10> m_ccbStp3_EditSyst_FlowPercLabl{};
    std::array<QLabel *, 10> m_lblStp3_EditSyst_WetBulbTemp{};
    std::array<QLabel *, 10> m_lblStp3_ProjMgmt_DutyCycl{};
    std::array<QLabel *, 10> m_lblStp3_ProjMgmt_FlowPerc_Valu{};
    std::array<QLabel *, 10> m_lblStp3_ProjMgmt_FlowPercLabl_Valu{};
    std::array<QLabel *, 10> m_lblStp3_ProjMgmt_FlowTime_Valu{};
    std::array<QWidget *, 10> m_pnlStp3_ProjMgmt_FlowPercAndFlowTime{};
    std::array<QLabel *, 10> m_lblStp3_ProjMgmt_UtilRateType_Valu{};

    // Widgets.
    QStackedWidget *m_root = nullptr; // the window, or the backstage view over it
    TRibbonBar *m_ribbon = nullptr;
    TBackstageView *m_backstage = nullptr;
    TAppSel2 *m_appSel = nullptr;
    TDriveInformation *m_driveInformation = nullptr;
    TUpdateAvailableDialog *m_update = nullptr;
    TXebTreeView *m_btvSystems = nullptr; // replaced on every rebuild of the tree
    // The category of each application (fan, pump, cooling tower); -1 when it has none.
    std::array<int, 3> m_intApplicationTypeToCategory{{-1, -1, -1}};
    QStackedWidget *m_screens = nullptr;
    TStartScreen *m_startScreen = nullptr;
    TIntroductionScreen *m_intro = nullptr;
    QWidget *m_mainPage = nullptr;
    QStackedWidget *m_content = nullptr; // the step pages, or a chart panel
    QTabWidget *PageControl1 = nullptr;
    TCustomerStep *m_customerStep = nullptr;
    TUtilityStep *m_utilityStep = nullptr;
    QStackedWidget *m_step3 = nullptr;
    QLabel *m_step3Title = nullptr;
    TSystemEditor *m_editor = nullptr;
    TProjectOverview *m_overview = nullptr;
    TEnergyEstimationView *m_energyView = nullptr;
    TLazyScrollArea *m_step4Scroll = nullptr;
    TFinalReportStep *m_finalReport = nullptr;
    QWidget *GraphPanel = nullptr;
    QWidget *GraphPanel2 = nullptr;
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

    int m_screenMode = 0;
    int m_contentMode = 0;
    int m_step3Mode = 0;
    int m_step4Mode = 0;
    int m_buttonBarMode = 0;
    int m_lastStepButtons = 0;
    int m_helpPanelMode = 0;
    TMainWindowHelp *m_help = nullptr; // help, documents, links and the calculator
};
