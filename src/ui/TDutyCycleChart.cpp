/*
 * Builds the duty-cycle chart widget: a bar chart with a fixed flow axis, a time axis that grows
 * with the data, and one empty series. Callers fill that series through Chart() and redraw with
 * ChartChanged().
 */
#include "TDutyCycleChart.h"

#include "Captions.h"

namespace
{
// The flow axis leaves room for a bar at 100 %.
constexpr double FlowAxisMaximum = 105;
constexpr double FlowAxisStep = 10;
} // namespace

TDutyCycleChart::TDutyCycleChart(QWidget *parent) : TChartView(parent)
{
    setObjectName(QStringLiteral("DutyChart"));
    SetChart(MakeChartData());
}

TChartData TDutyCycleChart::MakeChartData()
{
    TChartData chart;
    chart.Name = QStringLiteral("DutyChart");
    chart.TabCaption = CaptionText(TCaption::DutyCycle);
    chart.BottomAxis.Title = CaptionText(TCaption::FlowAxis);
    // With both automatic switches off, the flow axis stays at 0 to 105 in steps of 10, whatever
    // the bars hold.
    chart.BottomAxis.Automatic = false;
    chart.BottomAxis.AutomaticMaximum = false;
    chart.BottomAxis.Minimum = 0;
    chart.BottomAxis.Maximum = FlowAxisMaximum;
    chart.BottomAxis.Increment = FlowAxisStep;
    chart.LeftAxis.Title = CaptionText(TCaption::TimeAxis);
    chart.LeftAxis.Automatic = false;
    // Only the time axis follows the data, and only at its top; its minimum stays at 0.
    chart.LeftAxis.AutomaticMaximum = true;
    chart.LeftAxis.Minimum = 0;
    TChartSeries series;
    series.Name = QStringLiteral("DutySeries1");
    chart.Series.push_back(series);
    return chart;
}

QSize TDutyCycleChart::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    // The preferred size follows the font: 40 average characters wide and 12 lines high, so the
    // chart grows with a larger font.
    return QSize(fm.averageCharWidth() * 40, fm.height() * 12);
}

QSize TDutyCycleChart::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.averageCharWidth() * 26, fm.height() * 8);
}
