/*
 * Builds the list of parameter rows once; each row pairs an editor parameter number with a getter
 * and a setter on a system record. The list is run in both directions. LoadSystemParameters copies
 * each row's value into the project state's parameter descriptors, and StoreSystemParameters
 * copies the current values back through the setters. The setters narrow the table's float to the
 * field's kind: whole-number fields are rounded half to even and counts are held at 0 or above.
 * The flow and time of each duty point are appended after the fixed rows.
 */
#include "SystemParameterTable.h"

#include "ParameterNumbers.h"
#include "ParameterTable.h"
#include "ProjectState.h"
#include "XebEnergy.h"
#include "XebEnergyFeatures.h"

#include <algorithm>
#include <cmath>

namespace
{

using TSystem = TXebEnergySystem;

qint32 whole(float value)
{
    // std::nearbyint follows the current rounding mode, which by default rounds half to even: 2.5
    // gives 2, 3.5 gives 4.
    return static_cast<qint32>(std::nearbyint(static_cast<double>(value)));
}

float wholeAmount(float value)
{
    return static_cast<float>(whole(value));
}

quint16 count(float value)
{
    // A negative value becomes 0 before the cast, so -3.2 rounds to -3 and is stored as 0 rather
    // than wrapping round.
    return static_cast<quint16>(std::max(0, whole(value)));
}

std::vector<TSystemParameterRow> makeRows()
{
    // Each getter widens its value to double. Prices and costs are rounded to whole units by
    // wholeAmount, while head, efficiencies, rates and rebates are stored as given.
    std::vector<TSystemParameterRow> rows = {
        {Parameter::MinimumHead, [](const TSystem &s) { return s.Head(); },
         [](TSystem &s, float v) { s.SetHead(v); }},
        {Parameter::MotorEfficiency, [](const TSystem &s) { return s.Mtr_Eff(); },
         [](TSystem &s, float v) { s.SetMtr_Eff(v); }},
        {Parameter::DriveMotorEfficiency, [](const TSystem &s) { return s.Drive_MotorEfficiency(); },
         [](TSystem &s, float v) { s.SetDrive_MotorEfficiency(v); }},
        {Parameter::MotorPower, [](const TSystem &s) { return s.Motor_Power(); },
         [](TSystem &s, float v) { s.SetMotor_Power(v); }},
        {Parameter::MotorFullLoadCurrent, [](const TSystem &s) { return s.Fla(); },
         [](TSystem &s, float v) {
             // With the feature off, storing leaves the record's full-load current unchanged.
             if (IsFeatureOn(Feature::MotorFullLoadCurrent)) s.SetFla(v);
         }},
        {Parameter::MotorSpeed, [](const TSystem &s) { return static_cast<double>(s.Motor_Rpm()); },
         [](TSystem &s, float v) { s.SetMotor_Rpm(whole(v)); }},
        {Parameter::RewindCount, [](const TSystem &s) { return s.Motor_NumberOfTimesRewound(); },
         [](TSystem &s, float v) { s.SetMotor_NumberOfTimesRewound(wholeAmount(v)); }},
        {Parameter::RewindEfficiencyLoss, [](const TSystem &s) { return s.Motor_EfficiencyLostPerRewind(); },
         [](TSystem &s, float v) { s.SetMotor_EfficiencyLostPerRewind(wholeAmount(v)); }},
        {Parameter::DrivePrice, [](const TSystem &s) { return s.Drive_Sell_Price(); },
         [](TSystem &s, float v) { s.SetDrive_Sell_Price(wholeAmount(v)); }},
        {Parameter::InstallationCost, [](const TSystem &s) { return s.Installation_Cost(); },
         [](TSystem &s, float v) { s.SetInstallation_Cost(wholeAmount(v)); }},
        {Parameter::DemandChargeRebate, [](const TSystem &s) { return s.Demand_Rebate(); },
         [](TSystem &s, float v) { s.SetDemand_Rebate(v); }},
        {Parameter::IdenticalSystems, [](const TSystem &s) { return s.Systems(); },
         [](TSystem &s, float v) { s.SetSystems(count(v)); }},
        {Parameter::MotorPrice, [](const TSystem &s) { return s.Motor_Price(); },
         [](TSystem &s, float v) { s.SetMotor_Price(wholeAmount(v)); }},
        {Parameter::HoursPerDay, [](const TSystem &s) { return s.Hours_PerDay(); },
         [](TSystem &s, float v) { s.SetHours_PerDay(count(v)); }},
        {Parameter::DaysPerWeek, [](const TSystem &s) { return s.Days_PerWeek(); },
         [](TSystem &s, float v) { s.SetDays_PerWeek(count(v)); }},
        {Parameter::WeeksPerYear, [](const TSystem &s) { return s.Weeks_PerYear(); },
         [](TSystem &s, float v) { s.SetWeeks_PerYear(count(v)); }},
        {Parameter::HoursPerYear, [](const TSystem &s) { return s.Hours_PerYear(); },
         [](TSystem &s, float v) { s.SetHours_PerYear(count(v)); }},
        {Parameter::MotorPowerRebate, [](const TSystem &s) { return s.Utility_MotorPowerRebate(); },
         [](TSystem &s, float v) { s.SetUtility_MotorPowerRebate(v); }},
        {Parameter::UtilityRate, [](const TSystem &s) { return s.Utility_Rate(); },
         [](TSystem &s, float v) { s.SetUtility_Rate(v); }},
        {Parameter::AlternateRate, [](const TSystem &s) { return s.Alternate_Rate(); },
         [](TSystem &s, float v) { s.SetAlternate_Rate(v); }},
        {Parameter::DemandCharge, [](const TSystem &s) { return s.Demand_Charge(); },
         [](TSystem &s, float v) { s.SetDemand_Charge(v); }},
    };
    // Each duty point 1..FlowPercentCount adds a flow row and a time row; r is captured by value,
    // so each lambda keeps its own point.
    for (int r = 1; r <= FlowPercentCount; ++r) {
        rows.push_back({Parameter::FlowPercent(r), [r](const TSystem &s) { return s.GetFlow_Percent(r); },
                        [r](TSystem &s, float v) { s.SetFlow_Percent(r, count(v)); }});
        rows.push_back({Parameter::FlowTime(r), [r](const TSystem &s) { return s.GetFlow_Time(r); },
                        [r](TSystem &s, float v) { s.SetFlow_Time(r, count(v)); }});
    }
    return rows;
}

} // namespace

const std::vector<TSystemParameterRow> &SystemParameterRows()
{
    // Built on first use and kept for the run, so every load and store walks the same rows in the
    // same order.
    static const std::vector<TSystemParameterRow> rows = makeRows();
    return rows;
}

void LoadSystemParameters(const TXebEnergySystem &system, TProjectState &state)
{
    for (const TSystemParameterRow &row : SystemParameterRows())
        state.SetCurrentValue(row.Parameter, static_cast<float>(row.Get(system)));
}

void StoreSystemParameters(const TProjectState &state, TXebEnergySystem &record)
{
    for (const TSystemParameterRow &row : SystemParameterRows())
        row.Set(record, state.CurrentValue(row.Parameter));
}

double PerPowerUnitIn(bool kw, double amountPerOtherUnit, TXebCompatibilityMode mode)
{
    // Converting to kW divides by the mode's factor and converting to hp multiplies by it, so a
    // round trip returns the starting amount.
    return kw ? amountPerOtherUnit / HpToKwFactor(mode) : amountPerOtherUnit * HpToKwFactor(mode);
}
