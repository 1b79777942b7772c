// What the analysis debug log writes for a system and for the project.
#include "XebDebugLog.h"
#include "XebEnergy.h"

namespace
{

// Opens the shared debug log and reports through its return value whether it can be written to.
// Both DebugLog methods in this file call it, so system and project blocks land in the same file.
bool openLog(TXebDebugLog &log)
{
    TXebDebugLogSettings settings;
    // Append keeps earlier blocks. Each DebugLog call adds its block after what earlier calls
    // wrote, so several systems and the project accumulate in call order instead of each
    // overwriting the last.
    settings.Append = true;
    settings.FileName = TXebDebugLog::DefaultFileName();
    // Starts false, so if Create leaves the flag untouched the open counts as a failure and the
    // caller writes nothing.
    bool ok = false;
    // Create reports success through the out parameter rather than a return value, which is why ok
    // is passed by reference.
    log.Create(ok, settings);
    return ok;
}

} // namespace

// Dumps every input, setting and derived result of one system analysis as named entries, bracketed
// by start and stop markers. Calling the getters here also evaluates them, so the log shows the
// values the analysis would produce at this moment.
void TXebEnergySystemAnalysis::DebugLog()
{
    TXebDebugLog log;
    // A log that cannot be opened makes this a silent no-op: no marker, no partial block.
    if (!openLog(log)) return;
    // Bound by reference so the settings fields below are read in place rather than through
    // accessors.
    const TXebEnergySystemAnalysisSettings &s = m_bepParameters.Settings;
    // The marker text is passed as the value with an empty name. It delimits this block from the
    // others appended to the same file.
    log.LogValue(QStringLiteral("---sta---"), QString());
    // The casts choose which LogValue overload is called. Removing one can make the call ambiguous
    // or route the value through a different overload.
    log.LogValue(static_cast<qint64>(s.Carbon_Foot_Print_Selection),
                 QStringLiteral("Carbon_Foot_Print_Selection"));
    log.LogValue(s.Cfp_Lbs, QStringLiteral("Cfp_Lbs"));
    log.LogValue(s.Cfp_Lbs1, QStringLiteral("Cfp_Lbs1"));
    log.LogValue(s.Cfp_Lbs2, QStringLiteral("Cfp_Lbs2"));
    log.LogValue(s.Cfp_Lbs3, QStringLiteral("Cfp_Lbs3"));
    log.LogValue(s.Kva_Conversion, QStringLiteral("Kva_Conversion"));
    log.LogValue(s.L3s, QStringLiteral("L3s"));
    log.LogValue(s.Power_Kw_Selected, QStringLiteral("Power_Kw_Selected"));
    // Indices are 1-based, flow control 1..3 and point 1..FlowPercentCount. This writes 3 ×
    // FlowPercentCount entries, each tagged with both indices.
    for (int fc = 1; fc <= 3; ++fc)
        for (int i = 1; i <= FlowPercentCount; ++i)
            log.LogValue(GetFlowPercent_Efficiency(fc, i), QStringLiteral("FlowPercent_Efficiency"), fc, i);

    log.LogValue(static_cast<double>(Alternate_Rate()), QStringLiteral("Alternate_Rate"));
    log.LogValue(static_cast<qint64>(Application_Type()), QStringLiteral("Application_Type"));
    log.LogValue(static_cast<qint64>(Days_PerWeek()), QStringLiteral("Days_PerWeek"));
    log.LogValue(static_cast<double>(Demand_Charge()), QStringLiteral("Demand_Charge"));
    log.LogValue(static_cast<double>(Demand_Rebate()), QStringLiteral("Demand_Rebate"));
    log.LogValue(static_cast<double>(Drive_MotorEfficiency()), QStringLiteral("Drive_MotorEfficiency"));
    log.LogValue(static_cast<double>(Drive_Sell_Price()), QStringLiteral("Drive_Sell_Price"));
    log.LogValue(static_cast<qint64>(Flow_Control()), QStringLiteral("Flow_Control"));
    // A boolean result is passed uncast and relies on LogValue having an overload that accepts it.
    log.LogValue(Flow_IsAcrossTheLine(), QStringLiteral("Flow_IsAcrossTheLine"));
    for (int i = 1; i <= FlowPercentCount; ++i)
        log.LogValue(static_cast<qint64>(GetFlow_Percent(i)), QStringLiteral("Flow_Percent"), i);
    for (int i = 1; i <= FlowPercentCount; ++i)
        log.LogValue(static_cast<qint64>(GetFlow_Time(i)), QStringLiteral("Flow_Time"), i);
    log.LogValue(static_cast<qint64>(Hours_PerDay()), QStringLiteral("Hours_PerDay"));
    log.LogValue(static_cast<qint64>(Hours_PerYear()), QStringLiteral("Hours_PerYear"));
    log.LogValue(static_cast<qint64>(HoursSelect()), QStringLiteral("HoursSelect"));
    log.LogValue(static_cast<double>(Installation_Cost()), QStringLiteral("Installation_Cost"));
    log.LogValue(static_cast<qint64>(Kw_Kva()), QStringLiteral("Kw_Kva"));
    log.LogValue(static_cast<double>(Motor_EfficiencyLostPerRewind()),
                 QStringLiteral("Motor_EfficiencyLostPerRewind"));
    log.LogValue(static_cast<double>(Motor_NumberOfTimesRewound()),
                 QStringLiteral("Motor_NumberOfTimesRewound"));
    log.LogValue(static_cast<double>(Motor_Price()), QStringLiteral("Motor_Price"));
    log.LogValue(static_cast<qint64>(Motor_Rpm()), QStringLiteral("Motor_Rpm"));
    log.LogValue(static_cast<double>(Mtr_Eff()), QStringLiteral("Mtr_Eff"));
    log.LogValue(static_cast<double>(Mtr_Hp()), QStringLiteral("Mtr_Hp"));
    log.LogValue(static_cast<double>(Mtr_Kw()), QStringLiteral("Mtr_Kw"));
    // Logged under the name Peak_Select, not the getter's name, so searches of the log must use
    // the logged name.
    for (int i = 1; i <= FlowPercentCount; ++i)
        log.LogValue(GetFlow_IsPeak(i), QStringLiteral("Peak_Select"), i);
    log.LogValue(static_cast<qint64>(Systems()), QStringLiteral("Systems"));
    log.LogValue(static_cast<double>(Utility_MotorPowerRebate()), QStringLiteral("Utility_MotorPowerRebate"));
    log.LogValue(static_cast<qint64>(Utility_MotorPowerRebateInterval()),
                 QStringLiteral("Utility_MotorPowerRebateInterval"));
    log.LogValue(static_cast<qint64>(Utility_MotorPowerRebatePer()),
                 QStringLiteral("Utility_MotorPowerRebatePer"));
    log.LogValue(static_cast<double>(Utility_Rate()), QStringLiteral("Utility_Rate"));
    log.LogValue(static_cast<qint64>(Weeks_PerYear()), QStringLiteral("Weeks_PerYear"));

    // This derived value is logged after all raw inputs, so a reader can check it against the
    // hours, days and weeks entries above.
    log.LogValue(static_cast<qint64>(OperatingTimePerYear()), QStringLiteral("OperatingTimePerYear"));

    using PointGetter = double (TXebEnergySystemAnalysis::*)(int, int);
    // Table of per-point results sharing the (flow control, point) signature. Each member pointer
    // must match PointGetter exactly, a const member included, or the table will not compile.
    const std::pair<const char *, PointGetter> points[] = {
        {"FlowPercent_FlowTime", &TXebEnergySystemAnalysis::GetFlowPercent_FlowTime},
        {"FlowPercent_OperatingTimePerYear", &TXebEnergySystemAnalysis::GetFlowPercent_OperatingTimePerYear},
        {"FlowPercent_FlowPercent", &TXebEnergySystemAnalysis::GetFlowPercent_FlowPercent},
        {"FlowPercent_ShaftPower", &TXebEnergySystemAnalysis::GetFlowPercent_ShaftPower},
        {"FlowPercent_OperatingPowerRequired",
         &TXebEnergySystemAnalysis::GetFlowPercent_OperatingPowerRequired},
        {"FlowPercent_OperatingCostPerHour", &TXebEnergySystemAnalysis::GetFlowPercent_OperatingCostPerHour},
        {"FlowPercent_OperatingCostPerYear", &TXebEnergySystemAnalysis::GetFlowPercent_OperatingCostPerYear},
        {"FlowPercent_OperatingPowerPerYear",
         &TXebEnergySystemAnalysis::GetFlowPercent_OperatingPowerPerYear},
    };
    // The name is the outer loop, so all 3 × FlowPercentCount entries for one quantity are grouped
    // together. The eight names give 24 × FlowPercentCount entries in all.
    for (const auto &[name, getter] : points)
        for (int fc = 1; fc <= 3; ++fc)
            for (int i = 1; i <= FlowPercentCount; ++i)
                log.LogValue((this->*getter)(fc, i), QString::fromLatin1(name), fc, i);

    using ControlGetter = double (TXebEnergySystemAnalysis::*)(int);
    // Per-flow-control totals taking only the flow-control index. Adding a row here adds three
    // entries to the log.
    const std::pair<const char *, ControlGetter> controls[] = {
        {"FlowControl_OperatingCostPerYear", &TXebEnergySystemAnalysis::GetFlowControl_OperatingCostPerYear},
        {"FlowControl_OperatingPowerPerYear",
         &TXebEnergySystemAnalysis::GetFlowControl_OperatingPowerPerYear},
        {"FlowControl_SavedPowerRequiredMinimum",
         &TXebEnergySystemAnalysis::GetFlowControl_SavedPowerRequiredMinimum},
        {"FlowControl_SavedUtilityDemandChargePerYear",
         &TXebEnergySystemAnalysis::GetFlowControl_SavedUtilityDemandChargePerYear},
        {"FlowControl_EarnedUtilityDemandChargeRebate",
         &TXebEnergySystemAnalysis::GetFlowControl_EarnedUtilityDemandChargeRebate},
        {"FlowControl_SavedOperatingCostPerYear",
         &TXebEnergySystemAnalysis::GetFlowControl_SavedOperatingCostPerYear},
        {"FlowControl_SavedOperatingPowerPerYear",
         &TXebEnergySystemAnalysis::GetFlowControl_SavedOperatingPowerPerYear},
        {"FlowControl_SavedCostPerYear", &TXebEnergySystemAnalysis::GetFlowControl_SavedCostPerYear},
    };
    // Unlike the point table, the flow control is the outer loop. Entries are grouped by flow
    // control, with the eight quantities listed in table order inside each group.
    for (int fc = 1; fc <= 3; ++fc)
        for (const auto &[name, getter] : controls)
            log.LogValue((this->*getter)(fc), QString::fromLatin1(name), fc);

    // These three are logged uncast, beside the cast Installation_Cost entry above, so both
    // installation-cost entries appear in the log.
    log.LogValue(EquipmentCost(), QStringLiteral("EquipmentCost"));
    log.LogValue(InstallationCost(), QStringLiteral("InstallationCost"));
    log.LogValue(UtilityMotorPowerRebate(), QStringLiteral("UtilityMotorPowerRebate"));

    using YearGetter = double (TXebEnergySystemAnalysis::*)(int, int);
    // Per-year payback results indexed by flow control and year. Its twelve rows produce 36 ×
    // PaybackYearCount entries.
    const std::pair<const char *, YearGetter> years[] = {
        {"PaybackPerYear_SavedOperatingCost",
         &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedOperatingCost},
        {"PaybackPerYear_SavedCost", &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedCost},
        {"PaybackPerYear_EquipmentCost", &TXebEnergySystemAnalysis::GetPaybackPerYear_EquipmentCost},
        {"PaybackPerYear_InstallationCost", &TXebEnergySystemAnalysis::GetPaybackPerYear_InstallationCost},
        {"PaybackPerYear_SavedUtilityDemandCharge",
         &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedUtilityDemandCharge},
        {"PaybackPerYear_UtilityRebate", &TXebEnergySystemAnalysis::GetPaybackPerYear_UtilityRebate},
        {"PaybackPerYear_Expenses", &TXebEnergySystemAnalysis::GetPaybackPerYear_Expenses},
        {"PaybackPerYear_Savings", &TXebEnergySystemAnalysis::GetPaybackPerYear_Savings},
        {"PaybackPerYear_Payback", &TXebEnergySystemAnalysis::GetPaybackPerYear_Payback},
        {"PaybackPerYear_PaybackTotal", &TXebEnergySystemAnalysis::GetPaybackPerYear_PaybackTotal},
        {"PaybackPerYear_CumulativePayback", &TXebEnergySystemAnalysis::GetPaybackPerYear_CumulativePayback},
        {"PaybackPerYear_CumulativePaybackTotal",
         &TXebEnergySystemAnalysis::GetPaybackPerYear_CumulativePaybackTotal},
    };
    // The nesting order is flow control, then year, then quantity. Each year's twelve values sit
    // together, which makes a year row readable in the file. Reordering the loops changes the file
    // layout.
    for (int fc = 1; fc <= 3; ++fc)
        for (int y = 1; y <= PaybackYearCount; ++y)
            for (const auto &[name, getter] : years)
                log.LogValue((this->*getter)(fc, y), QString::fromLatin1(name), fc, y);

    // Payback time gets one entry per flow control, logged after all per-year rows that it follows
    // from.
    for (int fc = 1; fc <= 3; ++fc)
        log.LogValue(GetFlowControl_PaybackTime(fc), QStringLiteral("FlowControl_PaybackTime"), fc);
    // The per-power CO2 factor comes before the per-flow-control CO2 totals, so the factor and its
    // products appear in that order.
    log.LogValue(Co2WeightPerPower(), QStringLiteral("Co2WeightPerPower"));
    for (int fc = 1; fc <= 3; ++fc)
        log.LogValue(GetFlowControl_Co2WeightPerYear(fc), QStringLiteral("FlowControl_Co2WeightPerYear"), fc);
    for (int fc = 1; fc <= 3; ++fc)
        log.LogValue(GetFlowControl_SavedCo2WeightPerYear(fc),
                     QStringLiteral("FlowControl_SavedCo2WeightPerYear"), fc);
    // Closes the block. Because the early return above happens before the start marker, every
    // written block has both markers.
    log.LogValue(QStringLiteral("---stp---"), QString());
}

// Writes the project-wide totals in the same start/stop-delimited form as the system dump,
// appended to the same default log file.
void TXebEnergyProjectAnalysis::DebugLog()
{
    TXebDebugLog log;
    // As with the system dump, a failed open skips the whole block.
    if (!openLog(log)) return;
    log.LogValue(QStringLiteral("---sta---"), QString());
    // Member fields are logged directly and cast to pick the LogValue overload. The interval is
    // logged as an integer, the rebate as a double.
    log.LogValue(static_cast<qint64>(m_wrdUtility_IncentiveRebateInterval),
                 QStringLiteral("Utility_IncentiveRebateInterval"));
    // Logged under the name Utility_Rebate rather than the field's name.
    log.LogValue(static_cast<double>(m_sngUtility_IncentiveRebate), QStringLiteral("Utility_Rebate"));
    // The three totals are interleaved per flow control, so each flow control's power, saved power
    // and saved cost appear together.
    for (int fc = 1; fc <= 3; ++fc) {
        log.LogValue(GetFlowControl_OperatingPowerPerYearTotal(fc),
                     QStringLiteral("FlowControl_OperatingPowerPerYearTotal"), fc);
        log.LogValue(GetFlowControl_SavedOperatingPowerPerYearTotal(fc),
                     QStringLiteral("FlowControl_SavedOperatingPowerPerYearTotal"), fc);
        log.LogValue(GetFlowControl_SavedCostPerYearTotal(fc),
                     QStringLiteral("FlowControl_SavedCostPerYearTotal"), fc);
    }
    using YearGetter = double (TXebEnergyProjectAnalysis::*)(int, int);
    // Project-level payback totals indexed by flow control and year. Its nine rows yield 27 ×
    // PaybackYearCount entries.
    const std::pair<const char *, YearGetter> years[] = {
        {"PaybackPerYear_SavedOperatingCostTotal",
         &TXebEnergyProjectAnalysis::GetPaybackPerYear_SavedOperatingCostTotal},
        {"PaybackPerYear_SavedCostTotal", &TXebEnergyProjectAnalysis::GetPaybackPerYear_SavedCostTotal},
        {"PaybackPerYear_SavedUtilityDemandChargeTotal",
         &TXebEnergyProjectAnalysis::GetPaybackPerYear_SavedUtilityDemandChargeTotal},
        {"PaybackPerYear_EquipmentCostTotal",
         &TXebEnergyProjectAnalysis::GetPaybackPerYear_EquipmentCostTotal},
        {"PaybackPerYear_InstallationCostTotal",
         &TXebEnergyProjectAnalysis::GetPaybackPerYear_InstallationCostTotal},
        {"PaybackPerYear_UtilityIncentiveTotal",
         &TXebEnergyProjectAnalysis::GetPaybackPerYear_UtilityIncentiveTotal},
        {"PaybackPerYear_UtilityRebateTotal",
         &TXebEnergyProjectAnalysis::GetPaybackPerYear_UtilityRebateTotal},
        {"PaybackPerYear_PaybackTotal", &TXebEnergyProjectAnalysis::GetPaybackPerYear_PaybackTotal},
        {"PaybackPerYear_CumulativePaybackTotal",
         &TXebEnergyProjectAnalysis::GetPaybackPerYear_CumulativePaybackTotal},
    };
    // Same nesting as the system payback dump, flow control then year then quantity, so system and
    // project blocks read alike.
    for (int fc = 1; fc <= 3; ++fc)
        for (int y = 1; y <= PaybackYearCount; ++y)
            for (const auto &[name, getter] : years)
                log.LogValue((this->*getter)(fc, y), QString::fromLatin1(name), fc, y);
    // Closing per-flow-control totals, four entries for each of the three flow controls, written
    // after the yearly rows.
    for (int fc = 1; fc <= 3; ++fc) {
        log.LogValue(GetFlowControl_SavedOperatingCostPerYearTotal(fc),
                     QStringLiteral("FlowControl_SavedOperatingCostPerYearTotal"), fc);
        // This name is also used in the system block, so the start and stop markers are what tell
        // a project payback time from a system one.
        log.LogValue(GetFlowControl_PaybackTime(fc), QStringLiteral("FlowControl_PaybackTime"), fc);
        log.LogValue(GetFlowControl_Co2WeightPerYearTotal(fc),
                     QStringLiteral("FlowControl_Co2WeightPerYearTotal"), fc);
        log.LogValue(GetFlowControl_SavedCo2WeightPerYearTotal(fc),
                     QStringLiteral("FlowControl_SavedCo2WeightPerYearTotal"), fc);
    }
    // Ends the project block so the next appended block can be told apart.
    log.LogValue(QStringLiteral("---stp---"), QString());
}
