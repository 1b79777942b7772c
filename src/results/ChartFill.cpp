/*
 * Writes analysis arrays into TChartData series and adjusts the charts' axes, bar widths, titles
 * and value labels. The flow-point arrays are read from index 1 to FlowPercentCount, and
 * IsActiveFlowPoint decides which points are shown. FillFlowPointSeries draws those points and,
 * with the fitted-axis feature on, narrows the bottom axis around them. The payback and life-cycle
 * fillers expect a line series at position 0 and a zero series at position 1. FillChartCaptions
 * sets titles and rebuilds value selectors through FillValueSelector, which resets label
 * visibility with ShowSeriesValues.
 */
#include "ChartFill.h"

#include "Captions.h"
#include "XebEnergyFeatures.h"

#include <cmath>

bool IsActiveFlowPoint(const TFlowPercentArray_Single &flowPercents,
                       const TFlowPercentArray_Single &flowTimes, int point)
{
    // Point 0 and anything beyond FlowPercentCount count as inactive, so index 0 of the arrays is
    // never drawn. A point with a zero or negative flow or time share is skipped even when its
    // value is large.
    if (point < 1 || point > FlowPercentCount) return false;
    const auto i = static_cast<size_t>(point);
    return flowPercents[i] > 0 && flowTimes[i] > 0;
}

bool AnyActivePointAbove(const TFlowPercentArray_Single &values, double limit,
                         const TFlowPercentArray_Single &flowPercents,
                         const TFlowPercentArray_Single &flowTimes)
{
    for (int point = 1; point <= FlowPercentCount; ++point)
        if (IsActiveFlowPoint(flowPercents, flowTimes, point) && values[static_cast<size_t>(point)] > limit)
            return true;
    return false;
}

void FillFlowPointSeries(TChartData &chart, int seriesIndex, const TFlowPercentArray_Single &flowPercents,
                         double divisor, const TFlowPercentArray_Single &values,
                         const TFlowPercentArray_Single &flowTimes)
{
    // Returns before clearing anything, so a rejected call leaves the old points on the chart.
    if (seriesIndex < 0 || seriesIndex >= static_cast<int>(chart.Series.size()) || divisor == 0) return;
    TChartSeries &series = chart.Series[static_cast<size_t>(seriesIndex)];
    series.Points.clear();
    chart.BottomAxis.Title = CaptionText(TCaption::FlowAxis);

    const bool scaling = IsFeatureOn(Feature::FittedDutyCycleAxis);
    int active = 0;
    double smallest = 0;
    double largest = 0;
    // smallest and largest are set from the first active point through the active == 0 test, so
    // their initial zeros never reach the axis.
    for (int point = 1; point <= FlowPercentCount; ++point) {
        if (!IsActiveFlowPoint(flowPercents, flowTimes, point)) continue;
        const double flow = flowPercents[static_cast<size_t>(point)];
        series.Points.emplace_back(flow, values[static_cast<size_t>(point)] / divisor);
        if (active == 0 || flow < smallest) smallest = flow;
        if (active == 0 || flow > largest) largest = flow;
        ++active;
    }

    // Width starts at three times the active point count plus one: four active points give 15.
    int width = 3 * (active + 1);
    if (scaling && active > 0) {
        // The rounded axis increment is the step the limits snap to. The limits are only fixed
        // when upper is not below lower.
        const int step = static_cast<int>(std::lround(chart.BottomAxis.Increment));
        const int lower = RoundDownToStep(static_cast<int>(std::lround(smallest)), step, 0);
        const int upper = RoundUpToStep(static_cast<int>(std::lround(largest)), step, 100);
        if (upper >= lower) {
            chart.BottomAxis.Automatic = false;
            chart.BottomAxis.AutomaticMaximum = false;
            chart.BottomAxis.Minimum = lower;
            chart.BottomAxis.Maximum = upper;
        }
        // The bar width grows as the fitted range narrows. With a width of 15 and limits 40 and
        // 80, 100 / 40 is 2 in integer division, so the width becomes 30. When lower equals upper,
        // the width is multiplied by 10 instead.
        if (lower == upper)
            width *= 10;
        else if (upper > lower)
            width *= 100 / (upper - lower);
        chart.AutoBarSize = true;
    }
    // Without the feature, or with no active points, the axis stays as it was and only this width
    // is set.
    chart.BarWidthPercent = width;
}

void FillPaybackSeries(TChartData &chart, const TPaybackYearArray_Single &values, const QString &currency)
{
    if (chart.Series.size() < 2) return;
    chart.ValueFormat = currency + QStringLiteral(" #,##0");
    // values[1] is year 0, and the loop below reads entries 1 to 6 for years 0 to 5. Entry 0 is
    // never used.
    const double start = values[1];
    if (start < 0) {
        chart.LeftAxis.Automatic = false;
        chart.LeftAxis.AutomaticMaximum = true;
        // A start of -10000 sets the minimum to -11000, leaving a margin below the line.
        chart.LeftAxis.Minimum = start * 1.1;
    } else {
        chart.LeftAxis.Automatic = true;
        chart.LeftAxis.AutomaticMaximum = true;
    }
    chart.LeftAxis.Title = QStringLiteral("Savings (") + currency + QLatin1Char(')');
    TChartSeries &line = chart.Series[0];
    TChartSeries &zero = chart.Series[1];
    line.Points.clear();
    zero.Points.clear();
    for (int year = 0; year <= 5; ++year) {
        line.Points.emplace_back(year, values[static_cast<size_t>(year + 1)]);
        zero.Points.emplace_back(year, 0);
    }
}

void FillLifeCycleSeries(TChartData &chart, const std::vector<double> &cumulativeDiscounted,
                         const QString &currency)
{
    if (chart.Series.size() < 2) return;
    chart.ValueFormat = currency + QStringLiteral(" #,##0");
    // An empty vector gives a start of 0 and, below, a one-year axis with no points.
    const double start = cumulativeDiscounted.empty() ? 0 : cumulativeDiscounted.front();
    chart.LeftAxis.Automatic = start >= 0;
    chart.LeftAxis.AutomaticMaximum = true;
    chart.LeftAxis.Minimum = start < 0 ? start * 1.1 : 0;
    chart.LeftAxis.Title = QStringLiteral("Cash Flow (") + currency + QLatin1Char(')');
    // The last year is the size minus one. 16 values give 15 years with steps of 1, and 21 values
    // give 20 years with steps of 2.
    const int years = std::max(1, static_cast<int>(cumulativeDiscounted.size()) - 1);
    chart.BottomAxis.Minimum = 0;
    chart.BottomAxis.Maximum = years;
    chart.BottomAxis.Increment = years > 15 ? 2 : 1;
    TChartSeries &line = chart.Series[0];
    TChartSeries &zero = chart.Series[1];
    line.Points.clear();
    zero.Points.clear();
    for (size_t year = 0; year < cumulativeDiscounted.size(); ++year) {
        line.Points.emplace_back(static_cast<double>(year), cumulativeDiscounted[year]);
        zero.Points.emplace_back(static_cast<double>(year), 0);
    }
}

void SetPaybackYears(TChartData &chart, int itemIndex)
{
    // The item list is built here only for its size of five, so items 0 to 4 are accepted. Item 2
    // ends the axis at 3 years.
    if (itemIndex < 0 || itemIndex >= YearSelectorItems().size()) return;
    chart.BottomAxis.Minimum = 0;
    chart.BottomAxis.Maximum = itemIndex + 1;
}

void FillValueSelector(TChartData &chart, const QString &presentName)
{
    chart.ValueSelectorItems = {CaptionText(TCaption::ValueNone), CaptionText(TCaption::Drive), presentName};
    // Selecting item 0 hides the value labels, matching the freshly set selector.
    ShowSeriesValues(chart, 0);
}

void FillChartCaptions(TChartSet &charts, const TChartCaptions &captions)
{
    const QString separator = QStringLiteral(": ");
    // Each title is a prefix and a name. The system charts take the system's name and the two
    // project charts take the project's.
    charts[chartCo2].Title = {QStringLiteral("CO2 Emissions: "), captions.SystemName};
    charts[chartDutyCycle].Title = {CaptionText(TCaption::DutyCycle) + separator, captions.SystemName};
    charts[chartEnergySavings].Title = {QStringLiteral("Annual Energy Savings: "), captions.SystemName};
    charts[chartEnergyUsage].Title = {QStringLiteral("Annual Energy Usage: "), captions.SystemName};
    charts[chartPayback].Title = {QStringLiteral("Simple Payback: "), captions.SystemName};
    charts[chartPowerRequired].Title = {QStringLiteral("Power Required: "), captions.SystemName};
    charts[chartProjectPayback].Title = {QStringLiteral("Simple Payback: "), captions.ProjectName};
    charts[chartLifeCycle].Title = {QStringLiteral("Life-Cycle Cash Flow: "), captions.SystemName};
    charts[chartProjectLifeCycle].Title = {QStringLiteral("Life-Cycle Cash Flow: "), captions.ProjectName};
    charts[chartLifeCycle].Subtitle = captions.LifeCycleMode;
    charts[chartProjectLifeCycle].Subtitle = captions.LifeCycleMode;
    charts[chartPayback].Subtitle = captions.PaybackMode;
    charts[chartProjectPayback].Subtitle = captions.PaybackMode;
    // These three charts must have at least one series, since Series[0] is written without a
    // check.
    for (const TChartId id : {chartCo2, chartEnergyUsage, chartPowerRequired}) {
        TChartData &chart = charts[id];
        FillValueSelector(chart, captions.PresentName);
        chart.Series[0].Title = captions.PresentName;
    }
}

void ShowSeriesValues(TChartData &chart, int selectedIndex)
{
    chart.ValueSelectorIndex = selectedIndex;
    // Only a two-series chart whose drive series is at index 1 uses the two-way mapping. Any other
    // chart shows series 0 for item 1 and hides it for every other item.
    if (chart.DriveSeriesIndex == 1 && chart.Series.size() == 2) {
        chart.Series[1].ShowValues = selectedIndex == 1;
        chart.Series[0].ShowValues = selectedIndex == 2;
        return;
    }
    if (!chart.Series.empty()) chart.Series[0].ShowValues = selectedIndex == 1;
}
