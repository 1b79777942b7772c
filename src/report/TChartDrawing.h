// A chart made once from its data and drawn as often as asked: the window's chart views keep one
// and draw it on every paint, the report draws it once. No chart component shows through here.
#pragma once

#include "TChartData.h"
#include "TChartLook.h"

#include <QRectF>

#include <memory>

class QPainter;

class TChartDrawing
{
  public:
    TChartDrawing();
    explicit TChartDrawing(const TChartData &data, const TChartLook &look = {});
    ~TChartDrawing();
    TChartDrawing(const TChartDrawing &) = delete;
    TChartDrawing &operator=(const TChartDrawing &) = delete;

    // Takes the chart data over; the next Draw draws it.
    void SetChart(const TChartData &data, const TChartLook &look = {});
    const TChartData &Chart() const;

    // Draws into the target rectangle of the painter. The chart is laid out for the target's
    // size at the resolution of the painter's device, so text keeps its size on paper and screen;
    // a scale above 0 says instead how many target units one layout unit takes.
    void Draw(QPainter &painter, const QRectF &target, double scale = 0);

  private:
    struct TImpl;
    std::unique_ptr<TImpl> d;
};
