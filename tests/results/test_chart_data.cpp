// Chart data: active flow points only, the unit and divisor of each chart, the payback line, the
// cumulative discounted cash flow.
#include "Captions.h"
#include "ChartFill.h"
#include "ResultsFixtures.h"
#include "TEnergyResults.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace fixtures;

namespace
{

// Values go into slots 1, 2, ... in order. Slot 0 and every unlisted slot stay zero from
// value-initialisation, so points({1000}) sets only a[1], and points({}) is all zero.
TFlowPercentArray_Single points(std::initializer_list<float> values)
{
    TFlowPercentArray_Single a{};
    size_t i = 1;
    for (float v : values)
        a[i++] = v;
    return a;
}

// Returns a copy of the points, so tests can compare it with a whole vector.
std::vector<QPointF> seriesPoints(const TChartData &chart, int series)
{
    return chart.Series[static_cast<size_t>(series)].Points;
}

TEST(FlowPointSeries, OnlyActivePointsAreDrawn)
{
    TChartData chart = MakeChartSet()[chartPowerRequired];
    // A point is active only when both its flow and its time are non-zero. Point 2 (time 0) and
    // point 3 (flow 0) drop out, leaving flows 100, 60 and 40, each value divided by the divisor
    // 1000: 5000 becomes 5.
    const auto flows = points({100, 80, 0, 60, 40});
    const auto times = points({10, 0, 30, 40, 20});
    const auto values = points({5000, 9000, 7000, 3000, 1000});
    FillFlowPointSeries(chart, 0, flows, 1000, values, times);
    EXPECT_EQ(seriesPoints(chart, 0), (std::vector<QPointF>{{100, 5}, {60, 3}, {40, 1}}));
    EXPECT_EQ(chart.BottomAxis.Title, "Flow (%)");
    EXPECT_EQ(chart.BarWidthPercent, 12); // 3 x (3 active + 1)
    EXPECT_EQ(chart.BottomAxis.Minimum, 0);
    EXPECT_EQ(chart.BottomAxis.Maximum, 100);

    // The inactive points' values decide no unit.
    EXPECT_FALSE(AnyActivePointAbove(values, 5000, flows, times));
    EXPECT_TRUE(AnyActivePointAbove(values, 4999, flows, times));

    // A divisor of 0 or a missing series changes nothing.
    FillFlowPointSeries(chart, 0, flows, 0, points({1}), points({1}));
    FillFlowPointSeries(chart, 5, flows, 1, values, times);
    // After both calls the series still holds the three points of the first fill.
    EXPECT_EQ(seriesPoints(chart, 0).size(), 3u);

    // No active point: an empty series.
    FillFlowPointSeries(chart, 0, flows, 1, values, points({}));
    EXPECT_TRUE(seriesPoints(chart, 0).empty());
}

TEST(FlowPointSeries, AxisScalingFitsTheBottomAxisToThePoints)
{
    const TFeatureSetGuard features;
    FeatureSet().SwitchFeatureOn(Feature::FittedDutyCycleAxis);
    struct Case {
        std::initializer_list<float> flows;
        double lower;
        double upper;
        int width;
    };
    const Case cases[] = {
        {{80, 43}, 40, 80, 9 * 2}, // 3 x 3, times 100 / 40
        {{50}, 50, 50, 6 * 10},    // one point: times 10
        {{100, 95, 7}, 0, 100, 12 * 1},
    };
    // Each case starts from a fresh chart, with values and times of 1, so every listed flow is
    // active. In the last case, flows 100, 95 and 7 keep the full 0 to 100 axis, and the width
    // stays the unscaled 3 x (3 active + 1) = 12.
    for (const Case &c : cases) {
        TChartData chart = MakeChartSet()[chartEnergySavings];
        const auto flows = points(c.flows);
        FillFlowPointSeries(chart, 0, flows, 1, points({1, 1, 1}), points({1, 1, 1}));
        EXPECT_EQ(chart.BottomAxis.Minimum, c.lower);
        EXPECT_EQ(chart.BottomAxis.Maximum, c.upper);
        EXPECT_EQ(chart.BarWidthPercent, c.width);
        EXPECT_TRUE(chart.AutoBarSize);
    }
}

TEST(PaybackSeries, NegativeStartFixesTheLeftAxisMinimum)
{
    // Slot i becomes year i - 1, so slots 1 to 6 give years 0 to 5. The first drawn value, -10000,
    // is negative, so the left axis is fixed at 1.1 times it, -11000, while its maximum stays
    // automatic.
    TChartData chart = MakeChartSet()[chartPayback];
    TPaybackYearArray_Single values{0, -10000, -4000, 2000, 8000, 14000, 20000, 40000};
    FillPaybackSeries(chart, values, "$");
    EXPECT_FALSE(chart.LeftAxis.Automatic);
    EXPECT_TRUE(chart.LeftAxis.AutomaticMaximum);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum, -11000);
    EXPECT_EQ(chart.LeftAxis.Title, "Savings ($)");
    EXPECT_EQ(chart.ValueFormat, "$ #,##0");
    EXPECT_EQ(chart.BottomAxis.Title, "Years");
    EXPECT_EQ(seriesPoints(chart, 0),
              (std::vector<QPointF>{{0, -10000}, {1, -4000}, {2, 2000}, {3, 8000}, {4, 14000}, {5, 20000}}));
    // Series 1 is a zero line over the same years, where the cumulative savings cross it.
    EXPECT_EQ(seriesPoints(chart, 1), (std::vector<QPointF>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));

    // The years selector ends the axis; "5 Years" is where a reset leaves it.
    EXPECT_EQ(chart.BottomAxis.Maximum, 5);
    // Index 1 gives an axis end of 2, matching the second item, "2 Years". Index 5 lies past the
    // five items and leaves the end at 2.
    SetPaybackYears(chart, 1);
    EXPECT_EQ(chart.BottomAxis.Maximum, 2);
    SetPaybackYears(chart, 5);
    EXPECT_EQ(chart.BottomAxis.Maximum, 2);
    EXPECT_EQ(YearSelectorItems(), (QStringList{"1 Year", "2 Years", "3 Years", "4 Years", "5 Years"}));

    // Once the first drawn year is no longer negative, the left axis is automatic again. The
    // currency symbol passed in goes into the title.
    values[1] = 0;
    FillPaybackSeries(chart, values, "€");
    EXPECT_TRUE(chart.LeftAxis.Automatic);
    EXPECT_EQ(chart.LeftAxis.Title, "Savings (€)");
}

TEST(ValueSelectors, SelectionShowsTheMatchingSeriesValues)
{
    TChartData chart = MakeChartSet()[chartEnergyUsage];
    // The items are "None", "Drive", then the caption passed in, with its trailing space kept.
    FillValueSelector(chart, "Inlet Guide Vane ");
    EXPECT_EQ(chart.ValueSelectorItems, (QStringList{"None", "Drive", "Inlet Guide Vane "}));
    // The item order is the reverse of the series order. Index 1 ("Drive") shows series 1, and
    // index 2 shows series 0. Choosing one item hides the other.
    ShowSeriesValues(chart, 1);
    EXPECT_TRUE(chart.Series[1].ShowValues);
    EXPECT_FALSE(chart.Series[0].ShowValues);
    ShowSeriesValues(chart, 2);
    EXPECT_FALSE(chart.Series[1].ShowValues);
    EXPECT_TRUE(chart.Series[0].ShowValues);
    // Refilling the selector hides all values and sets the index back to 0, "None".
    FillValueSelector(chart, "x");
    EXPECT_FALSE(chart.Series[0].ShowValues);
    EXPECT_EQ(chart.ValueSelectorIndex, 0);

    TChartData savings = MakeChartSet()[chartEnergySavings];
    // On the savings chart, index 1 shows series 0.
    ShowSeriesValues(savings, 1);
    EXPECT_TRUE(savings.Series[0].ShowValues);
}

// The titles, subtitles, present-system series and value selectors come from the captions given,
// nothing else: the Step 3 duty cycle chart keeps its title.
TEST(ChartCaptions, TitlesSubtitlesAndPresentSystemSeries)
{
    TChartSet charts = MakeChartSet();
    // By the checks below, the captions are, in order: the system name, the present-system series
    // title, the project name, the payback subtitle and the life-cycle subtitle.
    FillChartCaptions(charts, {"Cooling Tower 2", "Bypass ", "Mill Road", "Non-Cumulative", "15 years"});
    struct Case {
        TChartId chart;
        const char *title;
        const char *subtitle;
    };
    // Project charts take the third caption, "Mill Road". Only the payback charts and life-cycle
    // charts get a subtitle, and the duty cycle data chart gets neither a title nor a subtitle.
    const Case cases[] = {
        {chartCo2, "CO2 Emissions: Cooling Tower 2", ""},
        {chartDutyCycle, "Duty Cycle: Cooling Tower 2", ""},
        {chartDutyCycleData, "", ""},
        {chartEnergySavings, "Annual Energy Savings: Cooling Tower 2", ""},
        {chartEnergyUsage, "Annual Energy Usage: Cooling Tower 2", ""},
        {chartPayback, "Simple Payback: Cooling Tower 2", "Non-Cumulative"},
        {chartPowerRequired, "Power Required: Cooling Tower 2", ""},
        {chartProjectPayback, "Simple Payback: Mill Road", "Non-Cumulative"},
        {chartLifeCycle, "Life-Cycle Cash Flow: Cooling Tower 2", "15 years"},
        {chartProjectLifeCycle, "Life-Cycle Cash Flow: Mill Road", "15 years"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(charts[c.chart].Title.Text(), c.title) << c.chart;
        EXPECT_EQ(charts[c.chart].Subtitle, c.subtitle) << c.chart;
    }
    // The three charts with a present-system series use the second caption as series 0's title and
    // as the last selector item.
    for (TChartId id : {chartCo2, chartEnergyUsage, chartPowerRequired}) {
        EXPECT_EQ(charts[id].Series[0].Title, "Bypass ") << id;
        EXPECT_EQ(charts[id].ValueSelectorItems, (QStringList{"None", "Drive", "Bypass "})) << id;
    }
    EXPECT_EQ(charts[chartEnergySavings].Series[0].Title, "Savings ");
}

// The charts name the system from its own data, not by reading the result fields back: cleared
// fields do not reach the titles.
TEST(EstimationCharts, TitlesDoNotReadTheResultFields)
{
    ResultsProject p;
    p.state.Customer_Info.Project = "Riverside Plant";
    // The order matters: calculate, clear the result fields, then rebuild only the charts, so any
    // title read from the fields would come out empty.
    p.state.Project_Analysis.SetL3s(false);
    ASSERT_TRUE(p.calculate(1));
    p.estimation.ClearResultFields();
    TXebEnergyProjectAnalysisSettings settings;
    settings.SystemIndex = 1;
    ASSERT_TRUE(p.estimation.UpdateEnergyCharts(settings, 3));
    const TChartSet &charts = p.estimation.Results().Charts;
    // A system with no description is titled "<No Name>" followed by its three-digit number.
    EXPECT_EQ(charts[chartPowerRequired].Title.Text(), "Power Required: <No Name>: 001");
    EXPECT_EQ(charts[chartPowerRequired].Series[0].Title, "Outlet Damper (Ride the Fan Curve) ");
    EXPECT_EQ(charts[chartProjectPayback].Title.Text(), "Simple Payback: Riverside Plant");
    EXPECT_EQ(charts[chartPayback].Subtitle,
              "Non-Cumulative (Break-even point is total cost divided by the savings per year)");
}

// The charts of a calculation: titles, units and values per active flow point.
TEST(EstimationCharts, TitlesUnitsAndValuesOfACalculation)
{
    ResultsProject p;
    TXebEnergySystemAnalysis &fan = p.system(1);
    fan.SetApplication_Description("AHU-1 supply");
    // Point 1 keeps the fixture's flow of 80 with time 60, and point 2 is 50 with time 40. Point 3
    // has a flow but no time, so the drive series holds only x = 80 and x = 50.
    fan.SetFlow_Percent(2, 50);
    fan.SetFlow_Time(1, 60);
    fan.SetFlow_Time(2, 40);
    fan.SetFlow_Percent(3, 30); // no time: not drawn
    fan.SetDrive_Sell_Price(20000);
    p.state.Customer_Info.Project = "Riverside Plant";
    ASSERT_TRUE(p.calculate(1));
    const TChartSet &charts = p.estimation.Results().Charts;

    const TChartData &power = charts[chartPowerRequired];
    EXPECT_EQ(power.Title.Text(), "Power Required: AHU-1 supply");
    EXPECT_EQ(power.LeftAxis.Title, "Power (kW)");
    EXPECT_EQ(power.Series[0].Title, "Outlet Damper (Ride the Fan Curve) ");
    EXPECT_EQ(power.Series[1].Title, "Drive");
    ASSERT_EQ(seriesPoints(power, 1).size(), 2u);
    EXPECT_EQ(seriesPoints(power, 1)[0].x(), 80);
    EXPECT_EQ(seriesPoints(power, 1)[1].x(), 50);
    // The drawn y is the system's stored total for point 2, compared at float precision.
    EXPECT_FLOAT_EQ(static_cast<float>(seriesPoints(power, 1)[1].y()),
                    static_cast<float>(fan.GetFlowPercent_OperatingPowerRequiredTotal(1, 2)));
    EXPECT_EQ(power.ValueSelectorItems,
              (QStringList{"None", "Drive", "Outlet Damper (Ride the Fan Curve) "}));

    EXPECT_EQ(charts[chartEnergyUsage].Title.Text(), "Annual Energy Usage: AHU-1 supply");
    EXPECT_EQ(charts[chartEnergyUsage].LeftAxis.Title, "Power (kWh)");
    EXPECT_EQ(charts[chartEnergySavings].Title.Text(), "Annual Energy Savings: AHU-1 supply");
    EXPECT_EQ(charts[chartEnergySavings].Series[0].Title, "Savings ");
    EXPECT_EQ(charts[chartDutyCycle].Title.Text(), "Duty Cycle: AHU-1 supply");
    EXPECT_EQ(seriesPoints(charts[chartDutyCycle], 0), (std::vector<QPointF>{{80, 60}, {50, 40}}));
    EXPECT_EQ(seriesPoints(charts[chartDutyCycleData], 0), (std::vector<QPointF>{{80, 60}, {50, 40}}));
    EXPECT_EQ(charts[chartDutyCycleData].BottomAxis.Maximum, 105);

    // Large yearly values per point: CO2 in US tons.
    const TChartData &co2 = charts[chartCo2];
    EXPECT_EQ(co2.Title.Text(), "CO2 Emissions: AHU-1 supply");
    // A US ton is 2000 lb, so each point is the yearly CO2 weight divided by 2000.
    EXPECT_EQ(co2.LeftAxis.Title, "CO2 Emissions ( Ton(s)/US)");
    EXPECT_EQ(co2.Divisor, 2000);
    EXPECT_FLOAT_EQ(static_cast<float>(seriesPoints(co2, 0)[0].y()),
                    static_cast<float>(fan.GetFlowPercent_Co2WeightPerYearTotal(3, 1)) / 2000);

    const TChartData &payback = charts[chartPayback];
    EXPECT_EQ(payback.Title.Text(), "Simple Payback: AHU-1 supply");
    EXPECT_EQ(payback.Subtitle, "Cumulative (Zero-crossing indicates break-even point)");
    // The drive's sell price of 20000 is the investment, so the cumulative payback starts at
    // -20000, and the axis minimum is 1.1 times that, -22000.
    EXPECT_DOUBLE_EQ(payback.LeftAxis.Minimum, -20000 * 1.1);
    EXPECT_EQ(charts[chartProjectPayback].Title.Text(), "Simple Payback: Riverside Plant");

    // Automatic power unit selection: MW and MWh once an active point passes 1000.
    p.state.Auto_Power_Unit = true;
    fan.SetMtr_Hp(2000);
    ASSERT_TRUE(p.calculate(1));
    EXPECT_EQ(charts[chartPowerRequired].LeftAxis.Title, "Power (MW)");
    EXPECT_EQ(charts[chartPowerRequired].Divisor, 1000);
    EXPECT_EQ(charts[chartEnergyUsage].LeftAxis.Title, "Power (MWh)");
    EXPECT_EQ(charts[chartEnergySavings].Unit, "MWh");
}

TEST(EstimationCharts, MetricCo2AndSmallValuesKeepTheWeightUnit)
{
    ResultsProject p;
    TXebEnergySystemAnalysis &fan = p.system(1);
    fan.SetHoursSelect(1);
    fan.SetHours_PerYear(5);
    // In metric mode, five hours a year keep the yearly weight small enough to stay in kg with
    // divisor 1. At 8760 hours it switches to metric tons, divided by 1000.
    p.state.Dimension_Mode = 1;
    ASSERT_TRUE(p.calculate(1));
    const TChartData &co2 = p.estimation.Results().Charts[chartCo2];
    EXPECT_EQ(co2.LeftAxis.Title, "CO2 Emissions ( kg)");
    EXPECT_EQ(co2.Divisor, 1);

    fan.SetHours_PerYear(8760);
    ASSERT_TRUE(p.calculate(1));
    EXPECT_EQ(co2.LeftAxis.Title, "CO2 Emissions ( Ton(s)/Metric)");
    EXPECT_EQ(co2.Divisor, 1000);
}

TEST(EstimationCharts, RecalculationResetsTheValueSelectors)
{
    ResultsProject p;
    ASSERT_TRUE(p.calculate(1));
    // The reference stays valid across the second calculate, which hides the shown values and sets
    // the selector index back to 0.
    TChartData &chart = p.estimation.Results().Charts[chartPowerRequired];
    ShowSeriesValues(chart, 1);
    ASSERT_TRUE(chart.Series[1].ShowValues);
    ASSERT_TRUE(p.calculate(1));
    EXPECT_FALSE(chart.Series[1].ShowValues);
    EXPECT_EQ(chart.ValueSelectorIndex, 0);
}

} // namespace

// The life-cycle charts: one point per year 0..N at the cumulative discounted cash flow, summed
// here from the yearly flows, for the system and for the project; the bottom axis ends at N.
TEST(EstimationCharts, LifeCycleChartsDrawTheCumulativeDiscountedCashFlow)
{
    // Each case sets the life-cycle settings and the drive's price for system 1 of a fresh
    // two-system project.
    struct Case {
        int period;
        double discountPercent;
        double escalationPercent;
        double maintenance;
        double price; // the drive's sell price: an investment or none
    };
    const Case cases[] = {
        {15, 5, 2, 0, 20000},       // the defaults, paid back inside the period
        {1, 0, 0, 0, 20000},        // one year
        {30, 12, -5, -800, 900000}, // never paid back, the left axis below the start
        {10, 7, 3, 500, 0},         // no investment
    };
    for (const Case &c : cases) {
        // Failures are tagged with the case's period.
        SCOPED_TRACE(c.period);
        ResultsProject p(2);
        p.system(1).SetApplication_Description("AHU-1 supply");
        p.system(1).SetDrive_Sell_Price(c.price);
        p.state.Customer_Info.Project = "Riverside Plant";
        p.state.LifeCycle_Settings.Period = c.period;
        p.state.LifeCycle_Settings.DiscountPercent = c.discountPercent;
        p.state.LifeCycle_Settings.EscalationPercent = c.escalationPercent;
        p.state.LifeCycle_Settings.MaintenanceSaving = c.maintenance;
        ASSERT_TRUE(p.calculate(1));
        const TEnergyResults &results = p.estimation.Results();
        // The system chart and the project chart are each checked against their own life-cycle
        // result.
        const std::pair<TChartId, const TLifeCycleResult *> charts[] = {
            {chartLifeCycle, &results.SystemLifeCycle}, {chartProjectLifeCycle, &results.ProjectLifeCycle}};
        for (const auto &[id, lifeCycle] : charts) {
            const TChartData &chart = results.Charts[id];
            // A period of N gives N + 1 cash flows, years 0 through N.
            ASSERT_EQ(lifeCycle->CashFlow.size(), static_cast<size_t>(c.period + 1));
            const std::vector<QPointF> line = seriesPoints(chart, 0);
            ASSERT_EQ(line.size(), static_cast<size_t>(c.period + 1));
            // Year y's flow is divided by (1 + d/100)^y and added to the running sum. For example,
            // with d = 5, year 2 is divided by 1.1025. The tolerance grows with the size of the
            // sum.
            double cumulative = 0;
            for (int year = 0; year <= c.period; ++year) {
                cumulative += lifeCycle->CashFlow[static_cast<size_t>(year)] /
                              std::pow(1 + c.discountPercent / 100, year);
                EXPECT_EQ(line[static_cast<size_t>(year)].x(), year);
                EXPECT_NEAR(line[static_cast<size_t>(year)].y(), cumulative,
                            1e-9 * (1 + std::abs(cumulative)));
                // Series 1 is a zero line at every year.
                EXPECT_EQ(seriesPoints(chart, 1)[static_cast<size_t>(year)], QPointF(year, 0));
            }
            // The final cumulative point equals the net present value.
            EXPECT_NEAR(line.back().y(), lifeCycle->NetPresentValue, 1e-6);
            EXPECT_EQ(chart.BottomAxis.Minimum, 0);
            EXPECT_EQ(chart.BottomAxis.Maximum, c.period);
            // The left axis is fixed, at 1.1 times the year-0 point, only when that point is
            // negative. Otherwise this check is skipped.
            if (line.front().y() < 0) {
                EXPECT_FALSE(chart.LeftAxis.Automatic);
                EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum, line.front().y() * 1.1);
            }
            EXPECT_EQ(chart.LeftAxis.Title, "Cash Flow ($)");
            EXPECT_EQ(chart.Series[0].Title, "Cumulative Discounted Cash Flow");
            // The subtitle is the text of the LifeCycle_Settings result field.
            EXPECT_EQ(chart.Subtitle, results.Fields.Text(ResultField::LifeCycle_Settings));
        }
        EXPECT_EQ(results.Charts[chartLifeCycle].Title.Text(), "Life-Cycle Cash Flow: AHU-1 supply");
        EXPECT_EQ(results.Charts[chartProjectLifeCycle].Title.Text(),
                  "Life-Cycle Cash Flow: Riverside Plant");
    }
}
