// Filling chart data from the analysis' per-point and per-year arrays.
#pragma once

#include "TChartData.h"
#include "XebEnergy.h"

#include <vector>

// A flow point is drawn only when its flow and its time share are both above 0.
bool IsActiveFlowPoint(const TFlowPercentArray_Single &flowPercents,
                       const TFlowPercentArray_Single &flowTimes, int point);
// Whether any active point of the values is above the limit.
bool AnyActivePointAbove(const TFlowPercentArray_Single &values, double limit,
                         const TFlowPercentArray_Single &flowPercents,
                         const TFlowPercentArray_Single &flowTimes);

// One bar per active flow point at x = its flow percentage, height value / divisor. Nothing happens
// for a missing series or a divisor of 0. With feature 5 the bottom axis is fitted to the points.
void FillFlowPointSeries(TChartData &chart, int seriesIndex, const TFlowPercentArray_Single &flowPercents,
                         double divisor, const TFlowPercentArray_Single &values,
                         const TFlowPercentArray_Single &flowTimes);

// The payback line over years 0 to 5 (entries 1 to 6) and its zero line (series 0 and 1). A
// negative start fixes the left axis minimum at 1.1 times the start.
void FillPaybackSeries(TChartData &chart, const TPaybackYearArray_Single &values, const QString &currency);

// The cumulative discounted cash flow of years 0 to N and its zero line (series 0 and 1), the
// bottom axis ending at N. A negative start fixes the left axis minimum at 1.1 times the start.
void FillLifeCycleSeries(TChartData &chart, const std::vector<double> &cumulativeDiscounted,
                         const QString &currency);

// The payback chart's years selector: item k (0-based) ends the bottom axis at k + 1 years; the
// axis starts at 0. Items outside the list change nothing.
void SetPaybackYears(TChartData &chart, int itemIndex);

// "None", "Drive" and the present system's name; "None" selected and the values hidden.
void FillValueSelector(TChartData &chart, const QString &presentName);

// What the chart titles name, taken from the system and the project (never read back from the
// result fields).
struct TChartCaptions {
    QString SystemName;    // the system's description, or "<No Name>: " and its number
    QString PresentName;   // the present system's flow control, or its type when it has none, and a blank
    QString ProjectName;   // the project name of the customer step
    QString PaybackMode;   // cumulative or not: the payback charts' subtitle
    QString LifeCycleMode; // the life-cycle settings: the life-cycle charts' subtitle
};

// One-line titles of the system and project charts, the payback subtitles, the present system's
// series titles and the rebuilt value selectors of the two-series charts. The Step 3 duty cycle
// chart keeps its title.
void FillChartCaptions(TChartSet &charts, const TChartCaptions &captions);

// Shows the value labels that the selector asks for: on a one-series chart item 1 shows them; on a
// two-series chart (present system first, drive second) item 1 the drive's, item 2 the present
// system's.
void ShowSeriesValues(TChartData &chart, int selectedIndex);
