/*
 * Places chart axis labels and sizes bar groups. roundStep picks a round step. fillValues lists
 * that step's multiples within Minimum..Maximum, with the decimals the labels need. RoundAxisTicks
 * moves unkept ends out to whole steps and retries with a coarser step when that leaves too many
 * labels.
 */
#include "ChartScale.h"

#include <algorithm>
#include <cmath>

namespace
{
// Labels closer than this share of a step are the same label.
constexpr double Nearly = 1e-9;
// A bar with no stated width takes half its room.
constexpr int DefaultBarWidthPercent = 50;

// Finds the smallest count of decimals at which the step, scaled by ten to that power, is whole:
// 0.25 gives 2, since 2.5 is not whole and 25 is.
int decimalsFor(double step)
{
    if (step <= 0) return 0;
    // 2.5 needs one more decimal than its power of ten says.
    for (int decimals = 0; decimals < 10; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) < Nearly * std::max(1.0, scaled)) return decimals;
    }
    return 10;
}

// Example: a span of 94 over 6 labels gives 5 intervals of 18.8 and a power of 10. Factor 1 gives
// 10, which is too small; factor 2 gives 20.
double roundStep(double span, int maxLabels)
{
    const int intervals = std::max(1, maxLabels - 1);
    const double raw = span / intervals;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (factor * power >= raw * (1 - Nearly)) return factor * power;
    return 10 * power;
}

void fillValues(TAxisTicks &ticks)
{
    ticks.Values.clear();
    const double first = std::ceil(ticks.Minimum / ticks.Step - Nearly) * ticks.Step;
    for (double v = first; v <= ticks.Maximum + ticks.Step * Nearly; v += ticks.Step)
        ticks.Values.push_back(std::fabs(v) < ticks.Step * Nearly ? 0.0 : v);
    ticks.Decimals = decimalsFor(ticks.Step);
}
} // namespace

TAxisTicks RoundAxisTicks(double low, double high, bool keepLow, bool keepHigh, int maxLabels)
{
    if (!(high > low)) {
        if (keepLow && !keepHigh)
            high = low + 1;
        else if (keepHigh && !keepLow)
            low = high - 1;
        else
            high = low + 1;
    }
    TAxisTicks ticks;
    ticks.Step = roundStep(high - low, maxLabels);
    // Moving the ends out may need one label more than fits: then the next step.
    for (int tries = 0; tries < 4; ++tries) {
        ticks.Minimum = keepLow ? low : std::floor(low / ticks.Step + Nearly) * ticks.Step;
        ticks.Maximum = keepHigh ? high : std::ceil(high / ticks.Step - Nearly) * ticks.Step;
        fillValues(ticks);
        // For 3..97 with 6 labels and step 20, the ends move to 0..100, which is six labels, so
        // there is no retry.
        if (static_cast<int>(ticks.Values.size()) <= std::max(2, maxLabels)) break;
        // With step 20 and 6 labels, a span of 101 over 5 intervals gives the next round step, 25.
        ticks.Step = roundStep(ticks.Step * 1.01 * (std::max(2, maxLabels) - 1), maxLabels);
    }
    return ticks;
}

TAxisTicks SteppedAxisTicks(double low, double high, double step, int maxLabels)
{
    if (step <= 0 || !(high > low)) return RoundAxisTicks(low, high, true, true, maxLabels);
    TAxisTicks ticks;
    ticks.Minimum = low;
    ticks.Maximum = high;
    ticks.Step = step;
    fillValues(ticks);
    return ticks;
}

double BarGroupWidth(double axisLength, int points, int barWidthPercent)
{
    const int percent = barWidthPercent > 0 ? barWidthPercent : DefaultBarWidthPercent;
    return std::fabs(axisLength) / std::max(1, points) * std::min(percent, 100) / 100.0;
}
