// What a chart view may change in a chart's look beyond its data.
#pragma once

#include <QColor>

struct TChartLook {
    // Colour of the bars of a one-series bar chart instead of the series' own (the editor marks a
    // duty cycle that does not add up); invalid keeps the series' colour.
    QColor BarColour;
};
