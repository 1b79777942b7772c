// Draws the pages of a built report onto any paint device: the preview, the printer, PDF and the
// page pictures all go through here, so every output shows the same page.
#pragma once

#include "TBuiltReport.h"

#include <QRectF>

class QPainter;

// Draws page `page` so that the paper fills `target` (device coordinates of the painter).
void PaintReportPage(const TBuiltReport &report, int page, QPainter &painter, const QRectF &target);
