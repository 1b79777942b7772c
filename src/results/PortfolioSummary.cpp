/*
 * Builds the portfolio rows of one project. It calculates every system, then takes the nine key
 * figures of each system in project order, both as numbers from the system analysis and life-cycle
 * result and as the texts of the matching Step 4 result fields. A last row holds the project
 * totals. FigureColumns is the one table linking each TSummaryFigure to its JSON key, heading and
 * system and project result fields. It is indexed by the enum's value, so its entries must stay in
 * enum order. Values start as NaN, so an uncalculated system or a project without systems carries
 * no figures.
 */
#include "PortfolioSummary.h"

#include "Captions.h"
#include "XebEnergy.h"

#include <algorithm>
#include <cmath>

namespace RF = ResultField;

namespace
{

// Year 1 of the payback table.
constexpr int PaybackYear1 = 2;

// One figure's fixed description. Key and Heading point at string literals, and the two fields
// select the result-field text shown in the system row and in the project row.
struct TFigureColumn {
    TSummaryFigure Figure;
    const char *Key;
    const char *Heading;
    int SystemField;  // the Step 4 field of a system
    int ProjectField; // the Step 4 field of the project
};

// Must hold exactly SummaryFigureCount entries in TSummaryFigure order, because column() looks
// entries up by position. The Figure member is used only when writing Texts.
const TFigureColumn FigureColumns[SummaryFigureCount] = {
    {TSummaryFigure::EnergySaved, "energySaved", "Energy Saved (kWh/year)", RF::Tot_Kw_Saved,
     RF::Tot_Kw_Saved3},
    {TSummaryFigure::EnergyCostSaved, "energyCostSaved", "Energy Cost Saved (per year)", RF::Tot_Energy_Saved,
     RF::Tot_Energy_Saved3},
    {TSummaryFigure::DemandSaved, "demandSaved", "Demand Savings (per year)", RF::Tot_Demand_Saved,
     RF::Tot_Demand_Saved3},
    {TSummaryFigure::YearlySavings, "yearlySavings", "Yearly Savings (per year)", RF::Tot_Multi,
     RF::Tot_Multi3},
    {TSummaryFigure::Co2Saved, "co2Saved", "CO2 Saved (per year)", RF::Tot_Co2_Saved, RF::Tot_Co2_Saved3},
    {TSummaryFigure::SimplePayback, "simplePayback", "Simple Payback (years)", RF::PaybackLabel02,
     RF::PaybackLabel023},
    {TSummaryFigure::NetPresentValue, "netPresentValue", "Net Present Value", RF::LifeCycle_NetPresentValue,
     RF::LifeCycle_NetPresentValue3},
    {TSummaryFigure::InternalRateOfReturn, "internalRateOfReturn", "Internal Rate of Return",
     RF::LifeCycle_InternalRateOfReturn, RF::LifeCycle_InternalRateOfReturn3},
    {TSummaryFigure::DiscountedPayback, "discountedPayback", "Discounted Payback (years)",
     RF::LifeCycle_DiscountedPayback, RF::LifeCycle_DiscountedPayback3},
};

// An absent optional becomes NaN, the same "no figure" marker the rows use for values never
// filled.
double optionalNumber(const std::optional<double> &value)
{
    return value ? *value : std::nan("");
}

// Does no range check, so the figure must be one of the enum's declared values.
const TFigureColumn &column(TSummaryFigure figure)
{
    return FigureColumns[static_cast<size_t>(figure)];
}

} // namespace

const char *SummaryFigureKey(TSummaryFigure figure)
{
    return column(figure).Key;
}

QString SummaryFigureHeading(TSummaryFigure figure)
{
    return QString::fromLatin1(column(figure).Heading);
}

std::vector<TSummaryRow> ProjectSummaryRows(THeadlessProject &project, const QString &projectFile)
{
    TProjectState &state = project.State();
    // Every system is calculated before any getter or result field below is read. A system's
    // results are then looked up by index from this vector.
    const std::vector<TSystemResults> results = project.CalculateAll();
    const TResultFields &projectFields = project.Estimation().Results().Fields;
    const TLifeCycleResult &projectLifeCycle = project.Estimation().Results().ProjectLifeCycle;
    TXebEnergyProjectAnalysis &analysis = state.Project_Analysis;
    // Every getter is asked about the system's own flow control.
    const int fc = FlowControlOwn;
    // Dimension_Mode 1 selects the metric weight unit for the CO2 column.
    const bool metric = state.Dimension_Mode == 1;

    TSummaryRow base;
    base.ProjectFile = projectFile;
    base.Project = state.Customer_Info.Project;
    base.Currency = state.Currency_Symbol;
    base.Co2Unit = WeightUnitCaption(metric);
    // Both the system rows and the project row are copied from this base, so every figure is NaN
    // until it is filled.
    base.Values.fill(std::nan(""));

    std::vector<TSummaryRow> rows;
    const std::vector<int> order = state.SystemsInOrder();
    rows.reserve(order.size() + 1);
    for (int index : order) {
        TSummaryRow row = base;
        TXebEnergySystemAnalysis &system = *analysis.GetItems(index);
        row.System = SystemNameText(system, index);
        row.Type = SystemTypeCaption(system.Application_Type());
        row.FlowControl = SystemFlowControlCaption(index, state);
        row.Systems = system.Systems();
        // Results are matched by their Index field rather than by position in the vector.
        const auto found = std::find_if(results.begin(), results.end(),
                                        [index](const TSystemResults &r) { return r.Index == index; });
        // A system with no result, or one that was not calculated, keeps NaN values and empty
        // texts.
        if (found != results.end() && found->Calculated) {
            // The initializer's order must follow TSummaryFigure, since Values is indexed by the
            // enum.
            row.Values = {system.GetFlowControl_SavedOperatingPowerPerYearTotal(fc),
                          system.GetFlowControl_SavedOperatingCostPerYearTotal(fc),
                          system.GetFlowControl_SavedUtilityDemandChargePerYearTotal(fc),
                          system.GetFlowControl_SavedCostPerYearTotal(fc),
                          system.GetFlowControl_SavedCo2WeightPerYearTotal(fc),
                          system.GetFlowControl_PaybackTime(fc),
                          found->LifeCycle.NetPresentValue,
                          optionalNumber(found->LifeCycle.InternalRateOfReturn),
                          optionalNumber(found->LifeCycle.DiscountedPayback)};
            for (const TFigureColumn &c : FigureColumns)
                row.Texts[static_cast<size_t>(c.Figure)] = found->Fields.Text(c.SystemField);
        }
        rows.push_back(std::move(row));
    }

    // The project row is pushed after all systems, so the vector always holds order.size() + 1
    // rows, with the project row last.
    TSummaryRow total = base;
    total.IsProject = true;
    // Counts the systems listed, not the sum of their quantities.
    total.Systems = static_cast<int>(order.size());
    // With no systems, the project row keeps NaN values and empty texts.
    if (!order.empty()) {
        // Unlike the system rows, energy cost and demand savings come from year 1 of the payback
        // table (PaybackYear1), not from the per-year flow-control totals.
        total.Values = {analysis.GetFlowControl_SavedOperatingPowerPerYearTotal(fc),
                        analysis.GetPaybackPerYear_SavedOperatingCostTotal(fc, PaybackYear1),
                        analysis.GetPaybackPerYear_SavedUtilityDemandChargeTotal(fc, PaybackYear1),
                        analysis.GetFlowControl_SavedCostPerYearTotal(fc),
                        analysis.GetFlowControl_SavedCo2WeightPerYearTotal(fc),
                        analysis.GetFlowControl_PaybackTime(fc),
                        projectLifeCycle.NetPresentValue,
                        optionalNumber(projectLifeCycle.InternalRateOfReturn),
                        optionalNumber(projectLifeCycle.DiscountedPayback)};
        for (const TFigureColumn &c : FigureColumns)
            total.Texts[static_cast<size_t>(c.Figure)] = projectFields.Text(c.ProjectField);
    }
    rows.push_back(std::move(total));
    return rows;
}
