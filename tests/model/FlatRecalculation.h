// The figures the result pages and the report read (flow controls 1 to 3, every duty point and
// payback year, and the project totals), computed by one plain pass over the systems' inputs: no
// cache, no getters of the analysis. It is the yardstick of the recalculation benchmark and, since
// it must agree with the model bit for bit, a second opinion on every figure.
//
// Each figure is computed with the same operations in the same order as the model, so that the
// doubles come out identical. A point whose value the model leaves unwritten (a division by zero)
// reads 0 here, as it does in a freshly created system.
#pragma once

#include "ParameterTable.h"
#include "XebEnergy.h"
#include "XebEnergyFeatures.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace flat
{

// Flow controls the results pages and the report use: the drive, across the line, the own control.
constexpr int kShownControls = FlowControlOwn;

// Slot 0 stays zero and unused, so a duty point, year or flow control is indexed by the same
// one-based number the model uses.
template <typename T> using ByPoint = std::array<T, FlowPercentCount + 1>; // 1..10
template <typename T> using ByYear = std::array<T, PaybackYearCount + 1>;  // 1..7
template <typename T> using ByControl = std::array<T, kShownControls + 1>; // 1..3

// Figures of one duty point of one flow control. Every field named Total is multiplied by the
// number of identical systems. OperatingCostPerYear is not multiplied: it is for a single system.
struct TPoint {
    double ShaftPower = 0;
    double OperatingPowerRequiredTotal = 0;
    double OperatingPowerPerYearTotal = 0;
    double OperatingCostPerYear = 0;
    double SavedOperatingPowerPerYearTotal = 0;
    double Co2WeightPerYearTotal = 0;
};

// One payback column of one flow control. Year 1 is the investment, years 2..6 are operation and
// year 7 is their total. Every field is already multiplied by the number of systems.
struct TYear {
    double EquipmentCostTotal = 0;
    double InstallationCostTotal = 0;
    double UtilityRebateTotal = 0;
    double SavedUtilityDemandChargeTotal = 0;
    double SavedOperatingCostTotal = 0;
    double PaybackTotal = 0;
    double ExpensesTotal = 0;
    double CumulativePaybackTotal = 0;
};

// Everything one flow control of one system yields. For flow control 1 the savings and Years are
// never written, so they stay zero, and PaybackTime stays infinite.
struct TControl {
    ByPoint<TPoint> Points{};
    double OperatingPowerPerYearTotal = 0;
    double SavedOperatingPowerPerYearTotal = 0;
    double SavedOperatingCostPerYearTotal = 0;
    double SavedUtilityDemandChargePerYearTotal = 0;
    double SavedCostPerYearTotal = 0;
    double Co2WeightPerYearTotal = 0;
    double SavedCo2WeightPerYearTotal = 0;
    double PaybackTime = 0;
    ByYear<TYear> Years{};
};

struct TSystem {
    double OperatingTimePerYearTotal = 0;
    double Co2WeightPerPower = 0;
    double EquipmentCost = 0;
    ByControl<TControl> Controls{};
};

struct TProjectYear {
    double PaybackTotal = 0;
    double CumulativePaybackTotal = 0;
    double EquipmentCostTotal = 0;
    double InstallationCostTotal = 0;
    double UtilityRebateTotal = 0;
    double SavedOperatingCostTotal = 0;
    double SavedUtilityDemandChargeTotal = 0;
    double ExpensesTotal = 0;
};

struct TProjectControl {
    double OperatingPowerPerYearTotal = 0;
    double SavedCostPerYearTotal = 0;
    double Co2WeightPerYearTotal = 0;
    double SavedCo2WeightPerYearTotal = 0;
    double SavedOperatingCostPerYearTotal = 0;
    double SavedOperatingPowerPerYearTotal = 0;
    double PaybackTime = 0;
    ByYear<TProjectYear> Years{};
};

// Project holds the sums over all systems, per flow control.
struct TFigures {
    std::vector<TSystem> Systems; // slot 1 at 0
    ByControl<TProjectControl> Project{};
};

// Turns a one-based int index into the size_t that std::array subscripts take.
inline size_t u(int i)
{
    return static_cast<size_t>(i);
}

// The efficiency of a flow control at a flow percentage, from its ten columns (100 % ... 10 %).
inline double efficiencyAt(const std::array<double, FlowPercentCount + 1> &E, double a,
                           TXebCompatibilityMode mode, bool fullDriveEfficiency)
{
    // Compatibility mode Tessary picks one column, with no interpolation. k = ceil(a / 10) is
    // clamped to 1..10 and gives column |k - 10| + 1. For example, a = 75 gives k = 8 and column
    // 3, the 80 % column. a = 0 clamps to k = 1 and gives column 10.
    if (mode == bcmTessary) {
        const int k = std::max(1, std::min(10, static_cast<int>(std::ceil(a / 10.0))));
        return E[u(std::abs(k - 10) + 1)];
    }
    // Exactly 100 % reads the 100 % column, or 1.0 when the caller asks for full drive efficiency.
    if (a == 100) return fullDriveEfficiency ? 1.0 : E[1];
    // Below 10 %, a tenth of a times the step between the 20 % and 10 % columns is subtracted from
    // the 10 % column. With the fixture fan drive (0.05, 0.03) and a = 5 this gives 0.03 - 5 *
    // 0.02 / 10 = 0.02.
    if (a > 0 && a < 10) return E[10] - a * (E[9] - E[10]) / 10.0;
    if (a <= 0) return E[10];
    if (a > 100) return E[1];
    // Linear interpolation between column j (at or below a) and column j - 1 (10 % higher). For a
    // = 75: b = 7, j = 4 (70 %), and the result is E[4] + (E[3] - E[4]) / 10 * 5. With the fan
    // drive that is 0.44 + 0.013 * 5 = 0.505. a = 10 gives b = 1 and j = 10, so exactly E[10].
    const int b = static_cast<int>(a / 10.0); // the conversion truncates: the column at or below a
    const int j = std::abs(b - 10) + 1;
    return E[u(j)] + (E[u(j - 1)] - E[u(j)]) / 10.0 * (a - 10.0 * b);
}

// Per flow control of one system, before the multiplication by the number of identical systems.
struct TPlainControl {
    // The unscaled per-point values are kept so that flow controls 2 and 3 can be compared with
    // flow control 1, point by point and in total.
    ByPoint<double> FlowTime{}, PowerRequired{}, PowerPerYear{};
    double CostPerYear = 0, PowerPerYearSum = 0;
};

// What the calculation takes from the project, read once for all systems.
struct TProjectInputs {
    // Curves is sized 4 so applications 1..3 sit at their own numbers. The curve and column
    // indices are also one-based.
    TXebCompatibilityMode Mode = bcmKorvane;
    double Co2Factor = 0;
    double KvaPowerFactor = 0;
    bool Cumulative = false;
    double Incentive = 0;
    bool OneTimeIncentive = false;
    bool FullYearFor8736Hours = false;
    bool BypassFullDriveEfficiency = false;
    bool EquipmentCostLessMotorPrice = false;
    // [application 1..3][curve 1..7][column 1..10]
    std::array<std::array<std::array<double, FlowPercentCount + 1>, FlowControlCount + 1>, 4> Curves{};
};

// Every project value the pass needs is read here once, so the per-system loop touches only the
// system's own getters. Feature flags are sampled at this call, so a flag changed afterwards is
// not seen by this pass.
inline TProjectInputs readProjectInputs(const TXebEnergyProjectAnalysis &project)
{
    TProjectInputs in;
    in.Mode = project.CompatibilityMode();
    // The selection maps 1 to Cfp_Lbs2, 2 to Cfp_Lbs3 and 3 to Cfp_Lbs. Any other value, including
    // 0, maps to Cfp_Lbs1.
    switch (project.Carbon_Foot_Print_Selection()) {
    case 1:
        in.Co2Factor = project.Cfp_Lbs2();
        break;
    case 2:
        in.Co2Factor = project.Cfp_Lbs3();
        break;
    case 3:
        in.Co2Factor = project.Cfp_Lbs();
        break;
    default:
        in.Co2Factor = project.Cfp_Lbs1();
        break;
    }
    in.KvaPowerFactor = project.Kva_Conversion();
    in.Cumulative = project.L3s();
    in.Incentive = project.Utility_Rebate();
    in.OneTimeIncentive = project.Utility_IncentiveRebateInterval() == 1;
    in.FullYearFor8736Hours = IsFeatureOn(Feature::FullYearFor8736Hours);
    in.BypassFullDriveEfficiency = IsFeatureOn(Feature::BypassFullDriveEfficiency);
    in.EquipmentCostLessMotorPrice = IsFeatureOn(Feature::EquipmentCostLessMotorPrice);
    for (int application = 1; application <= 3; ++application)
        for (int curve = 1; curve <= FlowControlCount; ++curve)
            for (int column = 1; column <= FlowPercentCount; ++column)
                in.Curves[u(application)][u(curve)][u(column)] =
                    project.GetEfficiency(application, curve, column);
    return in;
}

// Writes every field of out except flow control 1's savings and years. This lets calculate reuse
// one TSystem for all systems without clearing it.
inline void calculateSystem(const TProjectInputs &in, const TXebEnergySystem &s, TSystem &out)
{
    const TXebCompatibilityMode mode = in.Mode;
    const bool tessary = mode == bcmTessary;
    // The number of identical systems, as the multiplier of every Total figure.
    const double systems = static_cast<double>(s.Systems());

    qint32 hoursPerYear = 0;
    // With HoursSelect 1 the yearly hours are taken as entered. Otherwise they are per day × days
    // per week × weeks per year in qint32. For example, 24 × 7 × 52 = 8736, which becomes 8760
    // only when the feature is on and only in this branch.
    if (s.HoursSelect() == 1) {
        hoursPerYear = s.Hours_PerYear();
    } else {
        hoursPerYear = static_cast<qint32>(s.Hours_PerDay()) * s.Days_PerWeek() * s.Weeks_PerYear();
        if (in.FullYearFor8736Hours && hoursPerYear == 8736) hoursPerYear = 8760;
    }
    const double hours = hoursPerYear;
    out.OperatingTimePerYearTotal = hours * systems;

    const double co2Factor = in.Co2Factor;
    out.Co2WeightPerPower = co2Factor;

    // The efficiency as a fraction, lowered by each rewind. For example, 95 % with two rewinds
    // losing 1 % each gives 0.95 - 0.02 = 0.93.
    double motorEfficiency = s.Mtr_Eff() / 100.0;
    if (s.Motor_NumberOfTimesRewound() > 0)
        motorEfficiency -= s.Motor_EfficiencyLostPerRewind() / 100.0 * s.Motor_NumberOfTimesRewound();
    // The peak flag of the first duty point at exactly 100 % flow, or false if there is none. The
    // across-the-line controls run at 100 % and take their rate from it.
    bool fullFlowPeak = false;
    for (int i = 1; i <= FlowPercentCount; ++i)
        if (s.GetFlow_Percent(i) == 100) {
            fullFlowPeak = s.GetFlow_IsPeak(i);
            break;
        }
    // Application_Type is zero-based and Curves one-based. The own curve is Flow_Control + 3, so
    // Flow_Control 1 reads curve 4, while flow control 1 always reads curve 1.
    const int application = s.Application_Type() + 1;
    const int ownCurve = s.Flow_Control() + 3;
    const bool bypassAtFullFlow = s.Bypass_Required() != 0 && in.BypassFullDriveEfficiency;
    const double hp = s.Mtr_Hp();

    ByControl<TPlainControl> plain{};
    std::array<double, FlowPercentCount + 1> driveEfficiency{};
    // The order of the controls matters: flow control 1 must be finished first, because the saved
    // power of controls 2 and 3 reads plain[1].
    for (int fc = 1; fc <= kShownControls; ++fc) {
        // An across-the-line control gets efficiency 1.0 in every column and runs at 100 % flow,
        // whatever the duty points say.
        const bool acrossTheLine = fc == 2 || (fc == 3 && s.Flow_IsAcrossTheLine());
        std::array<double, FlowPercentCount + 1> E{};
        for (int j = 1; j <= FlowPercentCount; ++j)
            E[u(j)] = acrossTheLine ? 1.0 : in.Curves[u(application)][u(fc == 1 ? 1 : ownCurve)][u(j)];
        TPlainControl &p = plain[u(fc)];
        TControl &c = out.Controls[u(fc)];
        for (int i = 1; i <= FlowPercentCount; ++i) {
            // Flow control 2 puts all the time on point 1 and none elsewhere. The other controls
            // use the system's own flow times.
            const double flowTime = fc == 2 ? (i == 1 ? 100.0 : 0.0) : static_cast<double>(s.GetFlow_Time(i));
            const double timePerYear = flowTime / 100.0 * hours;
            const double flow = acrossTheLine ? 100.0 : static_cast<double>(s.GetFlow_Percent(i));
            const double efficiency = efficiencyAt(E, flow, mode, bypassAtFullFlow && fc == 1);
            if (fc == 1) driveEfficiency[u(i)] = efficiency;
            double shaft = 0;
            // Outside Tessary the curve value is a share of rated power. For the example fan at 80
            // % flow (column 3) this is 100 × 0.57 = 57 hp on the drive curve and 100 × 1.04 = 104
            // hp on the damper curve. Zero flow gives 0.
            if (!tessary) {
                shaft = flow == 0 ? 0.0 : hp * efficiency;
            } else {
                const double d = fc == 1 ? 1.0 : efficiency;
                const double f = flow / 100.0;
                shaft = d == 0 ? 0.0 : hp / d * (f * f * f);
            }
            double eta = motorEfficiency;
            // In Tessary, flow control 1 takes the drive's motor efficiency when one is set, times
            // this point's drive efficiency over 100.
            if (tessary && fc == 1) {
                if (s.Drive_MotorEfficiency() != 0) eta = s.Drive_MotorEfficiency() / 100.0;
                eta = eta * driveEfficiency[u(i)] / 100.0;
            }
            // An efficiency of 0 leaves the point at 0, as in a fresh system, instead of dividing
            // by zero.
            const double required = eta == 0 ? 0.0 : HpToKw(shaft, mode) / eta;
            // The alternate rate applies at peak points, and also at every point of an
            // across-the-line control when the 100 % point is peak.
            const double rate = ((acrossTheLine && fullFlowPeak) || s.GetFlow_IsPeak(i)) ? s.Alternate_Rate()
                                                                                         : s.Utility_Rate();
            const double costPerYear = rate * required * timePerYear;
            const double powerPerYear = required * timePerYear;
            p.FlowTime[u(i)] = flowTime;
            p.PowerRequired[u(i)] = required;
            p.PowerPerYear[u(i)] = powerPerYear;
            p.CostPerYear += costPerYear;
            p.PowerPerYearSum += powerPerYear;
            TPoint &point = c.Points[u(i)];
            point.ShaftPower = shaft;
            point.OperatingPowerRequiredTotal = required * systems;
            point.OperatingPowerPerYearTotal = powerPerYear * systems;
            point.OperatingCostPerYear = costPerYear;
            // Positive when this control uses more than flow control 1 at the same point. Flow
            // control 1 itself always reads 0.
            point.SavedOperatingPowerPerYearTotal =
                fc == 1 ? 0.0 : (powerPerYear - plain[1].PowerPerYear[u(i)]) * systems;
            point.Co2WeightPerYearTotal = co2Factor * powerPerYear * systems;
        }
        c.OperatingPowerPerYearTotal = p.PowerPerYearSum * systems;
        c.Co2WeightPerYearTotal = co2Factor * p.PowerPerYearSum * systems;
        // Only controls 2 and 3 get a finite payback time, below. Flow control 1 keeps infinity.
        c.PaybackTime = std::numeric_limits<double>::infinity();
    }

    double equipment = s.Drive_Sell_Price();
    if (in.EquipmentCostLessMotorPrice) equipment -= s.Motor_Price();
    out.EquipmentCost = equipment;
    const double installation = s.Installation_Cost();
    // When Utility_MotorPowerRebatePer is 0 the rebate is a rate per unit of Motor_Power. For
    // example, 10 × 50 = 500; otherwise it is the flat amount.
    const double motorPowerRebate = s.Utility_MotorPowerRebatePer() == 0
                                        ? static_cast<double>(s.Utility_MotorPowerRebate()) * s.Motor_Power()
                                        : static_cast<double>(s.Utility_MotorPowerRebate());
    const bool oneTimeRebate = s.Utility_MotorPowerRebateInterval() == 1;
    // A sentinel above any real difference. If no point lowers it, the demand basis is 0.
    constexpr double kNoReduction = 1000000000.0;
    constexpr double kMonthsPerYear = 12.0;
    constexpr double kYearsOfOperation = 5.0;

    for (int fc = 2; fc <= kShownControls; ++fc) {
        const TPlainControl &p = plain[u(fc)];
        TControl &c = out.Controls[u(fc)];
        const double savedPower = p.PowerPerYearSum - plain[1].PowerPerYearSum;
        const double savedOperatingCost = p.CostPerYear - plain[1].CostPerYear;
        double reduction = kNoReduction;
        // The demand basis is the smallest positive per-point rise in required power, over points
        // with at least 1 % of the time. For example, rises of 3.0, -1.0 and 5.0 give 3.0. For
        // flow control 2 only point 1 has time.
        for (int i = 1; i <= FlowPercentCount; ++i) {
            if (p.FlowTime[u(i)] < 1) continue;
            const double difference = p.PowerRequired[u(i)] - plain[1].PowerRequired[u(i)];
            if (difference > 0 && difference < reduction) reduction = difference;
        }
        double demandBasis = reduction == kNoReduction ? 0.0 : reduction;
        if (s.Kw_Kva() > 0) demandBasis = GuardedDivide(in.KvaPowerFactor, demandBasis);
        // The demand charge is saved every month, so it is multiplied by 12 per year. The demand
        // rebate is earned once and enters year 2 only.
        const double demandCharge = demandBasis * kMonthsPerYear * s.Demand_Charge();
        const double demandRebate = demandBasis * s.Demand_Rebate();
        const double savedCost = savedOperatingCost + demandCharge;
        c.SavedOperatingPowerPerYearTotal = savedPower * systems;
        c.SavedOperatingCostPerYearTotal = savedOperatingCost * systems;
        c.SavedUtilityDemandChargePerYearTotal = demandCharge * systems;
        c.SavedCostPerYearTotal = savedCost * systems;
        // In Tessary the saving is the difference of two products, not the product of the
        // difference. The order follows the model so the doubles agree exactly.
        c.SavedCo2WeightPerYearTotal =
            (tessary ? co2Factor * p.PowerPerYearSum - co2Factor * plain[1].PowerPerYearSum
                     : savedPower * co2Factor) *
            systems;

        // Year 1 is the investment column, years 2..6 the five years of operation, 7 their total.
        ByYear<double> rebate{}, expenses{}, savings{};
        double rebateTotal = 0, expensesTotal = 0, savingsTotal = 0;
        // Equipment and installation appear in both year 1 and year 2, and the totals sum years
        // 2..6 only, so they count once. With a one-time rebate of 500 and a demand rebate of 50,
        // the rebates are 500, 550, 0, 0, 0, 0 with a total of 550. A yearly rebate gives 0 in
        // year 1.
        for (int y = 1; y <= 6; ++y) {
            const double equipmentOfYear = y <= 2 ? equipment : 0.0;
            const double installationOfYear = y <= 2 ? installation : 0.0;
            const double savedOfYear = y == 1 ? 0.0 : savedCost;
            if (y == 1)
                rebate[1] = oneTimeRebate ? motorPowerRebate : 0.0;
            else if (y == 2)
                rebate[2] = demandRebate + rebate[1] + (oneTimeRebate ? 0.0 : motorPowerRebate);
            else
                rebate[u(y)] = oneTimeRebate ? 0.0 : motorPowerRebate;
            expenses[u(y)] = equipmentOfYear + installationOfYear;
            savings[u(y)] = savedOfYear + rebate[u(y)];
            if (y >= 2) {
                rebateTotal += rebate[u(y)];
                expensesTotal += expenses[u(y)];
            }
            savingsTotal += savings[u(y)];
            TYear &year = c.Years[u(y)];
            year.EquipmentCostTotal = equipmentOfYear * systems;
            year.InstallationCostTotal = installationOfYear * systems;
            year.UtilityRebateTotal = rebate[u(y)] * systems;
            year.SavedUtilityDemandChargeTotal = (y == 1 ? 0.0 : demandCharge) * systems;
            year.SavedOperatingCostTotal = (y == 1 ? 0.0 : savedOperatingCost) * systems;
        }
        TYear &total = c.Years[7];
        total.EquipmentCostTotal = equipment * systems;
        total.InstallationCostTotal = installation * systems;
        total.UtilityRebateTotal = rebateTotal * systems;
        total.SavedUtilityDemandChargeTotal = kYearsOfOperation * demandCharge * systems;
        total.SavedOperatingCostTotal = kYearsOfOperation * savedOperatingCost * systems;
        total.ExpensesTotal = expensesTotal * systems;
        expenses[7] = expensesTotal;
        savings[7] = savingsTotal;

        ByYear<double> payback{}, cumulative{};
        double netTotal = 0;
        // Years 1 and 2 stand alone, and accumulation starts at year 3. For example, nets -1000,
        // 300, 300 give cumulative -1000, 300, 600. Payback accumulates the same way only when the
        // project is set to cumulative. Year 7 is the sum of the nets of years 2..6.
        for (int y = 1; y <= 6; ++y) {
            const double net = savings[u(y)] - expenses[u(y)];
            payback[u(y)] = (y >= 3 && in.Cumulative) ? net + payback[u(y - 1)] : net;
            cumulative[u(y)] = y >= 3 ? net + cumulative[u(y - 1)] : net;
            if (y >= 2) netTotal += net;
            c.Years[u(y)].ExpensesTotal = expenses[u(y)] * systems;
        }
        payback[7] = cumulative[7] = netTotal;
        for (int y = 1; y <= PaybackYearCount; ++y) {
            c.Years[u(y)].PaybackTotal = payback[u(y)] * systems;
            c.Years[u(y)].CumulativePaybackTotal = cumulative[u(y)] * systems;
        }
        c.PaybackTime = PaybackTime(c.SavedCostPerYearTotal, c.Years[1].CumulativePaybackTotal,
                                    c.Years[6].CumulativePaybackTotal);
    }
}

// One pass over the systems 1..count: each system's figures go to `visit` (slot, TSystem) as soon
// as they are known and are added into the project totals, which end in `totals`.
template <typename Visit>
void calculate(const TXebEnergyProjectAnalysis &project, ByControl<TProjectControl> &totals, Visit &&visit)
{
    const TProjectInputs in = readProjectInputs(project);
    // Cleared first, so a second call does not add onto the totals of the first.
    totals = {};
    // One object is reused for every slot; the visitor must copy it to keep it, since the next
    // slot overwrites it.
    TSystem system;
    for (int slot = 1; slot <= project.SystemCount(); ++slot) {
        calculateSystem(in, *project.GetItems(slot), system);
        // Flow control 1's savings and years are zero, so adding them changes nothing.
        for (int fc = 1; fc <= kShownControls; ++fc) {
            const TControl &c = system.Controls[u(fc)];
            TProjectControl &t = totals[u(fc)];
            t.OperatingPowerPerYearTotal += c.OperatingPowerPerYearTotal;
            t.SavedCostPerYearTotal += c.SavedCostPerYearTotal;
            t.Co2WeightPerYearTotal += c.Co2WeightPerYearTotal;
            t.SavedCo2WeightPerYearTotal += c.SavedCo2WeightPerYearTotal;
            t.SavedOperatingCostPerYearTotal += c.SavedOperatingCostPerYearTotal;
            t.SavedOperatingPowerPerYearTotal += c.SavedOperatingPowerPerYearTotal;
            for (int y = 1; y <= PaybackYearCount; ++y) {
                const TYear &year = c.Years[u(y)];
                TProjectYear &sum = t.Years[u(y)];
                sum.PaybackTotal += year.PaybackTotal;
                sum.CumulativePaybackTotal += year.CumulativePaybackTotal;
                sum.EquipmentCostTotal += year.EquipmentCostTotal;
                sum.InstallationCostTotal += year.InstallationCostTotal;
                sum.UtilityRebateTotal += year.UtilityRebateTotal;
                sum.SavedOperatingCostTotal += year.SavedOperatingCostTotal;
                sum.SavedUtilityDemandChargeTotal += year.SavedUtilityDemandChargeTotal;
                sum.ExpensesTotal += year.ExpensesTotal;
            }
        }
        visit(slot, static_cast<const TSystem &>(system));
    }
    // The utility's incentive for installing drives: one-time in the investment column and the
    // first year, or yearly; it is not a saving of the drive itself (flow control 1).
    constexpr double kYearsOfOperation = 5.0;
    totals[1].PaybackTime = std::numeric_limits<double>::infinity();
    for (int fc = 2; fc <= kShownControls; ++fc) {
        TProjectControl &t = totals[u(fc)];
        double running = 0;
        for (int y = 1; y <= PaybackYearCount; ++y) {
            const double ofYear =
                in.OneTimeIncentive
                    ? ((y == 1 || y == 2 || y == 7) ? in.Incentive : 0.0)
                    : (y == 1 ? 0.0 : (y == 7 ? kYearsOfOperation * in.Incentive : in.Incentive));
            if (y == 7 || (y == 2 && in.OneTimeIncentive)) running = 0;
            running += ofYear;
            TProjectYear &sum = t.Years[u(y)];
            sum.UtilityRebateTotal += ofYear;
            sum.PaybackTotal += running;
            sum.CumulativePaybackTotal += running;
        }
        t.PaybackTime = PaybackTime(t.SavedCostPerYearTotal, t.Years[1].CumulativePaybackTotal,
                                    t.Years[6].CumulativePaybackTotal);
    }
}

// Every system's figures kept, for comparing them one by one.
inline void calculate(const TXebEnergyProjectAnalysis &project, TFigures &out)
{
    // The lambda copies each visited system into index slot - 1, because the visited object is
    // reused.
    out.Systems.resize(u(project.SystemCount()));
    calculate(project, out.Project,
              [&](int slot, const TSystem &system) { out.Systems[u(slot - 1)] = system; });
}

} // namespace flat
