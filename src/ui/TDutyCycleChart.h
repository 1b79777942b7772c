// The small duty-cycle chart of the system editor (DutyChart): one bar per used flow point, the
// flow percentage along the bottom axis and the time share as the bar's height. It draws the chart
// data that the duty-cycle check fills; it computes nothing itself.
#pragma once

#include "TChartView.h"

class TDutyCycleChart : public TChartView
{
    Q_OBJECT

  public:
    explicit TDutyCycleChart(QWidget *parent = nullptr);

    // The chart as the form lays it out: series DutySeries1, the flow axis 0..105 in steps of 10,
    // the time axis from 0 upwards.
    static TChartData MakeChartData();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
