// The main window's side of a multi-system project: the systems tree of the overview, the tabs
// beside it, the Step 4 list of defined systems and the commands that add, edit, duplicate, update,
// remove, select and calculate systems. The project document changes the systems and their order;
// the tree and the Step 4 list show its model (TSystemsTreeModel), which follows the document's
// signals, and the window refreshes the tabs after each change.
#include "TFanForm.h"

#include "DriveCatalog.h"
#include "EditRules.h"
#include "HelpTopics.h"
#include "MotorList.h"
#include "ProjectFileFormat.h"
#include "TEnergyEstimationView.h"
#include "TImportSystemsDialog.h"
#include "TProjectDocument.h"
#include "TProjectOverview.h"
#include "TSystemEditor.h"
#include "TSystemsListModel.h"
#include "TSystemsTreeModel.h"
#include "TSystemsTreeView.h"
#include "XebEnergyFeatures.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace
{
// The caption of each application's category, by application type.
const QString CategoryTitles[] = {QStringLiteral("Fan Systems"), QStringLiteral("Pump Systems"),
                                  QStringLiteral("Cooling Tower Systems")};
const QString NoSystemsMessage = QStringLiteral("No systems have been defined.");
const QString AddSystemQuestion = QStringLiteral(
    "This project does not contain any systems, would you like to add a system to the active project?");
const QString SelectSystemMessage =
    QStringLiteral("Please select a system by clicking on the \"System Name\".");
const QString DeleteSystemQuestion = QStringLiteral("Delete system?");

// The buttons below the step pages: the editor's add bar, the standard bar, the update bar.
constexpr TButtonBarMode AddBar = TButtonBarMode::AddSystem;
constexpr TButtonBarMode StandardBar = TButtonBarMode::Standard;
constexpr TButtonBarMode UpdateBar = TButtonBarMode::UpdateSystem;
// Step 3 shows the editor or the overview; Step 4 the project, a single system or one system's
// calculation.
constexpr TStep3Mode EditorMode = TStep3Mode::Editor;
constexpr TStep3Mode OverviewMode = TStep3Mode::Overview;
constexpr TStep4Mode Step4ProjectMode = TStep4Mode::Project;
constexpr TStep4Mode Step4SingleMode = TStep4Mode::SingleSystem;
constexpr TStep4Mode Step4CalculationMode = TStep4Mode::SystemCalculation;
// Calculate_Single_System's modes: 0 shows one system, 1 also follows a change of its records.
constexpr int ShowSystem = 0;
constexpr int ChangedSystem = 1;
} // namespace

void TFanForm::connectSystemsTree()
{
    m_systemsModel->SetProjectName([this] { return ProjectNameText(); });
    connect(m_addSystemButton, &QPushButton::clicked, this, &TFanForm::bibAddSystemClick);
    connect(m_updateSystemButton, &QPushButton::clicked, this, &TFanForm::bibUpdateSystemClick);
    connect(&m_document, &TProjectDocument::systemAdded, this, &TFanForm::systemAdded);
    connect(&m_document, &TProjectDocument::systemsAdded, this, &TFanForm::systemsAdded);
    connect(&m_document, &TProjectDocument::systemChanged, this, &TFanForm::systemChanged);
    connect(&m_document, &TProjectDocument::systemRemoved, this, &TFanForm::systemRemoved);
}

void TFanForm::connectOverview()
{
    m_overview->SystemsTree()->SetSystemsModel(m_systemsModel);
    connect(m_overview->SystemsTree(), &TSystemsTreeView::dropped, this, &TFanForm::RefreshSystemsTabs);
    connect(m_overview, &TProjectOverview::duplicateSystemRequested, this, &TFanForm::DuplicateSystem);
    connect(m_overview, &TProjectOverview::addSystemRequested, this, &TFanForm::AddSystemClick);
    connect(m_overview, &TProjectOverview::importSystemsRequested, this, &TFanForm::ImportSystems);
    connect(m_overview, &TProjectOverview::editSystemRequested, this, &TFanForm::EditSystem);
    connect(m_overview, &TProjectOverview::removeSystemRequested, this, &TFanForm::RemoveSystem);
    connect(m_overview, &TProjectOverview::systemCalculationRequested, this, &TFanForm::SystemCalcClick);
    connect(m_overview, &TProjectOverview::treeSelectionChanged, this, &TFanForm::RefreshSystemsTabs);
}

// ---------------------------------------------------------------------------------------------
// Categories and the tree

int TFanForm::GetSystemCategory(int ApplicationType) const
{
    return m_systemsModel->GetSystemCategory(ApplicationType);
}

int TFanForm::GetSystemApplicationType(int Category) const
{
    return m_systemsModel->GetSystemApplicationType(Category);
}

void TFanForm::SelectApplicationTypeUi(int Category)
{
    const int application = GetSystemApplicationType(Category);
    if (application >= 0) Editor()->Set_Application_Type(application);
}

QString TFanForm::SystemTitle(int ItemIndex) const
{
    const TXebEnergySystemAnalysis *system = m_state.Project_Analysis.GetItems(ItemIndex);
    return system ? SystemNameText(*system, ItemIndex) : QString();
}

TSystemsTreeView *TFanForm::systemsTree()
{
    return Overview()->SystemsTree();
}

// Selects the node of a system without the tabs following: the caller refreshes them.
void TFanForm::selectSystemNode(int system)
{
    const QModelIndex node = m_systemsModel->SystemIndex(system);
    if (!node.isValid()) return;
    const QSignalBlocker quiet(systemsTree());
    systemsTree()->SelectIndex(node);
}

void TFanForm::RefreshSystemsTree()
{
    // The tree shows the document's systems in its order; it opens on the last system.
    m_systemsModel->UpdateRoot();
    const int last = m_state.System_Count();
    if (m_overview) {
        if (last > 0) m_document.SetSelectedSystem(last);
        showSystemsTree();
        return;
    }
    // The overview is made when Step 3 is first shown, and its tree then shows the selection: until
    // then the last system is selected and calculated as the tree would do it.
    m_document.SetSelectedSystem(last > 0 ? last : -1);
    if (last > 0) Calculate_Single_System(last, ShowSystem);
    refreshDefinedSystems();
}

void TFanForm::showSystemsTree()
{
    systemsTree()->ExpandSystems();
    if (m_state.Selected_System > 0) {
        selectSystemNode(m_state.Selected_System);
    } else if (m_systemsModel->RootIndex().isValid()) {
        const QSignalBlocker quiet(systemsTree());
        systemsTree()->SelectIndex(m_systemsModel->RootIndex());
    }
    RefreshSystemsTabs();
}

TFanForm::TSystemsTabs TFanForm::UpdateSystemsTabs_Project() const
{
    return {TProjectOverview::ttsNavigation, {}};
}

TFanForm::TSystemsTabs TFanForm::UpdateSystemsTabs_System(int Category) const
{
    Q_UNUSED(Category);
    if (IsFeatureOff(Feature::DutyCycle)) return {TProjectOverview::ttsMainSystemData, {}};
    // The duty cycle stays in front when it was; the other system tab is the one beside it.
    if (m_overview->SystemsTabs()->currentIndex() == TProjectOverview::ttsDutyCycleData)
        return {TProjectOverview::ttsDutyCycleData, {TProjectOverview::ttsMainSystemData}};
    return {TProjectOverview::ttsMainSystemData, {TProjectOverview::ttsDutyCycleData}};
}

TFanForm::TSystemsTabs TFanForm::UpdateSystemsTabs_SystemCategory(int Category)
{
    UpdateSystemsAggregates(Category);
    return {TProjectOverview::ttsApplTypeAggr, {}};
}

void TFanForm::UpdateSystemsAggregates(int Category)
{
    const int application = GetSystemApplicationType(Category);
    if (application < 0) return;
    m_overview->SetApplicationTotalsCaption(CategoryTitles[application]);
    m_estimation->UpdateApplicationTotals(application);
    m_overview->ShowResults(m_estimation->Results());
}

void TFanForm::UpdateMainSystemData(int ItemIndex)
{
    const TXebEnergySystemAnalysis *system = m_state.Project_Analysis.GetItems(ItemIndex);
    if (!system) return;
    m_overview->ShowApplicationRows(system->Application_Type(), system->HoursSelect() == 1);
    Calculate_Single_System(ItemIndex, ShowSystem);
}

void TFanForm::RefreshSystemsTabs()
{
    m_document.SetSelectedSystem(-1);
    const QModelIndex node = systemsTree()->SelectedIndex();
    if (!node.isValid()) return;

    TSystemsTabs tabs;
    const int category = m_systemsModel->GetCategory(node, false);
    const int system = m_systemsModel->SystemAt(node);
    if (m_systemsModel->IsRoot(node)) {
        tabs = UpdateSystemsTabs_Project();
    } else if (system > 0) {
        tabs = UpdateSystemsTabs_System(category);
        UpdateMainSystemData(system);
        m_document.SetSelectedSystem(system);
        SelectApplicationTypeUi(category);
    } else if (GetSystemApplicationType(category) >= 0 && m_state.System_Count() > 0) {
        tabs = UpdateSystemsTabs_SystemCategory(category);
        SelectApplicationTypeUi(category);
    } else {
        // "No Systems Defined" answers as the project does.
        tabs = UpdateSystemsTabs_Project();
    }
    m_overview->ShowSystemsTabs(tabs.ActivePageIndex, tabs.VisibleTabs);
    refreshDefinedSystems();
}

// Step 4's list shows the tree's systems in tree order; the selected one is chosen, else the first.
void TFanForm::refreshDefinedSystems()
{
    if (!m_energyView) return;
    QComboBox *list = m_energyView->DefinedSystemsList();
    const QSignalBlocker quiet(list);
    const int row = m_systemsList->RowOfSystem(m_state.Selected_System);
    list->setCurrentIndex(row >= 0 ? row : (list->count() > 0 ? 0 : -1));
    list->setVisible(m_state.IsMultiSystemProject() && RequireSystems(0));
}

std::vector<int> TFanForm::BuildSystemOrder() const
{
    // The order has one home, the document: the tree only shows it.
    return m_document.SystemOrder();
}

void TFanForm::updateTreeRoot()
{
    m_systemsModel->UpdateRoot();
}

void TFanForm::Update_System_Counter()
{
    if (m_overview) m_overview->UpdateSystemCounter();
}

// ---------------------------------------------------------------------------------------------
// Guards

bool TFanForm::RequireSystems(int Mode)
{
    if (!m_state.IsMultiSystemProject() || m_state.System_Count() > 0) return true;
    if (Mode == 1) {
        m_state.Messages().ShowMessage(NoSystemsMessage, TMessageIcon::Information, TMessageButtons::Ok);
    } else if (Mode == 2) {
        if (m_state.Messages().ShowMessage(AddSystemQuestion, TMessageIcon::Confirmation,
                                           TMessageButtons::YesNoCancel) == TMessageResult::Yes)
            AddSystemClick();
    }
    return false;
}

bool TFanForm::RequireSelection(bool ShowMessage)
{
    if (m_state.Selected_System > 0) return true;
    if (ShowMessage)
        m_state.Messages().ShowMessage(SelectSystemMessage, TMessageIcon::Information, TMessageButtons::Ok);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Commands

void TFanForm::showSystemEditor(TButtonBarMode buttonBarMode)
{
    if (ActiveStep() != TabSection::Step3) ActivateStep(TabSection::Step3);
    SetStep3Mode(EditorMode);
    SetButtonBarMode(buttonBarMode);
    SetHelpPanelMode(THelpPanelMode::Shown);
    Editor()->setFocus();
}

void TFanForm::showOverview()
{
    Update_System_Counter();
    SetStep3Mode(OverviewMode);
    SetButtonBarMode(StandardBar);
    // "&Help" and "&Calculator" stay in reach on the overview too: the window has no "&Tools" menu.
    SetHelpPanelMode(THelpPanelMode::Shown);
}

void TFanForm::AddSystemClick()
{
    EDIT_SYSTEM = false;
    // A new system starts from its application's defaults, not from the system shown last.
    Editor()->PrepareAddedSystem();
    showSystemEditor(AddBar);
}

void TFanForm::bibAddSystemClick()
{
    if (!Editor()->CheckDutyCycle(false)) return;
    // The document refuses a 251st system with its message; the tree follows its signal.
    Editor()->Fill_Editor_Record(0);
    if (m_document.AddSystem() > 0) showOverview();
}

void TFanForm::systemAdded(int system)
{
    if (!m_state.IsMultiSystemProject()) return;
    selectSystemNode(system);
    RefreshSystemsTabs();
    Calculate_Single_System(m_state.Selected_System, ChangedSystem);
    Update_System_Counter();
}

// The systems of a motor list: the dialog reads and shows the list, and adds its good rows through
// the document, whose signal brings them into the tree.
void TFanForm::ImportSystems()
{
    TImportSystemsDialog dialog(m_document, Drive_Catalog(), this);
    connect(&dialog, &TImportSystemsDialog::helpRequested, this,
            [this] { m_help->GetHelp(HelpTopic::ImportSystems); });
    connect(&dialog, &TImportSystemsDialog::templateRequested, this,
            [this] { m_help->OpenDocument(MotorListTemplateName); });
    dialog.exec();
}

// A batch shows as one added system does: its last selected, calculated and counted.
void TFanForm::systemsAdded(int first, int count)
{
    if (count > 0) systemAdded(first + count - 1);
}

// "Duplicate System" on the tree's pop-up menu: a copy of the selected system after the systems of
// its application.
void TFanForm::DuplicateSystem()
{
    if (!RequireSystems(1) || !RequireSelection(true)) return;
    m_document.DuplicateSystem(m_state.Selected_System);
}

void TFanForm::EditSystem(bool Silent)
{
    // Only an edit started from Step 4 goes back there (its caller sets the flag again afterwards);
    // one left over from an earlier edit would send this one's "&Go Back" to Step 4.
    Return_To_Step4 = false;
    if (!m_state.IsMultiSystemProject()) {
        SetStep3Mode(EditorMode);
        ActivateStep(TabSection::Step3);
        return;
    }
    if (!RequireSystems(2) || !RequireSelection(!Silent)) return;
    const int system = m_state.Selected_System;
    if (ActiveStep() != TabSection::Step3) ActivateStep(TabSection::Step3);
    m_document.SetSelectedSystem(system);
    loadSystemIntoEditor(system);
    EDIT_SYSTEM = true;
    showSystemEditor(UpdateBar);
    Editor()->AppTypeChange();
}

void TFanForm::bibUpdateSystemClick()
{
    if (!Editor()->CheckDutyCycle(false)) return;
    const int system = m_state.Selected_System;
    Editor()->Fill_Editor_Record(system);
    // An unchanged system is shown again as it is.
    if (!m_document.UpdateSystem(system)) {
        Calculate_Single_System(system, ShowSystem);
        Update_System_Counter();
    }
    showOverview();
}

void TFanForm::systemChanged(int system)
{
    if (!m_state.IsMultiSystemProject()) return;
    // The model has moved a system whose application changed to the end of its new category.
    RefreshSystemsTabs();
    Calculate_Single_System(system, ShowSystem);
    Update_System_Counter();
}

void TFanForm::RemoveSystem()
{
    if (!RequireSystems(1) || !RequireSelection(true)) return;
    if (m_state.Messages().ShowMessage(DeleteSystemQuestion, TMessageIcon::Confirmation,
                                       TMessageButtons::YesNo) != TMessageResult::Yes)
        return;
    m_document.RemoveSystem(m_state.Selected_System);
}

void TFanForm::systemRemoved(int)
{
    if (!m_state.IsMultiSystemProject()) return;
    // The tree has handed the selection on and follows the systems to their lower numbers.
    Update_System_Counter();
    Calculate_Single_System(m_state.Selected_System, ChangedSystem);
    RefreshSystemsTabs();
    if (m_state.System_Count() == 0) {
        m_estimation->ClearResultFields();
        if (m_energyView) m_energyView->ShowResults(m_estimation->Results());
        if (m_overview) m_overview->ShowResults(m_estimation->Results());
    }
}

void TFanForm::SelectSystem(int ItemIndex)
{
    if (!m_systemsModel->SystemIndex(ItemIndex).isValid()) return;
    selectSystemNode(ItemIndex);
    RefreshSystemsTabs();
}

void TFanForm::showSelectedSystemCalculation()
{
    const int system = m_state.Selected_System;
    loadSystemIntoEditor(system);
    ActivateStep(TabSection::Step4);
    SetStep4Mode(Step4CalculationMode);
    // Going to Step 4 calculated the project; the system asked for is the one shown.
    Calculate_Single_System(system, ShowSystem);
}

void TFanForm::loadSystemIntoEditor(int system)
{
    Editor()->Transfer_Record_To_System(system);
    Set_Fields(0);
    // The duty-cycle check draws the bars of this system's duty cycle beside its table.
    Editor()->CheckDutyCycle(true);
    // The editor shows the drive of this system, found again by its catalog number, and keeps the
    // drive data the system holds.
    Editor()->LookUpCatalogNumber();
}

void TFanForm::SystemCalcClick()
{
    if (!RequireSelection(true)) return;
    showSelectedSystemCalculation();
}

void TFanForm::step4SystemCalculation()
{
    if (m_state.IsMultiSystemProject()) {
        if (!RequireSystems(2) || !RequireSelection(true)) return;
        showSelectedSystemCalculation();
    } else {
        SetStep4Mode(Step4CalculationMode);
    }
    Return_To_Step4 = true;
}

void TFanForm::editorGoBack()
{
    Editor()->RestoreDutyCycleDefaults();
    Editor()->CheckDutyCycle(true);
    if (m_navigator.ButtonBarMode() == UpdateBar) {
        Update_System_Counter();
        if (Return_To_Step4) {
            Return_To_Step4 = false;
            showOverview();
            ActivateStep(TabSection::Step4);
            SetStep4Mode(m_state.IsMultiSystemProject() ? Step4ProjectMode : Step4SingleMode);
            return;
        }
    }
    showOverview();
}
