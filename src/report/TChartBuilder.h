// Makes a Qt Charts chart of chart data: the series' styles, the axes with their labels and the
// bars at their flow positions. Only the report library sees Qt Charts; everything else draws
// through TChartDrawing or the functions of TChartPainter.h.
#pragma once

#include "TChartData.h"
#include "TChartLook.h"

#include <QFont>
#include <QSizeF>

class QChart;
class QPainter;

class TChartBuilder
{
  public:
    // Layout units per inch: a chart is laid out at this resolution and scaled to its target.
    static constexpr double LayoutDpi = 96;

    TChartBuilder(const TChartData &data, const TChartLook &look);

    // A new chart laid out for the given size in layout units; the caller owns it.
    QChart *Build(const QSizeF &size) const;
    // The title, the subtitle and the value labels that the series show, drawn in the chart's
    // coordinates over a chart that this builder made and that has been laid out.
    void DrawOverlay(QChart &chart, QPainter &painter) const;

    // Whether the series is drawn as a line (the payback charts) rather than as bars.
    static bool IsLineSeries(const TChartSeries &series);

  private:
    QFont font(double scale, bool bold) const;
    bool anyValuesShown() const;
    double titleHeight() const;
    void drawValueLabels(QChart &chart, QPainter &painter) const;

    const TChartData &m_data;
    TChartLook m_look;
};
