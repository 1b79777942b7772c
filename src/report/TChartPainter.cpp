#include "TChartPainter.h"

#include <QPainter>

// A plain frame with the title until the chart drawing lands.
void DrawChart(const TChartData &chart, QPainter &painter, const QRectF &target)
{
    painter.save();
    painter.fillRect(target, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(target.adjusted(0, 0, -1, -1));
    painter.drawText(target, Qt::AlignHCenter | Qt::AlignTop, chart.Title.Text());
    painter.restore();
}

QImage RenderChartImage(const TChartData &chart, const QSize &pixels)
{
    QImage image(pixels, QImage::Format_ARGB32);
    constexpr double InchesPerMetre = 1.0 / 0.0254;
    image.setDotsPerMeterX(qRound(ChartPictureDpi * InchesPerMetre));
    image.setDotsPerMeterY(qRound(ChartPictureDpi * InchesPerMetre));
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawChart(chart, painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}
