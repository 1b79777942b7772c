// Draws the chart data of the results layer. The window's chart views, the report's pictures and
// its vector outputs all draw through here, so a chart looks the same everywhere.
#pragma once

#include "TChartData.h"
#include "TChartLook.h"

#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

// Dots per inch recorded in a rendered chart picture.
constexpr int ChartPictureDpi = 300;

// Draws the chart into the target rectangle of the painter (vector where the painter's device is).
void DrawChart(const TChartData &chart, QPainter &painter, const QRectF &target, const TChartLook &look = {});

// The chart as a 32-bit picture of the given pixel size on white, laid out as on a screen of
// that size and recorded at ChartPictureDpi.
QImage RenderChartImage(const TChartData &chart, const QSize &pixels);

// Saves the chart as a PNG picture of the given pixel size, or, for a name ending in ".svg", as an
// SVG drawing of that size. False when the file cannot be written.
bool SaveChartFile(const TChartData &chart, const QString &fileName, const QSize &pixels);
