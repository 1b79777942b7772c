/*
 * Writes one JSON object for a calculated project: the file name, a "project" block with header
 * fields, per-flow-control totals, payback tables, life-cycle figures and settings, then a
 * "systems" array with one object per result passed in. The name/getter tables below drive most of
 * the output: each entry's name becomes a key, and its member-function pointer is called over
 * 1-based flow-control and inner indices. writeTable and writeList fill a fixed-size buffer and
 * hand it to the writer as one number list, and both the system and the project blocks use them.
 * WriteProjectJson returns what the writer's Finish reports.
 */
#include "ProjectJson.h"

#include "TJsonWriter.h"

#include <array>

namespace
{

using TSystem = TXebEnergySystemAnalysis;
using TProject = TXebEnergyProjectAnalysis;

// Getters by their names without "Get", in the order the energy model declares them.
template <typename T> struct TNamed {
    // The JSON key, written as it stands.
    const char *Name;
    // A pointer to a member function. T fixes its signature, so each table holds getters of one
    // arity only.
    T Getter;
};

// Getters without arguments. Each gives a single number under "values".
const TNamed<double (TSystem::*)()> kSystemValues[] = {
    {"OperatingTimePerYear", &TSystem::OperatingTimePerYear},
    {"OperatingTimePerYearTotal", &TSystem::OperatingTimePerYearTotal},
    {"Co2WeightPerPower", &TSystem::Co2WeightPerPower},
    {"EquipmentCost", &TSystem::EquipmentCost},
    {"InstallationCost", &TSystem::InstallationCost},
    {"UtilityMotorPowerRebate", &TSystem::UtilityMotorPowerRebate},
};

// Getters indexed by (flow control, flow percent). Each becomes FlowControlCount rows of
// FlowPercentCount numbers.
const TNamed<double (TSystem::*)(int, int)> kSystemFlowPercent[] = {
    {"FlowPercent_FlowTime", &TSystem::GetFlowPercent_FlowTime},
    {"FlowPercent_OperatingTimePerYear", &TSystem::GetFlowPercent_OperatingTimePerYear},
    {"FlowPercent_FlowPercent", &TSystem::GetFlowPercent_FlowPercent},
    {"FlowPercent_ShaftPower", &TSystem::GetFlowPercent_ShaftPower},
    {"FlowPercent_OperatingPowerRequired", &TSystem::GetFlowPercent_OperatingPowerRequired},
    {"FlowPercent_OperatingCostPerHour", &TSystem::GetFlowPercent_OperatingCostPerHour},
    {"FlowPercent_OperatingCostPerYear", &TSystem::GetFlowPercent_OperatingCostPerYear},
    {"FlowPercent_OperatingPowerPerYear", &TSystem::GetFlowPercent_OperatingPowerPerYear},
    {"FlowPercent_Co2WeightPerYear", &TSystem::GetFlowPercent_Co2WeightPerYear},
    {"FlowPercent_SavedOperatingPowerPerYear", &TSystem::GetFlowPercent_SavedOperatingPowerPerYear},
    {"FlowPercent_Efficiency", &TSystem::GetFlowPercent_Efficiency},
    {"FlowPercent_OperatingPowerRequiredTotal", &TSystem::GetFlowPercent_OperatingPowerRequiredTotal},
    {"FlowPercent_OperatingPowerPerYearTotal", &TSystem::GetFlowPercent_OperatingPowerPerYearTotal},
    {"FlowPercent_SavedOperatingPowerPerYearTotal", &TSystem::GetFlowPercent_SavedOperatingPowerPerYearTotal},
    {"FlowPercent_Co2WeightPerYearTotal", &TSystem::GetFlowPercent_Co2WeightPerYearTotal},
};

// Getters indexed by flow control alone. Each becomes one flat list of FlowControlCount numbers.
const TNamed<double (TSystem::*)(int)> kSystemFlowControl[] = {
    {"FlowControl_OperatingCostPerYear", &TSystem::GetFlowControl_OperatingCostPerYear},
    {"FlowControl_OperatingPowerPerYear", &TSystem::GetFlowControl_OperatingPowerPerYear},
    {"FlowControl_SavedPowerRequiredMinimum", &TSystem::GetFlowControl_SavedPowerRequiredMinimum},
    {"FlowControl_SavedUtilityDemandChargePerYear", &TSystem::GetFlowControl_SavedUtilityDemandChargePerYear},
    {"FlowControl_EarnedUtilityDemandChargeRebate", &TSystem::GetFlowControl_EarnedUtilityDemandChargeRebate},
    {"FlowControl_SavedOperatingCostPerYear", &TSystem::GetFlowControl_SavedOperatingCostPerYear},
    {"FlowControl_SavedOperatingPowerPerYear", &TSystem::GetFlowControl_SavedOperatingPowerPerYear},
    {"FlowControl_SavedCostPerYear", &TSystem::GetFlowControl_SavedCostPerYear},
    {"FlowControl_Co2WeightPerYear", &TSystem::GetFlowControl_Co2WeightPerYear},
    {"FlowControl_SavedCo2WeightPerYear", &TSystem::GetFlowControl_SavedCo2WeightPerYear},
    {"FlowControl_PaybackTime", &TSystem::GetFlowControl_PaybackTime},
    {"FlowControl_OperatingPowerPerYearTotal", &TSystem::GetFlowControl_OperatingPowerPerYearTotal},
    {"FlowControl_SavedOperatingPowerPerYearTotal", &TSystem::GetFlowControl_SavedOperatingPowerPerYearTotal},
    {"FlowControl_SavedOperatingCostPerYearTotal", &TSystem::GetFlowControl_SavedOperatingCostPerYearTotal},
    {"FlowControl_SavedUtilityDemandChargePerYearTotal",
     &TSystem::GetFlowControl_SavedUtilityDemandChargePerYearTotal},
    {"FlowControl_SavedCostPerYearTotal", &TSystem::GetFlowControl_SavedCostPerYearTotal},
    {"FlowControl_Co2WeightPerYearTotal", &TSystem::GetFlowControl_Co2WeightPerYearTotal},
    {"FlowControl_SavedCo2WeightPerYearTotal", &TSystem::GetFlowControl_SavedCo2WeightPerYearTotal},
};

// Getters indexed by (flow control, payback year). Each becomes FlowControlCount rows of
// PaybackYearCount numbers.
const TNamed<double (TSystem::*)(int, int)> kSystemPayback[] = {
    {"PaybackPerYear_CumulativePayback", &TSystem::GetPaybackPerYear_CumulativePayback},
    {"PaybackPerYear_EquipmentCost", &TSystem::GetPaybackPerYear_EquipmentCost},
    {"PaybackPerYear_Expenses", &TSystem::GetPaybackPerYear_Expenses},
    {"PaybackPerYear_InstallationCost", &TSystem::GetPaybackPerYear_InstallationCost},
    {"PaybackPerYear_Payback", &TSystem::GetPaybackPerYear_Payback},
    {"PaybackPerYear_SavedCost", &TSystem::GetPaybackPerYear_SavedCost},
    {"PaybackPerYear_SavedOperatingCost", &TSystem::GetPaybackPerYear_SavedOperatingCost},
    {"PaybackPerYear_SavedUtilityDemandCharge", &TSystem::GetPaybackPerYear_SavedUtilityDemandCharge},
    {"PaybackPerYear_Savings", &TSystem::GetPaybackPerYear_Savings},
    {"PaybackPerYear_UtilityRebate", &TSystem::GetPaybackPerYear_UtilityRebate},
    {"PaybackPerYear_CumulativePaybackTotal", &TSystem::GetPaybackPerYear_CumulativePaybackTotal},
    {"PaybackPerYear_EquipmentCostTotal", &TSystem::GetPaybackPerYear_EquipmentCostTotal},
    {"PaybackPerYear_ExpensesTotal", &TSystem::GetPaybackPerYear_ExpensesTotal},
    {"PaybackPerYear_InstallationCostTotal", &TSystem::GetPaybackPerYear_InstallationCostTotal},
    {"PaybackPerYear_PaybackTotal", &TSystem::GetPaybackPerYear_PaybackTotal},
    {"PaybackPerYear_SavedCostTotal", &TSystem::GetPaybackPerYear_SavedCostTotal},
    {"PaybackPerYear_SavedOperatingCostTotal", &TSystem::GetPaybackPerYear_SavedOperatingCostTotal},
    {"PaybackPerYear_SavedUtilityDemandChargeTotal",
     &TSystem::GetPaybackPerYear_SavedUtilityDemandChargeTotal},
    {"PaybackPerYear_UtilityRebateTotal", &TSystem::GetPaybackPerYear_UtilityRebateTotal},
};

// The project's counterparts of kSystemFlowControl, read from the project analysis rather than
// from a system.
const TNamed<double (TProject::*)(int)> kProjectFlowControl[] = {
    {"FlowControl_Co2WeightPerYearTotal", &TProject::GetFlowControl_Co2WeightPerYearTotal},
    {"FlowControl_OperatingPowerPerYearTotal", &TProject::GetFlowControl_OperatingPowerPerYearTotal},
    {"FlowControl_SavedCo2WeightPerYearTotal", &TProject::GetFlowControl_SavedCo2WeightPerYearTotal},
    {"FlowControl_SavedCostPerYearTotal", &TProject::GetFlowControl_SavedCostPerYearTotal},
    {"FlowControl_SavedOperatingCostPerYearTotal", &TProject::GetFlowControl_SavedOperatingCostPerYearTotal},
    {"FlowControl_SavedOperatingPowerPerYearTotal",
     &TProject::GetFlowControl_SavedOperatingPowerPerYearTotal},
    {"FlowControl_PaybackTime", &TProject::GetFlowControl_PaybackTime},
};

// The project's payback tables, laid out like kSystemPayback with PaybackYearCount numbers per
// row.
const TNamed<double (TProject::*)(int, int)> kProjectPayback[] = {
    {"PaybackPerYear_CumulativePaybackTotal", &TProject::GetPaybackPerYear_CumulativePaybackTotal},
    {"PaybackPerYear_EquipmentCostTotal", &TProject::GetPaybackPerYear_EquipmentCostTotal},
    {"PaybackPerYear_ExpensesTotal", &TProject::GetPaybackPerYear_ExpensesTotal},
    {"PaybackPerYear_InstallationCostTotal", &TProject::GetPaybackPerYear_InstallationCostTotal},
    {"PaybackPerYear_PaybackTotal", &TProject::GetPaybackPerYear_PaybackTotal},
    {"PaybackPerYear_SavedCostTotal", &TProject::GetPaybackPerYear_SavedCostTotal},
    {"PaybackPerYear_SavedOperatingCostTotal", &TProject::GetPaybackPerYear_SavedOperatingCostTotal},
    {"PaybackPerYear_SavedUtilityDemandChargeTotal",
     &TProject::GetPaybackPerYear_SavedUtilityDemandChargeTotal},
    {"PaybackPerYear_UtilityIncentiveTotal", &TProject::GetPaybackPerYear_UtilityIncentiveTotal},
    {"PaybackPerYear_UtilityRebateTotal", &TProject::GetPaybackPerYear_UtilityRebateTotal},
};

// [[inner] x 7 flow controls] of a getter taking (flow control, inner index).
template <typename T, typename G> void writeTable(TJsonWriter &json, T &object, G getter, int inner)
{
    // One buffer serves both inner ranges, so it is sized for the longer one. The assert stops
    // compilation if PaybackYearCount ever outgrows it, since the loop below would then write past
    // its end.
    static_assert(FlowPercentCount >= PaybackYearCount);
    // The buffer is zero-filled, but only the first `inner` entries are set and written.
    std::array<double, FlowPercentCount> row{};
    json.BeginArray();
    // Both indices start at 1 and are stored one lower. With inner 3, row fc=2 holds getter(2,1),
    // getter(2,2) and getter(2,3) in row[0..2].
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        for (int i = 1; i <= inner; ++i)
            row[static_cast<size_t>(i - 1)] = (object.*getter)(fc, i);
        // Only the first `inner` numbers go out, so the unused tail of the buffer never reaches
        // the document.
        json.NumberList(row.data(), static_cast<size_t>(inner));
    }
    json.EndArray();
}

// One number per flow control. Index fc lands at fc-1, and the result is written as a flat list
// rather than a table of rows.
template <typename T, typename G> void writeList(TJsonWriter &json, T &object, G getter)
{
    std::array<double, FlowControlCount> list{};
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        list[static_cast<size_t>(fc - 1)] = (object.*getter)(fc);
    json.NumberList(list.data(), list.size());
}

// A missing figure becomes JSON null, so a reader can tell "no value" from zero.
void optionalValue(TJsonWriter &json, const std::optional<double> &value)
{
    if (value)
        json.Value(*value);
    else
        json.Null();
}

// The life-cycle figures among the values: the rate of return as a fraction, null for "n/a"; the
// discounted payback in years, null for "more than N years".
void writeLifeCycle(TJsonWriter &json, const TLifeCycleResult &r)
{
    // The keys go into whatever object the caller has open (a system's or the project's "values").
    // That is why this function opens no object of its own.
    json.Key("LifeCycle_NetPresentValue");
    json.Value(r.NetPresentValue);
    json.Key("LifeCycle_InternalRateOfReturn");
    optionalValue(json, r.InternalRateOfReturn);
    json.Key("LifeCycle_DiscountedPayback");
    optionalValue(json, r.DiscountedPayback);
    json.Key("LifeCycle_SavingsToInvestmentRatio");
    optionalValue(json, r.SavingsToInvestmentRatio);
    json.Key("LifeCycle_CostPresentSystem");
    json.Value(r.CostPresentSystem);
    json.Key("LifeCycle_CostDriveSystem");
    json.Value(r.CostDriveSystem);
    json.Key("LifeCycle_Co2Avoided");
    json.Value(r.Co2Avoided);
    json.Key("LifeCycle_CostOfCarbonAvoided");
    optionalValue(json, r.CostOfCarbonAvoided);
    json.Key("LifeCycle_CashFlow");
    // The cash flow is written whole, whatever its length.
    json.NumberList(r.CashFlow.data(), r.CashFlow.size());
}

// The system is non-const because the getter pointers name non-const member functions. The
// "fields" object below uses field numbers as keys.
void writeSystem(TJsonWriter &json, TSystem &system, const TSystemResults &results)
{
    json.BeginObject();
    json.Key("index");
    json.Value(results.Index);
    json.Key("values");
    json.BeginObject();
    for (const auto &v : kSystemValues) {
        json.Key(v.Name);
        json.Value((system.*v.Getter)());
    }
    for (const auto &v : kSystemFlowPercent) {
        json.Key(v.Name);
        writeTable(json, system, v.Getter, FlowPercentCount);
    }
    for (const auto &v : kSystemFlowControl) {
        json.Key(v.Name);
        writeList(json, system, v.Getter);
    }
    // This figure is not a double, so it has no table entry. It is written directly as one value
    // per flow control, 1 to FlowControlCount.
    json.Key("FlowControl_IsAcrossTheLine");
    json.BeginArray(true);
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        json.Value(system.GetFlowControl_IsAcrossTheLine(fc));
    json.EndArray();
    for (const auto &v : kSystemPayback) {
        json.Key(v.Name);
        writeTable(json, system, v.Getter, PaybackYearCount);
    }
    writeLifeCycle(json, results.LifeCycle);
    json.EndObject();
    json.Key("fields");
    json.BeginObject();
    // Two ranges are written: fields 0 to ResultFieldCount-1, then LifeCycleFieldCount fields
    // starting at LifeCycleFieldFirst. Any field numbered between the two ranges is left out.
    for (int n = 0; n < ResultFieldCount; ++n) {
        json.Key(n);
        json.Value(results.Fields.Text(n));
    }
    for (int n = LifeCycleFieldFirst; n < LifeCycleFieldFirst + LifeCycleFieldCount; ++n) {
        json.Key(n);
        json.Value(results.Fields.Text(n));
    }
    json.EndObject();
    json.EndObject();
}

} // namespace

bool WriteProjectJson(std::FILE *out, const QString &fileName, TProjectState &state,
                      const std::vector<TSystemResults> &systems, const TLifeCycleResult &projectLifeCycle)
{
    TXebEnergyProjectAnalysis &project = state.Project_Analysis;
    TJsonWriter json(out);
    json.BeginObject();
    json.Key("file");
    json.Value(fileName);

    json.Key("project");
    json.BeginObject();
    json.Key("name");
    json.Value(state.Customer_Info.Project);
    json.Key("type");
    // Enum values are written as their integer values, as are the currency and dimension modes
    // below.
    json.Value(static_cast<int>(state.Project_Type));
    json.Key("systemCount");
    json.Value(state.System_Count());
    json.Key("powerUnit");
    // The power unit is written as text, "KW" or "HP", chosen from the project analysis's setting.
    json.Value(project.Power_Kw_Selected() ? QStringLiteral("KW") : QStringLiteral("HP"));
    json.Key("currencyMode");
    json.Value(static_cast<int>(state.Currency_Mode));
    json.Key("dimensionMode");
    json.Value(static_cast<int>(state.Dimension_Mode));
    json.Key("values");
    json.BeginObject();
    for (const auto &v : kProjectFlowControl) {
        json.Key(v.Name);
        writeList(json, project, v.Getter);
    }
    for (const auto &v : kProjectPayback) {
        json.Key(v.Name);
        writeTable(json, project, v.Getter, PaybackYearCount);
    }
    // Without systems nothing was calculated: the project has no life-cycle figures.
    if (!systems.empty()) writeLifeCycle(json, projectLifeCycle);
    json.EndObject();
    // The settings come from the project state, not from the calculation. They are written even
    // when there are no systems.
    const TLifeCycleSettings &settings = state.LifeCycle_Settings;
    json.Key("LifeCycle_Settings");
    json.BeginObject();
    json.Key("period");
    json.Value(settings.Period);
    json.Key("discountRatePercent");
    json.Value(settings.DiscountPercent);
    json.Key("escalationPercent");
    json.Value(settings.EscalationPercent);
    json.Key("maintenanceSaving");
    json.Value(settings.MaintenanceSaving);
    json.EndObject();
    json.EndObject();

    json.Key("systems");
    json.BeginArray();
    for (const TSystemResults &results : systems)
        writeSystem(json, *project.GetItems(results.Index), results);
    json.EndArray();
    json.EndObject();
    // Only Finish decides the result. The writer calls before it return nothing that is checked
    // here.
    return json.Finish();
}
