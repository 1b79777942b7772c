// What a chart shows, without a chart component: titles, axes, the unit and divisor chosen and the
// points of each series. The window draws it, the report renders it to a picture, tests read it.
#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

struct TChartSeries {
    QString Name;  // component name of the series ("PowerRequired_Drive")
    QString Title; // legend text
    std::vector<QPointF> Points;
    bool ShowValues = false; // value labels ("marks") on the bars or points
};

struct TChartAxis {
    QString Title;
    bool Automatic = true;        // when false, Minimum and Maximum hold
    bool AutomaticMaximum = true; // with Automatic false: only the minimum is fixed
    double Minimum = 0;
    double Maximum = 0;
    double Increment = 0; // distance of the axis labels; 0 for automatic
};

// A chart title: our caption and the name of what the chart shows ("Power Required: " and a
// system's description). The name stays the project's own string, shared and not copied into each
// title: six charts name one system, and a description may be as long as a project file.
struct TChartTitle {
    QString Caption;
    QString Name;
    // The title as drawn.
    QString Text() const { return Caption + Name; }
};

struct TChartData {
    QString Name;       // component name ("PowerChart1")
    QString TabCaption; // caption of its tab
    TChartTitle Title;
    QString Subtitle;
    TChartAxis BottomAxis;
    TChartAxis LeftAxis;
    QString Unit;       // unit chosen for the values ("kW", " lbs"); empty where no unit applies
    double Divisor = 1; // every value drawn was divided by it
    std::vector<TChartSeries> Series;
    // The two-series charts hold the present system first and the drive second; -1 elsewhere.
    int DriveSeriesIndex = -1;
    QString ValueFormat; // format of the value labels ("#,##0", or currency + " #,##0")
    // Bar width in percent of the space per bar, and whether the component sizes bars itself.
    int BarWidthPercent = 0;
    bool AutoBarSize = false;
    // The "Show values:" selector: its items ("None", "Drive", the present system) and the one
    // selected; the value labels of the series are shown only when it says so.
    QStringList ValueSelectorItems;
    int ValueSelectorIndex = 0;
};

// The charts of the results, in the order they are rebuilt.
enum TChartId {
    chartCo2 = 0,              // Co2Chart
    chartDutyCycle = 1,        // DutyChart3
    chartDutyCycleData = 2,    // chtDutyCycle of the Step 3 overview
    chartEnergySavings = 3,    // SaveChart
    chartEnergyUsage = 4,      // PowerChart2
    chartPayback = 5,          // PaybackChart1
    chartPowerRequired = 6,    // PowerChart1
    chartProjectPayback = 7,   // PaybackChart2
    chartLifeCycle = 8,        // LifeCycleChart1: the system's cumulative discounted cash flow
    chartProjectLifeCycle = 9, // LifeCycleChart2: the project's
};
constexpr int ChartCount = 10;

using TChartSet = std::array<TChartData, ChartCount>;

// The charts as the window's form lays them out before any calculation: names, tab captions,
// series names, fixed axis ranges and value formats.
TChartSet MakeChartSet();
