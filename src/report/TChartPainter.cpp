#include "TChartPainter.h"

#include "TChartDrawing.h"

#include <QPainter>

void DrawChart(const TChartData &chart, QPainter &painter, const QRectF &target, const TChartLook &look)
{
    TChartDrawing drawing(chart, look);
    drawing.Draw(painter, target);
}

QImage RenderChartImage(const TChartData &chart, const QSize &pixels)
{
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(Qt::white);
    if (image.isNull()) return image;
    {
        // Laid out one layout unit per pixel, as the chart looks on screen at that size; the
        // resolution recorded only tells the report how large to print it.
        QPainter painter(&image);
        TChartDrawing drawing(chart);
        drawing.Draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), 1);
    }
    constexpr double InchesPerMetre = 1.0 / 0.0254;
    image.setDotsPerMeterX(qRound(ChartPictureDpi * InchesPerMetre));
    image.setDotsPerMeterY(qRound(ChartPictureDpi * InchesPerMetre));
    return image;
}
