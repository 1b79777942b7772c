// The name a saved chart file gets: the system (or project) the chart shows and the chart.
#pragma once

#include "TChartData.h"

#include <QString>

// "<name> - <tab caption>", with the characters that no file name may hold replaced by "_";
// only the tab caption when the chart names nothing. No extension.
QString ChartFileBaseName(const TChartData &chart);

#include <QSize>

// The pixel size the report draws the chart at (the project payback chart is wider and lower); a
// chart saved as a picture has the same size.
QSize ChartPictureSize(const TChartData &chart);
