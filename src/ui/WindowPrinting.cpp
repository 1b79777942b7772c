/*
 * Draws one image on one printer page, fitted into the printable area with its proportions kept.
 */
#include "WindowPrinting.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

bool PrintWindowImage(const QImage &image, QPrinter &printer)
{
    if (image.isNull()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect area = painter.viewport();
    QSize size = image.size();
    // For example, a 2000×1000 image on a 1000×1400 area becomes 1000×500.
    size.scale(area.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setViewport(area.x(), area.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
    return painter.end();
}
