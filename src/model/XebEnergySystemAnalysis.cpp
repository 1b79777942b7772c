// Energy, demand, CO2 and payback figures of one system, computed a whole table at a time on
// first request and kept until an input that enters the calculation changes.
#include "XebEnergy.h"

#include "ParameterTable.h"
#include "XebEnergyFeatures.h"

#include <cmath>
#include <limits>

namespace
{

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool validFc(int fc)
{
    return fc >= 1 && fc <= FlowControlCount;
}
bool validPoint(int i)
{
    return i >= 1 && i <= FlowPercentCount;
}
bool validYear(int y)
{
    return y >= 1 && y <= PaybackYearCount;
}
size_t u(int i)
{
    return static_cast<size_t>(i);
}

// Identifiers of the inputs whose change resets the results.
bool resetsResults(TXebEnergySystemValue v)
{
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

} // namespace

TXebEnergySystemAnalysis::TXebEnergySystemAnalysis(const TXebProjectContext *project)
    : TXebEnergySystem(project)
{
}

TXebEnergySystemAnalysis::~TXebEnergySystemAnalysis() = default;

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
    AddChangeEventHandler(ok, TXebEnergySystemChangeEvent{&TXebEnergySystemAnalysis::OwnChangeHandler, this});
    if (!ok) {
        m_bcsClassState = TXebClassState::Uninitialized;
        return;
    }
    m_bcsClassState = TXebClassState::Initialized;
    Success = true;
}

void TXebEnergySystemAnalysis::OwnChangeHandler(void *target, TXebEnergySystem *, TXebEnergySystemValue value)
{
    if (resetsResults(value)) static_cast<TXebEnergySystemAnalysis *>(target)->Reset();
}

void TXebEnergySystemAnalysis::Reset()
{
    m_savCalculatedValues.reset();
    if (m_evtReset.Code) m_evtReset.Code(m_evtReset.Target, this);
}

void TXebEnergySystemAnalysis::Clear(bool &Success, TXebEnergySystemAnalysisSettings &Settings)
{
    Settings = TXebEnergySystemAnalysisSettings{};
    Success = true;
}

void TXebEnergySystemAnalysis::Initialize(bool &Success, const TXebEnergySystemAnalysisSettings &Settings)
{
    Success = false;
    const TXebClassState previous = m_bcsClassState;
    m_bcsClassState = TXebClassState::Initializing;
    TXebEnergySystemAnalysisSettings &current = m_bepParameters.Settings;
    if (previous == TXebClassState::Initialized) {
        bool differs = Settings.Carbon_Foot_Print_Selection != current.Carbon_Foot_Print_Selection ||
                       Settings.Cfp_Lbs != current.Cfp_Lbs || Settings.Cfp_Lbs1 != current.Cfp_Lbs1 ||
                       Settings.Cfp_Lbs2 != current.Cfp_Lbs2 || Settings.Cfp_Lbs3 != current.Cfp_Lbs3 ||
                       Settings.CompatibilityMode != current.CompatibilityMode ||
                       Settings.Kva_Conversion != current.Kva_Conversion || Settings.L3s != current.L3s ||
                       Settings.Power_Kw_Selected != current.Power_Kw_Selected;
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
    Reset();
    current = Settings;
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        if (GetFlowControl_IsAcrossTheLine(fc))
            for (int j = 1; j <= FlowPercentCount; ++j)
                current.Efficiency[u(fc)][u(j)] = 1.0;
    m_bcsClassState = TXebClassState::Initialized;
    Success = true;
}

bool TXebEnergySystemAnalysis::GetFlowControl_IsAcrossTheLine(int FC) const
{
    if (m_bcsClassState == TXebClassState::Uninitialized || !validFc(FC)) return false;
    if (FC == 2) return true;
    return FC >= 3 && Flow_IsAcrossTheLine();
}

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
        calcPaybackTable(v);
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

double TXebEnergySystemAnalysis::GetFlowPercent_Efficiency(int FC, int I)
{
    if (!ready() || !validFc(FC) || !validPoint(I)) return 0;
    const double a = GetFlowPercent_FlowPercent(FC, I);
    const auto &E = m_bepParameters.Settings.Efficiency[u(FC)];
    if (m_bepParameters.Settings.CompatibilityMode == bcmTessary) {
        int k = static_cast<int>(std::ceil(a / 10.0));
        k = std::max(1, std::min(10, k));
        return E[u(std::abs(k - 10) + 1)];
    }
    if (a == 100) {
        if (Bypass_Required() != 0 && IsFeatureOn(36) && FC == 1) return 1.0;
        return E[1];
    }
    if (a > 0 && a < 10) return E[10] - a * (E[9] - E[10]) / 10.0;
    // Outside the table (0 % or above 100 %) the nearest column serves; shaft power at 0 % is 0 anyway.
    if (a <= 0) return E[10];
    if (a > 100) return E[1];
    const int b = static_cast<int>(std::trunc(a / 10.0));
    const int j = std::abs(b - 10) + 1;
    return E[u(j)] + (E[u(j - 1)] - E[u(j)]) / 10.0 * (a - 10.0 * b);
}

// ---- Per duty point -------------------------------------------------------------------------

void TXebEnergySystemAnalysis::calcOperatingTimePerYear()
{
    qint32 hours = 0;
    if (HoursSelect() == 1) {
        hours = Hours_PerYear();
    } else {
        hours = static_cast<qint32>(Hours_PerDay()) * Days_PerWeek() * Weeks_PerYear();
        if (IsFeatureOn(28) && hours == 8736) hours = 8760;
    }
    m_bepParameters.OperatingTimePerYear = hours;
}

void TXebEnergySystemAnalysis::calcFlowTime()
{
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        for (int i = 1; i <= FlowPercentCount; ++i)
            m_bepParameters.FlowControl[u(fc)].FlowPercent[u(i)].FlowTime =
                fc == 2 ? (i == 1 ? 100.0 : 0.0) : static_cast<double>(GetFlow_Time(i));
}

void TXebEnergySystemAnalysis::calcOperatingTimePerPoint()
{
    const double hours = OperatingTimePerYear();
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        for (int i = 1; i <= FlowPercentCount; ++i)
            m_bepParameters.FlowControl[u(fc)].FlowPercent[u(i)].OperatingTimePerYear =
                GetFlowPercent_FlowTime(fc, i) / 100.0 * hours;
}

void TXebEnergySystemAnalysis::calcFlowPercent()
{
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        const bool acrossTheLine = GetFlowControl_IsAcrossTheLine(fc);
        for (int i = 1; i <= FlowPercentCount; ++i)
            m_bepParameters.FlowControl[u(fc)].FlowPercent[u(i)].FlowPercent =
                acrossTheLine ? 100.0 : static_cast<double>(GetFlow_Percent(i));
    }
}

void TXebEnergySystemAnalysis::calcShaftPower()
{
    const double hp = Mtr_Hp();
    const bool korvane = m_bepParameters.Settings.CompatibilityMode == bcmKorvane;
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        for (int i = 1; i <= FlowPercentCount; ++i) {
            double &shaft = m_bepParameters.FlowControl[u(fc)].FlowPercent[u(i)].ShaftPower;
            const double flow = GetFlowPercent_FlowPercent(fc, i);
            if (korvane) {
                shaft = flow == 0 ? 0.0 : hp * GetFlowPercent_Efficiency(fc, i);
            } else {
                const double d = fc == 1 ? 1.0 : GetFlowPercent_Efficiency(fc, i);
                if (d == 0) continue; // no value for this point: the earlier one stays
                const double f = flow / 100.0;
                shaft = hp / d * (f * f * f);
            }
        }
    }
}

void TXebEnergySystemAnalysis::calcPowerRequired()
{
    const TXebCompatibilityMode mode =
        ProjectContext() ? ProjectCompatibilityMode() : m_bepParameters.Settings.CompatibilityMode;
    const bool tessary = m_bepParameters.Settings.CompatibilityMode == bcmTessary;
    double motorEfficiency = Mtr_Eff() / 100.0;
    if (Motor_NumberOfTimesRewound() > 0)
        motorEfficiency -= Motor_EfficiencyLostPerRewind() / 100.0 * Motor_NumberOfTimesRewound();
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        for (int i = 1; i <= FlowPercentCount; ++i) {
            const double p = HpToKw(GetFlowPercent_ShaftPower(fc, i), mode);
            double eta = motorEfficiency;
            if (tessary && fc == 1) {
                if (Drive_MotorEfficiency() != 0) eta = Drive_MotorEfficiency() / 100.0;
                eta = eta * GetFlowPercent_Efficiency(1, i) / 100.0;
            }
            if (eta == 0) continue; // no value for this point: the earlier one stays
            m_bepParameters.FlowControl[u(fc)].FlowPercent[u(i)].OperatingPowerRequired = p / eta;
        }
    }
}

void TXebEnergySystemAnalysis::calcCostPerHour()
{
    // Across the line, every point is billed like the duty point that runs at exactly 100 %.
    bool fullFlowPeak = false;
    for (int i = 1; i <= FlowPercentCount; ++i) {
        if (GetFlow_Percent(i) == 100) {
            fullFlowPeak = GetFlow_IsPeak(i);
            break;
        }
    }
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        const bool allPeak = GetFlowControl_IsAcrossTheLine(fc) && fullFlowPeak;
        for (int i = 1; i <= FlowPercentCount; ++i) {
            const double rate = (allPeak || GetFlow_IsPeak(i)) ? Alternate_Rate() : Utility_Rate();
            m_bepParameters.FlowControl[u(fc)].FlowPercent[u(i)].OperatingCostPerHour =
                rate * GetFlowPercent_OperatingPowerRequired(fc, i);
        }
    }
}

void TXebEnergySystemAnalysis::calcCostPerYear()
{
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        for (int i = 1; i <= FlowPercentCount; ++i)
            m_bepParameters.FlowControl[u(fc)].FlowPercent[u(i)].OperatingCostPerYear =
                GetFlowPercent_OperatingCostPerHour(fc, i) * GetFlowPercent_OperatingTimePerYear(fc, i);
}

void TXebEnergySystemAnalysis::calcPowerPerYear()
{
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        for (int i = 1; i <= FlowPercentCount; ++i)
            m_bepParameters.FlowControl[u(fc)].FlowPercent[u(i)].OperatingPowerPerYear =
                GetFlowPercent_OperatingPowerRequired(fc, i) * GetFlowPercent_OperatingTimePerYear(fc, i);
}

void TXebEnergySystemAnalysis::calcSavedPowerPerPoint()
{
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        for (int i = 1; i <= FlowPercentCount; ++i)
            m_bepParameters.FlowControl[u(fc)].FlowPercent[u(i)].SavedOperatingPowerPerYear =
                GetFlowPercent_OperatingPowerPerYear(fc, i) - GetFlowPercent_OperatingPowerPerYear(1, i);
}

void TXebEnergySystemAnalysis::calcCo2WeightPerPower()
{
    const TXebEnergySystemAnalysisSettings &s = m_bepParameters.Settings;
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
    const double factor = Co2WeightPerPower();
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        for (int i = 1; i <= FlowPercentCount; ++i)
            m_bepParameters.FlowControl[u(fc)].FlowPercent[u(i)].Co2WeightPerYear =
                factor * GetFlowPercent_OperatingPowerPerYear(fc, i);
}

// ---- Per flow control -----------------------------------------------------------------------

void TXebEnergySystemAnalysis::calcFlowControlCost()
{
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        double sum = 0;
        for (int i = 1; i <= FlowPercentCount; ++i)
            sum += GetFlowPercent_OperatingCostPerYear(fc, i);
        m_bepParameters.FlowControl[u(fc)].OperatingCostPerYear = sum;
    }
}

void TXebEnergySystemAnalysis::calcFlowControlPower()
{
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        double sum = 0;
        for (int i = 1; i <= FlowPercentCount; ++i)
            sum += GetFlowPercent_OperatingPowerPerYear(fc, i);
        m_bepParameters.FlowControl[u(fc)].OperatingPowerPerYear = sum;
    }
}

void TXebEnergySystemAnalysis::calcSavedCost()
{
    const double drive = GetFlowControl_OperatingCostPerYear(1);
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        m_bepParameters.FlowControl[u(fc)].SavedOperatingCostPerYear =
            GetFlowControl_OperatingCostPerYear(fc) - drive;
}

void TXebEnergySystemAnalysis::calcSavedPower()
{
    const double drive = GetFlowControl_OperatingPowerPerYear(1);
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        m_bepParameters.FlowControl[u(fc)].SavedOperatingPowerPerYear =
            GetFlowControl_OperatingPowerPerYear(fc) - drive;
}

void TXebEnergySystemAnalysis::calcSavedPowerRequiredMinimum()
{
    constexpr double kStart = 1000000000.0;
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        double minimum = kStart;
        for (int i = 1; i <= FlowPercentCount; ++i) {
            if (GetFlowPercent_FlowTime(fc, i) < 1) continue;
            const double difference =
                GetFlowPercent_OperatingPowerRequired(fc, i) - GetFlowPercent_OperatingPowerRequired(1, i);
            if (difference > 0 && difference < minimum) minimum = difference;
        }
        m_bepParameters.FlowControl[u(fc)].SavedPowerRequiredMinimum = minimum == kStart ? 0.0 : minimum;
    }
}

double TXebEnergySystemAnalysis::demandBasis(int FC)
{
    double x = GetFlowControl_SavedPowerRequiredMinimum(FC);
    if (Kw_Kva() > 0) x = GuardedDivide(m_bepParameters.Settings.Kva_Conversion, x);
    return x;
}

void TXebEnergySystemAnalysis::calcDemandCharge()
{
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        m_bepParameters.FlowControl[u(fc)].SavedUtilityDemandChargePerYear =
            demandBasis(fc) * 12.0 * Demand_Charge();
}

void TXebEnergySystemAnalysis::calcDemandRebate()
{
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        m_bepParameters.FlowControl[u(fc)].EarnedUtilityDemandChargeRebate =
            demandBasis(fc) * Demand_Rebate();
}

void TXebEnergySystemAnalysis::calcSavedCostPerYear()
{
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        m_bepParameters.FlowControl[u(fc)].SavedCostPerYear =
            GetFlowControl_SavedOperatingCostPerYear(fc) + GetFlowControl_SavedUtilityDemandChargePerYear(fc);
}

void TXebEnergySystemAnalysis::calcFlowControlCo2()
{
    const double factor = Co2WeightPerPower();
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        m_bepParameters.FlowControl[u(fc)].Co2WeightPerYear =
            factor * GetFlowControl_OperatingPowerPerYear(fc);
}

void TXebEnergySystemAnalysis::calcSavedCo2()
{
    const bool tessary = m_bepParameters.Settings.CompatibilityMode == bcmTessary;
    for (int fc = 2; fc <= FlowControlCount; ++fc)
        m_bepParameters.FlowControl[u(fc)].SavedCo2WeightPerYear =
            tessary ? GetFlowControl_Co2WeightPerYear(fc) - GetFlowControl_Co2WeightPerYear(1)
                    : GetFlowControl_SavedOperatingPowerPerYear(fc) * Co2WeightPerPower();
}

// ---- Payback --------------------------------------------------------------------------------

void TXebEnergySystemAnalysis::calcEquipmentCost()
{
    double cost = Drive_Sell_Price();
    if (IsFeatureOn(37)) cost -= Motor_Price();
    m_bepParameters.EquipmentCost = cost;
}

void TXebEnergySystemAnalysis::calcInstallationCost()
{
    m_bepParameters.InstallationCost = Installation_Cost();
}

void TXebEnergySystemAnalysis::calcUtilityMotorPowerRebate()
{
    m_bepParameters.UtilityMotorPowerRebate =
        Utility_MotorPowerRebatePer() == 0 ? static_cast<double>(Utility_MotorPowerRebate()) * Motor_Power()
                                           : static_cast<double>(Utility_MotorPowerRebate());
}

void TXebEnergySystemAnalysis::calcPaybackTable(TXebEnergySystemAnalysisValue)
{
    // The six year tables share their inputs; they are computed and cached together.
    const double E = EquipmentCost();
    const double I = InstallationCost();
    const double R = UtilityMotorPowerRebate();
    const bool oneTime = Utility_MotorPowerRebateInterval() == 1;
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        const double S = GetFlowControl_SavedCostPerYear(fc);
        const double Sop = GetFlowControl_SavedOperatingCostPerYear(fc);
        const double Sd = GetFlowControl_SavedUtilityDemandChargePerYear(fc);
        const double D = GetFlowControl_EarnedUtilityDemandChargeRebate(fc);
        auto &years = m_bepParameters.FlowControl[u(fc)].PaybackPerYear;
        for (int y = 1; y <= 6; ++y) {
            TXebEnergySystemAnalysisPaybackYear &p = years[u(y)];
            p.EquipmentCost = y <= 2 ? E : 0.0;
            p.InstallationCost = y <= 2 ? I : 0.0;
            p.SavedCost = y == 1 ? 0.0 : S;
            p.SavedOperatingCost = y == 1 ? 0.0 : Sop;
            p.SavedUtilityDemandCharge = y == 1 ? 0.0 : Sd;
            if (y == 1)
                p.UtilityRebate = oneTime ? R : 0.0;
            else if (y == 2)
                p.UtilityRebate = D + years[1].UtilityRebate + (oneTime ? 0.0 : R);
            else
                p.UtilityRebate = oneTime ? 0.0 : R;
        }
        TXebEnergySystemAnalysisPaybackYear &total = years[7];
        total.EquipmentCost = E;
        total.InstallationCost = I;
        total.SavedCost = 5 * S;
        total.SavedOperatingCost = 5 * Sop;
        total.SavedUtilityDemandCharge = 5 * Sd;
        double rebates = 0;
        for (int y = 2; y <= 6; ++y)
            rebates += years[u(y)].UtilityRebate;
        total.UtilityRebate = rebates;
    }
    for (TXebEnergySystemAnalysisValue v :
         {savPaybackPerYear_SavedOperatingCost, savPaybackPerYear_EquipmentCost,
          savPaybackPerYear_InstallationCost, savPaybackPerYear_SavedUtilityDemandCharge,
          savPaybackPerYear_UtilityRebate, savPaybackPerYear_SavedCost})
        markCalculated(v);
}

void TXebEnergySystemAnalysis::calcExpenses()
{
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        double total = 0;
        for (int y = 1; y <= 6; ++y) {
            const double e =
                GetPaybackPerYear_EquipmentCost(fc, y) + GetPaybackPerYear_InstallationCost(fc, y);
            m_bepParameters.FlowControl[u(fc)].PaybackPerYear[u(y)].Expenses = e;
            if (y >= 2) total += e;
        }
        m_bepParameters.FlowControl[u(fc)].PaybackPerYear[7].Expenses = total;
    }
}

void TXebEnergySystemAnalysis::calcSavings()
{
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        double total = 0;
        for (int y = 1; y <= 6; ++y) {
            const double s = GetPaybackPerYear_SavedCost(fc, y) + GetPaybackPerYear_UtilityRebate(fc, y);
            m_bepParameters.FlowControl[u(fc)].PaybackPerYear[u(y)].Savings = s;
            total += s; // the only total that includes the investment column
        }
        m_bepParameters.FlowControl[u(fc)].PaybackPerYear[7].Savings = total;
    }
}

void TXebEnergySystemAnalysis::calcPayback(TXebEnergySystemAnalysisValue which)
{
    const bool cumulative = which == savPaybackPerYear_CumulativePayback || m_bepParameters.Settings.L3s;
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        auto &years = m_bepParameters.FlowControl[u(fc)].PaybackPerYear;
        double values[8] = {};
        double total = 0;
        for (int y = 1; y <= 6; ++y) {
            const double d = GetPaybackPerYear_Savings(fc, y) - GetPaybackPerYear_Expenses(fc, y);
            values[y] = (y >= 3 && cumulative) ? d + values[y - 1] : d;
            if (y >= 2) total += d;
        }
        values[7] = total;
        for (int y = 1; y <= 7; ++y) {
            if (which == savPaybackPerYear_CumulativePayback)
                years[u(y)].CumulativePayback = values[y];
            else
                years[u(y)].Payback = values[y];
        }
    }
}

double PaybackTime(double savedCostPerYear, double cumulativeYear1, double cumulativeYear6)
{
    if (!(savedCostPerYear > 0)) return kInfinity;
    if (!(cumulativeYear1 < 0)) return 0;
    if (!(cumulativeYear6 >= 0)) return 6;
    return std::fabs(cumulativeYear1) / ((cumulativeYear6 - cumulativeYear1) / 5.0);
}

void TXebEnergySystemAnalysis::calcPaybackTime()
{
    m_bepParameters.FlowControl[1].PaybackTime = kInfinity;
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        const double saved = GetFlowControl_SavedCostPerYearTotal(fc);
        // The cumulative figures are only read when something is saved.
        m_bepParameters.FlowControl[u(fc)].PaybackTime =
            saved > 0 ? PaybackTime(saved, GetPaybackPerYear_CumulativePaybackTotal(fc, 1),
                                    GetPaybackPerYear_CumulativePaybackTotal(fc, 6))
                      : kInfinity;
    }
}

// ---- Getters --------------------------------------------------------------------------------

#define XEB_POINT_GETTER(Name, Field, Id)                                                                    \
    double TXebEnergySystemAnalysis::GetFlowPercent_##Name(int FC, int I)                                    \
    {                                                                                                        \
        if (!ready() || !validFc(FC) || !validPoint(I)) return 0;                                            \
        ensure(Id);                                                                                          \
        return m_bepParameters.FlowControl[u(FC)].FlowPercent[u(I)].Field;                                   \
    }

XEB_POINT_GETTER(FlowTime, FlowTime, savFlowPercent_FlowTime)
XEB_POINT_GETTER(OperatingTimePerYear, OperatingTimePerYear, savFlowPercent_OperatingTimePerYear)
XEB_POINT_GETTER(FlowPercent, FlowPercent, savFlowPercent_FlowPercent)
XEB_POINT_GETTER(ShaftPower, ShaftPower, savFlowPercent_ShaftPower)
XEB_POINT_GETTER(OperatingPowerRequired, OperatingPowerRequired, savFlowPercent_OperatingPowerRequired)
XEB_POINT_GETTER(OperatingCostPerHour, OperatingCostPerHour, savFlowPercent_OperatingCostPerHour)
XEB_POINT_GETTER(OperatingCostPerYear, OperatingCostPerYear, savFlowPercent_OperatingCostPerYear)
XEB_POINT_GETTER(OperatingPowerPerYear, OperatingPowerPerYear, savFlowPercent_OperatingPowerPerYear)
XEB_POINT_GETTER(Co2WeightPerYear, Co2WeightPerYear, savFlowPercent_Co2WeightPerYear)
XEB_POINT_GETTER(SavedOperatingPowerPerYear, SavedOperatingPowerPerYear,
                 savFlowPercent_SavedOperatingPowerPerYear)
#undef XEB_POINT_GETTER

double TXebEnergySystemAnalysis::GetFlowPercent_OperatingPowerRequiredTotal(int FC, int I)
{
    return GetFlowPercent_OperatingPowerRequired(FC, I) * systems();
}
double TXebEnergySystemAnalysis::GetFlowPercent_OperatingPowerPerYearTotal(int FC, int I)
{
    return GetFlowPercent_OperatingPowerPerYear(FC, I) * systems();
}
double TXebEnergySystemAnalysis::GetFlowPercent_SavedOperatingPowerPerYearTotal(int FC, int I)
{
    return GetFlowPercent_SavedOperatingPowerPerYear(FC, I) * systems();
}
double TXebEnergySystemAnalysis::GetFlowPercent_Co2WeightPerYearTotal(int FC, int I)
{
    return GetFlowPercent_Co2WeightPerYear(FC, I) * systems();
}

#define XEB_FC_GETTER(Name, Id)                                                                              \
    double TXebEnergySystemAnalysis::GetFlowControl_##Name(int FC)                                           \
    {                                                                                                        \
        if (!ready() || !validFc(FC)) return 0;                                                              \
        ensure(Id);                                                                                          \
        return m_bepParameters.FlowControl[u(FC)].Name;                                                      \
    }

XEB_FC_GETTER(OperatingCostPerYear, savFlowControl_OperatingCostPerYear)
XEB_FC_GETTER(OperatingPowerPerYear, savFlowControl_OperatingPowerPerYear)
XEB_FC_GETTER(SavedPowerRequiredMinimum, savFlowControl_SavedPowerRequiredMinimum)
XEB_FC_GETTER(SavedUtilityDemandChargePerYear, savFlowControl_SavedUtilityDemandChargePerYear)
XEB_FC_GETTER(EarnedUtilityDemandChargeRebate, savFlowControl_EarnedUtilityDemandChargeRebate)
XEB_FC_GETTER(SavedOperatingCostPerYear, savFlowControl_SavedOperatingCostPerYear)
XEB_FC_GETTER(SavedOperatingPowerPerYear, savFlowControl_SavedOperatingPowerPerYear)
XEB_FC_GETTER(SavedCostPerYear, savFlowControl_SavedCostPerYear)
XEB_FC_GETTER(Co2WeightPerYear, savFlowControl_Co2WeightPerYear)
XEB_FC_GETTER(SavedCo2WeightPerYear, savFlowControl_SavedCo2WeightPerYear)
XEB_FC_GETTER(PaybackTime, savFlowControl_PaybackTime)
#undef XEB_FC_GETTER

double TXebEnergySystemAnalysis::GetFlowControl_OperatingPowerPerYearTotal(int FC)
{
    return GetFlowControl_OperatingPowerPerYear(FC) * systems();
}
double TXebEnergySystemAnalysis::GetFlowControl_SavedOperatingPowerPerYearTotal(int FC)
{
    return GetFlowControl_SavedOperatingPowerPerYear(FC) * systems();
}
double TXebEnergySystemAnalysis::GetFlowControl_SavedOperatingCostPerYearTotal(int FC)
{
    return GetFlowControl_SavedOperatingCostPerYear(FC) * systems();
}
double TXebEnergySystemAnalysis::GetFlowControl_SavedUtilityDemandChargePerYearTotal(int FC)
{
    return GetFlowControl_SavedUtilityDemandChargePerYear(FC) * systems();
}
double TXebEnergySystemAnalysis::GetFlowControl_SavedCostPerYearTotal(int FC)
{
    return GetFlowControl_SavedCostPerYear(FC) * systems();
}
double TXebEnergySystemAnalysis::GetFlowControl_Co2WeightPerYearTotal(int FC)
{
    return GetFlowControl_Co2WeightPerYear(FC) * systems();
}
double TXebEnergySystemAnalysis::GetFlowControl_SavedCo2WeightPerYearTotal(int FC)
{
    return GetFlowControl_SavedCo2WeightPerYear(FC) * systems();
}

double TXebEnergySystemAnalysis::OperatingTimePerYear()
{
    if (!ready()) return 0;
    ensure(savOperatingTimePerYear);
    return m_bepParameters.OperatingTimePerYear;
}

double TXebEnergySystemAnalysis::OperatingTimePerYearTotal()
{
    return OperatingTimePerYear() * systems();
}

#define XEB_SCALAR_GETTER(Name, Id)                                                                          \
    double TXebEnergySystemAnalysis::Name()                                                                  \
    {                                                                                                        \
        if (!ready()) return 0;                                                                              \
        ensure(Id);                                                                                          \
        return m_bepParameters.Name;                                                                         \
    }

XEB_SCALAR_GETTER(Co2WeightPerPower, savCo2WeightPerPower)
XEB_SCALAR_GETTER(EquipmentCost, savEquipmentCost)
XEB_SCALAR_GETTER(InstallationCost, savInstallationCost)
XEB_SCALAR_GETTER(UtilityMotorPowerRebate, savUtilityMotorPowerRebate)
#undef XEB_SCALAR_GETTER

#define XEB_YEAR_GETTER(Name, Id)                                                                            \
    double TXebEnergySystemAnalysis::GetPaybackPerYear_##Name(int FC, int Y)                                 \
    {                                                                                                        \
        if (!ready() || !validFc(FC) || !validYear(Y)) return 0;                                             \
        ensure(Id);                                                                                          \
        return m_bepParameters.FlowControl[u(FC)].PaybackPerYear[u(Y)].Name;                                 \
    }                                                                                                        \
    double TXebEnergySystemAnalysis::GetPaybackPerYear_##Name##Total(int FC, int Y)                          \
    {                                                                                                        \
        return GetPaybackPerYear_##Name(FC, Y) * systems();                                                  \
    }

XEB_YEAR_GETTER(CumulativePayback, savPaybackPerYear_CumulativePayback)
XEB_YEAR_GETTER(EquipmentCost, savPaybackPerYear_EquipmentCost)
XEB_YEAR_GETTER(Expenses, savPaybackPerYear_Expenses)
XEB_YEAR_GETTER(InstallationCost, savPaybackPerYear_InstallationCost)
XEB_YEAR_GETTER(Payback, savPaybackPerYear_Payback)
XEB_YEAR_GETTER(SavedCost, savPaybackPerYear_SavedCost)
XEB_YEAR_GETTER(SavedOperatingCost, savPaybackPerYear_SavedOperatingCost)
XEB_YEAR_GETTER(SavedUtilityDemandCharge, savPaybackPerYear_SavedUtilityDemandCharge)
XEB_YEAR_GETTER(UtilityRebate, savPaybackPerYear_UtilityRebate)
#undef XEB_YEAR_GETTER

double TXebEnergySystemAnalysis::GetPaybackPerYear_Savings(int FC, int Y)
{
    if (!ready() || !validFc(FC) || !validYear(Y)) return 0;
    ensure(savPaybackPerYear_Savings);
    return m_bepParameters.FlowControl[u(FC)].PaybackPerYear[u(Y)].Savings;
}

void TXebEnergySystemAnalysis::FlowPercent_OperatingPowerRequiredTotal_AsArray(
    int FC, TFlowPercentArray_Single &Values)
{
    if (!validFc(FC)) return;
    for (int i = 1; i <= FlowPercentCount; ++i)
        Values[u(i)] = static_cast<float>(GetFlowPercent_OperatingPowerRequiredTotal(FC, i));
}

void TXebEnergySystemAnalysis::FlowPercent_OperatingPowerPerYearTotal_AsArray(
    int FC, TFlowPercentArray_Single &Values)
{
    if (!validFc(FC)) return;
    for (int i = 1; i <= FlowPercentCount; ++i)
        Values[u(i)] = static_cast<float>(GetFlowPercent_OperatingPowerPerYearTotal(FC, i));
}

void TXebEnergySystemAnalysis::FlowPercent_SavedOperatingPowerPerYearTotal_AsArray(
    int FC, TFlowPercentArray_Single &Values)
{
    if (!validFc(FC)) return;
    for (int i = 1; i <= FlowPercentCount; ++i)
        Values[u(i)] = static_cast<float>(GetFlowPercent_SavedOperatingPowerPerYearTotal(FC, i));
}

void TXebEnergySystemAnalysis::FlowPercent_Co2WeightPerYearTotal_AsArray(int FC,
                                                                         TFlowPercentArray_Single &Values)
{
    if (!validFc(FC)) return;
    for (int i = 1; i <= FlowPercentCount; ++i)
        Values[u(i)] = static_cast<float>(GetFlowPercent_Co2WeightPerYearTotal(FC, i));
}

void TXebEnergySystemAnalysis::PaybackPerYear_PaybackTotal_AsArray(int FC, TPaybackYearArray_Single &Values)
{
    if (!validFc(FC)) return;
    for (int y = 1; y <= PaybackYearCount; ++y)
        Values[u(y)] = static_cast<float>(GetPaybackPerYear_PaybackTotal(FC, y));
}
