/*
 * Turns chart data into a Qt Charts chart and paints what the chart does not draw itself. Build
 * makes both axes from the stated ranges and the values, draws each bar series as an area series
 * of rectangles and each line series as a line (the thick ones with square markers), and leaves
 * room at the top. DrawOverlay then paints the title, subtitle and value labels over a chart that
 * Build made from the same builder. A series' look comes from its name in the style table, and
 * both passes recompute the same bar layout, finding each series' data and bar offset through the
 * index stored on it.
 */
#include "TChartBuilder.h"

#include "ChartScale.h"
#include "ReportTextFit.h"
#include "XebShared.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <algorithm>
#include <cmath>

namespace
{
enum class TSeriesKind { Bar, Line, Markers };

// The look of each series, by its component name.
struct TSeriesStyle {
    const char *Name;
    TSeriesKind Kind;
    QColor Colour;
    int LineWidth; // of a line; bars have a thin outline
    bool InLegend;
};
const QColor PresentColour(255, 0, 0);
const QColor DriveColour(21, 180, 255);
const QColor SavingsColour(0, 255, 0);
const QColor DutyColour(21, 180, 255);
const QColor PaybackColour(0, 0, 255);
const QColor ZeroLineColour(255, 0, 0);
// Matched by exact name. LineWidth also decides the drawing order in Build (thinner first) and
// whether square markers are added (wider than 2).
const TSeriesStyle SeriesStyles[] = {
    {"PowerRequired_Compare", TSeriesKind::Bar, PresentColour, 1, true},
    {"PowerRequired_Anu_Compare", TSeriesKind::Bar, PresentColour, 1, true},
    {"Co2_Required_Anu_Compare", TSeriesKind::Bar, PresentColour, 1, true},
    {"PowerRequired_Drive", TSeriesKind::Bar, DriveColour, 1, true},
    {"PowerRequired_Anu_Drive", TSeriesKind::Bar, DriveColour, 1, true},
    {"Co2_Required_Anu_Drive", TSeriesKind::Bar, DriveColour, 1, true},
    {"SavingsChart", TSeriesKind::Bar, SavingsColour, 1, true},
    {"PaybackChart", TSeriesKind::Line, PaybackColour, 5, false},
    {"PaybackChart2Total", TSeriesKind::Line, PaybackColour, 5, false},
    {"PaybackNull", TSeriesKind::Line, ZeroLineColour, 2, false},
    {"PaybackNull2", TSeriesKind::Line, ZeroLineColour, 2, false},
    {"LifeCycleCashFlow", TSeriesKind::Line, PaybackColour, 5, false},
    {"LifeCycleCashFlow2", TSeriesKind::Line, PaybackColour, 5, false},
    {"LifeCycleNull", TSeriesKind::Line, ZeroLineColour, 2, false},
    {"LifeCycleNull2", TSeriesKind::Line, ZeroLineColour, 2, false},
};
// Duty cycles and anything unnamed: light blue bars without a legend.
const TSeriesStyle OtherSeries = {"", TSeriesKind::Bar, DutyColour, 1, false};

// The first table entry with the series' name wins; any other name gets OtherSeries, so an unknown
// series is drawn as light blue bars.
const TSeriesStyle &styleOf(const TChartSeries &series)
{
    for (const TSeriesStyle &style : SeriesStyles)
        if (series.Name == QLatin1String(style.Name)) return style;
    return OtherSeries;
}

// Which data series a chart series draws.
const char *const SeriesIndexProperty = "plenmarkSeriesIndex";
// The payback line's square point markers.
constexpr double MarkerSize = 9;
// The bars of a chart use the middle 90 % of the bottom axis at least, as on the form.
constexpr double BottomAxisMargin = 0.05;
// Room above the tallest value for its label.
constexpr double ValueLabelRoom = 0.12;
constexpr double LabelPadding = 2;
constexpr int ChartMargin = 6;
constexpr double TitleScale = 1.15;
constexpr double SubtitleScale = 0.9;

// QColor::darker(160) divides the colour's value by 1.6, giving each bar a darker edge of its own
// fill.
QColor outlineOf(const QColor &colour)
{
    return colour.darker(160);
}

// Where the bars of the chart stand: the bottom axis' stated range, the width of each bar and
// how far each bar series stands from its flow position.
struct TBarLayout {
    // 0 to 100 stands whenever the bottom axis is automatic.
    double Low = 0;
    double High = 100;
    double BarWidth = 0;
    std::vector<double> Offsets; // per data series; bars only
};

// Recomputed from the data alone by both Build and drawValueLabels, so the labels land on the same
// bar positions the chart drew.
TBarLayout barLayout(const TChartData &data)
{
    TBarLayout layout;
    const TChartAxis &bottom = data.BottomAxis;
    if (!bottom.Automatic) {
        layout.Low = bottom.Minimum;
        layout.High = bottom.Maximum;
    }
    // A fitted axis round one flow position is widened by a step each side.
    if (!(layout.High > layout.Low)) {
        const double step = bottom.Increment > 0 ? bottom.Increment : 10;
        layout.Low -= step;
        layout.High += step;
    }
    // The count of bar series and the most points any one of them has, which size the group of
    // bars at a flow position.
    int bars = 0;
    size_t points = 0;
    for (const TChartSeries &series : data.Series)
        if (!TChartBuilder::IsLineSeries(series)) {
            ++bars;
            points = std::max(points, series.Points.size());
        }
    const double group =
        BarGroupWidth(layout.High - layout.Low, static_cast<int>(points), data.BarWidthPercent);
    // The group is shared evenly among the bar series; with no bar series the width is zero.
    layout.BarWidth = bars > 0 ? group / bars : 0;
    int bar = 0;
    for (const TChartSeries &series : data.Series) {
        if (TChartBuilder::IsLineSeries(series)) {
            // One offset per series in data order, so Build and drawValueLabels can index it by
            // the series' index; lines stay on their flow position.
            layout.Offsets.push_back(0);
            continue;
        }
        // Centres the group on the flow position. Example: with 3 bar series of width w the
        // offsets are -w, 0 and +w; with 2 they are -w/2 and +w/2.
        layout.Offsets.push_back((bar - (bars - 1) / 2.0) * layout.BarWidth);
        ++bar;
    }
    return layout;
}

QString numberText(double value, int decimals)
{
    return FloatToText(value, 0, decimals, LocaleFormat);
}

// A value label in the chart's value format: what stands before and after "#,##0".
QString valueText(const QString &format, double value)
{
    static const QString number = QStringLiteral("#,##0");
    // Whatever surrounds "#,##0" is kept around the number. Example: "$#,##0 saved" with 1234
    // gives "$", the number text for 1234, then " saved". A format without "#,##0" gives the bare
    // number without decimals.
    const int at = format.indexOf(number);
    if (at < 0) return numberText(value, 0);
    return format.left(at) + numberText(value, 0) + format.mid(at + number.size());
}

QCategoryAxis *makeAxis(const TAxisTicks &ticks, double low, double high, int every, const QFont &labels,
                        const QFont &titleFont, const QString &title)
{
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Starts a millionth of the span below `low`, so a tick exactly at `low` still closes a
    // category wider than zero.
    axis->setStartValue(low - (high - low) * 1e-6);
    int index = 0;
    for (double value : ticks.Values) {
        // The index counts every tick, including those dropped below for lying out of range, so
        // with every = 2 the labels at positions 0, 2, 4… of the full list are kept.
        if (index++ % every != 0) continue;
        if (value < low || value > high) continue;
        axis->append(numberText(value, ticks.Decimals), value);
    }
    axis->setRange(low, high);
    axis->setLabelsFont(labels);
    axis->setLabelsColor(Qt::black);
    axis->setTitleText(title);
    axis->setTitleFont(titleFont);
    axis->setTitleBrush(Qt::black);
    axis->setLinePen(QPen(Qt::black, 1));
    axis->setGridLinePen(QPen(QColor(208, 208, 208), 1));
    axis->setTruncateLabels(false);
    return axis;
}

} // namespace

TChartBuilder::TChartBuilder(const TChartData &data, const TChartLook &look) : m_data(data), m_look(look)
{
}

// Every kind other than Bar counts as a line, so only names listed as lines in the table qualify;
// any unknown name is a bar.
bool TChartBuilder::IsLineSeries(const TChartSeries &series)
{
    return styleOf(series).Kind != TSeriesKind::Bar;
}

QFont TChartBuilder::font(double scale, bool bold) const
{
    // Sizes in layout units: the chart is scaled to its target as a whole, text included.
    QFont f = QGuiApplication::font();
    // The application font's point size is turned into layout pixels, or its pixel size is taken
    // when it was set in pixels. Example: a 10 pt font at scale 1.15 gets round(10 × LayoutDpi /
    // 72 × 1.15) pixels, never fewer than 1.
    const double pixels = f.pointSizeF() > 0 ? f.pointSizeF() * LayoutDpi / 72 : f.pixelSize();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * scale))));
    f.setBold(bold);
    return f;
}

bool TChartBuilder::anyValuesShown() const
{
    // Build uses this to add headroom for the labels, and drawValueLabels to return early.
    return std::any_of(m_data.Series.begin(), m_data.Series.end(), [](const TChartSeries &series) {
        return series.ShowValues && !series.Points.empty();
    });
}

QChart *TChartBuilder::Build(const QSizeF &size) const
{
    // The chart is returned without a parent, so the caller owns it; the axes and series added
    // below belong to the chart.
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setPlotAreaBackgroundVisible(false);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    // The title and its subtitle are drawn over the chart (DrawOverlay), centred and cut to the
    // width; the chart leaves them their room.
    chart->setMargins(QMargins(ChartMargin, ChartMargin + static_cast<int>(std::ceil(titleHeight())),
                               ChartMargin * 2, ChartMargin));

    const QFont labels = font(0.9, false);
    const QFont axisTitle = font(1.0, false);

    // Bottom axis: the stated range and step, with room for the bars at its ends.
    const bool lines = std::all_of(m_data.Series.begin(), m_data.Series.end(),
                                   [](const TChartSeries &s) { return IsLineSeries(s); }) &&
                       !m_data.Series.empty();
    const TBarLayout bars = barLayout(m_data);
    const double span = bars.High - bars.Low;
    const TAxisTicks bottomTicks = SteppedAxisTicks(bars.Low, bars.High, m_data.BottomAxis.Increment, 11);
    // Lines get 3 % of the span on each side; bars get the larger of 5 % of the span and half of
    // BarWidth times the series count. Example: span 100, BarWidth 4, 3 series: max(6, 5) = 6.
    const double margin =
        lines ? span * 0.03 : std::max(bars.BarWidth * bars.Offsets.size() / 2, span * BottomAxisMargin);
    const QFontMetricsF metrics(labels);
    double widest = 0;
    for (double value : bottomTicks.Values)
        widest = std::max(widest, metrics.horizontalAdvance(numberText(value, bottomTicks.Decimals)));
    const double room = std::max(1.0, size.width() * 0.8);
    // Thins the labels until they fit into 80 % of the width. Example: 11 ticks, widest label 30,
    // line height 12, width 400: ceil(11 × 42 / 320) = 2, so every other label is shown.
    const int every = std::max(
        1, static_cast<int>(std::ceil(bottomTicks.Values.size() * (widest + metrics.height()) / room)));
    QCategoryAxis *bottom = makeAxis(bottomTicks, bars.Low - margin, bars.High + margin, every, labels,
                                     axisTitle, m_data.BottomAxis.Title);

    // Left axis: from the values unless the chart fixes an end.
    double low = 0;
    double high = 0;
    bool any = false;
    // Only what the bottom axis shows decides the range (a payback cut to fewer years).
    for (const TChartSeries &series : m_data.Series)
        for (const QPointF &p : series.Points) {
            // Points outside the bottom axis' widened range do not stretch the left axis.
            if (p.x() < bars.Low - margin || p.x() > bars.High + margin) continue;
            low = any ? std::min(low, p.y()) : p.y();
            high = any ? std::max(high, p.y()) : p.y();
            any = true;
        }
    // Bar charts always reach down to zero, so bars rise from the axis' foot.
    if (!lines) low = std::min(low, 0.0);
    const TChartAxis &leftAxis = m_data.LeftAxis;
    const bool keepLow = !leftAxis.Automatic;
    // The stated maximum holds only when neither automatic flag is set.
    const bool keepHigh = !leftAxis.Automatic && !leftAxis.AutomaticMaximum;
    if (keepLow) low = leftAxis.Minimum;
    if (keepHigh) high = leftAxis.Maximum;
    // Example: values from 0 to 500 with labels shown give a top of 560 before rounding.
    if (!keepHigh && anyValuesShown() && high > low) high += (high - low) * ValueLabelRoom;
    // About one label per three lines of label height, from 3 to 9. Example: height 300 and line
    // height 15 give 6.
    const int leftLabels = std::clamp(static_cast<int>(size.height() / (metrics.height() * 3)), 3, 9);
    const TAxisTicks leftTicks = RoundAxisTicks(low, high, keepLow, keepHigh, leftLabels);
    QCategoryAxis *left =
        makeAxis(leftTicks, leftTicks.Minimum, leftTicks.Maximum, 1, labels, axisTitle, leftAxis.Title);

    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(left, Qt::AlignLeft);

    // The zero line goes under the payback line: lines are added last first.
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(m_data.Series.size()); ++i)
        order.push_back(i);
    // Ascending line width puts bars (1) first, zero lines (2) next and the payback and cash-flow
    // lines (5) last, so they are drawn on top; a stable sort keeps data order among equals.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return styleOf(m_data.Series[static_cast<size_t>(a)]).LineWidth <
               styleOf(m_data.Series[static_cast<size_t>(b)]).LineWidth;
    });

    // The look's bar colour replaces the style's only when the chart has exactly one bar series.
    const bool oneBarSeries = std::count_if(m_data.Series.begin(), m_data.Series.end(),
                                            [](const TChartSeries &s) { return !IsLineSeries(s); }) == 1;
    bool legend = false;
    for (int index : order) {
        const TChartSeries &data = m_data.Series[static_cast<size_t>(index)];
        const TSeriesStyle &style = styleOf(data);
        QAbstractSeries *added = nullptr;
        if (style.Kind == TSeriesKind::Bar) {
            QColor colour = style.Colour;
            if (oneBarSeries && m_look.BarColour.isValid()) colour = m_look.BarColour;
            auto *area = new QAreaSeries;
            auto *upper = new QLineSeries(area);
            auto *lower = new QLineSeries(area);
            std::vector<QPointF> points = data.Points;
            // Sorted by x so that the outline runs from left to right across the bars.
            std::sort(points.begin(), points.end(),
                      [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
            const double half = bars.BarWidth / 2;
            const double offset = bars.Offsets[static_cast<size_t>(index)];
            // Each point becomes a rectangle from zero up to its value. Example: point (50, 200),
            // offset -4, half-width 2 gives corners (44, 0), (44, 200), (48, 200), (48, 0).
            for (const QPointF &p : points) {
                const double centre = p.x() + offset;
                upper->append(centre - half, 0);
                upper->append(centre - half, p.y());
                upper->append(centre + half, p.y());
                upper->append(centre + half, 0);
            }
            // The lower edge is a single zero line from the first bar's left side to the last
            // bar's right side.
            if (!points.empty()) {
                lower->append(upper->at(0).x(), 0);
                lower->append(upper->at(upper->count() - 1).x(), 0);
            }
            area->setUpperSeries(upper);
            area->setLowerSeries(lower);
            area->setBrush(colour);
            area->setPen(QPen(outlineOf(colour), 1));
            added = area;
        } else {
            auto *line = new QLineSeries;
            for (const QPointF &p : data.Points)
                line->append(p);
            line->setPen(QPen(style.Colour, style.LineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            added = line;
        }
        added->setName(data.Title);
        // drawValueLabels finds the series' data and bar offset through this index; the marker
        // series never get it and so get no labels.
        added->setProperty(SeriesIndexProperty, index);
        chart->addSeries(added);
        added->attachAxis(bottom);
        added->attachAxis(left);
        // Only bar styles enter the legend, and only with a title that is not blank; the legend as
        // a whole is shown only if some series entered it.
        const bool inLegend = style.InLegend && !data.Title.trimmed().isEmpty();
        legend = legend || inLegend;
        for (QLegendMarker *marker : chart->legend()->markers(added))
            marker->setVisible(inLegend);

        // Lines wider than 2, the payback and cash-flow lines, get square markers at their points;
        // the zero lines do not.
        if (style.Kind == TSeriesKind::Line && style.LineWidth > 2 && !data.Points.empty()) {
            auto *markers = new QScatterSeries;
            markers->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
            markers->setMarkerSize(MarkerSize);
            markers->setColor(style.Colour);
            markers->setBorderColor(style.Colour);
            for (const QPointF &p : data.Points)
                markers->append(p);
            chart->addSeries(markers);
            markers->attachAxis(bottom);
            markers->attachAxis(left);
            for (QLegendMarker *marker : chart->legend()->markers(markers))
                marker->setVisible(false);
        }
    }

    QLegend *chartLegend = chart->legend();
    chartLegend->setVisible(legend);
    chartLegend->setAlignment(Qt::AlignTop);
    chartLegend->setFont(labels);
    chartLegend->setLabelColor(Qt::black);
    chartLegend->setBackgroundVisible(false);

    // Laying the chart out at its size now gives the plot area and positions that the overlay maps
    // its labels into.
    chart->resize(size);
    chart->layout()->activate();
    return chart;
}

double TChartBuilder::titleHeight() const
{
    // Zero when there is neither title nor subtitle; otherwise a bold title line, a subtitle line
    // if there is one, and a margin. Build reserves exactly this room and DrawOverlay draws into
    // it, so the two must stay alike.
    if (m_data.Title.Text().isEmpty() && m_data.Subtitle.isEmpty()) return 0;
    double height = QFontMetricsF(font(TitleScale, true)).height();
    if (!m_data.Subtitle.isEmpty()) height += QFontMetricsF(font(SubtitleScale, false)).height();
    return height + ChartMargin;
}

namespace
{

// A title's line, cut before it is measured (a project name from a file may hold megabytes).
QString elidedLine(const QFontMetricsF &metrics, const QString &text, double width)
{
    // Cuts the text to at most as many characters as the width could show and marks the cut with
    // an ellipsis, so elidedText never measures more than that; elidedText then shortens further
    // to fit.
    const qsizetype most = MostCharactersOnALine(metrics, width);
    if (text.size() <= most) return metrics.elidedText(text, Qt::ElideRight, width);
    return metrics.elidedText(text.left(most) + QChar(0x2026), Qt::ElideRight, width);
}

} // namespace

void TChartBuilder::DrawOverlay(QChart &chart, QPainter &painter) const
{
    painter.save();
    // The band that Build's top margin reserves, inside the chart's side margins.
    const QRectF top(ChartMargin, ChartMargin, chart.size().width() - 2 * ChartMargin, titleHeight());
    const QFont titleFont = font(TitleScale, true);
    const QFontMetricsF titleMetrics(titleFont);
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRectF(top.left(), top.top(), top.width(), titleMetrics.height()), Qt::AlignCenter,
                     elidedLine(titleMetrics, m_data.Title.Text(), top.width()));
    if (!m_data.Subtitle.isEmpty()) {
        const QFont subtitleFont = font(SubtitleScale, false);
        const QFontMetricsF subtitleMetrics(subtitleFont);
        painter.setFont(subtitleFont);
        painter.drawText(
            QRectF(top.left(), top.top() + titleMetrics.height(), top.width(), subtitleMetrics.height()),
            Qt::AlignCenter, elidedLine(subtitleMetrics, m_data.Subtitle, top.width()));
    }
    painter.restore();
    // Drawn after the restore, in a painter state of its own.
    drawValueLabels(chart, painter);
}

void TChartBuilder::drawValueLabels(QChart &chart, QPainter &painter) const
{
    if (!anyValuesShown()) return;
    // Same layout as Build, so each label is centred over its own bar rather than over the flow
    // position.
    const TBarLayout bars = barLayout(m_data);
    const QFont labels = font(0.85, false);
    const QFontMetricsF metrics(labels);
    const QRectF plot = chart.plotArea();
    const QRectF inside = QRectF(QPointF(0, 0), chart.size());
    painter.save();
    painter.setFont(labels);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (QAbstractSeries *series : chart.series()) {
        const QVariant property = series->property(SeriesIndexProperty);
        // Skips the marker series, which carry no data index.
        if (!property.isValid()) continue;
        const size_t index = property.toUInt();
        const TChartSeries &data = m_data.Series[index];
        if (!data.ShowValues) continue;
        for (const QPointF &p : data.Points) {
            const QPointF value(p.x() + bars.Offsets[index], p.y());
            const QPointF at = chart.mapToPosition(value, series);
            // Points whose position falls more than a pixel outside the plot area horizontally get
            // no label.
            if (at.x() < plot.left() - 1 || at.x() > plot.right() + 1) continue;
            const QString text = valueText(m_data.ValueFormat, p.y());
            const QSizeF textSize(metrics.horizontalAdvance(text) + 2 * LabelPadding,
                                  metrics.height() + LabelPadding);
            // Centred above the point and raised by half a marker so it does not cover the payback
            // line's square markers.
            QRectF box(QPointF(at.x() - textSize.width() / 2, at.y() - textSize.height() - MarkerSize / 2),
                       textSize);
            // Keep a label inside the chart.
            box.moveLeft(std::clamp(box.left(), inside.left(), inside.right() - box.width()));
            box.moveTop(std::clamp(box.top(), inside.top(), inside.bottom() - box.height()));
            painter.setPen(QPen(QColor(128, 128, 128), 0.8));
            painter.setBrush(QColor(255, 255, 225));
            painter.drawRect(box);
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, text);
        }
    }
    painter.restore();
}
