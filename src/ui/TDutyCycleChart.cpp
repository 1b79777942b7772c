#include "TDutyCycleChart.h"

#include "Captions.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr int TickLength = 4;
constexpr int Spacing = 4;
// The flow axis leaves room for a bar at 100 %.
constexpr double FlowAxisMaximum = 105;
constexpr double FlowAxisStep = 10;

// A round upper end of the time axis and the step of its labels.
void timeAxisScale(double largest, double &maximum, double &step)
{
    static const double steps[] = {5, 10, 20, 25, 50};
    step = steps[std::size(steps) - 1];
    for (double candidate : steps) {
        if (largest / candidate <= 5) {
            step = candidate;
            break;
        }
    }
    maximum = std::max(step, std::ceil(largest / step) * step);
}
} // namespace

TDutyCycleChart::TDutyCycleChart(QWidget *parent)
    : QWidget(parent), m_chart(MakeChartData()), m_barColour(21, 181, 255)
{
    setObjectName(QStringLiteral("DutyChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

TChartData TDutyCycleChart::MakeChartData()
{
    TChartData chart;
    chart.Name = QStringLiteral("DutyChart");
    chart.BottomAxis.Title = CaptionText(TCaption::FlowAxis);
    chart.BottomAxis.Automatic = false;
    chart.BottomAxis.AutomaticMaximum = false;
    chart.BottomAxis.Minimum = 0;
    chart.BottomAxis.Maximum = FlowAxisMaximum;
    chart.BottomAxis.Increment = FlowAxisStep;
    chart.LeftAxis.Title = CaptionText(TCaption::TimeAxis);
    chart.LeftAxis.Automatic = false;
    chart.LeftAxis.AutomaticMaximum = true;
    chart.LeftAxis.Minimum = 0;
    TChartSeries series;
    series.Name = QStringLiteral("DutySeries1");
    chart.Series.push_back(series);
    return chart;
}

void TDutyCycleChart::SetBarColour(const QColor &colour)
{
    if (colour == m_barColour) return;
    m_barColour = colour;
    update();
}

QSize TDutyCycleChart::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.averageCharWidth() * 40, fm.height() * 12);
}

QSize TDutyCycleChart::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.averageCharWidth() * 26, fm.height() * 8);
}

void TDutyCycleChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPalette &pal = palette();
    const QFontMetrics fm = fontMetrics();
    painter.fillRect(rect(), pal.color(QPalette::Base));

    const TChartAxis &bottom = m_chart.BottomAxis;
    const TChartAxis &left = m_chart.LeftAxis;
    const std::vector<QPointF> noPoints;
    const std::vector<QPointF> &points = m_chart.Series.empty() ? noPoints : m_chart.Series.front().Points;

    double largest = 0;
    for (const QPointF &p : points)
        largest = std::max(largest, p.y());
    double timeMaximum = 0;
    double timeStep = 0;
    timeAxisScale(largest, timeMaximum, timeStep);
    const double timeMinimum = left.Automatic ? 0 : left.Minimum;
    if (!left.Automatic && !left.AutomaticMaximum) timeMaximum = left.Maximum;
    const double flowMinimum = bottom.Automatic ? 0 : bottom.Minimum;
    const double flowMaximum = bottom.Automatic ? 100 : bottom.Maximum;
    const double flowStep = bottom.Increment > 0 ? bottom.Increment : FlowAxisStep;
    if (timeMaximum <= timeMinimum || flowMaximum <= flowMinimum) return;

    const int labelWidth = fm.horizontalAdvance(QStringLiteral("100"));
    const bool leftTitle = !left.Title.isEmpty();
    const int leftMargin =
        Spacing + (leftTitle ? fm.height() + Spacing : 0) + labelWidth + TickLength + Spacing;
    const int bottomMargin = TickLength + fm.height() + (bottom.Title.isEmpty() ? 0 : fm.height()) + Spacing;
    const QRect plot(leftMargin, fm.height() / 2 + Spacing, width() - leftMargin - labelWidth / 2 - Spacing,
                     height() - bottomMargin - fm.height() / 2 - Spacing);
    if (plot.width() <= 0 || plot.height() <= 0) return;

    auto xOf = [&](double flow) {
        return plot.left() + (flow - flowMinimum) / (flowMaximum - flowMinimum) * plot.width();
    };
    auto yOf = [&](double time) {
        return plot.bottom() - (time - timeMinimum) / (timeMaximum - timeMinimum) * plot.height();
    };

    // Grid and the time labels.
    QColor grid = pal.color(QPalette::Mid);
    grid.setAlpha(90);
    painter.setPen(pal.color(QPalette::Text));
    for (double t = timeMinimum; t <= timeMaximum + 1e-9; t += timeStep) {
        const int y = static_cast<int>(std::lround(yOf(t)));
        painter.setPen(grid);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(pal.color(QPalette::Text));
        painter.drawLine(plot.left() - TickLength, y, plot.left(), y);
        const QRect label(plot.left() - TickLength - Spacing - labelWidth, y - fm.height() / 2, labelWidth,
                          fm.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(t));
    }
    // Flow labels: every step that leaves room for its text.
    const int every =
        std::max(1, static_cast<int>(std::ceil((labelWidth + Spacing) /
                                               (plot.width() * flowStep / (flowMaximum - flowMinimum)))));
    int index = 0;
    for (double f = flowMinimum; f <= flowMaximum + 1e-9; f += flowStep, ++index) {
        const int x = static_cast<int>(std::lround(xOf(f)));
        painter.drawLine(x, plot.bottom(), x, plot.bottom() + TickLength);
        if (index % every != 0) continue;
        const QRect label(x - labelWidth, plot.bottom() + TickLength, labelWidth * 2, fm.height());
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::number(f));
    }

    // Bars: the chart data says how wide, in percent of the room each bar has.
    const int count = std::max<int>(1, static_cast<int>(points.size()));
    const double room = static_cast<double>(plot.width()) / count;
    const double share = m_chart.BarWidthPercent > 0 ? m_chart.BarWidthPercent / 100.0 : 0.5;
    const double barWidth = std::clamp(room * share, 3.0, std::max(3.0, room * 0.9));
    painter.setPen(m_barColour.darker(140));
    painter.setBrush(m_barColour);
    for (const QPointF &p : points) {
        const double top = yOf(std::min(p.y(), timeMaximum));
        const QRectF bar(xOf(p.x()) - barWidth / 2, top, barWidth, yOf(timeMinimum) - top);
        painter.drawRect(bar.intersected(QRectF(plot)));
    }

    // Axes and their titles.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pal.color(QPalette::Text));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    if (!bottom.Title.isEmpty()) {
        const QRect title(plot.left(), plot.bottom() + TickLength + fm.height(), plot.width(), fm.height());
        painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop, bottom.Title);
    }
    if (leftTitle) {
        painter.save();
        painter.translate(Spacing, plot.center().y());
        painter.rotate(-90);
        painter.drawText(QRect(-plot.height() / 2, 0, plot.height(), fm.height()), Qt::AlignCenter,
                         left.Title);
        painter.restore();
    }
}
