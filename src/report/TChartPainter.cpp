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
    constexpr double InchesPerMetre = 1.0 / 0.0254;
    image.setDotsPerMeterX(qRound(ChartPictureDpi * InchesPerMetre));
    image.setDotsPerMeterY(qRound(ChartPictureDpi * InchesPerMetre));
    image.fill(Qt::white);
    if (image.isNull()) return image;
    QPainter painter(&image);
    DrawChart(chart, painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}
