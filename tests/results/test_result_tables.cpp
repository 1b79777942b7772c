// The Step 4 tables that "Copy" puts on the clipboard: one cell per label, as the labels read.
#include "LifeCycleTexts.h"
#include "ResultTables.h"
#include "ResultsFixtures.h"
#include "TResultFields.h"

#include <gtest/gtest.h>

namespace
{
// Splits clipboard text into rows of tab-separated cells. Empty lines are dropped, so the closing
// line break adds no empty row: "a\tb\nc\n" gives [["a", "b"], ["c"]].
QList<QStringList> cells(const QString &text)
{
    QList<QStringList> rows;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A missing closing line break is reported as a failure, but the rows are still split and
    // returned so the calling test goes on checking them.
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    for (const QString &line : lines)
        if (!line.isEmpty()) rows << line.split(QLatin1Char('\t'));
    return rows;
}
} // namespace

TEST(PaybackTable, HeaderRowAndOneLinePerRowFromTheFields)
{
    fixtures::ResultsProject project;
    // The tables are compared against the calculated fields, so a failed calculation ends the test
    // here rather than comparing empty results.
    ASSERT_TRUE(project.calculate(1));
    const TResultFields &fields = project.estimation.Results().Fields;
    const QList<QStringList> table = cells(PaybackTableText(fields, true));
    // Each row names its caption and the fields for Year 1, Year 2 and Total. The years after Year
    // 2 are read from the fields that follow Year 2 in order.
    const std::vector<TPaybackTableRow> rows = PaybackTableRows();
    // The payback rows, then the life-cycle title, the system's nine figures and the settings.
    const int lifeCycleRow = static_cast<int>(rows.size()) + 1;
    // The header is row 0 and the payback rows follow it, so the life-cycle title sits at
    // rows.size() + 1. The count then adds the title, each life-cycle figure and the settings row.
    // With 5 payback rows and 9 figures, the title is at 6 and there are 6 + 1 + 9 + 1 = 17 rows.
    ASSERT_EQ(table.size(), lifeCycleRow + 1 + static_cast<int>(LifeCycleFigures.size()) + 1);
    EXPECT_EQ(table[0], QStringList({QString(), "Year 1", "Year 2", "Year 3", "Year 4", "Year 5", "Total"}));
    for (size_t r = 0; r < rows.size(); ++r) {
        const QStringList &line = table[static_cast<int>(r) + 1];
        // Names the row's item in any failure inside the loop.
        SCOPED_TRACE(rows[r].Item);
        ASSERT_EQ(line.size(), 7);
        EXPECT_EQ(line[0], rows[r].Caption);
        EXPECT_EQ(line[1], fields.Text(rows[r].Year1));
        EXPECT_EQ(line[6], fields.Text(rows[r].Total));
        // Year cells 2 up to PaybackTableYears read the field Year2 + year - 2, so year 3 reads
        // Year2 + 1. A zero Year2 leaves those cells empty.
        for (int year = 2; year <= PaybackTableYears; ++year)
            EXPECT_EQ(line[year], rows[r].Year2 ? fields.Text(rows[r].Year2 + year - 2) : QString());
    }
    // The last payback row, just above the life-cycle title, is the total row, and its Total cell
    // carries the currency sign.
    EXPECT_EQ(table[lifeCycleRow - 1][0], QStringLiteral("Total:"));
    EXPECT_TRUE(table[lifeCycleRow - 1][6].startsWith(QStringLiteral("$ ")));
    // The title row is a single cell.
    EXPECT_EQ(table[lifeCycleRow], QStringList{QString::fromLatin1(LifeCycleTitle)});
    // Each figure is a label and its value, in the order of LifeCycleFigures.
    for (size_t i = 0; i < LifeCycleFigures.size(); ++i)
        EXPECT_EQ(table[lifeCycleRow + 1 + static_cast<int>(i)],
                  QStringList({QString::fromLatin1(LifeCycleFigures[i].Label),
                               fields.Text(LifeCycleFigures[i].Field)}));
    EXPECT_EQ(table.last(), QStringList({"Settings:", fields.Text(ResultField::LifeCycle_Settings)}));
    // The first life-cycle figure's value carries the currency sign too.
    EXPECT_TRUE(table[lifeCycleRow + 1][1].startsWith(QStringLiteral("$ ")));
}

// Year 2 .. Year 5 of the rebates are empty where the page hides them; a tab or a line break in a
// text never splits a cell.
TEST(PaybackTable, HiddenRebateYearsAndUnsplittableCells)
{
    // The fields are set by hand, with no calculation, and only the two rebate fields carry text.
    TResultFields fields;
    fields.SetResultField(ResultField::Tot_Util_Rebate_Year2, QStringLiteral("$ 10"));
    // A tab and a line break each become a space in the cell, so "a\tb\nc" is copied as "a b c"
    // and the row still has seven cells.
    fields.SetResultField(ResultField::Tot_Util_Rebate, QStringLiteral("a\tb\nc"));
    struct TCase {
        bool Shown;
        QString Year2;
    };
    // With the rebate years shown, Year 2 takes its field; with them hidden, it is an empty cell
    // that is still present.
    for (const TCase &c : {TCase{true, QStringLiteral("$ 10")}, TCase{false, QString()}}) {
        const QList<QStringList> table = cells(PaybackTableText(fields, c.Shown));
        // Row 3, the third payback row after the header, is the rebates row.
        const QStringList rebates = table[3];
        ASSERT_EQ(rebates.size(), 7);
        EXPECT_EQ(rebates[0], QStringLiteral("Utility Rebates:"));
        EXPECT_EQ(rebates[1], QStringLiteral("a b c"));
        EXPECT_EQ(rebates[2], c.Year2);
    }
}

TEST(OverviewTable, EveryFigureWithItsSectionAndText)
{
    fixtures::ResultsProject project(2);
    ASSERT_TRUE(project.calculate(2));
    const TResultFields &fields = project.estimation.Results().Fields;
    const QList<QStringList> table = cells(OverviewFiguresText(fields));
    const std::vector<TOverviewFigure> figures = OverviewFigures();
    // One line per overview figure, after the header row.
    ASSERT_EQ(table.size(), static_cast<int>(figures.size()) + 1);
    EXPECT_EQ(table[0], QStringList({"Section", "Figure", "Value"}));
    for (size_t i = 0; i < figures.size(); ++i) {
        const QStringList &line = table[static_cast<int>(i) + 1];
        EXPECT_EQ(line, QStringList({figures[i].Section, figures[i].Caption, fields.Text(figures[i].Field)}));
        // This project gives every figure a value; the caption in the message names any figure
        // that reads "N/A".
        EXPECT_NE(line[2], QStringLiteral("N/A")) << line[1].toStdString();
    }
}

// The project's life-cycle figures follow the overview's, under their own section, with the
// settings they were computed with.
TEST(OverviewTable, LifeCycleFiguresOfTheProject)
{
    fixtures::ResultsProject project(2);
    ASSERT_TRUE(project.calculate(2));
    const TResultFields &fields = project.estimation.Results().Fields;
    const QList<QStringList> table = cells(OverviewFiguresText(fields));
    QList<QStringList> lifeCycle;
    // The header's first cell is "Section", so only the figure rows of this section are collected.
    for (const QStringList &line : table)
        if (line[0] == QStringLiteral("Life-cycle economics")) lifeCycle << line;
    // Nine figures and the settings row.
    ASSERT_EQ(lifeCycle.size(), 10);
    // The first figure is the net present value, a currency amount.
    EXPECT_EQ(lifeCycle[0], QStringList({"Life-cycle economics", "Net present value:",
                                         fields.Text(ResultField::LifeCycle_NetPresentValue3)}));
    EXPECT_TRUE(lifeCycle[0][2].startsWith(QStringLiteral("$ "))) << lifeCycle[0][2].toStdString();
    EXPECT_EQ(lifeCycle[1][2], fields.Text(ResultField::LifeCycle_InternalRateOfReturn3));
    EXPECT_EQ(lifeCycle[8][1], QStringLiteral("Cost of carbon avoided:"));
    EXPECT_EQ(lifeCycle[8][2], fields.Text(ResultField::LifeCycle_CostOfCarbonAvoided3));
    EXPECT_EQ(lifeCycle[9][1], QStringLiteral("Settings:"));
    // The settings row starts with the period and discount rate the figures were computed with,
    // here 15 years at 5 %.
    EXPECT_TRUE(lifeCycle[9][2].startsWith(QStringLiteral("15 years, discount rate 5 %")))
        << lifeCycle[9][2].toStdString();
}
