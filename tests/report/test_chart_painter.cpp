// Charts drawn headless: the pictures the report embeds and the drawings of the window's views.
#include "ChartFill.h"
#include "ChartScale.h"
#include "TChartDrawing.h"
#include "TChartPainter.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The sizes the report renders its system and project charts at.
const QSize ReportPixels(720, 388);
const QSize ProjectPixels(734, 280);
const QColor Present(255, 0, 0);
const QColor Drive(21, 180, 255);

// The power chart of a system with bars at the given flows (time share 10 % each).
TChartData powerChart(const std::vector<double> &flows)
{
    TChartData chart = MakeChartSet()[chartPowerRequired];
    chart.Title = {QStringLiteral("Power Required: "), QStringLiteral("Supply fan 1")};
    chart.LeftAxis.Title = QStringLiteral("Power (kW)");
    TFlowPercentArray_Single percents{};
    TFlowPercentArray_Single times{};
    TFlowPercentArray_Single present{};
    TFlowPercentArray_Single drive{};
    for (size_t i = 0; i < flows.size(); ++i) {
        percents[i + 1] = static_cast<float>(flows[i]);
        times[i + 1] = flows[i] > 0 ? 10 : 0;
        present[i + 1] = static_cast<float>(40 + flows[i]);
        drive[i + 1] = static_cast<float>(flows[i] * flows[i] / 100);
    }
    FillFlowPointSeries(chart, 0, percents, 1, present, times);
    FillFlowPointSeries(chart, 1, percents, 1, drive, times);
    chart.Series[0].Title = QStringLiteral("Outlet Damper ");
    return chart;
}

TChartData paybackChart(double start)
{
    TChartData chart = MakeChartSet()[chartPayback];
    chart.Title = {QStringLiteral("Simple Payback: "), QStringLiteral("Supply fan 1")};
    TPaybackYearArray_Single values{};
    for (size_t i = 1; i < values.size(); ++i)
        values[i] = static_cast<float>(start + 4000.0 * static_cast<double>(i - 1));
    FillPaybackSeries(chart, values, QStringLiteral("$"));
    return chart;
}

// Pixels near the colour (anti-aliased edges aside).
int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                12)
                ++count;
        }
    return count;
}

bool isBlank(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}
} // namespace

// Every kind of chart, rendered for the report: the stated size, 32 bits, 300 dpi, white, and
// something drawn on it.
TEST(ChartPicture, HasTheStatedSizeResolutionAndContent)
{
    struct TCase {
        const char *Name;
        TChartData Chart;
        QSize Pixels;
    };
    const TCase cases[] = {
        {"two series", powerChart({25, 50, 75, 100}), ReportPixels},
        {"payback", paybackChart(-10000), ProjectPixels},
        {"small picture", powerChart({50}), QSize(300, 200)},
        {"empty chart set entry", MakeChartSet()[chartCo2], QSize(640, 480)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = RenderChartImage(c.Chart, c.Pixels);
        EXPECT_EQ(image.size(), c.Pixels);
        EXPECT_EQ(image.depth(), 32);
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, ChartPictureDpi, 0.5);
        EXPECT_NEAR(image.dotsPerMeterY() * 0.0254, ChartPictureDpi, 0.5);
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_FALSE(isBlank(image));
    }
}

TEST(ChartPicture, SameChartGivesTheSamePixels)
{
    for (const TChartData &chart : {powerChart({20, 40, 60, 80, 100}), paybackChart(5000)}) {
        SCOPED_TRACE(chart.Name.toStdString());
        EXPECT_EQ(RenderChartImage(chart, ReportPixels), RenderChartImage(chart, ReportPixels));
    }
}

// The present system's bars are red and the drive's light blue; a system with no active point
// draws the axes but no bar at all.
TEST(ChartPicture, BarsFollowTheActivePoints)
{
    const QImage bars = RenderChartImage(powerChart({30, 60, 90}), ReportPixels);
    EXPECT_GT(pixelsOf(bars, Present), 100);
    EXPECT_GT(pixelsOf(bars, Drive), 100);

    const QImage none = RenderChartImage(powerChart({0, 0}), ReportPixels);
    EXPECT_FALSE(isBlank(none));
    // The legend's two small swatches stay; bars would be many times that.
    const int legendOnly = pixelsOf(none, Present);
    EXPECT_LT(legendOnly, pixelsOf(bars, Present) / 4);
    EXPECT_LT(pixelsOf(none, Drive), pixelsOf(bars, Drive) / 4);
}

// The editor colours a wrong duty cycle's bars itself.
TEST(ChartPicture, LookColoursTheBarsOfAOneSeriesChart)
{
    TChartData duty = MakeChartSet()[chartDutyCycle];
    duty.Series[0].Points = {{20, 30}, {60, 50}, {100, 20}};
    const QColor fault(200, 0, 160);
    QImage image(ReportPixels, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        DrawChart(duty, painter, QRectF(image.rect()), TChartLook{fault});
    }
    EXPECT_GT(pixelsOf(image, fault), 100);
    EXPECT_EQ(pixelsOf(RenderChartImage(duty, ReportPixels), fault), 0);
}

// Value labels appear only when a series shows its values, and then in the chart's format.
TEST(ChartPicture, ValueLabelsOnlyWhenShown)
{
    TChartData chart = powerChart({50, 100});
    const QImage hidden = RenderChartImage(chart, ReportPixels);
    ShowSeriesValues(chart, 1);
    const QImage shown = RenderChartImage(chart, ReportPixels);
    EXPECT_NE(hidden, shown);
    ShowSeriesValues(chart, 0);
    EXPECT_EQ(RenderChartImage(chart, ReportPixels), hidden);
}

// The cumulative discounted cash flow is drawn like the payback: a blue line over the years and a
// red zero line, no bars, on the system's and on the project's chart.
TEST(ChartPicture, LifeCycleChartsDrawABlueLineAndARedZeroLine)
{
    const std::vector<double> cumulative{-30000, -18000, -6500, 4500, 15000, 25000};
    for (const TChartId id : {chartLifeCycle, chartProjectLifeCycle}) {
        SCOPED_TRACE(id);
        TChartData chart = MakeChartSet()[id];
        FillLifeCycleSeries(chart, cumulative, QStringLiteral("$"));
        const QImage image = RenderChartImage(chart, ReportPixels);
        EXPECT_GT(pixelsOf(image, QColor(0, 0, 255)), 100);
        EXPECT_GT(pixelsOf(image, Present), 20);
        EXPECT_EQ(pixelsOf(image, Drive), 0); // the light blue of unnamed bars
    }
}

// On a vector device the chart stays vector: the title and the labels are text, not a picture.
TEST(ChartDrawing, DrawsTextOnAVectorDevice)
{
    TChartData chart = paybackChart(-10000);
    ShowSeriesValues(chart, 1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(800, 500));
    svg.setViewBox(QRect(0, 0, 800, 500));
    {
        QPainter painter(&svg);
        DrawChart(chart, painter, QRectF(0, 0, 800, 500));
    }
    const QString text = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(text.contains(QStringLiteral("Simple Payback: Supply fan 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Savings ($)")));
    EXPECT_TRUE(text.contains(QStringLiteral("$ -10,000")));
    EXPECT_FALSE(text.contains(QStringLiteral("<image")));
}

// A drawing made once draws the same picture again, also after a size change and back.
TEST(ChartDrawing, RedrawsTheSamePicture)
{
    TChartDrawing drawing(powerChart({40, 80}));
    auto draw = [&drawing](const QSize &size) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        drawing.Draw(painter, QRectF(image.rect()));
        return image;
    };
    const QImage first = draw(QSize(600, 400));
    draw(QSize(300, 200));
    EXPECT_EQ(draw(QSize(600, 400)), first);
}

TEST(AxisTicks, RoundSteps)
{
    struct TCase {
        const char *Name;
        double Low, High;
        bool KeepLow, KeepHigh;
        int MaxLabels;
        double Minimum, Maximum, Step;
        int Decimals;
    };
    const TCase cases[] = {
        {"from zero", 0, 87, true, false, 6, 0, 100, 20, 0},
        {"exact end", 0, 100, true, false, 6, 0, 100, 20, 0},
        {"small values", 0, 0.7, true, false, 8, 0, 0.7, 0.1, 1},
        {"quarter steps", 0, 1, true, false, 5, 0, 1, 0.25, 2},
        {"kept negative start", -11000, 14000, true, false, 6, -11000, 15000, 5000, 0},
        {"both ends free", -3200, 9100, false, false, 8, -4000, 10000, 2000, 0},
        {"empty range", 0, 0, true, false, 6, 0, 1, 0.2, 1},
        {"large values", 0, 1234567, true, false, 6, 0, 1250000, 250000, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TAxisTicks ticks = RoundAxisTicks(c.Low, c.High, c.KeepLow, c.KeepHigh, c.MaxLabels);
        EXPECT_DOUBLE_EQ(ticks.Minimum, c.Minimum);
        EXPECT_NEAR(ticks.Maximum, c.Maximum, 1e-9 * std::max(1.0, c.Maximum));
        EXPECT_NEAR(ticks.Step, c.Step, 1e-12);
        EXPECT_EQ(ticks.Decimals, c.Decimals);
        ASSERT_FALSE(ticks.Values.empty());
        EXPECT_LE(static_cast<int>(ticks.Values.size()), c.MaxLabels);
        EXPECT_GE(ticks.Values.front(), ticks.Minimum);
        EXPECT_LE(ticks.Values.back(), ticks.Maximum + 1e-9);
    }
}

TEST(AxisTicks, StatedSteps)
{
    const TAxisTicks flow = SteppedAxisTicks(0, 105, 10, 12);
    ASSERT_EQ(flow.Values.size(), 11u);
    EXPECT_DOUBLE_EQ(flow.Values.back(), 100);
    EXPECT_DOUBLE_EQ(flow.Maximum, 105);
    const TAxisTicks years = SteppedAxisTicks(0, 3, 1, 12);
    EXPECT_EQ(years.Values, (std::vector<double>{0, 1, 2, 3}));
}

TEST(BarWidth, ShareOfEachPointsRoom)
{
    struct TCase {
        double Axis;
        int Points, Percent;
        double Width;
    };
    const TCase cases[] = {
        {100, 4, 15, 3.75}, {100, 10, 33, 3.3}, {80, 4, 15, 3},
        {100, 0, 3, 3},     {100, 1, 300, 100}, {100, 2, 0, 25},
    };
    for (const TCase &c : cases)
        EXPECT_DOUBLE_EQ(BarGroupWidth(c.Axis, c.Points, c.Percent), c.Width)
            << c.Axis << " " << c.Points << " " << c.Percent;
}
