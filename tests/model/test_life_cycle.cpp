// Life-cycle economics: the flows, their present value, rate of return and discounted payback
// checked against the formulas written out here, and the basis of a system and of the project
// against the payback table.
#include "LifeCycle.h"
#include "ModelFixtures.h"
#include "XebEnergy.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fixtures;

namespace
{

// Absolute bound for ratios, rates and small figures, and the scale factor tolerance() applies to
// money.
constexpr double kTolerance = 1e-9;

// Relative where the figures are large: money of millions is compared to 1e-9 of itself.
double tolerance(double expected)
{
    // Never less than 1e-9 itself: for an expected 5,000,000 the bound is 0.005, while for 0.3 it
    // stays 1e-9.
    return kTolerance * std::max(1.0, std::fabs(expected));
}

// The formulas, written out with pow.
double flowAt(const TLifeCycleBasis &b, const TLifeCycleSettings &s, int t)
{
    // Year 0 is the net investment as a negative flow: the first case gives 0 - 1000 = -1000.
    if (t == 0) return b.OneTimeRebates - b.Investment;
    // Escalation starts after year 1, which is unescalated: at 2 %, a saving of 5000 is 5000 in
    // year 1 and 5100 in year 2. The first-year rebate falls in year 1 only; the yearly rebate and
    // the per-unit maintenance saving fall in every year.
    return b.SavedCostPerYear * std::pow(1 + s.EscalationPercent / 100, t - 1) + b.YearlyRebates +
           (t == 1 ? b.FirstYearRebates : 0.0) + s.MaintenanceSaving * b.Units;
}

double discountAt(const TLifeCycleSettings &s, int t)
{
    // Percent settings become fractions here: 5 % over two years gives 1 / 1.1025, and year 0 has
    // a factor of 1.
    return 1 / std::pow(1 + s.DiscountPercent / 100, t);
}

// Takes the rate as a fraction rather than a percent, so the rate of return can be probed
// directly; it sums years 0 to Period inclusive.
double npvAt(const TLifeCycleBasis &b, const TLifeCycleSettings &s, double rate)
{
    double sum = 0;
    for (int t = 0; t <= s.Period; ++t)
        sum += flowAt(b, s, t) / std::pow(1 + rate, t);
    return sum;
}

// One hand-checked row: the inputs, plus whether a rate of return and a discounted payback are
// expected to exist.
struct TCase {
    const char *Name;
    TLifeCycleBasis Basis;
    TLifeCycleSettings Settings;
    // False where the flows never change from negative to positive, as with no investment or a
    // negative saving.
    bool HasRateOfReturn;
    bool PaidBack;
};

// Basis: investment, one-time, first-year and yearly rebates, saved cost, present and drive cost,
// CO2 saved per year, units. Settings: N, r %, e %, M.
const TCase kCases[] = {
    {"paid back in year 1", {1000, 0, 0, 0, 5000, 9000, 4000, 20000, 1}, {15, 5, 2, 0}, true, true},
    {"never paid back", {100000, 0, 0, 0, 1000, 3000, 2000, 4000, 1}, {10, 5, 2, 0}, true, false},
    {"no investment", {0, 0, 0, 0, 1000, 3000, 2000, 4000, 1}, {15, 5, 2, 0}, false, true},
    {"negative escalation", {25000, 0, 0, 0, 6000, 10000, 4000, 30000, 1}, {15, 8, -10, 0}, true, true},
    {"yearly rebate", {25000, 0, 150, 1200, 3000, 8000, 5000, 12000, 2}, {15, 5, 2, 0}, true, true},
    {"one-time rebate and M negative",
     {25000, 4000, 0, 0, 6000, 10000, 4000, 30000, 3},
     {15, 5, 2, -300},
     true,
     true},
    {"N = 1", {1000, 0, 0, 0, 1100, 2000, 900, 500, 1}, {1, 5, 2, 0}, true, true},
    {"N = 30", {80000, 2000, 300, 100, 9000, 20000, 11000, 60000, 4}, {30, 30, 20, 50}, true, true},
    {"saves nothing", {5000, 0, 0, 0, -200, 1000, 1200, -100, 1}, {15, 5, 2, 0}, false, false},
};

class LifeCycleCases : public ::testing::TestWithParam<TCase>
{
};

TEST_P(LifeCycleCases, FiguresFollowTheirFormulas)
{
    const TCase &c = GetParam();
    const TLifeCycleBasis &b = c.Basis;
    const TLifeCycleSettings &s = c.Settings;
    constexpr double weightPerTon = 2000;
    // Units of CO2 weight per ton, used only for the cost of carbon avoided.
    const TLifeCycleResult r = LifeCycleAnalysis(b, s, weightPerTon);

    // Years 0 to Period inclusive: fifteen years give sixteen flows.
    ASSERT_EQ(r.CashFlow.size(), static_cast<size_t>(s.Period + 1));
    double npv = 0;
    double previous = 0;
    std::optional<double> payback;
    // The drive system carries the net investment in year 0, while the present system costs
    // nothing up front; years gathers the discounted flows of year 1 onward, the savings side of
    // the savings-to-investment ratio.
    double presentCost = 0, driveCost = b.Investment - b.OneTimeRebates, years = 0;
    for (int t = 0; t <= s.Period; ++t) {
        const double flow = flowAt(b, s, t);
        EXPECT_NEAR(r.CashFlow[static_cast<size_t>(t)], flow, tolerance(flow)) << t;
        npv += flow * discountAt(s, t);
        EXPECT_NEAR(r.CumulativeDiscountedCashFlow[static_cast<size_t>(t)], npv, tolerance(npv)) << t;
        // The first year whose running total is not negative is interpolated linearly from the
        // year before: -200 followed by 300 at t = 3 gives 2 + 200/500 = 2.4. A total already
        // non-negative at t = 0, as with no investment, counts as paid back at 0.
        if (!payback && npv >= 0) payback = t == 0 ? 0.0 : (t - 1) + -previous / (npv - previous);
        previous = npv;
        if (t == 0) continue;
        years += flow * discountAt(s, t);
        const double escalated = std::pow(1 + s.EscalationPercent / 100, t - 1);
        presentCost += b.PresentCostPerYear * escalated * discountAt(s, t);
        // Rebates and the maintenance saving lower the drive system's yearly cost, so they enter
        // with a minus.
        driveCost += (b.DriveCostPerYear * escalated - b.YearlyRebates - (t == 1 ? b.FirstYearRebates : 0) -
                      s.MaintenanceSaving * b.Units) *
                     discountAt(s, t);
    }
    EXPECT_NEAR(r.NetPresentValue, npv, tolerance(npv));
    EXPECT_NEAR(r.CostPresentSystem, presentCost, tolerance(presentCost));
    EXPECT_NEAR(r.CostDriveSystem, driveCost, tolerance(driveCost));
    // Checked in both forms; the two agree because in every case the saved cost equals present
    // minus drive cost, for example 9000 - 4000 = 5000 in the first row.
    EXPECT_NEAR(r.CostDifference, presentCost - driveCost, tolerance(npv));
    EXPECT_NEAR(r.CostDifference, npv, tolerance(npv));
    // Not discounted: the yearly CO2 times the period.
    EXPECT_NEAR(r.Co2Avoided, b.SavedCo2PerYear * s.Period, kTolerance);

    ASSERT_EQ(r.DiscountedPayback.has_value(), c.PaidBack);
    ASSERT_EQ(payback.has_value(), c.PaidBack);
    if (c.PaidBack) {
        EXPECT_NEAR(*r.DiscountedPayback, *payback, kTolerance);
    }

    const double netInvestment = b.Investment - b.OneTimeRebates;
    // The ratio exists only for a positive net investment, so the no-investment case must give
    // none, while 25000 - 4000 leaves 21000 for the one-time rebate row.
    ASSERT_EQ(r.SavingsToInvestmentRatio.has_value(), netInvestment > 0);
    if (netInvestment > 0) {
        EXPECT_NEAR(*r.SavingsToInvestmentRatio, years / netInvestment, kTolerance);
    }

    const double co2 = b.SavedCo2PerYear * s.Period;
    // The cost per ton is minus the net present value, so a project that saves money shows a
    // negative cost; a CO2 total that is not positive, as in the saves-nothing row, gives none.
    ASSERT_EQ(r.CostOfCarbonAvoided.has_value(), co2 > 0);
    if (co2 > 0) {
        EXPECT_NEAR(*r.CostOfCarbonAvoided, -npv / (co2 / weightPerTon), tolerance(npv));
    }

    // The rate of return: the net present value changes its sign within 1e-9 of it.
    ASSERT_EQ(r.InternalRateOfReturn.has_value(), c.HasRateOfReturn);
    if (c.HasRateOfReturn) {
        const double irr = *r.InternalRateOfReturn;
        const double below = npvAt(b, s, irr - kTolerance);
        const double above = npvAt(b, s, irr + kTolerance);
        // The root lies strictly inside the probed interval only if the present value has opposite
        // signs on its two sides.
        EXPECT_TRUE((below >= 0) != (above >= 0)) << irr << ": " << below << ", " << above;
        if (s.Period == 1) {
            // With a single year, -flow0 = flow1 / (1 + r) solves directly: -1000 and 1100 give
            // 0.10.
            EXPECT_NEAR(irr, flowAt(b, s, 1) / -flowAt(b, s, 0) - 1, kTolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HandComputed, LifeCycleCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TCase> &info) {
                             std::string name;
                             // Spaces and signs are dropped so the label is a valid test name,
                             // turning "N = 30" into N30; two names that differ only in such
                             // characters would collide.
                             for (const char *p = info.param.Name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(LifeCycleRateOfReturn, OneSignChangeHasOneRootAndNoneWithoutOne)
{
    // -100 then 60 and 60: 1/(1+r) = x with 60x^2 + 60x - 100 = 0.
    const double x = (-60 + std::sqrt(60.0 * 60 + 4 * 60 * 100)) / (2 * 60);
    // With x near 0.8844, the rate comes out at about 0.1307.
    const std::optional<double> irr = InternalRateOfReturn({-100, 60, 60});
    ASSERT_TRUE(irr.has_value());
    EXPECT_NEAR(*irr, 1 / x - 1, kTolerance);
    EXPECT_NEAR(*InternalRateOfReturn({-100, 110}), 0.10, kTolerance);
    // A large return and a loss are bracketed too.
    EXPECT_NEAR(*InternalRateOfReturn({-100, 50100}), 500, 500 * kTolerance);
    EXPECT_NEAR(*InternalRateOfReturn({-100, 50}), -0.5, kTolerance);

    // None of these has a negative flow followed by a positive one: a zero start, only outflows,
    // an outflow never returned, only zeros, a single flow, and no flows at all.
    for (const std::vector<double> &flows :
         std::vector<std::vector<double>>{{0, 100, 100}, {-100, -10, -10}, {-100, 0, 0}, {0, 0}, {100}, {}})
        EXPECT_FALSE(InternalRateOfReturn(flows).has_value()) << flows.size();
}

TEST(LifeCycleDiscountedPayback, LinearInsideTheYear)
{
    // Undiscounted: -100, then 40 a year: 2.5 years.
    EXPECT_NEAR(*DiscountedPayback({-100, 40, 40, 40}, 0), 2.5, kTolerance);
    // A zero first flow is paid back at once, whatever the rate.
    EXPECT_EQ(*DiscountedPayback({0, 40}, 0.05), 0);
    // The running total ends at -20, so no payback exists within the flows.
    EXPECT_FALSE(DiscountedPayback({-100, 40, 40}, 0).has_value());
}

TEST(LifeCycleSettings, RangesAndDefaults)
{
    const TLifeCycleSettings defaults;
    EXPECT_EQ(defaults.Period, 15);
    EXPECT_EQ(defaults.DiscountPercent, 5);
    EXPECT_EQ(defaults.EscalationPercent, 2);
    EXPECT_EQ(defaults.MaintenanceSaving, 0);
    EXPECT_TRUE(defaults.IsValid());
    // Each bound is tried at its edge and just past it: a period of 1 to 30, a discount of 0 to 30
    // % and escalation of -10 to 20 %. A maintenance saving of -1000 or 1000 passes, while 1e8,
    // infinity and NaN fail.
    const struct {
        TLifeCycleSettings settings;
        bool valid;
    } rows[] = {
        {{1, 0, -10, -1000}, true}, {{30, 30, 20, 1000}, true},    {{0, 5, 2, 0}, false},
        {{31, 5, 2, 0}, false},     {{15, -0.01, 2, 0}, false},    {{15, 30.01, 2, 0}, false},
        {{15, 5, -10.5, 0}, false}, {{15, 5, 20.5, 0}, false},     {{15, NAN, 2, 0}, false},
        {{15, 5, 2, 1e8}, false},   {{15, 5, 2, INFINITY}, false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.settings.IsValid(), row.valid)
            << row.settings.Period << " " << row.settings.DiscountPercent << " "
            << row.settings.EscalationPercent << " " << row.settings.MaintenanceSaving;
    // The period is checked as a double, so a fractional number of years is refused.
    EXPECT_FALSE(TLifeCycleSettings::PeriodValid(7.5));
}

// ---- The basis of a system and of the project --------------------------------------------

struct TRebateCase {
    const char *Name;
    qint32 MotorRebateInterval; // 1 one-time, 0 yearly
    quint16 IncentiveInterval;  // 1 one-time, 0 yearly
};

class LifeCycleBasisTest : public ::testing::TestWithParam<TRebateCase>
{
  protected:
    // Two example fans with different drive prices and unit counts (slot 1 has three systems at
    // 20000, slot 2 one at 90000), so a project figure is not simply twice one system's.
    void SetUp() override
    {
        project = makeProject();
        for (int slot : {1, 2}) {
            TXebEnergySystemAnalysis &fan = *project->GetItems(slot);
            makeExampleFan(fan);
            fan.SetDemand_Charge(10);
            fan.SetDemand_Rebate(5);
            fan.SetDrive_Sell_Price(slot == 1 ? 20000 : 90000);
            fan.SetInstallation_Cost(5000);
            fan.SetUtility_MotorPowerRebatePer(1);
            fan.SetUtility_MotorPowerRebateInterval(static_cast<quint16>(GetParam().MotorRebateInterval));
            fan.SetUtility_MotorPowerRebate(1000);
            // These unit counts add up to the four units the project basis is expected to report.
            fan.SetSystems(slot == 1 ? 3 : 1);
        }
        project->SetSystemCount(2);
        project->SetUtility_IncentiveRebateInterval(GetParam().IncentiveInterval);
        bool ok = false;
        // InitializeAll reports through ok; a fatal failure in SetUp keeps the test body from
        // running.
        project->InitializeAll(ok);
        ASSERT_TRUE(ok);
    }
    std::unique_ptr<TXebEnergyProjectAnalysis> project;
};

// With no discount, escalation or maintenance saving over five years the present value is the
// payback table's five-year total, and year 0 its investment column: for a system of several
// units and for the project with its incentive.
TEST_P(LifeCycleBasisTest, FiveUndiscountedYearsAreThePaybackTable)
{
    project->SetUtility_Rebate(700);
    // Five years with no discount, escalation or maintenance saving, so the present value is the
    // plain sum of the flows.
    const TLifeCycleSettings plain{5, 0, 0, 0};
    for (int fc = FlowControlAcrossTheLine; fc <= FlowControlOwn; ++fc) {
        for (int slot : {1, 2}) {
            TXebEnergySystemAnalysis &fan = *project->GetItems(slot);
            const TLifeCycleResult r = LifeCycleAnalysis(fan.LifeCycleBasis(fc), plain, 2000);
            const double total = fan.GetPaybackPerYear_PaybackTotal(fc, PaybackYearTotal);
            EXPECT_NEAR(r.NetPresentValue, total, tolerance(total)) << fc << " " << slot;
            const double investment = fan.GetPaybackPerYear_PaybackTotal(fc, PaybackYearInvestment);
            EXPECT_NEAR(r.CashFlow[0], investment, tolerance(investment)) << fc << " " << slot;
        }
        const TLifeCycleResult r = LifeCycleAnalysis(project->LifeCycleBasis(fc), plain, 2000);
        // The project is checked against both its last cumulative column and its total column,
        // which must therefore agree.
        const double total = project->GetPaybackPerYear_CumulativePaybackTotal(fc, PaybackYearLast);
        EXPECT_NEAR(r.NetPresentValue, total, tolerance(total)) << fc;
        EXPECT_NEAR(r.NetPresentValue, project->GetPaybackPerYear_PaybackTotal(fc, PaybackYearTotal),
                    tolerance(total));
        const double investment =
            project->GetPaybackPerYear_CumulativePaybackTotal(fc, PaybackYearInvestment);
        EXPECT_NEAR(r.CashFlow[0], investment, tolerance(investment)) << fc;
    }
}

// Without a project incentive the project's flows are the sum of its systems' flows, year by year.
TEST_P(LifeCycleBasisTest, ProjectIsTheSumOfItsSystems)
{
    project->SetUtility_Rebate(0);
    // A discount, escalation and maintenance saving that are all non-zero, so the summing is
    // checked away from the simple case.
    const TLifeCycleSettings settings{20, 7, 3, 250};
    const TLifeCycleResult whole = LifeCycleAnalysis(project->LifeCycleBasis(FlowControlOwn), settings, 2000);
    const TLifeCycleResult first =
        LifeCycleAnalysis(project->GetItems(1)->LifeCycleBasis(FlowControlOwn), settings, 2000);
    const TLifeCycleResult second =
        LifeCycleAnalysis(project->GetItems(2)->LifeCycleBasis(FlowControlOwn), settings, 2000);
    // Twenty years plus year 0.
    ASSERT_EQ(whole.CashFlow.size(), 21u);
    for (size_t t = 0; t < whole.CashFlow.size(); ++t) {
        const double sum = first.CashFlow[t] + second.CashFlow[t];
        EXPECT_NEAR(whole.CashFlow[t], sum, tolerance(sum)) << t;
    }
    const double npv = first.NetPresentValue + second.NetPresentValue;
    EXPECT_NEAR(whole.NetPresentValue, npv, tolerance(npv));
    // The maintenance saving counts every unit: four systems.
    EXPECT_EQ(project->LifeCycleBasis(FlowControlOwn).Units, 4);
    // The drive itself and indices outside the flow controls have no flows.
    EXPECT_EQ(project->LifeCycleBasis(FlowControlDrive).Investment, 0);
    // 8 is past the flow-control indices, so it must yield an empty basis rather than another
    // control's flows.
    EXPECT_EQ(project->GetItems(1)->LifeCycleBasis(8).Investment, 0);
}

// Every pairing of one-time and yearly for the motor rebate and the project incentive.
INSTANTIATE_TEST_SUITE_P(Rebates, LifeCycleBasisTest,
                         ::testing::Values(TRebateCase{"OneTime", 1, 1}, TRebateCase{"Yearly", 0, 0},
                                           TRebateCase{"OneTimeMotorYearlyIncentive", 1, 0},
                                           TRebateCase{"YearlyMotorOneTimeIncentive", 0, 1}),
                         [](const ::testing::TestParamInfo<TRebateCase> &info) { return info.param.Name; });

} // namespace
