// The main window's side of a multi-system project: the systems tree of the overview, the tabs
// beside it, the Step 4 list of defined systems and the commands that add, edit, update, remove,
// select and calculate systems. The project document changes the systems and their order; the tree
// follows its signals.
#include "TFanForm.h"

#include "EditRules.h"
#include "ProjectFileFormat.h"
#include "TEnergyEstimationView.h"
#include "TProjectDocument.h"
#include "TProjectOverview.h"
#include "TSystemEditor.h"
#include "TXebTreeView.h"
#include "TaggedList.h"
#include "XebEnergyFeatures.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

namespace
{
// The caption of each application's category, by application type.
const QString CategoryTitles[] = {QStringLiteral("Fan Systems"), QStringLiteral("Pump Systems"),
                                  QStringLiteral("Cooling Tower Systems")};
const QString NoSystemsTitle = QStringLiteral("No Systems Defined");
const QString UnnamedProjectTitle = QStringLiteral("Project: <No Name>");
const QString NoSystemsMessage = QStringLiteral("No systems have been defined.");
const QString AddSystemQuestion = QStringLiteral(
    "This project does not contain any systems, would you like to add a system to the active project?");
const QString SelectSystemMessage =
    QStringLiteral("Please select a system by clicking on the \"System Name\".");
const QString DeleteSystemQuestion = QStringLiteral("Delete system?");

// The buttons below the step pages: the editor's add bar, the standard bar, the update bar.
constexpr int AddBar = 2;
constexpr int StandardBar = 3;
constexpr int UpdateBar = 5;
// Step 3 shows the editor or the overview; Step 4 the project, a single system or one system's
// calculation.
constexpr int EditorMode = 1;
constexpr int OverviewMode = 2;
constexpr int Step4ProjectMode = 1;
constexpr int Step4SingleMode = 2;
constexpr int Step4CalculationMode = 3;
// Calculate_Single_System's modes: 0 shows one system, 1 also follows a change of its records.
constexpr int ShowSystem = 0;
constexpr int ChangedSystem = 1;

constexpr Feature ApplicationFeatures[] = {Feature::FanApplication, Feature::PumpApplication,
                                           Feature::CoolingTowerApplication};
} // namespace

void TFanForm::connectSystemsTree()
{
    connect(m_overview, &TProjectOverview::addSystemRequested, this, &TFanForm::AddSystemClick);
    connect(m_overview, &TProjectOverview::editSystemRequested, this, &TFanForm::EditSystem);
    connect(m_overview, &TProjectOverview::removeSystemRequested, this, &TFanForm::RemoveSystem);
    connect(m_overview, &TProjectOverview::systemCalculationRequested, this, &TFanForm::SystemCalcClick);
    connect(m_overview, &TProjectOverview::treeSelectionChanged, this, &TFanForm::RefreshSystemsTabs);
    connect(m_addSystemButton, &QPushButton::clicked, this, &TFanForm::bibAddSystemClick);
    connect(m_updateSystemButton, &QPushButton::clicked, this, &TFanForm::bibUpdateSystemClick);
    connect(&m_document, &TProjectDocument::systemAdded, this, &TFanForm::systemAdded);
    connect(&m_document, &TProjectDocument::systemChanged, this, &TFanForm::systemChanged);
    connect(&m_document, &TProjectDocument::systemRemoved, this, &TFanForm::systemRemoved);
    connect(&m_document, &TProjectDocument::systemMoved, this, &TFanForm::systemMoved);
}

// ---------------------------------------------------------------------------------------------
// Settings of the tree and the mapping of applications to categories

void TFanForm::InitializeSystemsUi_Systems(TXebTreeViewSettings &Settings)
{
    TXebTreeView::Clear(Settings);
    UpdateProjectUi_Settings(Settings);
    for (int application = 0; application < 3; ++application) {
        const auto slot = static_cast<size_t>(application);
        m_intApplicationTypeToCategory[slot] = -1;
        if (IsFeatureOff(ApplicationFeatures[slot])) continue;
        m_intApplicationTypeToCategory[slot] = static_cast<int>(Settings.Categories.size());
        const int image = TXebTreeView::tiFan + application;
        Settings.Categories.append({image, image, CategoryTitles[slot]});
    }
}

void TFanForm::InitializeSystemsUi_NoSystems(TXebTreeViewSettings &Settings)
{
    TXebTreeView::Clear(Settings);
    UpdateProjectUi_Settings(Settings);
    Settings.Categories.append({TXebTreeView::tiFan, TXebTreeView::tiFan, NoSystemsTitle});
}

void TFanForm::AddSystemUi_Settings(TXebTreeNode &New)
{
    TXebTreeView::Clear(New);
    New.ImageIndex = TXebTreeView::tiSystem;
    New.SelectedIndex = TXebTreeView::tiSystem;
}

void TFanForm::UpdateProjectUi_Settings(TXebTreeViewSettings &Settings)
{
    Settings.ImageIndex = TXebTreeView::tiProject;
    Settings.SelectedIndex = TXebTreeView::tiProject;
    const QString name = ProjectNameText();
    Settings.Title = name.isEmpty() ? UnnamedProjectTitle : name;
}

int TFanForm::GetSystemCategory(int ApplicationType) const
{
    if (ApplicationType < 0 || ApplicationType >= static_cast<int>(m_intApplicationTypeToCategory.size()))
        return -1;
    return m_intApplicationTypeToCategory[static_cast<size_t>(ApplicationType)];
}

int TFanForm::GetSystemApplicationType(int Category) const
{
    if (Category < 0) return -1;
    for (size_t application = 0; application < m_intApplicationTypeToCategory.size(); ++application)
        if (m_intApplicationTypeToCategory[application] == Category) return static_cast<int>(application);
    return -1;
}

void TFanForm::SelectApplicationTypeUi(int Category)
{
    const int application = GetSystemApplicationType(Category);
    if (application >= 0) m_editor->Set_Application_Type(application);
}

// ---------------------------------------------------------------------------------------------
// Building and refreshing

bool TFanForm::BuildSystemsTree()
{
    QTreeWidget *tree = m_overview->SystemsTree();
    const QSignalBlocker quiet(tree);
    tree->clear();
    TXebTreeViewSettings settings;
    if (RequireSystems(0))
        InitializeSystemsUi_Systems(settings);
    else
        InitializeSystemsUi_NoSystems(settings);
    // The old wrapper goes with the old tree; the new one answers the mouse from now on.
    delete m_btvSystems;
    m_btvSystems = new TXebTreeView(this);
    connect(m_btvSystems, &TXebTreeView::Dropped, this, &TFanForm::systemDropped);
    bool ok = false;
    m_btvSystems->Create(settings, tree, ok);
    return ok;
}

QString TFanForm::SystemTitle(int ItemIndex) const
{
    const TXebEnergySystemAnalysis *system = m_state.Project_Analysis.GetItems(ItemIndex);
    return system ? SystemNameText(*system, ItemIndex) : QString();
}

int TFanForm::FindSystemIndex(const void *Data) const
{
    if (!Data) return -1;
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    for (int i = 1; i <= m_state.System_Count(); ++i)
        if (project.GetItems(i) == Data) return i;
    return -1;
}

bool TFanForm::AddSystemNode(int ItemIndex)
{
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    if (!m_btvSystems || !project.IsValidSystemIndex(ItemIndex) || ItemIndex > m_state.System_Count())
        return false;
    if (m_state.Selected_System <= 0) m_document.SetSelectedSystem(m_state.System_Count());
    const TXebEnergySystemAnalysis *system = project.GetItems(ItemIndex);
    TXebTreeNode node;
    AddSystemUi_Settings(node);
    node.Category = GetSystemCategory(system->Application_Type());
    if (node.Category < 0) return false;
    // The tree only tells its nodes apart by it.
    node.Data = const_cast<TXebEnergySystemAnalysis *>(system);
    node.Selected = ItemIndex == m_state.Selected_System;
    node.Title = SystemTitle(ItemIndex);
    if (node.Title.isEmpty()) return false;
    bool ok = false;
    const QSignalBlocker quiet(m_overview->SystemsTree());
    QTreeWidgetItem *added = m_btvSystems->AddChild(node, ok);
    // Every system in sight: its category opens.
    if (ok && added->parent()) added->parent()->setExpanded(true);
    return ok;
}

void TFanForm::RefreshSystemsTree()
{
    if (!BuildSystemsTree()) return;
    if (m_state.System_Count() > 0) m_document.SetSelectedSystem(m_state.System_Count());
    // The project keeps the order of the tree (and of the file); it lists every system once.
    for (int system : m_document.SystemOrder())
        AddSystemNode(system);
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
    if (!m_btvSystems) return;
    bool ok = false;
    const TXebTreeNode node = m_btvSystems->Selected(ok);
    if (!ok) return;

    TSystemsTabs tabs;
    QTreeWidgetItem *selected = m_overview->SystemsTree()->currentItem();
    if (selected == m_btvSystems->Root()) {
        tabs = UpdateSystemsTabs_Project();
    } else if (node.Category >= 0 && node.Data) {
        tabs = UpdateSystemsTabs_System(node.Category);
        const int system = FindSystemIndex(node.Data);
        if (system > 0) {
            UpdateMainSystemData(system);
            m_document.SetSelectedSystem(system);
        }
        SelectApplicationTypeUi(node.Category);
    } else if (node.Category >= 0 && m_state.System_Count() > 0) {
        tabs = UpdateSystemsTabs_SystemCategory(node.Category);
        SelectApplicationTypeUi(node.Category);
    } else {
        // "No Systems Defined" answers as the project does.
        tabs = UpdateSystemsTabs_Project();
    }
    m_overview->ShowSystemsTabs(tabs.ActivePageIndex, tabs.VisibleTabs);
    refreshDefinedSystems();
}

void TFanForm::refreshDefinedSystems()
{
    if (!m_energyView) return;
    QComboBox *list = m_energyView->DefinedSystemsList();
    const QSignalBlocker quiet(list);
    list->clear();
    list->setVisible(false);
    if (!m_btvSystems || !RequireSystems(0)) return;
    int selectedItem = -1;
    bool ok = false;
    for (TXebTreeNode node = m_btvSystems->GetFirst(ok); ok; node = m_btvSystems->GetNext(ok)) {
        const int system = FindSystemIndex(node.Data);
        if (system <= 0) continue;
        if (node.Selected) selectedItem = list->count();
        AddTaggedItem(list, SystemTitle(system), system);
    }
    if (selectedItem < 0 && list->count() > 0) selectedItem = 0;
    list->setCurrentIndex(selectedItem);
    list->setVisible(m_state.Project_Type == 1);
}

void TFanForm::updateTreeRoot()
{
    if (!m_btvSystems) return;
    TXebTreeViewSettings settings;
    UpdateProjectUi_Settings(settings);
    bool ok = false;
    m_btvSystems->UpdateRoot(settings, ok);
}

void TFanForm::Update_System_Counter()
{
    m_overview->UpdateSystemCounter();
}

// ---------------------------------------------------------------------------------------------
// Guards

bool TFanForm::RequireSystems(int Mode)
{
    if (m_state.Project_Type != 1 || m_state.System_Count() > 0) return true;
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

void TFanForm::showSystemEditor(int buttonBarMode)
{
    if (ActiveStep() != Step3) ActivateStep(Step3);
    SetStep3Mode(EditorMode);
    SetButtonBarMode(buttonBarMode);
    SetHelpPanelMode(2);
    m_editor->setFocus();
}

void TFanForm::showOverview()
{
    Update_System_Counter();
    SetStep3Mode(OverviewMode);
    SetButtonBarMode(StandardBar);
    // "&Help" and "&Calculator" stay in reach on the overview too: the window has no "&Tools" menu.
    SetHelpPanelMode(2);
}

void TFanForm::AddSystemClick()
{
    EDIT_SYSTEM = false;
    // A new system starts from its application's defaults, not from the system shown last.
    m_editor->PrepareAddedSystem();
    showSystemEditor(AddBar);
}

void TFanForm::bibAddSystemClick()
{
    if (!m_editor->CheckDutyCycle(false)) return;
    // The document refuses a 251st system with its message; the tree follows its signal.
    m_editor->Fill_Editor_Record(0);
    if (m_document.AddSystem() > 0) showOverview();
}

void TFanForm::systemAdded(int system)
{
    if (m_state.Project_Type != 1) return;
    if (m_state.System_Count() == 1 && !BuildSystemsTree()) return;
    if (!AddSystemNode(system)) return;
    RefreshSystemsTabs();
    Calculate_Single_System(m_state.Selected_System, ChangedSystem);
    Update_System_Counter();
}

void TFanForm::EditSystem(bool Silent)
{
    // Only an edit started from Step 4 goes back there (its caller sets the flag again afterwards);
    // one left over from an earlier edit would send this one's "&Go Back" to Step 4.
    Return_To_Step4 = false;
    if (m_state.Project_Type != 1) {
        SetStep3Mode(EditorMode);
        ActivateStep(Step3);
        return;
    }
    if (!RequireSystems(2) || !RequireSelection(!Silent)) return;
    const int system = m_state.Selected_System;
    if (ActiveStep() != Step3) ActivateStep(Step3);
    m_document.SetSelectedSystem(system);
    loadSystemIntoEditor(system);
    EDIT_SYSTEM = true;
    showSystemEditor(UpdateBar);
    m_editor->AppTypeChange();
}

void TFanForm::bibUpdateSystemClick()
{
    if (!m_editor->CheckDutyCycle(false)) return;
    const int system = m_state.Selected_System;
    m_editor->Fill_Editor_Record(system);
    // An unchanged system is shown again as it is.
    if (!m_document.UpdateSystem(system)) {
        Calculate_Single_System(system, ShowSystem);
        Update_System_Counter();
    }
    showOverview();
}

void TFanForm::systemChanged(int system)
{
    if (m_state.Project_Type != 1 || !m_btvSystems) return;
    bool ok = false;
    TXebTreeNode node = m_btvSystems->FindFirst(m_state.Project_Analysis.GetItems(system), ok);
    if (ok) {
        const QSignalBlocker quiet(m_overview->SystemsTree());
        node.Category = GetSystemCategory(m_state.Project_Analysis.GetItems(system)->Application_Type());
        node.Title = SystemTitle(system);
        // A node whose application changed moves to the end of its new category.
        m_btvSystems->UpdateCurrent(node, ok);
    }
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

void TFanForm::systemRemoved(int system)
{
    if (m_state.Project_Type != 1 || !m_btvSystems) return;
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    const int countBefore = m_state.System_Count() + 1;
    {
        const QSignalBlocker quiet(m_overview->SystemsTree());
        bool ok = false;
        m_btvSystems->FindFirst(project.GetItems(system), ok);
        if (ok) m_btvSystems->DeleteCurrent(ok);
        // The systems after it now live one slot lower: their nodes follow them.
        for (int i = system + 1; i <= countBefore; ++i) {
            TXebTreeNode node = m_btvSystems->FindFirst(project.GetItems(i), ok);
            if (!ok) continue;
            node.Data = const_cast<TXebEnergySystemAnalysis *>(project.GetItems(i - 1));
            node.Title = SystemTitle(i - 1);
            m_btvSystems->UpdateCurrent(node, ok);
        }
    }
    Update_System_Counter();
    Calculate_Single_System(m_state.Selected_System, ChangedSystem);
    if (!RequireSystems(0)) BuildSystemsTree();
    RefreshSystemsTabs();
    if (m_state.System_Count() == 0) {
        m_estimation->ClearResultFields();
        if (m_energyView) m_energyView->ShowResults(m_estimation->Results());
        m_overview->ShowResults(m_estimation->Results());
    }
}

void TFanForm::systemMoved()
{
    if (m_state.Project_Type != 1 || !m_btvSystems) return;
    // A move the tree made itself already shows; any other gets the tree rebuilt in the new order.
    std::vector<int> treeOrder;
    bool ok = false;
    for (TXebTreeNode node = m_btvSystems->GetFirst(ok); ok; node = m_btvSystems->GetNext(ok))
        treeOrder.push_back(FindSystemIndex(node.Data));
    if (treeOrder != m_document.SystemOrder()) {
        const int selected = m_state.Selected_System;
        if (!BuildSystemsTree()) return;
        m_document.SetSelectedSystem(selected);
        for (int system : m_document.SystemOrder())
            AddSystemNode(system);
        RefreshSystemsTabs();
    }
}

void TFanForm::systemDropped()
{
    // The dropped node is the selected one; the project takes its new place in the order.
    bool ok = false;
    const TXebTreeNode dropped = m_btvSystems->Selected(ok);
    const int system = ok ? FindSystemIndex(dropped.Data) : -1;
    int position = 0;
    for (TXebTreeNode node = m_btvSystems->GetFirst(ok); ok; node = m_btvSystems->GetNext(ok), ++position)
        if (node.Data == dropped.Data) break;
    if (system > 0) m_document.MoveSystem(system, position);
    RefreshSystemsTabs();
}

void TFanForm::SelectSystem(int ItemIndex)
{
    if (!m_btvSystems) return;
    bool ok = false;
    TXebTreeNode node = m_btvSystems->FindFirst(m_state.Project_Analysis.GetItems(ItemIndex), ok);
    if (!ok) return;
    node.Selected = true;
    {
        const QSignalBlocker quiet(m_overview->SystemsTree());
        m_btvSystems->UpdateCurrent(node, ok);
    }
    RefreshSystemsTabs();
}

void TFanForm::showSelectedSystemCalculation()
{
    const int system = m_state.Selected_System;
    loadSystemIntoEditor(system);
    ActivateStep(Step4);
    SetStep4Mode(Step4CalculationMode);
    // Going to Step 4 calculated the project; the system asked for is the one shown.
    Calculate_Single_System(system, ShowSystem);
}

void TFanForm::loadSystemIntoEditor(int system)
{
    m_editor->Transfer_Record_To_System(system);
    Set_Fields(0);
    // The duty-cycle check draws the bars of this system's duty cycle beside its table.
    m_editor->CheckDutyCycle(true);
    // The editor shows the drive of this system, found again by its catalog number, and keeps the
    // drive data the system holds.
    m_editor->LookUpCatalogNumber();
}

void TFanForm::SystemCalcClick()
{
    if (!RequireSelection(true)) return;
    showSelectedSystemCalculation();
}

void TFanForm::step4SystemCalculation()
{
    if (m_state.Project_Type == 1) {
        if (!RequireSystems(2) || !RequireSelection(true)) return;
        showSelectedSystemCalculation();
    } else {
        SetStep4Mode(Step4CalculationMode);
    }
    Return_To_Step4 = true;
}

void TFanForm::editorGoBack()
{
    m_editor->RestoreDutyCycleDefaults();
    m_editor->CheckDutyCycle(true);
    if (m_buttonBarMode == UpdateBar) {
        Update_System_Counter();
        if (Return_To_Step4) {
            Return_To_Step4 = false;
            showOverview();
            ActivateStep(Step4);
            SetStep4Mode(m_state.Project_Type == 1 ? Step4ProjectMode : Step4SingleMode);
            return;
        }
    }
    showOverview();
}
