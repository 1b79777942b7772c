// Small builders shared by the energy model tests.
#pragma once

#include "XebEnergy.h"

#include <array>
#include <memory>

namespace fixtures
{

inline const std::array<double, 10> kFanDrive = {1.05, 0.73, 0.57, 0.44, 0.32, 0.21, 0.14, 0.08, 0.05, 0.03};
inline const std::array<double, 10> kOutletDamper = {1.11, 1.07, 1.04, 0.99, 0.94,
                                                     0.87, 0.80, 0.72, 0.64, 0.56};

// A project in its start-up state, with the fan drive and outlet damper curves.
inline std::unique_ptr<TXebEnergyProjectAnalysis> makeProject()
{
    auto project = std::make_unique<TXebEnergyProjectAnalysis>();
    bool ok = false;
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
    fan.SetApplication_Type(0);
    fan.SetFlow_Control(1);
    fan.SetMtr_Hp(100);
    fan.SetMtr_Eff(95);
    fan.SetHours_PerDay(24);
    fan.SetDays_PerWeek(7);
    fan.SetWeeks_PerYear(52);
    fan.SetUtility_Rate(0.10f);
    fan.SetSystems(1);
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
    makeExampleFan(*project->GetItems(1));
    project->SetSystemCount(1);
    bool ok = false;
    project->InitializeAll(ok);
    return project;
}

} // namespace fixtures
