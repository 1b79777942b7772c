/*
 * Builds the chart descriptions the window starts with, one per TChartId slot, before any
 * calculation fills in points, units or divisors. series makes a named, optionally titled series.
 * barChart fixes the bottom axis from 0 to a given maximum in steps of 10 and starts the left axis
 * at 0 with an automatic maximum. paybackChart fixes years 0 to 5 and pairs a titled savings line
 * with an untitled zero series; lifeCycleChart starts from a payback chart and changes its
 * caption, period, line title and selector.
 */
#include "TChartData.h"

#include "Captions.h"
#include "LifeCycle.h"

namespace
{

TChartSeries series(const char *name, const QString &title = QString())
{
    TChartSeries s;
    s.Name = QString::fromLatin1(name);
    s.Title = title;
    return s;
}

// A bar chart of flow points: the bottom axis fixed on the form, the left axis from 0 upwards.
TChartData barChart(const char *name, TCaption tab, double bottomMaximum, std::vector<TChartSeries> series,
                    QStringList selector)
{
    TChartData chart;
    chart.Name = QString::fromLatin1(name);
    chart.TabCaption = CaptionText(tab);
    chart.BottomAxis.Title = CaptionText(TCaption::FlowAxis);
    chart.BottomAxis.Automatic = false;
    chart.BottomAxis.AutomaticMaximum = false;
    chart.BottomAxis.Minimum = 0;
    chart.BottomAxis.Maximum = bottomMaximum;
    chart.BottomAxis.Increment = 10;
    chart.LeftAxis.Automatic = false;
    chart.LeftAxis.AutomaticMaximum = true;
    chart.LeftAxis.Minimum = 0;
    // Taken before the series vector is moved below: a two-series chart holds the present system
    // first and the drive second, so the drive is index 1; any other count gives -1.
    chart.DriveSeriesIndex = series.size() == 2 ? 1 : -1;
    chart.Series = std::move(series);
    chart.ValueFormat = QStringLiteral("#,##0");
    chart.ValueSelectorItems = std::move(selector);
    return chart;
}

// A payback chart: years 0 to 5 along the bottom, the savings line and its red zero line.
TChartData paybackChart(const char *name, const char *line, const char *zero)
{
    TChartData chart;
    chart.Name = QString::fromLatin1(name);
    chart.TabCaption = CaptionText(TCaption::PaybackTab);
    chart.BottomAxis.Title = CaptionText(TCaption::YearsAxis);
    chart.BottomAxis.Automatic = false;
    chart.BottomAxis.AutomaticMaximum = false;
    chart.BottomAxis.Minimum = 0;
    chart.BottomAxis.Maximum = 5;
    chart.BottomAxis.Increment = 1;
    // The line must stay at index 0, since lifeCycleChart retitles Series[0].
    chart.Series = {series(line, CaptionText(TCaption::SavingsLineSeries)), series(zero)};
    chart.ValueFormat = QStringLiteral("#,##0");
    chart.ValueSelectorItems = {CaptionText(TCaption::ValueNone), CaptionText(TCaption::PaybackTab)};
    return chart;
}

// A life-cycle chart: the cumulative discounted cash flow over the analysis period and its zero line.
TChartData lifeCycleChart(const char *name, const char *line, const char *zero)
{
    // The left axis keeps its defaults from TChartAxis in both payback and life-cycle charts.
    TChartData chart = paybackChart(name, line, zero);
    chart.TabCaption = CaptionText(TCaption::LifeCycleTab);
    // The years run up to TLifeCycleSettings::DefaultPeriod instead of 5, with the increment of 1
    // kept.
    chart.BottomAxis.Maximum = TLifeCycleSettings::DefaultPeriod;
    chart.Series[0].Title = CaptionText(TCaption::LifeCycleSeries);
    chart.ValueSelectorItems = {CaptionText(TCaption::ValueNone), CaptionText(TCaption::LifeCycleTab)};
    return chart;
}

// The two-series charts start with only "None" in their value selector.
QStringList twoSeriesSelector()
{
    return {CaptionText(TCaption::ValueNone)};
}

} // namespace

TChartSet MakeChartSet()
{
    const QString none = CaptionText(TCaption::ValueNone);
    TChartSet charts;
    // Each chart is stored in its TChartId slot, so the array's order follows the enum and not the
    // order of these statements.
    charts[chartCo2] = barChart(
        "Co2Chart", TCaption::Co2EmissionsTab, 100,
        {series("Co2_Required_Anu_Compare"), series("Co2_Required_Anu_Drive", CaptionText(TCaption::Drive))},
        twoSeriesSelector());
    charts[chartDutyCycle] = barChart("DutyChart3", TCaption::DutyCycle, 100, {series("DutySeries2")},
                                      {none, CaptionText(TCaption::DutyCycle)});
    charts[chartDutyCycleData] =
        barChart("chtDutyCycle", TCaption::DutyCycleDataTab, 105, {series("brsDutyCycle")}, {});
    charts[chartEnergySavings] = barChart("SaveChart", TCaption::EnergySavingsTab, 100,
                                          {series("SavingsChart", CaptionText(TCaption::SavingsSeries))},
                                          {none, CaptionText(TCaption::EnergySavingsTab)});
    charts[chartEnergyUsage] = barChart("PowerChart2", TCaption::EnergyUsageTab, 100,
                                        {series("PowerRequired_Anu_Compare"),
                                         series("PowerRequired_Anu_Drive", CaptionText(TCaption::Drive))},
                                        twoSeriesSelector());
    charts[chartPayback] = paybackChart("PaybackChart1", "PaybackChart", "PaybackNull");
    charts[chartPowerRequired] = barChart(
        "PowerChart1", TCaption::PowerRequiredTab, 100,
        {series("PowerRequired_Compare"), series("PowerRequired_Drive", CaptionText(TCaption::Drive))},
        twoSeriesSelector());
    charts[chartProjectPayback] = paybackChart("PaybackChart2", "PaybackChart2Total", "PaybackNull2");
    charts[chartLifeCycle] = lifeCycleChart("LifeCycleChart1", "LifeCycleCashFlow", "LifeCycleNull");
    charts[chartProjectLifeCycle] = lifeCycleChart("LifeCycleChart2", "LifeCycleCashFlow2", "LifeCycleNull2");
    return charts;
}
