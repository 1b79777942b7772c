// Small builders shared by the energy model tests.
#pragma once

#include "XebEnergy.h"

#include <array>
#include <memory>
#include <vector>

namespace fixtures
{

// Ten curve values in column order 1..10, with index 0 holding column 1. makeProject writes the
// first as application 1, curve 1 and the second as curve 4.
inline const std::array<double, 10> kFanDrive = {1.05, 0.73, 0.57, 0.44, 0.32, 0.21, 0.14, 0.08, 0.05, 0.03};
inline const std::array<double, 10> kOutletDamper = {1.11, 1.07, 1.04, 0.99, 0.94,
                                                     0.87, 0.80, 0.72, 0.64, 0.56};

// A project in its start-up state, with the fan drive and outlet damper curves.
inline std::unique_ptr<TXebEnergyProjectAnalysis> makeProject()
{
    auto project = std::make_unique<TXebEnergyProjectAnalysis>();
    bool ok = false;
    // The curves are written after the start-up defaults, into application 1.
    project->Create(ok);
    project->ApplyStartupDefaults();
    for (int c = 1; c <= 10; ++c) {
        project->SetEfficiency(1, 1, c, kFanDrive[static_cast<size_t>(c - 1)]);
        project->SetEfficiency(1, 4, c, kOutletDamper[static_cast<size_t>(c - 1)]);
    }
    return project;
}

// The 100 hp fan of the worked example: 95 % motor, one duty point at 80 % flow for all of
// 8760 hours, 0.10 per kWh, against its outlet damper (flow control 1).
inline void makeExampleFan(TXebEnergySystem &fan)
{
    // Application_Type 0 and Flow_Control 1 make the flat pass read application 1, curve 1 for the
    // drive and curve 4 (the outlet damper) as the own control.
    fan.SetApplication_Type(0);
    fan.SetFlow_Control(1);
    fan.SetMtr_Hp(100);
    fan.SetMtr_Eff(95);
    // The hours come to 24 × 7 × 52 = 8736. The flat pass turns this into 8760 only when
    // FullYearFor8736Hours is on.
    fan.SetHours_PerDay(24);
    fan.SetDays_PerWeek(7);
    fan.SetWeeks_PerYear(52);
    fan.SetUtility_Rate(0.10f);
    fan.SetSystems(1);
    // Points 2..10 have 0 % flow and 0 % time, so they add no power or cost. Outside Tessary a
    // zero flow also gives zero shaft power.
    for (int i = 1; i <= 10; ++i) {
        fan.SetFlow_Percent(i, i == 1 ? 80 : 0);
        fan.SetFlow_Time(i, i == 1 ? 100 : 0);
        fan.SetFlow_IsPeak(i, false);
    }
}

// A project with the example fan in slot 1, initialized.
inline std::unique_ptr<TXebEnergyProjectAnalysis> makeExampleProject()
{
    auto project = makeProject();
    // The fan is filled in before the count is set. InitializeAll runs last, so it sees both.
    makeExampleFan(*project->GetItems(1));
    project->SetSystemCount(1);
    bool ok = false;
    project->InitializeAll(ok);
    return project;
}

// Every figure of every flow control, duty point and payback year.
inline std::vector<double> allFigures(TXebEnergySystemAnalysis &s)
{
    using Point = double (TXebEnergySystemAnalysis::*)(int, int);
    using Control = double (TXebEnergySystemAnalysis::*)(int);
    // The position in the vector identifies the figure. For each flow control 1..FlowControlCount
    // come 10 point readers × 10 points, then 11 control readers, then 10 year readers × 7 years.
    // That is 181 values per control, so two vectors compared element by element pair the same
    // figures. Adding or reordering a reader shifts every later position.
    std::vector<double> out;
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        for (Point read : {&TXebEnergySystemAnalysis::GetFlowPercent_FlowTime,
                           &TXebEnergySystemAnalysis::GetFlowPercent_OperatingTimePerYear,
                           &TXebEnergySystemAnalysis::GetFlowPercent_FlowPercent,
                           &TXebEnergySystemAnalysis::GetFlowPercent_ShaftPower,
                           &TXebEnergySystemAnalysis::GetFlowPercent_OperatingPowerRequiredTotal,
                           &TXebEnergySystemAnalysis::GetFlowPercent_OperatingCostPerHour,
                           &TXebEnergySystemAnalysis::GetFlowPercent_OperatingCostPerYear,
                           &TXebEnergySystemAnalysis::GetFlowPercent_OperatingPowerPerYearTotal,
                           &TXebEnergySystemAnalysis::GetFlowPercent_Co2WeightPerYearTotal,
                           &TXebEnergySystemAnalysis::GetFlowPercent_SavedOperatingPowerPerYearTotal})
            for (int i = 1; i <= FlowPercentCount; ++i)
                out.push_back((s.*read)(fc, i));
        // Control readers take only the flow control and add one value each.
        for (Control read : {&TXebEnergySystemAnalysis::GetFlowControl_OperatingCostPerYear,
                             &TXebEnergySystemAnalysis::GetFlowControl_OperatingPowerPerYearTotal,
                             &TXebEnergySystemAnalysis::GetFlowControl_SavedPowerRequiredMinimum,
                             &TXebEnergySystemAnalysis::GetFlowControl_SavedUtilityDemandChargePerYearTotal,
                             &TXebEnergySystemAnalysis::GetFlowControl_EarnedUtilityDemandChargeRebate,
                             &TXebEnergySystemAnalysis::GetFlowControl_SavedOperatingCostPerYearTotal,
                             &TXebEnergySystemAnalysis::GetFlowControl_SavedOperatingPowerPerYearTotal,
                             &TXebEnergySystemAnalysis::GetFlowControl_SavedCostPerYearTotal,
                             &TXebEnergySystemAnalysis::GetFlowControl_Co2WeightPerYearTotal,
                             &TXebEnergySystemAnalysis::GetFlowControl_SavedCo2WeightPerYearTotal,
                             &TXebEnergySystemAnalysis::GetFlowControl_PaybackTime})
            out.push_back((s.*read)(fc));
        // Year readers are indexed like the points but run over years 1..PaybackYearCount.
        for (Point read : {&TXebEnergySystemAnalysis::GetPaybackPerYear_CumulativePaybackTotal,
                           &TXebEnergySystemAnalysis::GetPaybackPerYear_EquipmentCostTotal,
                           &TXebEnergySystemAnalysis::GetPaybackPerYear_ExpensesTotal,
                           &TXebEnergySystemAnalysis::GetPaybackPerYear_InstallationCostTotal,
                           &TXebEnergySystemAnalysis::GetPaybackPerYear_PaybackTotal,
                           &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedCostTotal,
                           &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedOperatingCostTotal,
                           &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedUtilityDemandChargeTotal,
                           &TXebEnergySystemAnalysis::GetPaybackPerYear_Savings,
                           &TXebEnergySystemAnalysis::GetPaybackPerYear_UtilityRebateTotal})
            for (int y = 1; y <= PaybackYearCount; ++y)
                out.push_back((s.*read)(fc, y));
    }
    return out;
}

} // namespace fixtures
