// Energy, demand, CO2 and payback figures of one system, computed a whole table at a time on
// first request and kept until an input that enters the calculation changes.
#include "XebEnergy.h"

#include "ParameterTable.h"
#include "XebEnergyFeatures.h"

#include <cmath>
#include <limits>

namespace
{

// Returned as the payback time of a flow control that saves nothing, and always for the drive
// itself.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The flow control that every other one is compared with: savings, minimum power differences and
// CO2 savings are all taken against this column.
constexpr int kDrive = FlowControlDrive;
constexpr int kAcrossTheLine = FlowControlAcrossTheLine;
constexpr int kInvestment = PaybackYearInvestment;
constexpr int kFirstYearOfOperation = PaybackYearFirst;
constexpr int kLastYearOfOperation = PaybackYearLast;
constexpr int kFiveYearTotal = PaybackYearTotal;
// Counts both end years, so the five-year totals of the recurring rows are this many times the
// yearly value.
constexpr double kYearsOfOperation = kLastYearOfOperation - kFirstYearOfOperation + 1;
constexpr double kMonthsPerYear = 12.0; // the demand charge is billed monthly
constexpr double kFullFlow = 100.0;     // percent
constexpr double kAllTheTime = 100.0;   // percent
// 52 weeks of 168 hours fall a day short of the year.
constexpr qint32 kHoursOf52Weeks = 8736;
// Replaces exactly 8736 hours when the FullYearFor8736Hours feature is on; any other product of
// the daily, weekly and yearly inputs is kept as it is.
constexpr qint32 kHoursPerYear = 8760;

// Turns the 1-based int indexes used throughout into the size_t that std::array subscripts take;
// column 0 of each table is never written here.
size_t u(int i)
{
    return static_cast<size_t>(i);
}

// Identifiers of the inputs whose change resets the results.
bool resetsResults(TXebEnergySystemValue v)
{
    // A change to any value not listed leaves the cached tables in place. Settings changes do not
    // come through here; Initialize resets the cache itself when they differ.
    switch (v) {
    case esvBypassRequired:
    case esvDrive_InstallationCost:
    case esvDrive_MotorEfficiency:
    case esvDrive_Price:
    case esvFlow_IsAcrossTheLine:
    case esvFlow_IsPeak:
    case esvFlow_Percent:
    case esvFlow_Time:
    case esvKwKva:
    case esvMotor_Efficiency:
    case esvMotor_EfficiencyLostPerRewind:
    case esvMotor_NumberOfTimesRewound:
    case esvMotor_PowerHp:
    // Kilowatts write the horsepower too, and in a kW project the rebate per unit of power counts
    // them: a record whose kW alone differs (294.37 hp typed, 219.6 kW typed give the same hp)
    // reaches the slot through Clone with no horsepower change.
    case esvMotor_PowerKw:
    case esvMotor_Price:
    case esvNumberOfSystems:
    case esvOperation_DaysPerWeek:
    case esvOperation_HoursPerDay:
    case esvOperation_HoursPerYear:
    case esvOperation_HoursSelection:
    case esvOperation_WeeksPerYear:
    case esvUtility_AlternateRate:
    case esvUtility_DemandCharge:
    case esvUtility_DemandChargeRebate:
    case esvUtility_IncentiveRebate:
    case esvUtility_IncentiveRebateInterval:
    case esvUtility_MotorPowerRebate:
    case esvUtility_MotorPowerRebateInterval:
    case esvUtility_MotorPowerRebatePer:
    case esvUtility_Rate:
    case esvDriveSeries:
        return true;
    default:
        return false;
    }
}

using TColumns = std::array<double, FlowPercentCount + 1>;

// The efficiency of a flow control at a flow percentage, from its ten columns (100 % ... 10 %).
// `fullDriveEfficiency`: the drive of a system with a bypass runs at 1.0 at full flow.
inline double lookUpEfficiency(const TColumns &E, double a, bool tessary, bool fullDriveEfficiency)
{
    // In Tessary mode there is no interpolation, only a step to a column. For example, a = 45
    // gives k = ceil(4.5) = 5 and column |5 - 10| + 1 = 6. Clamping k to 1..10 sends 0 % to the
    // last column and anything above 100 % to the first.
    if (tessary) {
        int k = static_cast<int>(std::ceil(a / 10.0));
        k = std::max(1, std::min(10, k));
        return E[u(std::abs(k - 10) + 1)];
    }
    // Exactly 100 % returns early. The general formula below would give b = 10 and j = 1, and so
    // would read column 0, which holds no efficiency.
    if (a == 100) return fullDriveEfficiency ? 1.0 : E[1];
    // Between 0 and 10 % the value comes from the last column and the step between the last two
    // columns, scaled by a / 10.
    if (a > 0 && a < 10) return E[10] - a * (E[9] - E[10]) / 10.0;
    // Outside the table (0 % or above 100 %) the nearest column serves; shaft power at 0 % is 0 anyway.
    if (a <= 0) return E[10];
    if (a > 100) return E[1];
    // For a = 55, b = 5 and j = 6, the 50 % column. The result is E[6] + (E[5] - E[6]) / 10 * 5,
    // halfway toward the 60 % column.
    const int b = static_cast<int>(a / 10.0); // the conversion truncates: the column at or below a
    const int j = std::abs(b - 10) + 1;
    return E[u(j)] + (E[u(j - 1)] - E[u(j)]) / 10.0 * (a - 10.0 * b);
}

} // namespace

TXebEnergySystemAnalysis::TXebEnergySystemAnalysis(const TXebProjectContext *project)
    : TXebEnergySystem(project)
{
}

TXebEnergySystemAnalysis::~TXebEnergySystemAnalysis() = default;

// Success stays false and the state goes back to Uninitialized if either the base creation or the
// handler registration fails. Only both succeeding leaves the object Initialized.
void TXebEnergySystemAnalysis::Create(bool &Success)
{
    Success = false;
    m_bcsClassState = TXebClassState::Initializing;
    bool ok = false;
    TXebEnergySystem::Create(ok);
    if (!ok) {
        m_bcsClassState = TXebClassState::Uninitialized;
        return;
    }
    // Registering the object's own handler ties every input change to the cache: any value listed
    // in resetsResults drops the computed tables.
    AddChangeEventHandler(ok, TXebEnergySystemChangeEvent{&TXebEnergySystemAnalysis::OwnChangeHandler, this});
    if (!ok) {
        m_bcsClassState = TXebClassState::Uninitialized;
        return;
    }
    m_bcsClassState = TXebClassState::Initialized;
    Success = true;
}

// The target is the object registered in Create, so the cast back to this class matches what was
// stored.
void TXebEnergySystemAnalysis::OwnChangeHandler(void *target, TXebEnergySystem *, TXebEnergySystemValue value)
{
    if (resetsResults(value)) static_cast<TXebEnergySystemAnalysis *>(target)->Reset();
}

// Dropping m_savCalculatedValues makes every later getter recompute from current inputs. The reset
// event, when a handler is set, lets dependants know their copies are stale.
void TXebEnergySystemAnalysis::Reset()
{
    m_savCalculatedValues.reset();
    if (m_evtReset.Code) m_evtReset.Code(m_evtReset.Target, this);
}

// Fills Settings with default-constructed values and cannot fail; the object's own settings are
// not touched.
void TXebEnergySystemAnalysis::Clear(bool &Success, TXebEnergySystemAnalysisSettings &Settings)
{
    Settings = TXebEnergySystemAnalysisSettings{};
    Success = true;
}

// When the object is already Initialized and nothing that enters the calculation differs, the call
// returns early. The cached results and the previous state are kept in that case, so repeated
// Initialize calls with the same settings cost no recalculation.
void TXebEnergySystemAnalysis::Initialize(bool &Success, const TXebEnergySystemAnalysisSettings &Settings)
{
    Success = false;
    const TXebClassState previous = m_bcsClassState;
    m_bcsClassState = TXebClassState::Initializing;
    TXebEnergySystemAnalysisSettings &current = m_bepParameters.Settings;
    // An object that was not yet Initialized always takes the new settings and resets, without
    // comparing.
    if (previous == TXebClassState::Initialized) {
        bool differs = Settings.Carbon_Foot_Print_Selection != current.Carbon_Foot_Print_Selection ||
                       Settings.Cfp_Lbs != current.Cfp_Lbs || Settings.Cfp_Lbs1 != current.Cfp_Lbs1 ||
                       Settings.Cfp_Lbs2 != current.Cfp_Lbs2 || Settings.Cfp_Lbs3 != current.Cfp_Lbs3 ||
                       Settings.CompatibilityMode != current.CompatibilityMode ||
                       Settings.Kva_Conversion != current.Kva_Conversion || Settings.L3s != current.L3s ||
                       Settings.Power_Kw_Selected != current.Power_Kw_Selected;
        // The efficiency tables are compared only if every scalar setting matched; differs
        // short-circuits the outer loop as soon as one cell differs.
        for (int fc = 1; fc <= FlowControlCount && !differs; ++fc) {
            const bool acrossTheLine = GetFlowControl_IsAcrossTheLine(fc);
            for (int j = 1; j <= FlowPercentCount; ++j) {
                // Across the line the table must hold 1.0; a table copied before the system went
                // across the line is stale and is replaced, not kept.
                const double wanted = acrossTheLine ? 1.0 : Settings.Efficiency[u(fc)][u(j)];
                if (wanted != current.Efficiency[u(fc)][u(j)]) differs = true;
            }
        }
        if (!differs) {
            m_bcsClassState = previous;
            Success = true;
            return;
        }
    }
    // The reset must come before the copy, so listeners notified by it never see new settings
    // alongside old results.
    Reset();
    current = Settings;
    // The stored settings always hold 1.0 in the efficiency table of an across-the-line flow
    // control, whatever the caller passed. This matches the comparison above, so passing the same
    // settings again finds no difference.
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        if (GetFlowControl_IsAcrossTheLine(fc))
            for (int j = 1; j <= FlowPercentCount; ++j)
                current.Efficiency[u(fc)][u(j)] = 1.0;
    m_bcsClassState = TXebClassState::Initialized;
    Success = true;
}

// Each value identifier maps to the one routine that fills it. After the routine runs, the
// identifier is marked so later requests read the stored table. The six payback tables share
// calcPaybackTable, which marks all six at once.
void TXebEnergySystemAnalysis::calculate(TXebEnergySystemAnalysisValue v)
{
    switch (v) {
    case savOperatingTimePerYear:
        calcOperatingTimePerYear();
        break;
    case savFlowPercent_FlowTime:
        calcFlowTime();
        break;
    case savFlowPercent_OperatingTimePerYear:
        calcOperatingTimePerPoint();
        break;
    case savFlowPercent_FlowPercent:
        calcFlowPercent();
        break;
    case savFlowPercent_ShaftPower:
        calcShaftPower();
        break;
    case savFlowPercent_OperatingPowerRequired:
        calcPowerRequired();
        break;
    case savFlowPercent_OperatingCostPerHour:
        calcCostPerHour();
        break;
    case savFlowPercent_OperatingCostPerYear:
        calcCostPerYear();
        break;
    case savFlowPercent_OperatingPowerPerYear:
        calcPowerPerYear();
        break;
    case savFlowPercent_SavedOperatingPowerPerYear:
        calcSavedPowerPerPoint();
        break;
    case savCo2WeightPerPower:
        calcCo2WeightPerPower();
        break;
    case savFlowPercent_Co2WeightPerYear:
        calcCo2PerPoint();
        break;
    case savFlowControl_OperatingCostPerYear:
        calcFlowControlCost();
        break;
    case savFlowControl_OperatingPowerPerYear:
        calcFlowControlPower();
        break;
    case savFlowControl_SavedOperatingCostPerYear:
        calcSavedCost();
        break;
    case savFlowControl_SavedOperatingPowerPerYear:
        calcSavedPower();
        break;
    case savFlowControl_SavedPowerRequiredMinimum:
        calcSavedPowerRequiredMinimum();
        break;
    case savFlowControl_SavedUtilityDemandChargePerYear:
        calcDemandCharge();
        break;
    case savFlowControl_EarnedUtilityDemandChargeRebate:
        calcDemandRebate();
        break;
    case savFlowControl_SavedCostPerYear:
        calcSavedCostPerYear();
        break;
    case savFlowControl_Co2WeightPerYear:
        calcFlowControlCo2();
        break;
    case savFlowControl_SavedCo2WeightPerYear:
        calcSavedCo2();
        break;
    case savEquipmentCost:
        calcEquipmentCost();
        break;
    case savInstallationCost:
        calcInstallationCost();
        break;
    case savUtilityMotorPowerRebate:
        calcUtilityMotorPowerRebate();
        break;
    case savPaybackPerYear_SavedOperatingCost:
    case savPaybackPerYear_EquipmentCost:
    case savPaybackPerYear_InstallationCost:
    case savPaybackPerYear_SavedUtilityDemandCharge:
    case savPaybackPerYear_UtilityRebate:
    case savPaybackPerYear_SavedCost:
        calcPaybackTable();
        break;
    case savPaybackPerYear_Expenses:
        calcExpenses();
        break;
    case savPaybackPerYear_Savings:
        calcSavings();
        break;
    case savPaybackPerYear_Payback:
    case savPaybackPerYear_CumulativePayback:
        calcPayback(v);
        break;
    case savFlowControl_PaybackTime:
        calcPaybackTime();
        break;
    }
    markCalculated(v);
}

// ---- Efficiency lookup ----------------------------------------------------------------------

double TXebEnergySystemAnalysis::efficiencyAt(int FC, double a, bool bypassAtFullDriveEfficiency) const
{
    // The drive column alone can use the full-efficiency-at-100 % rule; every other flow control
    // reads its own table at 100 %.
    return lookUpEfficiency(m_bepParameters.Settings.Efficiency[u(FC)], a,
                            m_bepParameters.Settings.CompatibilityMode == bcmTessary,
                            bypassAtFullDriveEfficiency && FC == kDrive);
}

bool TXebEnergySystemAnalysis::bypassAtFullDriveEfficiency() const
{
    // True only when a bypass is required and the BypassFullDriveEfficiency feature is on; the two
    // conditions must both hold.
    return Bypass_Required() != 0 && IsFeatureOn(Feature::BypassFullDriveEfficiency);
}

double TXebEnergySystemAnalysis::GetFlowPercent_Efficiency(int FC, int I)
{
    // Returns 0 rather than a lookup when the object is not ready or either index is out of range.
    if (!ready() || !IsFlowControlIndex(FC) || !IsFlowPercentIndex(I)) return 0;
    return efficiencyAt(FC, GetFlowPercent_FlowPercent(FC, I), bypassAtFullDriveEfficiency());
}

// ---- Per duty point -------------------------------------------------------------------------
// Each table makes sure once that the tables it uses are computed, then reads them directly. The
// ten points of a flow control are unrolled: a point is a few operations, as many as the loop.

void TXebEnergySystemAnalysis::calcOperatingTimePerYear()
{
    // Hours are whole numbers; OperatingTimePerYear is later read as a double and split across the
    // duty points by their flow time.
    qint32 hours = 0;
    // HoursSelect 1 takes the typed yearly hours as they are. Otherwise the hours are built from
    // hours per day, days per week and weeks per year, e.g. 24 × 7 × 52 = 8736.
    if (HoursSelect() == 1) {
        hours = Hours_PerYear();
    } else {
        hours = static_cast<qint32>(Hours_PerDay()) * Days_PerWeek() * Weeks_PerYear();
        if (IsFeatureOn(Feature::FullYearFor8736Hours) && hours == kHoursOf52Weeks) hours = kHoursPerYear;
    }
    m_bepParameters.OperatingTimePerYear = hours;
}

void TXebEnergySystemAnalysis::calcFlowTime()
{
    // Each point's share of the running time, in percent, as entered for the system.
    TColumns times{};
    for (int i = 1; i <= FlowPercentCount; ++i)
        times[u(i)] = GetFlow_Time(i);
    // Across the line runs at its first point all the time.
    TColumns acrossTheLine{};
    acrossTheLine[1] = kAllTheTime;
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        // Across the line, point 1 gets 100 % of the time and every other point 0, whatever the
        // entered times are.
        const TColumns &source = fc == kAcrossTheLine ? acrossTheLine : times;
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i)
            pointAt(fc, i).FlowTime = source[u(i)];
    }
}

void TXebEnergySystemAnalysis::calcOperatingTimePerPoint()
{
    ensure(savOperatingTimePerYear);
    ensure(savFlowPercent_FlowTime);
    // Each point gets its percent share of the year. For example, 25 % of 8760 h is 2190 h.
    const double hours = m_bepParameters.OperatingTimePerYear;
    for (int fc = 1; fc <= FlowControlCount; ++fc)
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i) {
            TXebEnergySystemAnalysisFlowPercent &p = pointAt(fc, i);
            p.OperatingTimePerYear = p.FlowTime / 100.0 * hours;
        }
}

void TXebEnergySystemAnalysis::calcFlowPercent()
{
    // The entered flow percentages, shared by every flow control that is not across the line.
    TColumns flows{};
    for (int i = 1; i <= FlowPercentCount; ++i)
        flows[u(i)] = GetFlow_Percent(i);
    // An across-the-line control runs at full flow at every point, so its efficiency and power are
    // always read at 100 %.
    TColumns fullFlow;
    fullFlow.fill(kFullFlow);
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        const TColumns &source = GetFlowControl_IsAcrossTheLine(fc) ? fullFlow : flows;
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i)
            pointAt(fc, i).FlowPercent = source[u(i)];
    }
}

void TXebEnergySystemAnalysis::calcShaftPower()
{
    ensure(savFlowPercent_FlowPercent);
    // Motor horsepower, the full-flow shaft power that every point is scaled from.
    const double hp = Mtr_Hp();
    const bool tessary = m_bepParameters.Settings.CompatibilityMode == bcmTessary;
    const bool bypass = bypassAtFullDriveEfficiency();
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        const TColumns &E = m_bepParameters.Settings.Efficiency[u(fc)];
        // Only the drive column can take the full-efficiency rule, and only with a bypass.
        const bool fullDriveEfficiency = bypass && fc == kDrive;
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i) {
            TXebEnergySystemAnalysisFlowPercent &p = pointAt(fc, i);
            const double flow = p.FlowPercent;
            // Outside Tessary mode the efficiency table holds the fraction of full shaft power
            // directly, so shaft power is hp times the looked-up value. A point at 0 % flow is 0.
            if (!tessary) {
                p.ShaftPower = flow == 0 ? 0.0 : hp * lookUpEfficiency(E, flow, false, fullDriveEfficiency);
            } else {
                // Tessary mode divides the cube of the flow fraction by the efficiency. The first
                // flow control uses 1. For example, 100 hp at 50 % flow with d = 0.8 gives 100 /
                // 0.8 × 0.125 = 15.625.
                const double d = fc == 1 ? 1.0 : lookUpEfficiency(E, flow, true, fullDriveEfficiency);
                if (d == 0) continue; // no value for this point: the earlier one stays
                const double f = flow / 100.0;
                p.ShaftPower = hp / d * (f * f * f);
            }
        }
    }
}

void TXebEnergySystemAnalysis::calcPowerRequired()
{
    ensure(savFlowPercent_ShaftPower);
    const TXebCompatibilityMode mode =
        ProjectContext() ? ProjectCompatibilityMode() : m_bepParameters.Settings.CompatibilityMode;
    // The conversion factor follows the project's compatibility mode when a project context
    // exists, and the analysis settings otherwise.
    const double kwPerHp = HpToKwFactor(mode); // HpToKw, taken once for the table
    const bool tessary = m_bepParameters.Settings.CompatibilityMode == bcmTessary;
    // Each rewind takes its percentage off the motor efficiency. For example, 95 % with 1 % lost
    // per rewind and 2 rewinds gives 0.93.
    double motorEfficiency = Mtr_Eff() / 100.0;
    if (Motor_NumberOfTimesRewound() > 0)
        motorEfficiency -= Motor_EfficiencyLostPerRewind() / 100.0 * Motor_NumberOfTimesRewound();
    // The older model runs the drive's motor at its own efficiency, when one is given.
    double driveMotorEfficiency = motorEfficiency;
    // A drive motor efficiency of 0 means none was given, and the motor's own (rewind-adjusted)
    // efficiency is used.
    if (Drive_MotorEfficiency() != 0) driveMotorEfficiency = Drive_MotorEfficiency() / 100.0;
    const bool bypass = bypassAtFullDriveEfficiency();
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i) {
            TXebEnergySystemAnalysisFlowPercent &p = pointAt(fc, i);
            const double power = p.ShaftPower * kwPerHp;
            double eta = motorEfficiency;
            // In Tessary mode the drive's own efficiency, a percentage in that mode's table,
            // multiplies into the motor efficiency. For example, 0.93 × 96 / 100 = 0.8928.
            if (tessary && fc == kDrive)
                eta = driveMotorEfficiency * efficiencyAt(kDrive, p.FlowPercent, bypass) / 100.0;
            if (eta == 0) continue; // no value for this point: the earlier one stays
            p.OperatingPowerRequired = power / eta;
        }
    }
}

void TXebEnergySystemAnalysis::calcCostPerHour()
{
    ensure(savFlowPercent_OperatingPowerRequired);
    // Across the line, every point is billed like the duty point that runs at exactly 100 %.
    bool fullFlowPeak = false;
    for (int i = 1; i <= FlowPercentCount; ++i) {
        if (GetFlow_Percent(i) == 100) {
            fullFlowPeak = GetFlow_IsPeak(i);
            break;
        }
    }
    // The rate of each point, and the one rate of every point when all are billed alike.
    const double alternateRate = Alternate_Rate();
    TColumns rates{};
    for (int i = 1; i <= FlowPercentCount; ++i)
        rates[u(i)] = GetFlow_IsPeak(i) ? alternateRate : static_cast<double>(Utility_Rate());
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        // An across-the-line control bills every point at the alternate rate only when the 100 %
        // point is a peak point. Otherwise its points take the per-point rates below. If no point
        // is at exactly 100 %, fullFlowPeak stays false.
        const bool allPeak = GetFlowControl_IsAcrossTheLine(fc) && fullFlowPeak;
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i) {
            TXebEnergySystemAnalysisFlowPercent &p = pointAt(fc, i);
            // Cost per hour is rate times kW required, e.g. 0.12 per kWh × 50 kW = 6.0 per hour.
            p.OperatingCostPerHour = (allPeak ? alternateRate : rates[u(i)]) * p.OperatingPowerRequired;
        }
    }
}

void TXebEnergySystemAnalysis::calcCostPerYear()
{
    ensure(savFlowPercent_OperatingCostPerHour);
    ensure(savFlowPercent_OperatingTimePerYear);
    for (int fc = 1; fc <= FlowControlCount; ++fc)
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i) {
            TXebEnergySystemAnalysisFlowPercent &p = pointAt(fc, i);
            // Cost per year of a point is its hourly cost over its share of the year's hours.
            p.OperatingCostPerYear = p.OperatingCostPerHour * p.OperatingTimePerYear;
        }
}

void TXebEnergySystemAnalysis::calcPowerPerYear()
{
    ensure(savFlowPercent_OperatingPowerRequired);
    ensure(savFlowPercent_OperatingTimePerYear);
    for (int fc = 1; fc <= FlowControlCount; ++fc)
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i) {
            TXebEnergySystemAnalysisFlowPercent &p = pointAt(fc, i);
            // Energy per year, kW required times the point's hours, e.g. 50 kW × 2190 h = 109500
            // kWh.
            p.OperatingPowerPerYear = p.OperatingPowerRequired * p.OperatingTimePerYear;
        }
}

void TXebEnergySystemAnalysis::calcSavedPowerPerPoint()
{
    ensure(savFlowPercent_OperatingPowerPerYear);
    // Savings start at the second flow control; each point is compared with the drive's point of
    // the same index.
    for (int fc = 2; fc <= FlowControlCount; ++fc)
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i) {
            TXebEnergySystemAnalysisFlowPercent &p = pointAt(fc, i);
            p.SavedOperatingPowerPerYear = p.OperatingPowerPerYear - pointAt(kDrive, i).OperatingPowerPerYear;
        }
}

void TXebEnergySystemAnalysis::calcCo2WeightPerPower()
{
    const TXebEnergySystemAnalysisSettings &s = m_bepParameters.Settings;
    // Picks one of the four carbon factors by the selection index; any value other than 1, 2 or 3
    // falls to Cfp_Lbs1.
    switch (s.Carbon_Foot_Print_Selection) {
    case 1:
        m_bepParameters.Co2WeightPerPower = s.Cfp_Lbs2;
        break;
    case 2:
        m_bepParameters.Co2WeightPerPower = s.Cfp_Lbs3;
        break;
    case 3:
        m_bepParameters.Co2WeightPerPower = s.Cfp_Lbs;
        break;
    default:
        m_bepParameters.Co2WeightPerPower = s.Cfp_Lbs1;
        break;
    }
}

void TXebEnergySystemAnalysis::calcCo2PerPoint()
{
    ensure(savCo2WeightPerPower);
    ensure(savFlowPercent_OperatingPowerPerYear);
    // The one factor turns each point's energy into CO2 weight, so its unit follows the chosen
    // factor.
    const double factor = m_bepParameters.Co2WeightPerPower;
    for (int fc = 1; fc <= FlowControlCount; ++fc)
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i) {
            TXebEnergySystemAnalysisFlowPercent &p = pointAt(fc, i);
            p.Co2WeightPerYear = factor * p.OperatingPowerPerYear;
        }
}

// ---- Per flow control -----------------------------------------------------------------------

void TXebEnergySystemAnalysis::calcFlowControlCost()
{
    ensure(savFlowPercent_OperatingCostPerYear);
    // Each flow control's yearly cost is the plain sum of its points; the drive's sum is included
    // and later serves as the baseline.
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        double sum = 0;
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i)
            sum += pointAt(fc, i).OperatingCostPerYear;
        controlAt(fc).OperatingCostPerYear = sum;
    }
}

void TXebEnergySystemAnalysis::calcFlowControlPower()
{
    ensure(savFlowPercent_OperatingPowerPerYear);
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        double sum = 0;
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i)
            sum += pointAt(fc, i).OperatingPowerPerYear;
        controlAt(fc).OperatingPowerPerYear = sum;
    }
}

void TXebEnergySystemAnalysis::calcSavedCost()
{
    ensure(savFlowControl_OperatingCostPerYear);
    // The drive's yearly cost is read once; a positive difference means the other control costs
    // more, which is the amount the drive saves.
    const double drive = controlAt(kDrive).OperatingCostPerYear;
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        controlAt(fc).SavedOperatingCostPerYear = controlAt(fc).OperatingCostPerYear - drive;
}

void TXebEnergySystemAnalysis::calcSavedPower()
{
    ensure(savFlowControl_OperatingPowerPerYear);
    const double drive = controlAt(kDrive).OperatingPowerPerYear;
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        controlAt(fc).SavedOperatingPowerPerYear = controlAt(fc).OperatingPowerPerYear - drive;
}

void TXebEnergySystemAnalysis::calcSavedPowerRequiredMinimum()
{
    // Across the line runs its first point all the time, so the power required is always read.
    ensure(savFlowPercent_FlowTime);
    ensure(savFlowPercent_OperatingPowerRequired);
    constexpr double kStart = 1000000000.0;
    // Only controls after the first are compared with the drive, so the drive's own minimum is
    // never written here.
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        double minimum = kStart;
#pragma GCC unroll 10
        for (int i = 1; i <= FlowPercentCount; ++i) {
            const TXebEnergySystemAnalysisFlowPercent &p = pointAt(fc, i);
            // Points running less than 1 % of the time are left out, so a point that barely runs
            // cannot set the demand figure.
            if (p.FlowTime < 1) continue;
            const double difference = p.OperatingPowerRequired - pointAt(kDrive, i).OperatingPowerRequired;
            // Only positive differences count. For example, differences of 8, −2 and 5 kW give 5.
            if (difference > 0 && difference < minimum) minimum = difference;
        }
        // kStart only marks that no point qualified; such a control reports 0 saved demand.
        controlAt(fc).SavedPowerRequiredMinimum = minimum == kStart ? 0.0 : minimum;
    }
}

double TXebEnergySystemAnalysis::demandBasis(int FC) const
{
    // The smallest positive power difference at the points that run, used as the demand that the
    // drive saves.
    double x = m_bepParameters.FlowControl[u(FC)].SavedPowerRequiredMinimum;
    // With Kw_Kva above 0 the basis becomes GuardedDivide of the kVA conversion setting and the kW
    // minimum.
    if (Kw_Kva() > 0) x = GuardedDivide(m_bepParameters.Settings.Kva_Conversion, x);
    return x;
}

void TXebEnergySystemAnalysis::calcDemandCharge()
{
    ensure(savFlowControl_SavedPowerRequiredMinimum);
    // The saved demand is billed every month. For example, 5 kW × 12 × 10 per kW gives 600 a year.
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        controlAt(fc).SavedUtilityDemandChargePerYear = demandBasis(fc) * kMonthsPerYear * Demand_Charge();
}

void TXebEnergySystemAnalysis::calcDemandRebate()
{
    ensure(savFlowControl_SavedPowerRequiredMinimum);
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        controlAt(fc).EarnedUtilityDemandChargeRebate = demandBasis(fc) * Demand_Rebate();
}

void TXebEnergySystemAnalysis::calcSavedCostPerYear()
{
    ensure(savFlowControl_SavedOperatingCostPerYear);
    ensure(savFlowControl_SavedUtilityDemandChargePerYear);
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        TXebEnergySystemAnalysisFlowControl &c = controlAt(fc);
        // The drive's yearly saving against this control adds the energy cost difference and the
        // saved demand charge.
        c.SavedCostPerYear = c.SavedOperatingCostPerYear + c.SavedUtilityDemandChargePerYear;
    }
}

void TXebEnergySystemAnalysis::calcFlowControlCo2()
{
    ensure(savCo2WeightPerPower);
    ensure(savFlowControl_OperatingPowerPerYear);
    const double factor = m_bepParameters.Co2WeightPerPower;
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        controlAt(fc).Co2WeightPerYear = factor * controlAt(fc).OperatingPowerPerYear;
}

void TXebEnergySystemAnalysis::calcSavedCo2()
{
    // Tessary mode subtracts the drive's CO2 total from each control's total. Other modes multiply
    // the saved energy by the factor. Each path ensures only the tables it reads.
    if (m_bepParameters.Settings.CompatibilityMode == bcmTessary) {
        ensure(savFlowControl_Co2WeightPerYear);
        const double drive = controlAt(kDrive).Co2WeightPerYear;
        for (int fc = 2; fc <= FlowControlCount; ++fc)
            controlAt(fc).SavedCo2WeightPerYear = controlAt(fc).Co2WeightPerYear - drive;
        return;
    }
    ensure(savFlowControl_SavedOperatingPowerPerYear);
    ensure(savCo2WeightPerPower);
    const double factor = m_bepParameters.Co2WeightPerPower;
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        controlAt(fc).SavedCo2WeightPerYear = controlAt(fc).SavedOperatingPowerPerYear * factor;
}

// ---- Payback --------------------------------------------------------------------------------

void TXebEnergySystemAnalysis::calcEquipmentCost()
{
    // The drive's selling price, less the motor price when the EquipmentCostLessMotorPrice feature
    // is on.
    double cost = Drive_Sell_Price();
    if (IsFeatureOn(Feature::EquipmentCostLessMotorPrice)) cost -= Motor_Price();
    m_bepParameters.EquipmentCost = cost;
}

void TXebEnergySystemAnalysis::calcInstallationCost()
{
    m_bepParameters.InstallationCost = Installation_Cost();
}

void TXebEnergySystemAnalysis::calcUtilityMotorPowerRebate()
{
    // A rebate-per setting of 0 pays the rebate per unit of motor power, e.g. 20 × 50 = 1000. Any
    // other value pays the rebate as one flat amount.
    m_bepParameters.UtilityMotorPowerRebate =
        Utility_MotorPowerRebatePer() == 0 ? static_cast<double>(Utility_MotorPowerRebate()) * Motor_Power()
                                           : static_cast<double>(Utility_MotorPowerRebate());
}

void TXebEnergySystemAnalysis::calcPaybackTable()
{
    // The six year tables share their inputs; they are computed and cached together.
    for (TXebEnergySystemAnalysisValue v :
         {savEquipmentCost, savInstallationCost, savUtilityMotorPowerRebate, savFlowControl_SavedCostPerYear,
          savFlowControl_SavedOperatingCostPerYear, savFlowControl_SavedUtilityDemandChargePerYear,
          savFlowControl_EarnedUtilityDemandChargeRebate})
        ensure(v);
    const double E = m_bepParameters.EquipmentCost;
    const double I = m_bepParameters.InstallationCost;
    const double R = m_bepParameters.UtilityMotorPowerRebate;
    // Interval 1 pays the motor power rebate once, in the investment column. Any other interval
    // pays it every year of operation.
    const bool oneTime = Utility_MotorPowerRebateInterval() == 1;
    Year &P = m_bepParameters.PaybackPerYear;
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        const TXebEnergySystemAnalysisFlowControl &c = controlAt(fc);
        const double S = c.SavedCostPerYear;
        const double Sop = c.SavedOperatingCostPerYear;
        const double Sd = c.SavedUtilityDemandChargePerYear;
        const double D = c.EarnedUtilityDemandChargeRebate;
        TPaybackYearRow &equipment = P.EquipmentCost[u(fc)];
        TPaybackYearRow &installation = P.InstallationCost[u(fc)];
        TPaybackYearRow &saved = P.SavedCost[u(fc)];
        TPaybackYearRow &savedOperating = P.SavedOperatingCost[u(fc)];
        TPaybackYearRow &savedDemand = P.SavedUtilityDemandCharge[u(fc)];
        TPaybackYearRow &rebate = P.UtilityRebate[u(fc)];
        // Each row is built over every year column up to the last year of operation. Equipment and
        // installation cost fall in the columns up to the first year of operation, and saved
        // amounts fall in every column except the investment one.
        for (int y = 1; y <= kLastYearOfOperation; ++y) {
            equipment[u(y)] = y <= kFirstYearOfOperation ? E : 0.0;
            installation[u(y)] = y <= kFirstYearOfOperation ? I : 0.0;
            saved[u(y)] = y == kInvestment ? 0.0 : S;
            savedOperating[u(y)] = y == kInvestment ? 0.0 : Sop;
            savedDemand[u(y)] = y == kInvestment ? 0.0 : Sd;
            // The first year carries the demand charge rebate, the investment column's rebate and,
            // if yearly, that year's motor power rebate. A one-time rebate therefore shows in both
            // the investment column and the first year.
            if (y == kInvestment)
                rebate[u(y)] = oneTime ? R : 0.0;
            else if (y == kFirstYearOfOperation)
                rebate[u(y)] = D + rebate[kInvestment] + (oneTime ? 0.0 : R);
            else
                rebate[u(y)] = oneTime ? 0.0 : R;
        }
        // Cost totals hold the one-time amount, not the sum of their columns.
        equipment[kFiveYearTotal] = E;
        installation[kFiveYearTotal] = I;
        // Recurring totals are the yearly value times the number of operating years.
        saved[kFiveYearTotal] = kYearsOfOperation * S;
        savedOperating[kFiveYearTotal] = kYearsOfOperation * Sop;
        savedDemand[kFiveYearTotal] = kYearsOfOperation * Sd;
        // The rebate total sums only the operating years, leaving the investment column out.
        double rebates = 0;
        for (int y = kFirstYearOfOperation; y <= kLastYearOfOperation; ++y)
            rebates += rebate[u(y)];
        rebate[kFiveYearTotal] = rebates;
    }
    for (TXebEnergySystemAnalysisValue v :
         {savPaybackPerYear_SavedOperatingCost, savPaybackPerYear_EquipmentCost,
          savPaybackPerYear_InstallationCost, savPaybackPerYear_SavedUtilityDemandCharge,
          savPaybackPerYear_UtilityRebate, savPaybackPerYear_SavedCost})
        markCalculated(v);
}

void TXebEnergySystemAnalysis::calcExpenses()
{
    ensure(savPaybackPerYear_EquipmentCost);
    ensure(savPaybackPerYear_InstallationCost);
    Year &P = m_bepParameters.PaybackPerYear;
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        TPaybackYearRow &expenses = P.Expenses[u(fc)];
        double total = 0;
        // Each year's expense is equipment plus installation cost of that column.
        for (int y = 1; y <= kLastYearOfOperation; ++y) {
            expenses[u(y)] = P.EquipmentCost[u(fc)][u(y)] + P.InstallationCost[u(fc)][u(y)];
            // The total leaves out the investment column, unlike the savings total.
            if (y >= kFirstYearOfOperation) total += expenses[u(y)];
        }
        expenses[kFiveYearTotal] = total;
    }
}

void TXebEnergySystemAnalysis::calcSavings()
{
    ensure(savPaybackPerYear_SavedCost);
    ensure(savPaybackPerYear_UtilityRebate);
    Year &P = m_bepParameters.PaybackPerYear;
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        TPaybackYearRow &savings = P.Savings[u(fc)];
        double total = 0;
        for (int y = 1; y <= kLastYearOfOperation; ++y) {
            savings[u(y)] = P.SavedCost[u(fc)][u(y)] + P.UtilityRebate[u(fc)][u(y)];
            total += savings[u(y)]; // the only total that includes the investment column
        }
        savings[kFiveYearTotal] = total;
    }
}

void TXebEnergySystemAnalysis::calcPayback(TXebEnergySystemAnalysisValue which)
{
    ensure(savPaybackPerYear_Savings);
    ensure(savPaybackPerYear_Expenses);
    // The L3s setting makes the plain payback table run cumulatively too. The two tables are
    // stored apart, chosen by which.
    const bool cumulative = which == savPaybackPerYear_CumulativePayback || m_bepParameters.Settings.L3s;
    Year &P = m_bepParameters.PaybackPerYear;
    TPaybackYearTable &table = which == savPaybackPerYear_CumulativePayback ? P.CumulativePayback : P.Payback;
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        TPaybackYearRow &payback = table[u(fc)];
        double previous = 0;
        double total = 0;
        for (int y = 1; y <= kLastYearOfOperation; ++y) {
            const double d = P.Savings[u(fc)][u(y)] - P.Expenses[u(fc)][u(y)];
            // The investment column and the first year each hold their own year's difference; each
            // later year adds its difference to the value before it.
            previous = (y > kFirstYearOfOperation && cumulative) ? d + previous : d;
            payback[u(y)] = previous;
            if (y >= kFirstYearOfOperation) total += d;
        }
        // The total always sums the plain differences of the operating years, even in the
        // cumulative table.
        payback[kFiveYearTotal] = total;
    }
}

double PaybackTime(double savedCostPerYear, double cumulativeYear1, double cumulativeYear6)
{
    // No positive saving, including a NaN, means the investment is never paid back.
    if (!(savedCostPerYear > 0)) return kInfinity;
    // A first-year figure that is already 0 or positive means payback is immediate.
    if (!(cumulativeYear1 < 0)) return 0;
    // Still negative at the last year (or NaN), the result is capped at 6.
    if (!(cumulativeYear6 >= 0)) return 6;
    // Linear interpolation over five yearly steps. For example, −1000 rising to 1500 gives 1000 /
    // (2500 / 5) = 2 years.
    return std::fabs(cumulativeYear1) / ((cumulativeYear6 - cumulativeYear1) / 5.0);
}

void TXebEnergySystemAnalysis::calcPaybackTime()
{
    ensure(savFlowControl_SavedCostPerYear);
    // Payback is computed for all systems together: the yearly saving and both cumulative figures
    // are scaled by the system count.
    const double count = systems();
    controlAt(kDrive).PaybackTime = kInfinity;
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        TXebEnergySystemAnalysisFlowControl &c = controlAt(fc);
        const double saved = c.SavedCostPerYear * count;
        // The cumulative figures are only read when something is saved.
        if (saved > 0) {
            // Asked for only here, so a control with nothing saved never forces the cumulative
            // payback table.
            ensure(savPaybackPerYear_CumulativePayback);
            const TPaybackYearRow &cumulative = m_bepParameters.PaybackPerYear.CumulativePayback[u(fc)];
            c.PaybackTime =
                PaybackTime(saved, cumulative[kInvestment] * count, cumulative[kLastYearOfOperation] * count);
        } else {
            c.PaybackTime = kInfinity;
        }
    }
}

// ---- Life cycle -----------------------------------------------------------------------------

TLifeCycleBasis TXebEnergySystemAnalysis::LifeCycleBasis(int FC)
{
    TLifeCycleBasis b;
    // Returns a default-constructed basis when not ready, for the drive or any index below it, and
    // for indexes past the last flow control.
    if (!ready() || FC <= kDrive || FC > FlowControlCount) return b;
    // The payback table's inputs, for all units: the investment column holds the equipment and
    // installation cost and a one-time motor power rebate, the first year the demand charge rebate
    // once, and every year the saved cost and a yearly motor power rebate.
    const double count = systems();
    const double rebate = UtilityMotorPowerRebate();
    const bool oneTime = Utility_MotorPowerRebateInterval() == 1;
    b.Investment = (EquipmentCost() + InstallationCost()) * count;
    b.OneTimeRebates = (oneTime ? rebate : 0.0) * count;
    b.FirstYearRebates = GetFlowControl_EarnedUtilityDemandChargeRebate(FC) * count;
    b.YearlyRebates = (oneTime ? 0.0 : rebate) * count;
    b.SavedCostPerYear = GetFlowControl_SavedCostPerYear(FC) * count;
    b.PresentCostPerYear = GetFlowControl_OperatingCostPerYear(FC) * count;
    // The model knows the demand charge saved, not each system's whole demand bill: it lowers the
    // drive system's cost, so that the two costs differ by the saved cost.
    b.DriveCostPerYear =
        (GetFlowControl_OperatingCostPerYear(kDrive) - GetFlowControl_SavedUtilityDemandChargePerYear(FC)) *
        count;
    b.SavedCo2PerYear = GetFlowControl_SavedCo2WeightPerYear(FC) * count;
    b.Units = count;
    return b;
}

// ---- Arrays ---------------------------------------------------------------------------------

void TXebEnergySystemAnalysis::FlowPercent_OperatingPowerRequiredTotal_AsArray(
    int FC, TFlowPercentArray_Single &Values)
{
    // An invalid index leaves Values untouched; otherwise entries 1 to FlowPercentCount are
    // overwritten and entry 0 is left as it was.
    if (!IsFlowControlIndex(FC)) return;
    for (int i = 1; i <= FlowPercentCount; ++i)
        Values[u(i)] = static_cast<float>(GetFlowPercent_OperatingPowerRequiredTotal(FC, i));
}

void TXebEnergySystemAnalysis::FlowPercent_OperatingPowerPerYearTotal_AsArray(
    int FC, TFlowPercentArray_Single &Values)
{
    if (!IsFlowControlIndex(FC)) return;
    for (int i = 1; i <= FlowPercentCount; ++i)
        Values[u(i)] = static_cast<float>(GetFlowPercent_OperatingPowerPerYearTotal(FC, i));
}

void TXebEnergySystemAnalysis::FlowPercent_SavedOperatingPowerPerYearTotal_AsArray(
    int FC, TFlowPercentArray_Single &Values)
{
    if (!IsFlowControlIndex(FC)) return;
    for (int i = 1; i <= FlowPercentCount; ++i)
        Values[u(i)] = static_cast<float>(GetFlowPercent_SavedOperatingPowerPerYearTotal(FC, i));
}

void TXebEnergySystemAnalysis::FlowPercent_Co2WeightPerYearTotal_AsArray(int FC,
                                                                         TFlowPercentArray_Single &Values)
{
    if (!IsFlowControlIndex(FC)) return;
    for (int i = 1; i <= FlowPercentCount; ++i)
        Values[u(i)] = static_cast<float>(GetFlowPercent_Co2WeightPerYearTotal(FC, i));
}

void TXebEnergySystemAnalysis::PaybackPerYear_PaybackTotal_AsArray(int FC, TPaybackYearArray_Single &Values)
{
    if (!IsFlowControlIndex(FC)) return;
    // Fills every payback year column, including the total, narrowed to float; an invalid index
    // writes nothing.
    for (int y = 1; y <= PaybackYearCount; ++y)
        Values[u(y)] = static_cast<float>(GetPaybackPerYear_PaybackTotal(FC, y));
}
