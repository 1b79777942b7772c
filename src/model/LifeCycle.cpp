/*
 * Turns a life-cycle basis and settings into yearly cash flows and the measures derived from them.
 * LifeCycleCashFlows builds years 0..N and NetPresentValue discounts them. InternalRateOfReturn
 * checks for a sign change, then scans fixed rate grids with bracketed and narrows the first
 * crossing with bisect. LifeCycleAnalysis calls these and, in one more pass, sums both systems'
 * discounted costs; nothing is kept between calls.
 */
#include "LifeCycle.h"

#include <array>
#include <cmath>

namespace
{

// Bisection stops below this width of the bracket (or when the bracket cannot shrink further).
constexpr double kRateTolerance = 1e-13;
// Only a backstop: halving the widest bracket of 1e8 falls below 1e-13 in about 70 steps.
constexpr int kMaximumBisections = 400;

// The rates tried for a bracket: from 0 upwards first, then downwards towards -99 %.
constexpr std::array<double, 18> kRatesUp = {0,   0.02, 0.05, 0.1, 0.2, 0.35, 0.5, 0.75, 1,
                                             1.5, 2,    3,    5,   10,  100,  1e3, 1e5,  1e8};
// Tried only when the upward grid finds no sign change; it stops at -99 %, so 1 + rate stays
// positive while discounting.
constexpr std::array<double, 9> kRatesDown = {0, -0.05, -0.1, -0.2, -0.35, -0.5, -0.7, -0.9, -0.99};

bool sameSign(double a, double b)
{
    // Zero counts as positive, but the callers return exact zeros before they compare signs.
    return (a < 0) == (b < 0);
}

// fLo stays the value at lo, and hi only moves onto a midpoint whose sign differs from fLo, so the
// root stays between lo and hi.
std::optional<double> bisect(const std::vector<double> &flows, double lo, double hi)
{
    double fLo = NetPresentValue(flows, lo);
    for (int i = 0; i < kMaximumBisections && std::fabs(hi - lo) > kRateTolerance; ++i) {
        const double mid = lo + (hi - lo) / 2;
        // Once lo and hi are adjacent doubles, the midpoint rounds onto one of them and the
        // bracket cannot shrink further.
        if (mid == lo || mid == hi) break;
        const double fMid = NetPresentValue(flows, mid);
        if (fMid == 0) return mid;
        if (sameSign(fMid, fLo)) {
            lo = mid;
            fLo = fMid;
        } else {
            hi = mid;
        }
    }
    return lo + (hi - lo) / 2;
}

template <size_t Count>
std::optional<double> bracketed(const std::vector<double> &flows, const std::array<double, Count> &rates)
{
    // Walks the grid in pairs: if the values at 0 and 0.02 differ in sign, [0, 0.02] is bisected;
    // an exact zero at a grid rate is returned as it is.
    double previous = NetPresentValue(flows, rates[0]);
    if (previous == 0) return rates[0];
    for (size_t i = 1; i < Count; ++i) {
        const double value = NetPresentValue(flows, rates[i]);
        if (value == 0) return rates[i];
        // An infinite or NaN value ends this grid's search with no result.
        if (!std::isfinite(value)) return std::nullopt;
        if (!sameSign(value, previous)) return bisect(flows, rates[i - 1], rates[i]);
        previous = value;
    }
    return std::nullopt;
}

} // namespace

// Takes a double, so 15.5 fails the whole-number test instead of being truncated to 15.
bool TLifeCycleSettings::PeriodValid(double years)
{
    return std::isfinite(years) && years == std::floor(years) && years >= MinimumPeriod &&
           years <= MaximumPeriod;
}

bool TLifeCycleSettings::DiscountValid(double percent)
{
    return std::isfinite(percent) && percent >= MinimumDiscountPercent && percent <= MaximumDiscountPercent;
}

bool TLifeCycleSettings::EscalationValid(double percent)
{
    return std::isfinite(percent) && percent >= MinimumEscalationPercent &&
           percent <= MaximumEscalationPercent;
}

bool TLifeCycleSettings::MaintenanceValid(double amount)
{
    return std::isfinite(amount) && amount >= MinimumMaintenanceSaving && amount <= MaximumMaintenanceSaving;
}

bool TLifeCycleSettings::IsValid() const
{
    return PeriodValid(Period) && DiscountValid(DiscountPercent) && EscalationValid(EscalationPercent) &&
           MaintenanceValid(MaintenanceSaving);
}

TLifeCycleBasis &TLifeCycleBasis::operator+=(const TLifeCycleBasis &o)
{
    Investment += o.Investment;
    OneTimeRebates += o.OneTimeRebates;
    FirstYearRebates += o.FirstYearRebates;
    YearlyRebates += o.YearlyRebates;
    SavedCostPerYear += o.SavedCostPerYear;
    PresentCostPerYear += o.PresentCostPerYear;
    DriveCostPerYear += o.DriveCostPerYear;
    SavedCo2PerYear += o.SavedCo2PerYear;
    Units += o.Units;
    return *this;
}

std::vector<double> LifeCycleCashFlows(const TLifeCycleBasis &b, const TLifeCycleSettings &settings)
{
    const int years = settings.Period < 0 ? 0 : settings.Period;
    const double escalation = 1 + settings.EscalationPercent / 100;
    std::vector<double> flows(static_cast<size_t>(years) + 1);
    flows[0] = b.OneTimeRebates - b.Investment;
    double escalated = 1; // (1 + e)^(t - 1)
    // With 2 % escalation, year 1 uses factor 1 and year 3 uses 1.02² = 1.0404; rebates and the
    // maintenance saving are not escalated.
    for (int t = 1; t <= years; ++t) {
        flows[static_cast<size_t>(t)] = b.SavedCostPerYear * escalated + b.YearlyRebates +
                                        (t == 1 ? b.FirstYearRebates : 0.0) +
                                        settings.MaintenanceSaving * b.Units;
        escalated *= escalation;
    }
    return flows;
}

double NetPresentValue(const std::vector<double> &flows, double rate)
{
    double sum = 0;
    double discount = 1; // (1 + r)^-t
    for (double flow : flows) {
        sum += flow * discount;
        discount /= 1 + rate;
    }
    return sum;
}

std::optional<double> InternalRateOfReturn(const std::vector<double> &flows)
{
    bool positive = false;
    bool negative = false;
    for (double flow : flows) {
        positive = positive || flow > 0;
        negative = negative || flow < 0;
    }
    // Without both a positive and a negative flow, the value cannot cross zero at any rate above
    // -100 %, so no search is made.
    if (!positive || !negative) return std::nullopt;
    if (std::optional<double> up = bracketed(flows, kRatesUp)) return up;
    return bracketed(flows, kRatesDown);
}

std::optional<double> DiscountedPayback(const std::vector<double> &flows, double rate)
{
    if (flows.empty()) return std::nullopt;
    double cumulative = flows[0];
    // An investment already covered in year 0 pays back at once.
    if (cumulative >= 0) return 0.0;
    double discount = 1;
    for (size_t t = 1; t < flows.size(); ++t) {
        discount /= 1 + rate;
        const double next = cumulative + flows[t] * discount;
        // Linear inside year t: a cumulative -100 before year 3 and +50 after it gives 2 + 100 /
        // 150 ≈ 2.67 years.
        if (next >= 0) return static_cast<double>(t - 1) + (-cumulative) / (next - cumulative);
        cumulative = next;
    }
    return std::nullopt;
}

TLifeCycleResult LifeCycleAnalysis(const TLifeCycleBasis &b, const TLifeCycleSettings &settings,
                                   double weightPerTon)
{
    TLifeCycleResult r;
    r.Settings = settings;
    const double rate = settings.DiscountPercent / 100;
    const double escalation = 1 + settings.EscalationPercent / 100;
    r.CashFlow = LifeCycleCashFlows(b, settings);
    r.CumulativeDiscountedCashFlow.resize(r.CashFlow.size());

    double cumulative = 0;
    double discount = 1;  // (1 + r)^-t
    double escalated = 1; // (1 + e)^(t - 1)
    double presentValueOfYears = 0;
    double presentCost = 0;
    double driveCost = 0;
    double receivedYearly = 0; // rebates and maintenance savings of years 1..N, discounted
    for (size_t t = 0; t < r.CashFlow.size(); ++t) {
        cumulative += r.CashFlow[t] * discount;
        r.CumulativeDiscountedCashFlow[t] = cumulative;
        // Year 0 is the net investment, which is counted separately through netInvestment.
        if (t > 0) {
            presentValueOfYears += r.CashFlow[t] * discount;
            presentCost += b.PresentCostPerYear * escalated * discount;
            driveCost += b.DriveCostPerYear * escalated * discount;
            receivedYearly += (b.YearlyRebates + (t == 1 ? b.FirstYearRebates : 0.0) +
                               settings.MaintenanceSaving * b.Units) *
                              discount;
            escalated *= escalation;
        }
        discount /= 1 + rate;
    }
    r.NetPresentValue = cumulative;
    r.InternalRateOfReturn = InternalRateOfReturn(r.CashFlow);
    r.DiscountedPayback = DiscountedPayback(r.CashFlow, rate);
    const double netInvestment = b.Investment - b.OneTimeRebates;
    if (netInvestment > 0) r.SavingsToInvestmentRatio = presentValueOfYears / netInvestment;
    r.CostPresentSystem = presentCost;
    // The drive's discounted energy cost plus its net investment, less the discounted rebates and
    // maintenance savings it receives.
    r.CostDriveSystem = driveCost + netInvestment - receivedYearly;
    r.CostDifference = r.CostPresentSystem - r.CostDriveSystem;
    r.Co2Avoided = b.SavedCo2PerYear * settings.Period;
    // Converts the weight to tons: an NPV of -1000 with 20000 lb avoided at 2000 lb per ton gives
    // 1000 / 10 = 100 per ton; a positive NPV gives a negative cost.
    if (r.Co2Avoided > 0 && weightPerTon > 0)
        r.CostOfCarbonAvoided = -r.NetPresentValue / (r.Co2Avoided / weightPerTon);
    return r;
}
