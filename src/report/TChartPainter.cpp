#include "TChartPainter.h"

#include "TChartDrawing.h"

#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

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

bool SaveChartFile(const TChartData &chart, const QString &fileName, const QSize &pixels)
{
    // Written beside the old file and renamed over it: a failed save leaves the old one whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (QFileInfo(fileName).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(pixels);
        svg.setViewBox(QRect(QPoint(0, 0), pixels));
        svg.setTitle(chart.Title.Text());
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        TChartDrawing drawing(chart);
        drawing.Draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), 1);
        painter.end();
    } else if (!RenderChartImage(chart, pixels).save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
