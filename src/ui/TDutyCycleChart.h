// The small duty-cycle chart of the system editor (DutyChart): one bar per used flow point, the
// flow percentage along the bottom axis and the time share as the bar's height. It draws the chart
// data that the duty-cycle check fills; it computes nothing itself.
#pragma once

#include "TChartData.h"

#include <QColor>
#include <QWidget>

class TDutyCycleChart : public QWidget
{
    Q_OBJECT

  public:
    explicit TDutyCycleChart(QWidget *parent = nullptr);

    // The chart as the form lays it out: series DutySeries1, the flow axis 0..105 in steps of 10,
    // the time axis from 0 upwards.
    static TChartData MakeChartData();

    TChartData &Chart() { return m_chart; }
    const TChartData &Chart() const { return m_chart; }
    // Repaints after the data changed.
    void ChartChanged() { update(); }

    QColor BarColour() const { return m_barColour; }
    void SetBarColour(const QColor &colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    TChartData m_chart;
    QColor m_barColour;
};
