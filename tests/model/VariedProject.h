// A full project of 250 systems that differ in every input the calculation reads: application,
// flow control, across the line, motor, rewinds, hours, rates, peak points, demand basis, prices,
// rebates and the number of identical systems. Shared by the recalculation benchmark and the
// tests that compare the model with a plain loop.
#pragma once

#include "DefaultCurves.h"
#include "ParameterTable.h"
#include "ProjectCurves.h"
#include "XebEnergy.h"

#include <memory>

namespace varied
{

struct TProjectOptions {
    TXebCompatibilityMode Mode = bcmKorvane;
    bool PowerInKw = false;
    bool Cumulative = true;
    quint16 IncentiveInterval = 1; // 1 one-time, anything else yearly
    qint32 Co2Selection = 0;
};

// The drive's curve has one parameter for all ten columns.
constexpr int kDriveParameter = 11;
// In the older model the drive column holds an efficiency in percent, not a power fraction.
constexpr double kTessaryDrivePercentAtFullFlow = 97.0;

inline size_t u(int i)
{
    return static_cast<size_t>(i);
}

inline void fillCurves(TXebEnergyProjectAnalysis &project, TXebCompatibilityMode mode)
{
    for (const TEfficiencyTypeInfo &info : EfficiencyTypes())
        FillProjectCurve(project, info.Type, [&](int column) {
            const int parameter =
                info.FirstParameter + (info.FirstParameter == kDriveParameter ? 0 : column - 1);
            return static_cast<double>(ParameterTable()[parameter].DefaultValue);
        });
    if (mode == bcmTessary)
        for (int application = 1; application <= 3; ++application)
            for (int column = 1; column <= FlowPercentCount; ++column)
                project.SetEfficiency(application, 1, column, kTessaryDrivePercentAtFullFlow - column);
}

inline void makeVariedSystem(TXebEnergySystemAnalysis &s, int slot)
{
    const int application = slot % 3;
    s.SetApplication_Type(application);
    s.SetFlow_Control(application == 2 ? 4 : (slot % 2));
    s.SetFlow_IsAcrossTheLine(application == 2);
    s.SetMtr_Hp(static_cast<float>(5 + (slot * 7) % 400));
    s.SetMtr_Eff(static_cast<float>(DefaultMotorEfficiency(s.Mtr_Hp())));
    if (slot % 7 == 0) {
        s.SetMotor_NumberOfTimesRewound(static_cast<float>(1 + slot % 3));
        s.SetMotor_EfficiencyLostPerRewind(0.5f);
    }
    s.SetDrive_MotorEfficiency(slot % 6 == 0 ? 93.5f : 0.0f);
    s.SetBypass_Required(static_cast<quint16>(slot % 5 == 0 ? 1 : 0));
    if (slot % 11 == 0) {
        s.SetHoursSelect(1);
        s.SetHours_PerYear(static_cast<quint16>(2000 + 13 * slot));
    }
    s.SetHours_PerDay(static_cast<quint16>(8 + slot % 17));
    s.SetDays_PerWeek(static_cast<quint16>(5 + slot % 3));
    s.SetWeeks_PerYear(static_cast<quint16>(slot % 13 == 0 ? 52 : 50 + slot % 3));
    s.SetUtility_Rate(0.08f + 0.001f * static_cast<float>(slot % 20));
    s.SetAlternate_Rate(0.05f);
    s.SetDemand_Charge(static_cast<float>(slot % 15));
    s.SetDemand_Rebate(2);
    s.SetKw_Kva(slot % 4 == 0 ? 1 : 0);
    s.SetDrive_Sell_Price(static_cast<float>(2000 + 150 * (slot % 90)));
    s.SetMotor_Price(static_cast<float>(300 + 10 * (slot % 50)));
    s.SetInstallation_Cost(1500);
    s.SetUtility_MotorPowerRebate(static_cast<float>(slot % 5 * 10));
    s.SetUtility_MotorPowerRebatePer(slot % 2);
    s.SetUtility_MotorPowerRebateInterval(static_cast<quint16>(slot % 3 == 0 ? 0 : 1));
    s.SetSystems(static_cast<quint16>(1 + slot % 4));
    const auto &flow = DefaultDutyCycleFlow(application + 1);
    const auto &time = DefaultDutyCycleTime(application + 1);
    for (int i = 1; i <= FlowPercentCount; ++i) {
        // Some systems run a point just below 10 % flow, where the curve is extended downwards.
        const int percent = (slot % 9 == 0 && flow[u(i - 1)] == 10) ? 5 : flow[u(i - 1)];
        s.SetFlow_Percent(i, static_cast<quint16>(percent));
        s.SetFlow_Time(i, static_cast<quint16>(time[u(i - 1)]));
        s.SetFlow_IsPeak(i, (i + slot) % 4 == 0);
    }
}

inline std::unique_ptr<TXebEnergyProjectAnalysis> makeVariedProject(const TProjectOptions &options = {})
{
    auto project = std::make_unique<TXebEnergyProjectAnalysis>();
    bool ok = false;
    project->Create(ok);
    project->ApplyStartupDefaults();
    project->SetCompatibilityMode(options.Mode);
    project->SetPower_Kw_Selected(options.PowerInKw);
    project->SetL3s(options.Cumulative);
    project->SetUtility_IncentiveRebateInterval(options.IncentiveInterval);
    fillCurves(*project, options.Mode);
    project->SetCarbon_Foot_Print_Selection(options.Co2Selection);
    project->SetCfp_Lbs1(0.733);
    project->SetCfp_Lbs2(0.4);
    for (int slot = 1; slot <= SystemSlotCount; ++slot)
        makeVariedSystem(*project->GetItems(slot), slot);
    project->SetSystemCount(SystemSlotCount);
    project->SetUtility_Rebate(500);
    project->InitializeAll(ok);
    return project;
}

} // namespace varied
