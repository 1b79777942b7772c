// Names of saved chart files.
#include "ChartFileName.h"

#include <gtest/gtest.h>

// Each case shows a forbidden character (slash, colon, quote, backslash, *, ?, <, >, |, tab, line
// break) becoming an underscore, and leading and trailing spaces and dots being trimmed; an empty
// name leaves only the caption, with no " - " separator.
TEST(ChartFileName, SystemAndChartWithoutForbiddenCharacters)
{
    struct TCase {
        const char *Name;
        const char *Tab;
        const char *Expected;
    };
    const TCase cases[] = {
        {"Supply fan 1", "Power Required", "Supply fan 1 - Power Required"},
        {"AHU 3/4: roof \"east\"", "CO2 Emissions", "AHU 3_4_ roof _east_ - CO2 Emissions"},
        {"", "Payback", "Payback"},
        {"  ..hidden  ", "Payback", "hidden - Payback"},
        {"line\nbreak\ttab", "Energy Savings", "line_break_tab - Energy Savings"},
        {"C:\\plant\\*?<>|", "Duty Cycle", "C__plant______ - Duty Cycle"},
    };
    for (const TCase &c : cases) {
        TChartData chart;
        chart.Title.Name = QString::fromUtf8(c.Name);
        chart.TabCaption = QString::fromUtf8(c.Tab);
        // The system name is streamed into the failure message so a failing case can be identified
        // within the loop.
        EXPECT_EQ(ChartFileBaseName(chart), QString::fromUtf8(c.Expected)) << c.Name;
    }
}

TEST(ChartFileName, LongDescriptionsAreCut)
{
    TChartData chart;
    // A 500-character name forces the cut; the caption suffix must survive it, so only the name
    // part gets shortened.
    chart.Title.Name = QString(500, QLatin1Char('x'));
    chart.TabCaption = QStringLiteral("Payback");
    const QString name = ChartFileBaseName(chart);
    EXPECT_LT(name.size(), 100);
    EXPECT_TRUE(name.endsWith(QStringLiteral(" - Payback")));
}

TEST(ChartFileName, ProjectPaybackIsWiderThanTheSystemCharts)
{
    const TChartSet charts = MakeChartSet();
    EXPECT_EQ(ChartPictureSize(charts[chartProjectPayback]), QSize(734, 280));
    // Each of the six system charts shares one size, unlike the project payback chart above.
    for (TChartId id :
         {chartCo2, chartDutyCycle, chartEnergySavings, chartEnergyUsage, chartPayback, chartPowerRequired})
        EXPECT_EQ(ChartPictureSize(charts[id]), QSize(720, 388));
}
