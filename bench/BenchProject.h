// A project of 250 systems that differ in application, flow control, motor, hours, prices and
// rebates, with a customer in accented letters: the project the file and window benchmarks open.
#pragma once

#include "DefaultCurves.h"
#include "ParameterTable.h"
#include "ProjectState.h"

namespace bench
{

// Fills slots 1 to SystemSlotCount of the state's analysis, varying each input by the slot's
// remainder so that neighbouring systems differ. The count is set only at the end, after every
// slot holds its values.
inline void buildProject(TProjectState &state)
{
    state.Project_Type = 1;
    CustomerInfo_Rec &c = state.Customer_Info;
    c.Project = QStringLiteral("Werk Süd – 250 Antriebe");
    c.Contact = QStringLiteral("Renée Faßbender");
    c.Company = QStringLiteral("Papierfabrik Öttinger");
    c.City = QStringLiteral("Zürich");
    c.Utility_Name = QStringLiteral("EWZ");
    c.Utility_Rate = 0.12f;
    c.Alternate_Rate = 0.08f;
    c.Demand_Charge = 9.75f;
    for (int slot = 1; slot <= SystemSlotCount; ++slot) {
        TXebEnergySystem &s = *state.Project_Analysis.GetItems(slot);
        // The application cycles 0, 1, 2 with the slot; slot 7 gives 1. Application 2 alone gets
        // flow control 4 and across-the-line; the others take 0 or 1 by the slot's parity.
        const int application = slot % 3;
        s.SetApplication_Description(QStringLiteral("System %1 – Lüftung").arg(slot));
        // Every fifth slot has no catalog number; the rest get the slot padded to six digits, so
        // slot 7 gives "RQ800-4A-000007".
        s.SetCatalog_Number(slot % 5 == 0 ? QString()
                                          : QStringLiteral("RQ800-4A-%1").arg(slot, 6, 10, QLatin1Char('0')));
        s.SetApplication_Type(application);
        s.SetFlow_Control(application == 2 ? 4 : slot % 2);
        s.SetFlow_IsAcrossTheLine(application == 2);
        // Horsepower runs from 5 to 404; slot 60 gives 5 + 420 % 400 = 25. The efficiency is
        // derived from it, so it must be set after.
        s.SetMtr_Hp(static_cast<float>(5 + (slot * 7) % 400));
        s.SetMtr_Eff(static_cast<float>(DefaultMotorEfficiency(s.Mtr_Hp())));
        s.SetFla(static_cast<float>(slot % 300) + 0.5f);
        s.SetVoltage(slot % 6);
        // Hours per day run 8 to 24 and days per week 5 to 7.
        s.SetHours_PerDay(static_cast<quint16>(8 + slot % 17));
        s.SetDays_PerWeek(static_cast<quint16>(5 + slot % 3));
        s.SetWeeks_PerYear(52);
        s.SetHours_PerYear(static_cast<quint16>(2000 + slot * 10));
        s.SetHoursSelect(static_cast<quint16>(slot % 2));
        s.SetUtility_Rate(c.Utility_Rate);
        s.SetAlternate_Rate(c.Alternate_Rate);
        s.SetDemand_Charge(c.Demand_Charge);
        s.SetDemand_Rebate(2);
        s.SetDrive_Sell_Price(static_cast<float>(2000 + 150 * (slot % 90)));
        s.SetInstallation_Cost(1500);
        // Parsed as (slot % 5) * 10, so the rebate takes 0, 10, 20, 30 or 40.
        s.SetUtility_MotorPowerRebate(static_cast<float>(slot % 5 * 10));
        s.SetUtility_MotorPowerRebatePer(slot % 2);
        s.SetSystems(static_cast<quint16>(1 + slot % 4));
        s.SetDriveSeries(static_cast<quint16>(slot % 4));
        // The duty-cycle tables are numbered from 1, hence application + 1. They are indexed from
        // 0 below, while the setters count points from 1.
        const auto &flow = DefaultDutyCycleFlow(application + 1);
        const auto &time = DefaultDutyCycleTime(application + 1);
        for (int i = 1; i <= 10; ++i) {
            s.SetFlow_Percent(i, static_cast<quint16>(flow[static_cast<size_t>(i - 1)]));
            s.SetFlow_Time(i, static_cast<quint16>(time[static_cast<size_t>(i - 1)]));
            // A point is a peak when (i + slot) is a multiple of 4; slot 1 peaks at points 3 and
            // 7.
            s.SetFlow_IsPeak(i, (i + slot) % 4 == 0);
        }
    }
    state.SetSystem_Count(SystemSlotCount);
}

} // namespace bench
