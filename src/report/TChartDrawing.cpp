/*
 * Keeps its own copy of the chart data and look, plus a graphics scene that owns the Qt chart
 * built from them. SetChart swaps the data and drops the chart. Draw builds the chart only when
 * there is none or the layout size has changed. It then renders the scene into the target through
 * a scaled painter and has the builder draw the overlay on top.
 */
#include "TChartDrawing.h"

#include "TChartBuilder.h"

#include <QGraphicsScene>
#include <QPaintDevice>
#include <QPainter>
#include <QtCharts/QChart>

struct TChartDrawing::TImpl {
    TChartData Data;
    TChartLook Look;
    QGraphicsScene Scene;
    QChart *Chart = nullptr; // owned by the scene
    QSizeF Size;
};

TChartDrawing::TChartDrawing() : d(std::make_unique<TImpl>())
{
}

TChartDrawing::TChartDrawing(const TChartData &data, const TChartLook &look) : TChartDrawing()
{
    SetChart(data, look);
}

TChartDrawing::~TChartDrawing() = default;

void TChartDrawing::SetChart(const TChartData &data, const TChartLook &look)
{
    d->Data = data;
    d->Look = look;
    // Built again at the next Draw: axis steps and label spacing depend on the size.
    d->Scene.clear();
    d->Chart = nullptr;
}

const TChartData &TChartDrawing::Chart() const
{
    return d->Data;
}

void TChartDrawing::Draw(QPainter &painter, const QRectF &target, double scale)
{
    // An empty target draws nothing and keeps any chart already built.
    if (target.width() <= 0 || target.height() <= 0) return;
    const QPaintDevice *device = painter.device();
    const double dpi = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : TChartBuilder::LayoutDpi;
    // For example, a 600 dpi printer with no scale given gives 600 / 96 = 6.25, so a target 1250
    // units wide is laid out 200 layout units wide.
    if (scale <= 0) scale = dpi / TChartBuilder::LayoutDpi;
    const QSizeF size = target.size() / scale;
    const TChartBuilder builder(d->Data, d->Look);
    if (!d->Chart || size != d->Size) {
        d->Scene.clear();
        d->Chart = builder.Build(size);
        d->Scene.addItem(d->Chart);
        d->Size = size;
    }
    const QRectF source(QPointF(0, 0), size);
    // The scene rectangle matches the layout size, so render maps chart units one to one onto the
    // scaled painter.
    d->Scene.setSceneRect(source);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setClipRect(source, Qt::IntersectClip);
    d->Scene.render(&painter, source, source, Qt::IgnoreAspectRatio);
    // The overlay is drawn in the chart's coordinates, so it must come after the render and before
    // the restore, while the transform is still set.
    builder.DrawOverlay(*d->Chart, painter);
    painter.restore();
}
