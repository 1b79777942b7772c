/*
 * Builds the results page of step 4 as two alternate pages: an overview of the project's totals
 * and a calculation page for one system. Both are made of section panels holding caption and value
 * labels, and each value label is named after a result field. Once both pages exist, m_labels is
 * collected over the whole view and shows m_fields in those labels. ShowResults replaces the
 * fields and refreshes them, and the payback cells are then resized to one common width.
 * SetStep4Mode chooses which page and which button rows are visible. The chart buttons emit
 * graphTabRequested with their tab name, and the copy buttons put tables of the current figures on
 * the clipboard.
 */
#include "TEnergyEstimationView.h"

#include "Captions.h"
#include "LifeCycleTexts.h"
#include "PageParts.h"
#include "ResultTables.h"
#include "TEnergyResults.h"
#include "TSectionPanel.h"
#include "XebEnergyFeatures.h"

#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PageParts;

namespace
{
// One chart button: the end of its object name, its caption and the chart tab it opens.
struct TChartButton {
    // Appended to a row's prefix to form the button's object name; the duty cycle entry is also
    // found by comparing this text with kDutyCycleItem.
    const char *Item;
    // Marked with QT_TRANSLATE_NOOP under the context TEnergyEstimationView, so the tr() call in
    // chartButtons can translate it when the button is made.
    const char *Caption;
    // Stored on the button under ChartTabProperty, emitted with graphTabRequested on a click, and
    // matched by SetChartAvailable.
    const char *TabName;
};
// chartButtons builds one row of these six buttons for the overview and another for the
// calculation page, so each tab name ends up on two buttons.
const TChartButton kChartButtons[] = {
    {"DutyCycl", QT_TRANSLATE_NOOP("TEnergyEstimationView", "&Duty Cycle"), "tasGrph_Syst_DutyCycl"},
    {"Payb", QT_TRANSLATE_NOOP("TEnergyEstimationView", "&Payback"), "tasGrph_Syst_Payb"},
    {"PowrRequ", QT_TRANSLATE_NOOP("TEnergyEstimationView", "Power &Required"), "tasGrph_Syst_PowrRequ"},
    {"AnnuEnrgUsge", QT_TRANSLATE_NOOP("TEnergyEstimationView", "Energy &Usage"),
     "tasGrph_Syst_AnnuEnrgUsge"},
    {"EnrgSvng", QT_TRANSLATE_NOOP("TEnergyEstimationView", "Energy &Savings"), "tasGrph_Syst_EnrgSvng"},
    {"AnnuCo2Emis", QT_TRANSLATE_NOOP("TEnergyEstimationView", "&CO2 Emissions"), "tasGrph_Syst_AnnuCo2Emis"},
};
// Must equal the Item of the duty cycle entry; qstrcmp compares the texts, so the duty cycle
// buttons of both rows are gathered.
const char *const kDutyCycleItem = "DutyCycl";
// The chart tab a chart button opens.
const char *const ChartTabProperty = "plenmarkChartTab";

// The columns of the payback analysis: its captions, then Year 1 .. Year 5 and the total.
constexpr int PaybackYears = 5;
// With five years this is 6: captions in column 0, Year 1..5 in columns 1..5 and the total in
// column 6, so a full-width rule spans 7 columns.
constexpr int TotalColumn = PaybackYears + 1;
// Year 2 .. Year 5 of the utility rebate row sit in a panel of their own.
constexpr int FirstRebatePanelColumn = 2;

// The single-system figures and the hidden copies of totals that only the report reads.
const int kReportOnlyFields[] = {
    ResultField::Present_Co2,       ResultField::Co2_System,        ResultField::Present_Kw,
    ResultField::Kw_System,         ResultField::Co2_Saved,         ResultField::Tot_Single,
    ResultField::Energy_Saved,      ResultField::Kw_Saved,          ResultField::Demand_Saved,
    ResultField::Opr_Hours,         ResultField::Tot_Energy_Saved,  ResultField::Tot_Demand_Saved,
    ResultField::Tot_Energy_Saved3, ResultField::Tot_Demand_Saved3,
};

// The first control name of a field, used as the value label's object name; value(0) gives an
// empty name if the field has no control names.
QString labelName(int field)
{
    return TResultFields::ControlNames(field).value(0);
}

// Caption text with a colon appended, as used for the present and drive system captions.
QString withColon(TCaption caption)
{
    return CaptionText(caption) + QLatin1Char(':');
}

// Every section panel takes its object name and title here; an empty title is passed for the
// untitled panels.
TSectionPanel *section(const QString &objectName, const QString &title, QWidget *parent)
{
    return new TSectionPanel(objectName, title, parent);
}

// Captions go in column 0 and figures in column 1, with no margins, on the panel's body.
QGridLayout *figureGrid(TSectionPanel *panel)
{
    auto *grid = new QGridLayout(panel->Body());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(Gap);
    grid->setVerticalSpacing(SmallGap);
    // Captions and figures keep together on the left; a taller neighbour leaves room below them.
    grid->setColumnStretch(2, 1);
    return grid;
}
} // namespace

// Both pages are built before the labels are collected and filled, so labels created later would
// not be part of m_labels.
TEnergyEstimationView::TEnergyEstimationView(const TProjectState &state, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("pnlStp4"));
    auto *page = new QVBoxLayout(this);
    // The window gives every step page its margins and its title.
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(Gap);

    page->addWidget(buildOverview());
    page->addWidget(buildSystemCalculation());
    page->addStretch(1);

    // Runs after both pages exist, so the collection covers the overview, the calculation page and
    // the hidden report-only panel alike.
    m_labels.Collect(this);
    m_labels.Show(m_fields);
    // Needs to run after Show, because each cell's size hint depends on the text it has just
    // received.
    alignPaybackColumns();
    // Mode 2 shows the overview with the single-system chart buttons and hides the project payback
    // row and the system picker.
    SetStep4Mode(2);
}

// The new row gets no vertical stretch and the row below gets stretch 1, so spare height collects
// under the last figure. The next call on row + 1 sets that row back to 0. With rows 0, 1 and 2
// added, only row 3 ends up stretching.
QLabel *TEnergyEstimationView::addFigure(QGridLayout *grid, int row, const QString &captionName,
                                         const QString &captionText, const QString &valueName)
{
    QWidget *parent = grid->parentWidget();
    grid->addWidget(Caption(captionName, captionText, parent), row, 0);
    QLabel *value = Value(valueName, parent, true);
    grid->addWidget(value, row, 1);
    // Clears any stretch that the previous call gave this row.
    grid->setRowStretch(row, 0);
    grid->setRowStretch(row + 1, 1);
    return value;
}

// Checks every chart button of both rows against the tab name; the project payback button is not
// among them, so it is matched on its own against ProjectPaybackTab.
void TEnergyEstimationView::SetChartAvailable(const QString &tabName, bool available)
{
    for (QPushButton *button : m_chartButtons)
        if (button->property(ChartTabProperty).toString() == tabName) button->setVisible(available);
    if (tabName == ProjectPaybackTab) m_projectPaybackButton->setVisible(available);
}

// Builds one row of chart buttons; the prefix and the item form each name, e.g. "bibStp4_Over_"
// and "Payb" give "bibStp4_Over_Payb".
QWidget *TEnergyEstimationView::chartButtons(const QString &objectName, const QString &prefix,
                                             QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(objectName);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(SmallGap);
    for (const TChartButton &chart : kChartButtons) {
        auto *button = new QPushButton(tr(chart.Caption), panel);
        button->setObjectName(prefix + QLatin1String(chart.Item));
        const QString tab = QLatin1String(chart.TabName);
        button->setProperty(ChartTabProperty, tab);
        // The tab name is captured by value, so each button keeps its own tab after the loop moves
        // on.
        connect(button, &QPushButton::clicked, this, [this, tab] { emit graphTabRequested(tab); });
        row->addWidget(button);
        m_chartButtons.append(button);
        // Collected so CompleteConstruction can show or hide the duty cycle buttons of both rows
        // together.
        if (qstrcmp(chart.Item, kDutyCycleItem) == 0) m_dutyCycleButtons.append(button);
    }
    row->addStretch(1);
    return panel;
}

// Fills a two-column grid: energy usage and carbon footprint on the left, cost and rebates,
// predicted savings and payback on the right, the CO2 basis next to payback, and life-cycle
// economics across both columns underneath.
QWidget *TEnergyEstimationView::buildOverview()
{
    auto *overview = m_overview = new QWidget(this);
    overview->setObjectName(QStringLiteral("pnlStp4_Over"));
    auto *column = new QVBoxLayout(overview);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Gap);

    // Project identification.
    auto *identification = new QWidget(overview);
    identification->setObjectName(QStringLiteral("pnlStp4_Over_ProjIden"));
    auto *idRow = new QHBoxLayout(identification);
    idRow->setContentsMargins(0, 0, 0, 0);
    idRow->setSpacing(Margin);
    QLabel *projectName = m_projectName = Value(QStringLiteral("ProjectNameLabel"), identification, false);
    // A copy of the label's font with bold set, so its other font settings are kept.
    QFont bold = projectName->font();
    bold.setBold(true);
    projectName->setFont(bold);
    idRow->addWidget(projectName, 1);
    // The weight line's text comes from the WeightLabelMain result field, filled along with the
    // other figures.
    idRow->addWidget(Value(labelName(ResultField::WeightLabelMain), identification, true));
    column->addWidget(identification);

    auto *sections = new QGridLayout;
    sections->setSpacing(Gap);
    // Equal stretch, so the two columns of sections share the width evenly.
    sections->setColumnStretch(0, 1);
    sections->setColumnStretch(1, 1);

    TSectionPanel *energy =
        section(QStringLiteral("pnlStp4_Over_EnrgUsge"), CaptionText(TCaption::EnergyUsage), overview);
    QGridLayout *grid = figureGrid(energy);
    addFigure(grid, 0, QStringLiteral("lblStp4_Over_EnrgUsge_PresSyst"), withColon(TCaption::PresentSystem),
              labelName(ResultField::Tot_Present_Kw3));
    addFigure(grid, 1, QStringLiteral("lblStp4_Over_EnrgUsge_DrivSyst"), withColon(TCaption::DriveSystem),
              labelName(ResultField::Tot_Kw_System3));
    addFigure(grid, 2, QStringLiteral("lblStp4_Over_EnrgUsge_EnrgSavd"), CaptionText(TCaption::EnergySaved),
              labelName(ResultField::Tot_Kw_Saved3));
    sections->addWidget(energy, 0, 0);

    TSectionPanel *carbon =
        section(QStringLiteral("pnlStp4_Over_CrbnFtpr"), CaptionText(TCaption::CarbonFootprint), overview);
    grid = figureGrid(carbon);
    addFigure(grid, 0, QStringLiteral("lblStp4_Over_CrbnFtpr_PresSyst"), withColon(TCaption::PresentSystem),
              labelName(ResultField::Tot_Present_Co23));
    addFigure(grid, 1, QStringLiteral("lblStp4_Over_CrbnFtpr_DrivSyst"), withColon(TCaption::DriveSystem),
              labelName(ResultField::Tot_Co2_System3));
    addFigure(grid, 2, QStringLiteral("lblStp4_Over_CrbnFtpr_Co2Savg"), CaptionText(TCaption::Co2Savings),
              labelName(ResultField::Tot_Co2_Saved3));
    sections->addWidget(carbon, 1, 0);

    TSectionPanel *cost = section(QStringLiteral("pnlStp4_Over_ProjCostAndRebt"),
                                  CaptionText(TCaption::ProjectCostRebates), overview);
    grid = figureGrid(cost);
    addFigure(grid, 0, QStringLiteral("lblStp4_Over_ProjCostAndRebt_EquiCost"),
              CaptionText(TCaption::TotalEquipmentCost), labelName(ResultField::Tot_Equipment_Cost3));
    addFigure(grid, 1, QStringLiteral("lblStp4_Over_ProjCostAndRebt_InstCost"),
              CaptionText(TCaption::TotalInstallationCost), labelName(ResultField::Tot_Install_Cost3));
    addFigure(grid, 2, QStringLiteral("lblStp4_Over_ProjCostAndRebt_UtilRebt"),
              CaptionText(TCaption::TotalUtilityRebates), labelName(ResultField::Tot_Util_Rebate3));
    addFigure(grid, 3, QStringLiteral("lblStp4_Over_ProjCostAndRebt_SavdUtilDmndChrgTotl"),
              CaptionText(TCaption::TotalDemandSavings), labelName(ResultField::ProjSavdUtilDmndChrgTotl));
    sections->addWidget(cost, 0, 1);

    TSectionPanel *savings =
        section(QStringLiteral("pnlStp4_Over_PredSavg"), CaptionText(TCaption::PredictedSavings), overview);
    grid = figureGrid(savings);
    // A heading over the value column in row 0, so the yearly savings figure starts on row 1.
    auto *allSystems = new QLabel(CaptionText(TCaption::AllSystems), savings->Body());
    allSystems->setObjectName(QStringLiteral("lblStp4_Over_PredSavg_AllSyst"));
    allSystems->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(allSystems, 0, 1);
    addFigure(grid, 1, QStringLiteral("lblStp4_Over_PredSavg_YerlEnrgSavg"),
              CaptionText(TCaption::YearlyEnergySavings), labelName(ResultField::Tot_Multi3));
    sections->addWidget(savings, 1, 1);

    TSectionPanel *payback =
        section(QStringLiteral("pnlStp4_Over_PaybEstm"), CaptionText(TCaption::PaybackEstimation), overview);
    grid = figureGrid(payback);
    addFigure(grid, 0, QStringLiteral("lblStp4_Over_PaybEstm_SimpPayb"), CaptionText(TCaption::SimplePayback),
              labelName(ResultField::PaybackLabel023));
    sections->addWidget(payback, 2, 1);
    // A non-zero offset chooses the wide life-cycle layout, the project's settings line and the
    // project's cash-flow tab.
    sections->addWidget(buildLifeCycle(QStringLiteral("pnlStp4_Over_LifeCycle"),
                                       ResultField::LifeCycleProjectOffset, overview),
                        3, 0, 1, 2);

    // The basis of the CO2 figures, with the way to change it.
    auto *co2 = new QWidget(overview);
    co2->setObjectName(QStringLiteral("pnlStp4_Over_Co2Basis"));
    auto *co2Row = new QVBoxLayout(co2);
    co2Row->setContentsMargins(0, 0, 0, 0);
    co2Row->setSpacing(SmallGap);
    // The sentence comes from the Co2LabelMain result field and wraps, since its length depends on
    // the figures.
    QLabel *sentence = Value(labelName(ResultField::Co2LabelMain), co2, false);
    sentence->setWordWrap(true);
    co2Row->addWidget(sentence);
    auto *weight = new QPushButton(tr("CO2 Se&ttings..."), co2);
    weight->setObjectName(QStringLiteral("bibStp4_Over_Co2Sett"));
    connect(weight, &QPushButton::clicked, this, &TEnergyEstimationView::co2SettingsRequested);
    auto *co2Buttons = new QHBoxLayout;
    co2Buttons->setSpacing(SmallGap);
    co2Buttons->addWidget(weight);
    auto *copy = new QPushButton(tr("C&opy Figures"), co2);
    copy->setObjectName(QStringLiteral("btnStp4_Over_Copy"));
    copy->setToolTip(tr("Copy the project's figures as a table for a spreadsheet"));
    connect(copy, &QPushButton::clicked, this, &TEnergyEstimationView::CopyOverviewClick);
    co2Buttons->addWidget(copy);
    co2Buttons->addStretch(1);
    co2Row->addLayout(co2Buttons);
    sections->addWidget(co2, 2, 0);
    // The sections grid is added only after all its panels, including the CO2 basis, have been
    // placed.
    column->addLayout(sections);

    TSectionPanel *defined =
        section(QStringLiteral("pnlStp4_Over_DefnSyst"), tr("Defined Systems"), overview);
    auto *definedRow = new QHBoxLayout(defined->Body());
    definedRow->setContentsMargins(0, 0, 0, 0);
    definedRow->setSpacing(SmallGap);
    // Picking one of several systems; a single-system project has nothing to pick.
    auto *selection = m_systemSelection = new QWidget(defined->Body());
    selection->setObjectName(QStringLiteral("pnlStp4_Over_DefnSyst_Sele"));
    auto *selectionRow = new QHBoxLayout(selection);
    // The right margin keeps the picker apart from the edit button beside it.
    selectionRow->setContentsMargins(0, 0, Gap, 0);
    selectionRow->setSpacing(SmallGap);
    auto *choose = new QLabel(tr("Select &individual system"), selection);
    choose->setObjectName(QStringLiteral("lblStp4_Over_DefnSyst"));
    m_definedSystems = new QComboBox(selection);
    m_definedSystems->setObjectName(QStringLiteral("cboDefinedSystems"));
    m_definedSystems->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    choose->setBuddy(m_definedSystems);
    // activated fires only on a user's choice; an entry whose data is not a valid QVariant emits
    // nothing, and any other entry emits its data as an int.
    connect(m_definedSystems, &QComboBox::activated, this, [this](int index) {
        const QVariant tag = m_definedSystems->itemData(index);
        if (tag.isValid()) emit definedSystemChosen(tag.toInt());
    });
    selectionRow->addWidget(choose);
    selectionRow->addWidget(m_definedSystems);
    definedRow->addWidget(selection);
    auto *edit = new QPushButton(tr("&Edit/View System"), defined->Body());
    edit->setObjectName(QStringLiteral("BitBtn13"));
    connect(edit, &QPushButton::clicked, this, &TEnergyEstimationView::editSystemRequested);
    definedRow->addWidget(edit);
    auto *calculation = new QPushButton(tr("&System Calculation"), defined->Body());
    calculation->setObjectName(QStringLiteral("BitBtn12"));
    connect(calculation, &QPushButton::clicked, this, &TEnergyEstimationView::systemCalculationRequested);
    definedRow->addWidget(calculation);
    definedRow->addStretch(1);
    column->addWidget(defined);

    // The single-system chart row; SetStep4Mode shows it only in mode 2.
    m_singleSystemButtons =
        chartButtons(QStringLiteral("pnlStp4_Over_Btns_Sngl"), QStringLiteral("bibStp4_Over_"), overview);
    column->addWidget(m_singleSystemButtons);
    // Holds only the project payback button and is shown only in mode 1.
    auto *multi = m_multiSystemButtons = new QWidget(overview);
    multi->setObjectName(QStringLiteral("pnlStp4_Over_Btns_Mult"));
    auto *multiRow = new QHBoxLayout(multi);
    multiRow->setContentsMargins(0, 0, 0, 0);
    auto *projectPayback = m_projectPaybackButton =
        new QPushButton(tr("&Payback Graph Total Project"), multi);
    projectPayback->setObjectName(QStringLiteral("BitBtn14"));
    connect(projectPayback, &QPushButton::clicked, this,
            &TEnergyEstimationView::projectPaybackGraphRequested);
    multiRow->addWidget(projectPayback);
    multiRow->addStretch(1);
    column->addWidget(multi);
    return overview;
}

// Shows one system: its type, flow control and identification on top, then operating figures,
// carbon footprint and the payback table on the left, and savings, payback time and life cycle on
// the right, with its own row of chart buttons below.
QWidget *TEnergyEstimationView::buildSystemCalculation()
{
    auto *calculation = m_systemCalculation = new QWidget(this);
    calculation->setObjectName(QStringLiteral("pnlStp4_SystCalc"));
    auto *column = new QVBoxLayout(calculation);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SmallGap);

    // An untitled section for the system's identification.
    TSectionPanel *info = section(QStringLiteral("pnlStp4_SystCalc_SystInfo"), QString(), calculation);
    auto *infoGrid = new QGridLayout(info->Body());
    infoGrid->setContentsMargins(0, 0, 0, 0);
    infoGrid->setHorizontalSpacing(Gap);
    infoGrid->setVerticalSpacing(SmallGap);
    // The value column takes the spare width, so long type or identification texts have room.
    infoGrid->setColumnStretch(1, 1);
    QWidget *body = info->Body();
    m_typeCaption =
        Caption(QStringLiteral("lblStp4_SystCalc_SystInfo_Type"), CaptionText(TCaption::TypeLabel), body);
    infoGrid->addWidget(m_typeCaption, 0, 0);
    infoGrid->addWidget(Value(labelName(ResultField::SystemType), body, false), 0, 1);
    // The caption of the flow control is a result field: empty when the system names none.
    QLabel *flowCaption = Value(labelName(ResultField::FlowControlLabel2), body, true);
    infoGrid->addWidget(flowCaption, 1, 0);
    infoGrid->addWidget(Value(labelName(ResultField::FlowType), body, false), 1, 1);
    infoGrid->addWidget(Caption(QStringLiteral("lblStp4_SystCalc_SystInfo_SystIden"),
                                CaptionText(TCaption::SystemIdentification), body),
                        2, 0);
    infoGrid->addWidget(Value(labelName(ResultField::SystemIdLabel), body, false), 2, 1);
    column->addWidget(info);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(SmallGap);
    auto *left = new QVBoxLayout;
    left->setSpacing(SmallGap);
    auto *right = new QVBoxLayout;
    right->setSpacing(SmallGap);

    TSectionPanel *operating =
        section(QStringLiteral("pnlStp4_SystCalc_OperInfo"), tr("Operating Info"), calculation);
    QGridLayout *grid = figureGrid(operating);
    addFigure(grid, 0, QStringLiteral("lblStp4_SystCalc_OperInfo_OperHors"),
              CaptionText(TCaption::OperatingHours), labelName(ResultField::Tot_Opr_Hours));
    addFigure(grid, 1, QStringLiteral("lblStp4_SystCalc_OperInfo_PresSyst"),
              withColon(TCaption::PresentSystem), labelName(ResultField::Tot_Present_Kw));
    addFigure(grid, 2, QStringLiteral("lblStp4_SystCalc_OperInfo_DrivSyst"), withColon(TCaption::DriveSystem),
              labelName(ResultField::Tot_Kw_System));
    addFigure(grid, 3, QStringLiteral("lblStp4_SystCalc_OperInfo_EnrgSavd"),
              CaptionText(TCaption::EnergySaved), labelName(ResultField::Tot_Kw_Saved));
    left->addWidget(operating);

    TSectionPanel *carbon = section(QStringLiteral("pnlStp4_SystCalc_CrbnFtpr"),
                                    CaptionText(TCaption::CarbonFootprint), calculation);
    grid = figureGrid(carbon);
    addFigure(grid, 0, QStringLiteral("lblStp4_SystCalc_CrbnFtpr_PresSyst"),
              withColon(TCaption::PresentSystem), labelName(ResultField::Tot_Present_Co2));
    addFigure(grid, 1, QStringLiteral("lblStp4_SystCalc_CrbnFtpr_DrivSyst"), withColon(TCaption::DriveSystem),
              labelName(ResultField::Tot_Co2_System));
    addFigure(grid, 2, QStringLiteral("lblStp4_SystCalc_CrbnFtpr_Co2Savg"), CaptionText(TCaption::Co2Savings),
              labelName(ResultField::Tot_Co2_Saved));
    left->addWidget(carbon);
    left->addWidget(buildPaybackAnalysis(calculation));
    left->addStretch(1);

    TSectionPanel *savings = section(QStringLiteral("pnlStp4_SystCalc_EstiSavg"),
                                     CaptionText(TCaption::PredictedSavings), calculation);
    grid = figureGrid(savings);
    addFigure(grid, 0, QStringLiteral("lblStp4_SystCalc_EstiSavg_YerlEnrgSavg"),
              CaptionText(TCaption::YearlyEnergySavings), labelName(ResultField::Tot_Multi));
    right->addWidget(savings);

    TSectionPanel *time = section(QStringLiteral("pnlStp4_SystCalc_PaybTime"), QString(), calculation);
    auto *timeColumn = new QVBoxLayout(time->Body());
    timeColumn->setContentsMargins(0, 0, 0, 0);
    timeColumn->setSpacing(SmallGap);
    auto *estimation = new QLabel(
        tr("Payback Estimation for Selected %1").arg(CaptionText(TCaption::DriveSystem)), time->Body());
    estimation->setObjectName(QStringLiteral("lblStp4_SystCalc_PaybEstm"));
    QFont bold = estimation->font();
    bold.setBold(true);
    estimation->setFont(bold);
    timeColumn->addWidget(estimation);
    auto *timeGrid = new QGridLayout;
    timeGrid->setHorizontalSpacing(Gap);
    timeGrid->setColumnStretch(0, 1);
    timeColumn->addLayout(timeGrid);
    timeGrid->addWidget(Caption(QStringLiteral("lblStp4_SystCalc_PaybTime_SimpPayb"),
                                CaptionText(TCaption::SimplePayback), time->Body()),
                        0, 0);
    timeGrid->addWidget(Value(labelName(ResultField::PaybackLabel02), time->Body(), true), 0, 1);
    // Kept so CompleteConstruction can show it only when the utility incentive feature is on.
    m_paybackNote = Note(QStringLiteral("lblStp4_SystCalc_PaybTime_Note"),
                         tr("Note: Does not include total project utility incentive."), time->Body());
    timeColumn->addWidget(m_paybackNote);
    right->addWidget(time);
    right->addWidget(buildLifeCycle(QStringLiteral("pnlStp4_SystCalc_LifeCycle"), 0, calculation));
    right->addStretch(1);

    // The left column gets three parts of the width and the right column two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    column->addLayout(columns);
    // A second set of the six chart buttons with its own prefix, so no object name repeats between
    // the two rows.
    column->addWidget(chartButtons(QStringLiteral("pnlStp4_SystCalc_Btns"),
                                   QStringLiteral("bibStp4_SystCalc_"), calculation));

    // Figures of a single one of the identical systems: the report prints them, the page does not.
    auto *reportOnly = new QWidget(calculation);
    reportOnly->setObjectName(QStringLiteral("pnlStp4_SystCalc_Sngl"));
    auto *reportOnlyRow = new QHBoxLayout(reportOnly);
    for (int field : kReportOnlyFields)
        reportOnlyRow->addWidget(Value(labelName(field), reportOnly, true));
    reportOnly->hide();
    column->addWidget(reportOnly);
    return calculation;
}

// Header row 0 holds the year and total captions; each table row then adds its caption and cells.
// A rule goes before Net Cash Flow, and the rebate's Year 2..5 cells sit in a panel of their own.
// Every header and cell is collected into m_paybackCells for alignPaybackColumns.
QWidget *TEnergyEstimationView::buildPaybackAnalysis(QWidget *parent)
{
    TSectionPanel *panel =
        section(QStringLiteral("pnlStp4_SystCalc_PaybAnly"), tr("Payback Analysis"), parent);
    auto *row = new QHBoxLayout(panel->Body());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Gap);
    auto *table = new QGridLayout;
    table->setHorizontalSpacing(Gap);
    table->setVerticalSpacing(SmallGap);
    row->addLayout(table);
    row->addStretch(1);
    QWidget *body = panel->Body();
    auto *copy = new QPushButton(tr("C&opy Table"), body);
    copy->setObjectName(QStringLiteral("btnStp4_SystCalc_PaybAnly_Copy"));
    copy->setToolTip(tr("Copy the payback analysis as a table for a spreadsheet"));
    connect(copy, &QPushButton::clicked, this, &TEnergyEstimationView::CopyPaybackTableClick);
    row->addWidget(copy, 0, Qt::AlignTop);

    const QStringList columns = PaybackTableColumns();
    for (int year = 1; year <= TotalColumn; ++year) {
        const bool total = year == TotalColumn;
        // value(year - 1) gives an empty header if PaybackTableColumns returns fewer captions than
        // columns.
        auto *header = new QLabel(columns.value(year - 1), body);
        header->setObjectName(total ? QStringLiteral("lblStp4_SystCalc_PaybAnly_TotlCol")
                                    : QStringLiteral("lblStp4_SystCalc_PaybAnly_Yer%1").arg(year));
        header->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        table->addWidget(header, 0, year);
        // The headers share the cells' width so that they line up over their columns.
        m_paybackCells.append(header);
    }

    const std::vector<TPaybackTableRow> rows = PaybackTableRows();

    int line = 1;
    for (const TPaybackTableRow &r : rows) {
        // The rule takes a grid row of its own (line++), so the Net Cash Flow row sits below it.
        const bool netCashFlow = r.Year1 == ResultField::Net_Cash_Flow_Year1;
        if (netCashFlow) {
            auto *rule = new QFrame(body);
            rule->setObjectName(QStringLiteral("shpStp4_SystCalc_PaybAnly_Totl"));
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            table->addWidget(rule, line++, 0, 1, TotalColumn + 1);
        }
        QLabel *caption = Caption(QStringLiteral("lblStp4_SystCalc_PaybAnly_%1").arg(QLatin1String(r.Item)),
                                  r.Caption, body);
        if (netCashFlow) {
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
        }
        table->addWidget(caption, line, 0);
        // Captures by reference: cells go into m_paybackCells and are parented to the body or to
        // the rebate panel.
        auto addCell = [&](int field, QWidget *parent) {
            QLabel *cell = Value(labelName(field), parent, true);
            m_paybackCells.append(cell);
            return cell;
        };
        table->addWidget(addCell(r.Year1, body), line, 1);
        // The rebate's Year 2..5 use the fields Year2 to Year2 + 3 in a row inside one panel
        // spanning columns 2..5 (start FirstRebatePanelColumn, span PaybackYears - 1 = 4), so they
        // can be hidden together.
        if (r.Year2 == ResultField::Tot_Util_Rebate_Year2) {
            // Year 2 .. Year 5 of the rebate: shown only for a yearly motor power rebate.
            auto *rebatePanel = m_rebateYears = new QWidget(body);
            rebatePanel->setObjectName(QStringLiteral("pnlStp4_SystCalc_UtilRebt"));
            auto *rebateYears = new QHBoxLayout(rebatePanel);
            rebateYears->setContentsMargins(0, 0, 0, 0);
            // Matches the table's column spacing, so the panel's cells keep to the grid's rhythm.
            rebateYears->setSpacing(table->horizontalSpacing());
            for (int year = 2; year <= PaybackYears; ++year)
                rebateYears->addWidget(addCell(r.Year2 + year - 2, rebatePanel));
            // Hidden until ShowResults finds the rebate row visible.
            rebatePanel->hide();
            table->addWidget(rebatePanel, line, FirstRebatePanelColumn, 1, PaybackYears - 1);
        } else if (r.Year2 != 0) {
            // Year y uses field Year2 + y - 2, e.g. Year 4 shows Year2 + 2 in column 4.
            for (int year = 2; year <= PaybackYears; ++year)
                table->addWidget(addCell(r.Year2 + year - 2, body), line, year);
        }
        table->addWidget(addCell(r.Total, body), line, TotalColumn);
        ++line;
    }
    return panel;
}

// Lays out the life-cycle figures as caption and value pairs, adds the settings line and a button
// for the cash-flow chart; the offset shifts every value field and selects the wide or narrow
// layout.
QWidget *TEnergyEstimationView::buildLifeCycle(const QString &objectName, int offset, QWidget *parent)
{
    TSectionPanel *panel = section(objectName, tr("Life-cycle economics"), parent);
    auto *column = new QVBoxLayout(panel->Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SmallGap);
    QWidget *body = panel->Body();
    // The figures in two columns of caption and value: the overview's panel spans the page, the
    // system's stands in the narrower right column, where the pairs wrap below each other.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(Gap);
    grid->setVerticalSpacing(SmallGap);
    // The overview passes LifeCycleProjectOffset and the system page passes 0, which gives the
    // narrow layout.
    const bool wide = offset != 0;
    const int perRow = wide ? 2 : 1;
    int index = 0;
    for (const TLifeCycleFigure &figure : LifeCycleFigures) {
        // Wide, index 3 gives row 1, pair 3: caption in column 3, value in column 4. Narrow, index
        // 3 gives row 3 with columns 0 and 1.
        const int row = index / perRow;
        const int pair = (index % perRow) * 3; // a blank column between the pairs
        // The caption's name is the panel's name plus the value label's name without its first ten
        // characters.
        const QString caption = objectName + QStringLiteral("_") + labelName(figure.Field).mid(10);
        grid->addWidget(Caption(caption, tr(figure.Label), body), row, pair);
        // The caption uses the unshifted field and the value shows the field plus the offset.
        grid->addWidget(Value(labelName(figure.Field + offset), body, true), row, pair + 1);
        ++index;
    }
    if (wide) {
        // The pairs keep together on the left; the room to spare goes after them.
        grid->setColumnMinimumWidth(2, Gap * 3);
        grid->setColumnStretch(5, 1);
    }
    column->addLayout(grid);
    // The settings the figures were computed with: the system's label, or the project's (the second name).
    QLabel *settings =
        Value(TResultFields::ControlNames(ResultField::LifeCycle_Settings).value(wide ? 1 : 0), body, false);
    settings->setWordWrap(true);
    column->addWidget(settings);
    // The button that opens the chart of the cumulative discounted cash flow: the project's on the
    // project panel, the system's among the system's charts.
    auto *chart = new QWidget(body);
    chart->setObjectName(objectName + QStringLiteral("_Chart"));
    auto *chartRow = new QHBoxLayout(chart);
    chartRow->setContentsMargins(0, 0, 0, 0);
    chartRow->setSpacing(SmallGap);
    auto *button = new QPushButton(tr("Cash-Flow Chart"), chart);
    button->setObjectName(objectName + QStringLiteral("_ChartButton"));
    button->setToolTip(tr("The cumulative discounted cash flow over the analysis period"));
    // The wide panel opens the project's life-cycle tab and the narrow one the system's.
    const QString tab = QLatin1String(wide ? ProjectLifeCycleTab : SystemLifeCycleTab);
    connect(button, &QPushButton::clicked, this, [this, tab] { emit graphTabRequested(tab); });
    chartRow->addWidget(button);
    chartRow->addStretch(1);
    column->addWidget(chart);
    return panel;
}

// Clears earlier fixed widths so each size hint follows the current text, then gives every header
// and cell the widest hint. Hidden rebate cells count too, so the width stays the same when they
// appear.
void TEnergyEstimationView::alignPaybackColumns()
{
    int widest = 0;
    for (QLabel *cell : m_paybackCells) {
        cell->setMinimumWidth(0);
        cell->setMaximumWidth(QWIDGETSIZE_MAX);
        widest = std::max(widest, cell->sizeHint().width());
    }
    for (QLabel *cell : m_paybackCells)
        cell->setFixedWidth(widest);
}

// Shows or hides the duty cycle buttons, payback note, type and flow-control rows by feature flag,
// through every label m_labels holds for those fields.
void TEnergyEstimationView::CompleteConstruction()
{
    const bool dutyCycle = IsFeatureOn(Feature::DutyCycle);
    for (QPushButton *button : m_dutyCycleButtons)
        button->setVisible(dutyCycle);
    m_paybackNote->setVisible(IsFeatureOn(Feature::UtilityIncentive));
    const bool applicationType = IsFeatureOn(Feature::ApplicationChoice);
    m_typeCaption->setVisible(applicationType);
    for (QLabel *label : m_labels.Labels(ResultField::SystemType))
        label->setVisible(applicationType);
    const bool flowControl = IsFeatureOn(Feature::FlowControlChoice);
    for (int field : {ResultField::FlowControlLabel2, ResultField::FlowType})
        for (QLabel *label : m_labels.Labels(field))
            label->setVisible(flowControl);
}

// Keeps a copy of the fields, so later copies and ResultFieldText read what is on screen, and
// remembers whether the rebate years are shown.
void TEnergyEstimationView::ShowResults(const TEnergyResults &results)
{
    m_fields = results.Fields;
    m_labels.Show(m_fields);
    m_rebateYearsShown = results.UtilityRebateRowVisible;
    m_rebateYears->setVisible(m_rebateYearsShown);
    alignPaybackColumns();
}

// Mode 0 and the mode already set change nothing. Mode 3 shows the calculation page and every
// other mode shows the overview; mode 1 shows the project payback row and the picker, and mode 2
// shows the single-system chart row. Any other overview mode hides both button rows.
void TEnergyEstimationView::SetStep4Mode(int mode)
{
    if (mode == 0 || mode == m_step4Mode) return;
    m_step4Mode = mode;
    const bool overview = mode != 3;
    m_overview->setVisible(overview);
    m_systemCalculation->setVisible(!overview);
    m_singleSystemButtons->setVisible(mode == 2);
    m_multiSystemButtons->setVisible(mode == 1);
    // Only a project of several systems lets the user pick one here.
    m_systemSelection->setVisible(mode == 1);
}

void TEnergyEstimationView::SetProjectName(const QString &name)
{
    m_projectName->setText(name);
}

// Reads from the fields last given to ShowResults.
QString TEnergyEstimationView::ResultFieldText(int number) const
{
    return m_fields.Text(number);
}

// Passes on whether the rebate years are shown, so the copied table matches the page.
QString TEnergyEstimationView::PaybackTableText() const
{
    return ::PaybackTableText(m_fields, m_rebateYearsShown);
}

QString TEnergyEstimationView::OverviewFiguresText() const
{
    return ::OverviewFiguresText(m_fields);
}

// Replaces the clipboard's text with the payback table built from the current fields.
void TEnergyEstimationView::CopyPaybackTableClick()
{
    QGuiApplication::clipboard()->setText(PaybackTableText());
}

// Replaces the clipboard's text with the overview figures built from the current fields.
void TEnergyEstimationView::CopyOverviewClick()
{
    QGuiApplication::clipboard()->setText(OverviewFiguresText());
}
