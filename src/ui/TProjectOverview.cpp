/*
 * Builds the Step 3 project-management page. The left side holds a systems tree with a system
 * counter and command buttons; the right side holds four tabs for navigation help, application
 * totals, the selected system's main data and its duty-cycle chart. The buttons, the tree's
 * context menu and its double-click only emit request signals, and the owner acts on them. While
 * the page is built, each row and section is recorded by its item name in m_panels, and each row
 * caption in m_rowCaptions. CompleteConstruction later hides the entries whose features are off
 * and sets the parameter titles; ShowResults, ShowApplicationRows and ShowSystemsTabs then update
 * the page as the project changes.
 */
#include "TProjectOverview.h"

#include "PageParts.h"
#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "TDutyCycleChart.h"
#include "TEnergyResults.h"
#include "TSectionPanel.h"
#include "TSystemsTreeView.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace PageParts;

namespace
{
// This is the shared prefix of the page's control names. overviewLabelName uses it to pick this
// page's label among a field's controls.
const QString kPrefix = QStringLiteral("lblStp3_ProjMgmt_");
// These are the application numbers that ShowApplicationRows receives: 1 is a pump, 2 a cooling
// tower.
constexpr int ApplicationPump = 1;
constexpr int ApplicationCoolingTower = 2;
// Rows of a section follow each other closely; cells of the duty cycle have room above and below.
constexpr int RowGap = 4;
constexpr int CellPadding = 4;
// The systems tree and the tabs beside it share the width 1 : 3.
constexpr int TreeStretch = 1;
constexpr int TabsStretch = 3;
// Indent of a level of the systems tree, in pixels.
constexpr int TreeIndent = 27;

// The overview's label of a result field (fields 36, 91 and 92 have one on Step 4 as well).
QString overviewLabelName(int field)
{
    // Takes the first control name that carries this page's prefix. If none does, it takes the
    // first name, and an empty list gives an empty string.
    const QStringList names = TResultFields::ControlNames(field);
    for (const QString &name : names)
        if (name.startsWith(kPrefix)) return name;
    return names.value(0);
}

// Returns the new column's layout through the pointer. The layout has no margins or spacing, so
// fixed-height cells stack exactly.
QWidget *column(QWidget *parent, const QString &objectName, QVBoxLayout **layout)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(objectName);
    *layout = new QVBoxLayout(panel);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(0);
    return panel;
}

QLabel *boldLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}
} // namespace

TProjectOverview::TProjectOverview(const TProjectState &state, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("pnlStp3_ProjMgmt"));
    auto *page = new QVBoxLayout(this);
    // The window gives every step page its margins and its title.
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(Gap);

    auto *body = new QHBoxLayout;
    body->setSpacing(Margin);

    auto *systems = new QWidget(this);
    systems->setObjectName(QStringLiteral("pnlStp3_ProjMgmt_Syst"));
    auto *systemsColumn = new QVBoxLayout(systems);
    systemsColumn->setContentsMargins(0, 0, 0, 0);
    systemsColumn->setSpacing(Gap);
    // The tree area must exist before buildSystemsTree runs, because the tree is created as its
    // child.
    m_treeArea = new QWidget(systems);
    m_treeArea->setObjectName(QStringLiteral("pnlStp3_ProjMgmt_SystTree"));
    auto *treeLayout = new QVBoxLayout(m_treeArea);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(buildSystemsTree());
    systemsColumn->addWidget(m_treeArea, 1);
    auto *counterRow = new QHBoxLayout;
    counterRow->setSpacing(SmallGap);
    auto *counterCaption = Note(QStringLiteral("lblStp3_ProjMgmt_SystCntr"),
                                tr("Number of systems currently defined in this project:"), systems);
    counterRow->addWidget(counterCaption, 1);
    m_counter = Value(QStringLiteral("SystemCounterLabel"), systems, true);
    QFont bold = m_counter->font();
    bold.setBold(true);
    m_counter->setFont(bold);
    counterRow->addWidget(m_counter, 0, Qt::AlignTop);
    systemsColumn->addLayout(counterRow);
    // The system commands, two to a row under the tree.
    auto *commands = new QGridLayout;
    commands->setHorizontalSpacing(SmallGap);
    commands->setVerticalSpacing(SmallGap);
    auto command = [&](const QString &text, const QString &name, const QString &hint, int row, int column) {
        auto *button = new QPushButton(text, systems);
        button->setObjectName(name);
        button->setToolTip(hint);
        button->setAutoDefault(false);
        commands->addWidget(button, row, column);
        return button;
    };
    connect(command(tr("&Add System"), QStringLiteral("Add"), tr("Add a system to the project"), 0, 0),
            &QPushButton::clicked, this, &TProjectOverview::addSystemRequested);
    // The flag tells the receiver where the edit came from: false from the button and the menu,
    // true from a double-click in the tree.
    connect(command(tr("&Edit System"), QStringLiteral("Edit"), tr("Edit the selected system"), 0, 1),
            &QPushButton::clicked, this, [this] { emit editSystemRequested(false); });
    connect(command(tr("&Remove System"), QStringLiteral("Remove"), tr("Remove the selected system"), 1, 0),
            &QPushButton::clicked, this, &TProjectOverview::removeSystemRequested);
    connect(
        command(tr("&System Calculation"), QStringLiteral("Calc"), tr("Calculate the selected system"), 1, 1),
        &QPushButton::clicked, this, &TProjectOverview::systemCalculationRequested);
    // The Print button sits alone on the third row of the grid.
    connect(command(tr("Print"), QStringLiteral("PrintButton"), tr("Print Project Report"), 2, 0),
            &QPushButton::clicked, this, &TProjectOverview::printRequested);
    commands->setColumnStretch(0, 1);
    commands->setColumnStretch(1, 1);
    systemsColumn->addLayout(commands);
    body->addWidget(systems, TreeStretch);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tpcSystems"));
    // ttsNavigation, ttsApplTypeAggr and ttsDutyCycleData index the tabs by position, so the order
    // in which the tabs are added has to match those constants.
    m_tabs->addTab(buildNavigationTab(), tr("Navigation"));
    m_tabs->addTab(buildApplicationTotalsTab(), tr("Information"));
    m_tabs->addTab(buildMainSystemDataTab(), tr("Main System Data"));
    auto *dutyCycleData = new QWidget(m_tabs);
    dutyCycleData->setObjectName(QStringLiteral("ttsDutyCycleData"));
    // The duty-cycle chart of the selected system.
    auto *chartArea = new QVBoxLayout(dutyCycleData);
    chartArea->setObjectName(QStringLiteral("pnlStp3_ProjMgmt_DutyCyclChrt"));
    chartArea->setContentsMargins(Margin, Margin, Margin, Margin);
    m_dutyChart = new TDutyCycleChart(dutyCycleData);
    m_dutyChart->setObjectName(QStringLiteral("chtDutyCycle"));
    chartArea->addWidget(m_dutyChart, 1);
    m_tabs->addTab(dutyCycleData, tr("Duty Cycle Data"));
    body->addWidget(m_tabs, TabsStretch);
    page->addLayout(body, 1);

    // addRow filled both caption lists while the Main System Data tab was being built, so their
    // widths can only be matched now.
    AlignCaptionWidths(m_upperCaptions);
    AlignCaptionWidths(m_lowerCaptions);
    // Collect and the first Show run only after every tab exists; Show starts from an empty set of
    // result fields.
    m_labels.Collect(this);
    m_labels.Show(TResultFields());
    // Starts on the navigation tab with every other tab hidden, because the list of further
    // visible tabs is empty.
    ShowSystemsTabs(ttsNavigation, {});
    UpdateSystemCounter();
}

TSystemsTreeView *TProjectOverview::buildSystemsTree()
{
    m_tree = new TSystemsTreeView(m_treeArea);
    m_tree->setObjectName(QStringLiteral("tvwSystems"));
    m_tree->setAccessibleName(tr("Systems"));
    m_tree->setRootIsDecorated(false);
    m_tree->setIndentation(TreeIndent);
    // Double-click is used to edit the system rather than to fold or unfold its branch.
    m_tree->setExpandsOnDoubleClick(false);
    // The selection stays as visible when the focus has gone to the tabs or the buttons.
    QPalette palette = m_tree->palette();
    // Both highlight roles copy their active colour into the inactive group.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_tree->setPalette(palette);

    m_menu = new QMenu(m_tree);
    auto item = [this](const QString &text, const QString &name) {
        QAction *action = m_menu->addAction(text);
        action->setObjectName(name);
        return action;
    };
    connect(item(tr("Add System"), QStringLiteral("mnuAddSystem")), &QAction::triggered, this,
            &TProjectOverview::addSystemRequested);
    connect(item(tr("Edit System"), QStringLiteral("mnuEditSystem")), &QAction::triggered, this,
            [this] { emit editSystemRequested(false); });
    connect(item(tr("Duplicate System"), QStringLiteral("mnuDuplicateSystem")), &QAction::triggered, this,
            &TProjectOverview::duplicateSystemRequested);
    connect(item(tr("System Calculation"), QStringLiteral("SystemCalculation1")), &QAction::triggered, this,
            &TProjectOverview::systemCalculationRequested);
    m_menu->addSeparator();
    connect(item(tr("Remove System"), QStringLiteral("mnuRemoveSystem")), &QAction::triggered, this,
            &TProjectOverview::removeSystemRequested);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so it is mapped to global coordinates from the
    // viewport rather than the tree; this places the menu at the pointer.
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_tree->viewport()->mapToGlobal(at)); });

    connect(m_tree, &TSystemsTreeView::nodeSelected, this, &TProjectOverview::treeSelectionChanged);
    connect(m_tree, &QAbstractItemView::doubleClicked, this, [this] { emit editSystemRequested(true); });
    return m_tree;
}

QWidget *TProjectOverview::buildNavigationTab()
{
    auto *tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("ttsNavigation"));
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(SmallGap);
    layout->addWidget(Heading(QStringLiteral("lblStp3_ProjMgmt_NavgHelp"), tr("Navigation Help"), tab));

    struct THelpEntry {
        QString Question;
        QStringList Answers;
    };
    // Each entry is a question followed by its answers, which are shown as bullet lines indented
    // by Margin.
    const THelpEntry entries[] = {
        {tr("How to add a system to the current project:"),
         {tr("Click on the 'Add System' button."),
          tr("Use the alternate mouse button to click on any of the project categories and then select 'Add "
             "System'.")}},
        {tr("How to modify an existing system:"),
         {tr("Select a system and then click on the 'Edit System' button."),
          tr("Use the alternate mouse button on any of the defined systems and then select 'Edit System'.")}},
        {tr("How to remove a system from your project:"),
         {tr("Select a system and then click on the 'Remove System' button."),
          tr("Use the alternate mouse button on any of the defined systems and then select 'Remove "
             "System'.")}},
        {tr("How to modify the name of an existing system:"),
         {tr("Select a system and then click on the 'Edit System' button and change 'Name'.")}},
        {tr("How to change the project name:"), {tr("Go to Step 1 and change 'Project'.")}},
    };
    // Questions are numbered from 1 in the object names, and their answers follow after an
    // underscore. For example, the second answer to the third question is
    // lblStp3_ProjMgmt_NavgHelp3_2.
    int number = 1;
    for (const THelpEntry &entry : entries) {
        layout->addSpacing(SmallGap);
        layout->addWidget(
            boldLabel(QStringLiteral("lblStp3_ProjMgmt_NavgHelp%1").arg(number), entry.Question, tab));
        int answer = 1;
        for (const QString &text : entry.Answers) {
            QLabel *line = Note(QStringLiteral("lblStp3_ProjMgmt_NavgHelp%1_%2").arg(number).arg(answer++),
                                QStringLiteral("\u2022 ") + text, tab);
            line->setIndent(Margin);
            layout->addWidget(line);
        }
        ++number;
    }
    layout->addSpacing(Gap);
    auto *customer = new QPushButton(tr("Customer Information"), tab);
    customer->setObjectName(QStringLiteral("BitBtn25"));
    // The button only emits customerInformationRequested.
    connect(customer, &QPushButton::clicked, this, &TProjectOverview::customerInformationRequested);
    layout->addWidget(customer, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return tab;
}

QWidget *TProjectOverview::buildApplicationTotalsTab()
{
    auto *tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("ttsApplTypeAggr"));
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(SmallGap);
    layout->addWidget(Heading(QStringLiteral("lblApplTypeAggr_Info"), tr("Information"), tab));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(Gap);
    grid->setVerticalSpacing(RowGap);
    grid->addWidget(Caption(QStringLiteral("lblApplTypeAggr_NumbOfSyst"), tr("Number of Systems:"), tab), 0,
                    0);
    // The value labels take this page's control name for their result field, so the shared labels
    // object can fill them.
    grid->addWidget(Value(overviewLabelName(ResultField::ApplTypeAggr_NumbOfSyst), tab, true), 0, 1);
    grid->addWidget(Caption(QStringLiteral("lblApplTypeAggr_TotlPowr"), tr("Total Power:"), tab), 1, 0);
    grid->addWidget(Value(overviewLabelName(ResultField::ApplTypeAggr_TotlPowr), tab, true), 1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    return tab;
}

// Adds a caption-and-value row to a section body, which must already have a layout. The row panel
// is stored under its item name for hiding. The caption is stored under the item name for renaming
// and added to the given list for width alignment.
QWidget *TProjectOverview::addRow(QWidget *section, const QString &item, const QString &caption, int field,
                                  QList<QLabel *> &captions)
{
    auto *row = new QWidget(section);
    row->setObjectName(QStringLiteral("pnlStp3_ProjMgmt_") + item);
    keepPanel(row);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Gap);
    // For example, the item MotrRpm gives the row panel pnlStp3_ProjMgmt_MotrRpm, stored as
    // MotrRpm, and the caption lblStp3_ProjMgmt_MotrRpm.
    QLabel *label = Caption(kPrefix + item, caption, row);
    m_rowCaptions.emplace(item, label);
    captions.append(label);
    layout->addWidget(label);
    layout->addWidget(Value(overviewLabelName(field), row, false), 1);
    section->layout()->addWidget(row);
    return row;
}

QWidget *TProjectOverview::buildMainSystemDataTab()
{
    // The scroll area is resizable, so the content follows the tab's width and scrolls only when
    // the sections are taller than the tab.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ttsMainSystemData"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("pnlStp3_ProjMgmt_MainSystData"));
    auto *columns = new QHBoxLayout(content);
    columns->setContentsMargins(Gap, Gap, Gap, Gap);
    columns->setSpacing(Gap);
    auto *upper = new QVBoxLayout;
    upper->setSpacing(Gap);
    auto *lower = new QVBoxLayout;
    lower->setSpacing(Gap);

    // Each section is recorded by its item name and gets a vertical layout in its body, which
    // addRow needs. The lambda returns the body so rows can be added to it.
    auto sectionPanel = [&](const QString &item, const QString &title, QVBoxLayout *into) {
        auto *panel = new TSectionPanel(QStringLiteral("pnlStp3_ProjMgmt_") + item, title, content);
        keepPanel(panel);
        auto *rows = new QVBoxLayout(panel->Body());
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(RowGap);
        into->addWidget(panel);
        return panel->Body();
    };

    QWidget *system = sectionPanel(QStringLiteral("SystData"), tr("System Data"), upper);
    addRow(system, QStringLiteral("SystIden"), tr("Name:"), ResultField::SystemIdLabel, m_upperCaptions);
    addRow(system, QStringLiteral("ApplType"), tr("Type:"), ResultField::SystemType, m_upperCaptions);
    addRow(system, QStringLiteral("FlowType"), tr("Flow Control:"), ResultField::FlowType, m_upperCaptions);
    addRow(system, QStringLiteral("FlowMiniHead"), tr("Minimum Head:"), ResultField::MinimumHead,
           m_upperCaptions);

    QWidget *motor = sectionPanel(QStringLiteral("MotrData"), tr("Motor Data"), upper);
    // Rows created with an empty caption get their text from a parameter title in
    // setParameterCaption below.
    addRow(motor, QStringLiteral("MotrEffc"), QString(), ResultField::MotorEfficiency, m_upperCaptions);
    addRow(motor, QStringLiteral("DrivMotrEffc"), QString(), ResultField::DriveMotorEfficiency,
           m_upperCaptions);
    addRow(motor, QStringLiteral("MotrPowr"), tr("Power:"), ResultField::MotorPower, m_upperCaptions);
    addRow(motor, QStringLiteral("MotrVltg"), tr("Voltage:"), ResultField::MotorVoltage, m_upperCaptions);
    addRow(motor, QStringLiteral("MotrFla"), tr("FLA:"), ResultField::MotorFla, m_upperCaptions);
    addRow(motor, QStringLiteral("MotrRpm"), tr("RPM:"), ResultField::MotorRpm, m_upperCaptions);
    addRow(motor, QStringLiteral("MotrNumbOfTimeRwnd"), tr("Times Rewound:"),
           ResultField::MotorNumberOfTimesRewound, m_upperCaptions);
    addRow(motor, QStringLiteral("MotrEffcLostPerRwnd"), tr("Eff. Lost/Rewind:"),
           ResultField::MotorEfficiencyLostPerRewind, m_upperCaptions);

    QWidget *drive = sectionPanel(QStringLiteral("DrivData"), tr("Drive and Installation Data"), upper);
    addRow(drive, QStringLiteral("DrivPric"), QString(), ResultField::DrivePrice, m_upperCaptions);
    addRow(drive, QStringLiteral("DrivInstCost"), tr("Install Cost:"), ResultField::DriveInstallationCost,
           m_upperCaptions);
    addRow(drive, QStringLiteral("UtilDmndChrgRebt"), QString(), ResultField::UtilityDemandChargeRebate,
           m_upperCaptions);
    addRow(drive, QStringLiteral("NumbOfSyst"), tr("# Systems:"), ResultField::NumberOfSystems,
           m_upperCaptions);
    addRow(drive, QStringLiteral("MotrPric"), QString(), ResultField::MotorPrice, m_upperCaptions);

    QWidget *selection = sectionPanel(QStringLiteral("DrivSele"), tr("Drive Selection"), upper);
    addRow(selection, QStringLiteral("CataNumb"), tr("Catalog #:"), ResultField::CatalogNumber,
           m_upperCaptions);
    upper->addStretch(1);

    // The duty-cycle section is built separately because its body holds a table instead of rows.
    // It is still recorded under DutyCycl, so it can be hidden as a whole.
    auto *dutyCycle =
        new TSectionPanel(QStringLiteral("pnlStp3_ProjMgmt_DutyCycl"), tr("Duty Cycle"), content);
    keepPanel(dutyCycle);
    auto *dutyCycleLayout = new QHBoxLayout(dutyCycle->Body());
    dutyCycleLayout->setContentsMargins(0, 0, 0, 0);
    dutyCycleLayout->addWidget(buildDutyCycleSection(dutyCycle->Body()));
    dutyCycleLayout->addStretch(1);
    lower->addWidget(dutyCycle);

    QWidget *hours = sectionPanel(QStringLiteral("HorsOfOper"), tr("Hours of Operation"), lower);
    // The caption of the hours is a result field: per day, or per year.
    addRow(hours, QStringLiteral("HorsPerDayOrYear"), tr("Hours per Day:"), ResultField::HoursPerDayOrYear,
           m_lowerCaptions);
    addRow(hours, QStringLiteral("DaysPerWeek"), tr("Days per Week:"), ResultField::DaysPerWeek,
           m_lowerCaptions);
    addRow(hours, QStringLiteral("WeekPerYear"), tr("Weeks per Year:"), ResultField::WeeksPerYear,
           m_lowerCaptions);

    QWidget *incentive = sectionPanel(QStringLiteral("Inct"), tr("Incentive"), lower);
    addRow(incentive, QStringLiteral("UtilMotrPowrRebt"), QString(), ResultField::UtilityMotorPowerRebate,
           m_lowerCaptions);

    QWidget *utility = sectionPanel(QStringLiteral("Util"), tr("Utility"), lower);
    addRow(utility, QStringLiteral("UtilRate"), QString(), ResultField::UtilityRate, m_lowerCaptions);
    addRow(utility, QStringLiteral("UtilAltrRate"), tr("Alternate Rate:"), ResultField::UtilityAlternateRate,
           m_lowerCaptions);
    addRow(utility, QStringLiteral("UtilDmndChrg"), tr("Demand Charge:"), ResultField::UtilityDemandCharge,
           m_lowerCaptions);
    addRow(utility, QStringLiteral("UtilInctRebt"), tr("Utility Rebate:"),
           ResultField::UtilityIncentiveRebate, m_lowerCaptions);
    lower->addStretch(1);

    // The two columns share the width equally. Each ends in a stretch, so its sections stay at the
    // top.
    columns->addLayout(upper, 1);
    columns->addLayout(lower, 1);
    scroll->setWidget(content);

    // Sets the state's parameter titles as they stand during construction; CompleteConstruction
    // sets them again later.
    setParameterCaption(QStringLiteral("MotrEffc"), Parameter::MotorEfficiency);
    setParameterCaption(QStringLiteral("DrivMotrEffc"), Parameter::DriveMotorEfficiency);
    setParameterCaption(QStringLiteral("DrivPric"), Parameter::DrivePrice);
    setParameterCaption(QStringLiteral("UtilDmndChrgRebt"), Parameter::DemandChargeRebate);
    setParameterCaption(QStringLiteral("MotrPric"), Parameter::MotorPrice);
    setParameterCaption(QStringLiteral("UtilMotrPowrRebt"), Parameter::MotorPowerRebate);
    setParameterCaption(QStringLiteral("UtilRate"), Parameter::UtilityRate);
    return scroll;
}

QWidget *TProjectOverview::buildDutyCycleSection(QWidget *parent)
{
    auto *table = new QWidget(parent);
    table->setObjectName(QStringLiteral("pnlStp3_ProjMgmt_DutyCyclTabl"));
    auto *chain = new QHBoxLayout(table);
    chain->setContentsMargins(0, 0, 0, 0);
    chain->setSpacing(Gap);
    // Every cell of the table has one height, so that the columns' rows line up.
    const int rowHeight = QFontMetrics(font()).height() + CellPadding;
    auto cell = [rowHeight](QLabel *label) {
        label->setFixedHeight(rowHeight);
        return label;
    };

    // The table has four columns side by side: row numbers, flow-point labels, rate types, and the
    // flow and time percentages. The label and rate columns are recorded as panels (FlowPercLabl,
    // UtilRateType), so a feature switch can hide either column whole.
    QVBoxLayout *numbers = nullptr;
    chain->addWidget(column(table, QStringLiteral("pnlStp3_ProjMgmt_DutyCyclNumb"), &numbers));
    QVBoxLayout *labels = nullptr;
    chain->addWidget(keepPanel(column(table, QStringLiteral("pnlStp3_ProjMgmt_FlowPercLabl"), &labels)));
    QVBoxLayout *rates = nullptr;
    chain->addWidget(keepPanel(column(table, QStringLiteral("pnlStp3_ProjMgmt_UtilRateType"), &rates)));
    QVBoxLayout *flows = nullptr;
    QWidget *flowRows = column(table, QStringLiteral("pnlStp3_ProjMgmt_FlowPercAndFlowTime"), &flows);
    chain->addWidget(flowRows);

    // Headings; the flow-point label column has none.
    numbers->addWidget(cell(new QLabel(numbers->parentWidget())));
    labels->addWidget(cell(new QLabel(labels->parentWidget())));
    QLabel *rateHeading =
        cell(boldLabel(QStringLiteral("lblStp3_ProjMgmt_UtilRateType_Titl"), tr("Rate"), table));
    rates->addWidget(rateHeading);
    auto *flowHeadings = new QWidget(flowRows);
    flowHeadings->setObjectName(QStringLiteral("pnlStp3_ProjMgmt_FlowPercAndFlowTime_Titl"));
    auto *headingRow = new QHBoxLayout(flowHeadings);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(Gap);
    QLabel *flowHeading =
        cell(boldLabel(QStringLiteral("lblStp3_ProjMgmt_FlowPerc_Titl"), tr("Flow (%)"), flowHeadings));
    QLabel *timeHeading =
        cell(boldLabel(QStringLiteral("lblStp3_ProjMgmt_FlowTime_Titl"), tr("Time (%)"), flowHeadings));
    flowHeading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timeHeading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headingRow->addWidget(flowHeading);
    headingRow->addWidget(timeHeading);
    flows->addWidget(flowHeadings);

    // Builds one row per flow point from 1 to FlowPercentCount. Point n's cells go into
    // m_flowPointCells[n − 1], where ShowResults finds them.
    for (int point = 1; point <= FlowPercentCount; ++point) {
        QLabel *number = cell(Caption(kPrefix + QStringLiteral("DutyCycl%1").arg(point),
                                      QStringLiteral("%1.").arg(point), numbers->parentWidget()));
        numbers->addWidget(number);
        TFlowPointCells &cells = m_flowPointCells[static_cast<size_t>(point - 1)];
        cells.PercentLabel = cell(
            Value(kPrefix + QStringLiteral("FlowPercLabl%1_Valu").arg(point), labels->parentWidget(), false));
        labels->addWidget(cells.PercentLabel);
        cells.RateType =
            cell(Value(kPrefix + QStringLiteral("UtilRateType%1_Valu").arg(point), table, false));
        rates->addWidget(cells.RateType);
        auto *row = new QWidget(flowRows);
        row->setObjectName(QStringLiteral("pnlStp3_ProjMgmt_FlowPercAndFlowTime%1").arg(point));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(Gap);
        QLabel *flow = cells.FlowPercent =
            cell(Value(kPrefix + QStringLiteral("FlowPerc%1_Valu").arg(point), row, true));
        QLabel *time = cells.FlowTime =
            cell(Value(kPrefix + QStringLiteral("FlowTime%1_Valu").arg(point), row, true));
        // Numbers under their headings.
        flow->setMinimumWidth(flowHeading->sizeHint().width());
        time->setMinimumWidth(timeHeading->sizeHint().width());
        rowLayout->addWidget(flow);
        rowLayout->addWidget(time);
        flows->addWidget(row);
    }
    // The closing stretches keep the cells at the top of each column instead of spreading them
    // over its height.
    for (QVBoxLayout *layout : {numbers, labels, rates, flows})
        layout->addStretch(1);
    return table;
}

// Stores a panel under its object name minus the page prefix, so pnlStp3_ProjMgmt_DrivSele is
// stored as DrivSele. The name must start with that prefix, because the prefix's length is cut off
// whatever the name is.
QWidget *TProjectOverview::keepPanel(QWidget *panel)
{
    const QString item = panel->objectName().mid(QStringLiteral("pnlStp3_ProjMgmt_").size());
    m_panels.emplace(item, panel);
    return panel;
}

void TProjectOverview::setParameterCaption(const QString &item, int parameter)
{
    // An unknown item is ignored. Otherwise the caption becomes the parameter's title plus a
    // colon, so a title T reads "T:".
    if (const auto found = m_rowCaptions.find(item); found != m_rowCaptions.end())
        found->second->setText(m_state.Prm[static_cast<size_t>(parameter)].Title + QLatin1Char(':'));
}

void TProjectOverview::setRowVisible(const QString &item, bool visible)
{
    // An unknown item is ignored.
    if (const auto found = m_panels.find(item); found != m_panels.end()) found->second->setVisible(visible);
}

// Applies the feature switches and the parameter titles once they are known. It only hides rows
// and sections; it never shows them again.
void TProjectOverview::CompleteConstruction()
{
    // Feature switch, and the rows and sections it takes away.
    const std::pair<Feature, const char *> hidden[] = {
        {Feature::ApplicationChoice, "ApplType"},
        {Feature::DriveSelection, "DrivSele"},
        {Feature::DriveMotorEfficiency, "DrivMotrEffc"},
        {Feature::DutyCycle, "DutyCycl"},
        {Feature::FlowPercentLabels, "FlowPercLabl"},
        {Feature::FlowControlChoice, "FlowType"},
        {Feature::MinimumHead, "FlowMiniHead"},
        {Feature::RewindEfficiencyLoss, "MotrEffcLostPerRwnd"},
        {Feature::RewindCount, "MotrNumbOfTimeRwnd"},
        {Feature::MotorPrice, "MotrPric"},
        {Feature::MotorSpeed, "MotrRpm"},
        {Feature::MotorFullLoadCurrent, "MotrFla"},
        {Feature::MotorVoltage, "MotrVltg"},
        {Feature::IdenticalSystems, "NumbOfSyst"},
        {Feature::AlternateRate, "UtilRateType"},
        {Feature::AlternateRate, "UtilAltrRate"},
        {Feature::DemandCharge, "UtilDmndChrg"},
        {Feature::DemandChargeRebate, "UtilDmndChrgRebt"},
        {Feature::UtilityIncentive, "UtilInctRebt"},
    };
    // Each pair is checked separately, so AlternateRate, which is listed twice, hides both the
    // rate-type column and the alternate-rate row.
    for (const auto &[feature, item] : hidden)
        if (IsFeatureOff(feature)) setRowVisible(QLatin1String(item), false);
    // The duty-cycle tab keeps its current visibility only while the feature is on. With the
    // feature off, the tab is hidden whatever its state was before.
    m_tabs->setTabVisible(ttsDutyCycleData,
                          IsFeatureOn(Feature::DutyCycle) && m_tabs->isTabVisible(ttsDutyCycleData));

    setParameterCaption(QStringLiteral("MotrEffc"), Parameter::MotorEfficiency);
    setParameterCaption(QStringLiteral("DrivMotrEffc"), Parameter::DriveMotorEfficiency);
    setParameterCaption(QStringLiteral("DrivPric"), Parameter::DrivePrice);
    setParameterCaption(QStringLiteral("UtilDmndChrgRebt"), Parameter::DemandChargeRebate);
    setParameterCaption(QStringLiteral("MotrPric"), Parameter::MotorPrice);
    setParameterCaption(QStringLiteral("UtilMotrPowrRebt"), Parameter::MotorPowerRebate);
    setParameterCaption(QStringLiteral("UtilRate"), Parameter::UtilityRate);
    // The new parameter titles can change the caption widths, so both columns are aligned again.
    AlignCaptionWidths(m_upperCaptions);
    AlignCaptionWidths(m_lowerCaptions);
}

void TProjectOverview::SetApplicationTotalsCaption(const QString &caption)
{
    // Replaces the text of the Information tab, the tab at position ttsApplTypeAggr.
    m_tabs->setTabText(ttsApplTypeAggr, caption);
}

void TProjectOverview::UpdateSystemCounter()
{
    // Reads the count from the state each time it is called, so it has to be called again whenever
    // systems are added or removed.
    m_counter->setText(IntToText(m_state.System_Count()));
}

void TProjectOverview::ShowResults(const TEnergyResults &results)
{
    m_labels.Show(results.Fields);
    // Copies the chart data in, then signals the change so the chart redraws.
    m_dutyChart->Chart() = results.Charts[chartDutyCycleData];
    m_dutyChart->ChartChanged();
    for (int point = 1; point <= FlowPercentCount; ++point) {
        // FlowPoints is read at the point number itself, while the cells are read at point − 1.
        const TFlowPointTexts &texts = results.FlowPoints[static_cast<size_t>(point)];
        const TFlowPointCells &cells = m_flowPointCells[static_cast<size_t>(point - 1)];
        cells.RateType->setText(texts.RateType);
        cells.FlowPercent->setText(texts.FlowPercent);
        cells.PercentLabel->setText(texts.PercentLabel);
        cells.FlowTime->setText(texts.FlowTime);
    }
    // The hours caption changes between per day and per year.
    AlignCaptionWidths(m_lowerCaptions);
}

// A fan (0) hides the minimum-head row and shows the flow-control row if that feature is on. A
// cooling tower (2) hides both rows, and a pump (1) can show both. With hours per year, the
// days-per-week and weeks-per-year rows are hidden.
void TProjectOverview::ShowApplicationRows(int applicationType, bool hoursPerYear)
{
    setRowVisible(QStringLiteral("FlowMiniHead"),
                  applicationType == ApplicationPump && IsFeatureOn(Feature::MinimumHead));
    setRowVisible(QStringLiteral("FlowType"),
                  applicationType != ApplicationCoolingTower && IsFeatureOn(Feature::FlowControlChoice));
    setRowVisible(QStringLiteral("DaysPerWeek"), !hoursPerYear);
    setRowVisible(QStringLiteral("WeekPerYear"), !hoursPerYear);
}

void TProjectOverview::ShowSystemsTabs(int active, const QList<int> &alsoVisible)
{
    // An index outside the tabs is ignored and nothing changes.
    if (active < 0 || active >= m_tabs->count()) return;
    // The active tab is made visible before it becomes current, so the widget never switches to a
    // hidden tab.
    m_tabs->setTabVisible(active, true);
    if (m_tabs->currentIndex() != active) m_tabs->setCurrentIndex(active);
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        if (tab == active) continue;
        // Other tabs show only when they are listed, and the duty-cycle tab only while its feature
        // is on. For example, (ttsNavigation, {ttsDutyCycleData}) with the feature off leaves only
        // Navigation visible. If the duty-cycle tab is the active tab itself, it is shown
        // regardless.
        const bool shown =
            alsoVisible.contains(tab) && (tab != ttsDutyCycleData || IsFeatureOn(Feature::DutyCycle));
        m_tabs->setTabVisible(tab, shown);
    }
}
