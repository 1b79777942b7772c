// A duty cycle from a trend log: the format detection, the times, the binning into the ten flow
// points with its rule for halves, the whole percents by largest remainder, gaps, the running
// threshold, the "Alt." flag from the peak hours and the rows that cannot be read. Every expected
// figure below is worked out by hand from the log beside it.
#include "TrendLogDutyCycle.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace
{

// One hour in milliseconds, 3,600,000, the unit of the expected durations below.
constexpr qint64 Hour = 3600 * 1000;

// Milliseconds since 1970 of a UTC date and time, for the expected values.
qint64 at(int y, int m, int d, int h, int min, int s = 0)
{
    // Qt::UTC keeps the expected values independent of the machine's time zone. For a time without
    // an offset, ParseTrendTime's absolute and clock values both equal this value.
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC).toMSecsSinceEpoch();
}

TDutyCycleImport import(const std::string &log, const TDutyCycleImportOptions &options)
{
    // Uses the options exactly as given, format included, with no detection.
    return ImportDutyCycle(QByteArray::fromStdString(log), options);
}
// With the format the log's first lines give and the other options' defaults.
TDutyCycleImport import(const std::string &log)
{
    TDutyCycleImportOptions options = DefaultDutyCycleImportOptions();
    // Detection replaces the default format, so each log is read with the delimiter, decimal and
    // header its own first lines show.
    options.Format = DetectTrendLogFormat(QByteArray::fromStdString(log));
    return import(log, options);
}

// The percents of the ten points, 100 % first.
std::array<int, FlowPercentCount> percents(const TDutyCycleImport &r)
{
    // Zero-initialised, then filled in the order of Points.
    std::array<int, FlowPercentCount> p{};
    for (size_t i = 0; i < FlowPercentCount; ++i)
        p[i] = r.Points[i].Percent;
    return p;
}

// ------------------------------------------------------------------------------------------------
// Format detection.

struct FormatCase {
    // name labels the generated test; the other fields are what detection must report for log.
    const char *name;
    const char *log;
    TTrendDelimiter delimiter;
    TTrendDecimal decimal;
    bool header;
};

class TrendLogFormatTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(TrendLogFormatTest, DetectsDelimiterDecimalAndHeader)
{
    const FormatCase &c = GetParam();
    // Detection sees only the raw bytes, as ImportDutyCycle receives them.
    const TTrendLogFormat format = DetectTrendLogFormat(QByteArray(c.log));
    EXPECT_EQ(format.Delimiter, c.delimiter);
    EXPECT_EQ(format.Decimal, c.decimal);
    EXPECT_EQ(format.HasHeader, c.header);
}

// The cases cover a semicolon log with decimal commas and CRLF line ends and a tab log with no
// header. Another has quoted fields whose decimal comma sits inside the quotes, so comma is still
// the delimiter. One log has only whole values, where Point is expected; it starts with three
// bytes before its dotted dates. The last has slash dates and three columns. The lambda names each
// instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Logs, TrendLogFormatTest,
    ::testing::Values(FormatCase{"CommaPointHeader",
                                 "Time,Flow\n2024-01-01 08:00,50.5\n2024-01-01 08:15,51\n",
                                 TTrendDelimiter::Comma, TTrendDecimal::Point, true},
                      FormatCase{"SemicolonDecimalComma",
                                 "Time;Flow\r\n2024-01-01 08:00;50,5\r\n2024-01-01 08:15;51,25\r\n",
                                 TTrendDelimiter::Semicolon, TTrendDecimal::Comma, true},
                      FormatCase{"TabNoHeader", "01.02.2024 08:00\t50,5\n01.02.2024 08:15\t49,5\n",
                                 TTrendDelimiter::Tab, TTrendDecimal::Comma, false},
                      FormatCase{"QuotedDecimalComma", "\"Time\",\"Flow\"\n\"2024-01-01 08:00\",\"50,5\"\n",
                                 TTrendDelimiter::Comma, TTrendDecimal::Comma, true},
                      FormatCase{"WholeNumbersDottedDates",
                                 "\xEF\xBB\xBF"
                                 "01.02.2024 08:00;50\n01.02.2024 08:15;60\n",
                                 TTrendDelimiter::Semicolon, TTrendDecimal::Point, false},
                      FormatCase{"SlashDatesNoHeader", "1/2/2024 8:00,50.5,3\n1/2/2024 8:15,50.5,4\n",
                                 TTrendDelimiter::Comma, TTrendDecimal::Point, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TrendLogColumns, ByNumberOrHeaderName)
{
    const QStringList header{QStringLiteral("Timestamp"), QStringLiteral("Supply Fan Speed")};
    QString error;
    EXPECT_EQ(ResolveTrendLogColumn(QStringLiteral("2"), header, true, &error), 1);
    EXPECT_EQ(ResolveTrendLogColumn(QStringLiteral("supply fan speed"), header, true, &error), 1);
    EXPECT_EQ(ResolveTrendLogColumn(QStringLiteral("3"), header, true, &error), -1);
    EXPECT_TRUE(error.contains(QStringLiteral("no column 3"))) << error.toStdString();
    EXPECT_EQ(ResolveTrendLogColumn(QStringLiteral("0"), header, true, &error), -1);
    EXPECT_EQ(ResolveTrendLogColumn(QStringLiteral("Flow"), header, true, &error), -1);
    EXPECT_TRUE(error.contains(QStringLiteral("Timestamp, Supply Fan Speed"))) << error.toStdString();
    EXPECT_EQ(ResolveTrendLogColumn(QStringLiteral("Flow"), header, false, &error), -1);
    EXPECT_TRUE(error.contains(QStringLiteral("no header"))) << error.toStdString();
}

// ------------------------------------------------------------------------------------------------
// Times.

struct TimeCase {
    // absolute is the instant after any UTC offset is applied; clock is the wall-clock reading as
    // written, which the peak hours use. Both are compared only when ok is true.
    const char *text;
    bool dayFirst;
    bool ok;
    qint64 absolute;
    qint64 clock;
};

class TrendTimeTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(TrendTimeTest, ReadsTheAcceptedForms)
{
    const TimeCase &c = GetParam();
    qint64 absolute = 0;
    qint64 clock = 0;
    // ASSERT ends the case on a wrong verdict, so the outputs for a refused text are never
    // checked.
    ASSERT_EQ(ParseTrendTime(QByteArray(c.text), c.dayFirst, absolute, clock), c.ok) << c.text;
    if (!c.ok) return;
    EXPECT_EQ(absolute, c.absolute) << c.text;
    EXPECT_EQ(clock, c.clock) << c.text;
}

// Dotted dates are read day first even with dayFirst false, while 03/05/2024 gives March 5 or May
// 3 depending on the flag. A date alone means midnight, and 1969 gives a negative time. Refused
// are 29 February of a non-leap year, month 13, hour 24, minute 60, trailing text, 13/13/2024, a
// bare number, empty text and a time with no date.
INSTANTIATE_TEST_SUITE_P(
    Forms, TrendTimeTest,
    ::testing::Values(
        TimeCase{"2024-03-05 14:30", false, true, at(2024, 3, 5, 14, 30), at(2024, 3, 5, 14, 30)},
        TimeCase{"2024-03-05 14:30:15", false, true, at(2024, 3, 5, 14, 30, 15), at(2024, 3, 5, 14, 30, 15)},
        TimeCase{"2024-03-05T14:30:15.250", false, true, at(2024, 3, 5, 14, 30, 15) + 250,
                 at(2024, 3, 5, 14, 30, 15) + 250},
        TimeCase{"2024-03-05T14:30:00Z", false, true, at(2024, 3, 5, 14, 30), at(2024, 3, 5, 14, 30)},
        // The offset moves the absolute time, not the clock the peak hours read.
        TimeCase{"2024-03-05T14:30+01:00", false, true, at(2024, 3, 5, 13, 30), at(2024, 3, 5, 14, 30)},
        TimeCase{"2024-03-05T14:30:00-0500", false, true, at(2024, 3, 5, 19, 30), at(2024, 3, 5, 14, 30)},
        TimeCase{"2024-03-05", false, true, at(2024, 3, 5, 0, 0), at(2024, 3, 5, 0, 0)},
        TimeCase{"05.03.2024 14:30", false, true, at(2024, 3, 5, 14, 30), at(2024, 3, 5, 14, 30)},
        TimeCase{"5.3.2024 7:05:09", false, true, at(2024, 3, 5, 7, 5, 9), at(2024, 3, 5, 7, 5, 9)},
        TimeCase{"03/05/2024 14:30", false, true, at(2024, 3, 5, 14, 30), at(2024, 3, 5, 14, 30)},
        TimeCase{"03/05/2024 14:30", true, true, at(2024, 5, 3, 14, 30), at(2024, 5, 3, 14, 30)},
        TimeCase{"2024-02-29 00:00", false, true, at(2024, 2, 29, 0, 0), at(2024, 2, 29, 0, 0)},
        TimeCase{"1969-12-31 23:00", false, true, -Hour, -Hour},
        TimeCase{"2023-02-29 00:00", false, false, 0, 0}, TimeCase{"2024-13-01 00:00", false, false, 0, 0},
        TimeCase{"2024-01-01 24:00", false, false, 0, 0}, TimeCase{"2024-01-01 12:60", false, false, 0, 0},
        TimeCase{"2024-01-01 12:00 extra", false, false, 0, 0},
        TimeCase{"13/13/2024 08:00", false, false, 0, 0}, TimeCase{"1704096000", false, false, 0, 0},
        TimeCase{"", false, false, 0, 0}, TimeCase{"12:00", false, false, 0, 0}));

TEST(TrendLogDateOrder, DecidedByTheDataOrAssumedOrTold)
{
    // 13 and 14 cannot be months, so the data decide day first and nothing is assumed; the first
    // reading is 1 February at 08:00.
    const std::string dayFirst = "01/02/2024 08:00,50\n13/02/2024 08:00,50\n14/02/2024 08:00,50\n";
    const TDutyCycleImport decided = import(dayFirst);
    EXPECT_EQ(decided.DateOrder, TTrendDateOrder::DayFirst);
    EXPECT_FALSE(decided.DateOrderAssumed);
    EXPECT_EQ(decided.Skipped, 0);
    EXPECT_EQ(decided.First, at(2024, 2, 1, 8, 0));

    // Both first fields are 12 or less, so either order reads; month first is assumed and flagged.
    const std::string ambiguous = "01/02/2024 08:00,50\n01/03/2024 08:00,50\n";
    const TDutyCycleImport assumed = import(ambiguous);
    EXPECT_EQ(assumed.DateOrder, TTrendDateOrder::MonthFirst);
    EXPECT_TRUE(assumed.DateOrderAssumed);
    EXPECT_EQ(assumed.First, at(2024, 1, 2, 8, 0));

    TDutyCycleImportOptions told = DefaultDutyCycleImportOptions();
    // An order given in the options is used and is not flagged as assumed, even for a log that
    // reads either way.
    told.Format.DateOrder = TTrendDateOrder::DayFirst;
    const TDutyCycleImport dayFirstTold = import(ambiguous, told);
    EXPECT_EQ(dayFirstTold.First, at(2024, 2, 1, 8, 0));
    EXPECT_FALSE(dayFirstTold.DateOrderAssumed);

    // Told month first, a day-first log has rows that cannot be read.
    told.Format.DateOrder = TTrendDateOrder::MonthFirst;
    // The rows dated 13/02 and 14/02 give months 13 and 14; only the 01/02 row reads.
    EXPECT_EQ(import(dayFirst, told).Skipped, 2);
}

// ------------------------------------------------------------------------------------------------
// The rules of the binning.

struct PointCase {
    double flow;
    int point;
};

class NearestFlowPointTest : public ::testing::TestWithParam<PointCase>
{
};

TEST_P(NearestFlowPointTest, NearestPointHalvesUp)
{
    // Points lie at 10, 20, ... 100 %. A flow exactly halfway goes to the higher point (95 to 100,
    // 15 to 20, 45 to 50, 5 to 10), and just below a half goes down. Anything above 100 stays at
    // 100. The last two flows are halves reached by arithmetic, as a flow in units is, and must
    // still go up to 20.
    EXPECT_EQ(NearestFlowPoint(GetParam().flow), GetParam().point) << GetParam().flow;
}

INSTANTIATE_TEST_SUITE_P(Flows, NearestFlowPointTest,
                         ::testing::Values(PointCase{100, 100}, PointCase{95, 100}, PointCase{94.99, 90},
                                           PointCase{85, 90}, PointCase{15, 20}, PointCase{14.99, 10},
                                           PointCase{45, 50}, PointCase{44.9, 40}, PointCase{5, 10},
                                           PointCase{130, 100}, PointCase{45.0 / 300 * 100, 20},
                                           PointCase{0.15 * 100, 20}));

struct RoundingCase {
    const char *name;
    // amounts are durations per point, 100 % first; an empty initializer means ten zeros.
    std::array<qint64, FlowPercentCount> amounts;
    std::array<int, FlowPercentCount> percents;
};

class LargestRemainderTest : public ::testing::TestWithParam<RoundingCase>
{
};

TEST_P(LargestRemainderTest, WholePercentsAddUpToExactly100)
{
    const RoundingCase &c = GetParam();
    // Each point gets the floor of its share of 100, and the percents left over go one each to the
    // largest remainders, ties to the higher flow. Thirds are 33.33 each, which floor to 99 in
    // all, so the first of the tie takes the one left: 34, 33, 33. With no amounts at all, every
    // percent stays 0.
    const std::array<int, FlowPercentCount> p = LargestRemainderPercents(c.amounts);
    EXPECT_EQ(p, c.percents);
}

INSTANTIATE_TEST_SUITE_P(
    Shares, LargestRemainderTest,
    ::testing::Values(
        RoundingCase{"Thirds", {1, 1, 1}, {34, 33, 33}}, RoundingCase{"TwoThirds", {2, 1}, {67, 33}},
        // 16.67 each: four of six get the one left over, the higher flows first.
        RoundingCase{"Sixths", {1, 1, 1, 1, 1, 1}, {17, 17, 17, 17, 16, 16}},
        // 14.2857 x 7: two get one more.
        RoundingCase{"Sevenths", {0, 0, 0, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 15, 15, 14, 14, 14, 14, 14}},
        // The largest remainder wins over the higher flow: 10.5, 10.5 and 79.
        RoundingCase{"LargestRemainderFirst", {105, 105, 790}, {11, 10, 79}},
        RoundingCase{"TenEqual", {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        RoundingCase{"OnePoint", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 100}},
        RoundingCase{"Nothing", {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Hourly readings on Monday 2024-01-01 from 08:00 to 18:00 (all inside the default peak hours):
// each stands for one hour, the last ends the log. Running: 100 (100, 95) 2 h, 90 (94.9, 85)
// 2 h, 50 (50, 45) 2 h, 40 (44.99) 1 h, 10 (10, 7) 2 h; 3 is off. 9 h running: 22.2 % for the
// points of 2 h and 11.1 % for the point of 1 h make 99 when cut; the percent left over goes to
// the largest remainder, 0.22 of four points, the highest flow first: 100 gets 23.
const char *const HourlyLog = "Time;Flow\n"
                              "2024-01-01 08:00;100\n"
                              "2024-01-01 09:00;95\n"
                              "2024-01-01 10:00;94,9\n"
                              "2024-01-01 11:00;85\n"
                              "2024-01-01 12:00;50\n"
                              "2024-01-01 13:00;45\n"
                              "2024-01-01 14:00;44,99\n"
                              "2024-01-01 15:00;10\n"
                              "2024-01-01 16:00;7\n"
                              "2024-01-01 17:00;3\n"
                              "2024-01-01 18:00;60\n";

TEST(TrendLogBinning, HandComputedHourlyLog)
{
    // Detection is checked first, because 94,9 and 44,99 only read as fractions with
    // TTrendDecimal::Comma.
    const QByteArray log(HourlyLog);
    TDutyCycleImportOptions options = DefaultDutyCycleImportOptions();
    options.Format = DetectTrendLogFormat(log);
    ASSERT_EQ(options.Format.Delimiter, TTrendDelimiter::Semicolon);
    ASSERT_EQ(options.Format.Decimal, TTrendDecimal::Comma);
    ASSERT_TRUE(options.Format.HasHeader);
    const TDutyCycleImport r = ImportDutyCycle(log, options);
    ASSERT_TRUE(r.Usable) << r.Message.toStdString();
    // Index 0 is 100 % and index 9 is 10 %. The 100, 90, 50 and 10 points each ran 2 h, and the 40
    // point ran 1 h.
    EXPECT_EQ(percents(r), (std::array<int, FlowPercentCount>{23, 22, 0, 0, 0, 22, 11, 0, 0, 22}));
    for (const TDutyCyclePoint &p : r.Points)
        EXPECT_FALSE(p.Alternate) << p.Flow;
    // Rows and Used both count all 11 readings, including the off reading of 3 and the closing 60,
    // and the span runs from 08:00 to 18:00. 9 h running out of 10 is a RunningShare of 90, and 90
    // % of 8760 h is 7884 hours a year.
    EXPECT_EQ(r.Points[0].Milliseconds, 2 * Hour);
    EXPECT_EQ(r.Rows, 11);
    EXPECT_EQ(r.Used, 11);
    EXPECT_EQ(r.Skipped, 0);
    EXPECT_EQ(r.Gaps, 0);
    EXPECT_EQ(r.MedianInterval, Hour);
    EXPECT_EQ(r.SpanMilliseconds, 10 * Hour);
    EXPECT_EQ(r.RunningMilliseconds, 9 * Hour);
    EXPECT_EQ(r.OffReadings, 1);
    EXPECT_DOUBLE_EQ(r.RunningShare, 90);
    EXPECT_EQ(r.HoursPerYear, 7884);
    EXPECT_EQ(r.First, at(2024, 1, 1, 8, 0));
    EXPECT_EQ(r.Last, at(2024, 1, 1, 18, 0));

    // The same log out of order gives the same duty cycle.
    QList<QByteArray> lines = log.split('\n');
    // begin() + 1 keeps the header first. The empty piece after the last newline moves up behind
    // the header as a blank line, which is not a row.
    std::reverse(lines.begin() + 1, lines.end());
    const TDutyCycleImport reversed = ImportDutyCycle(lines.join('\n'), options);
    EXPECT_EQ(percents(reversed), percents(r));
}

TEST(TrendLogBinning, KindsOfValue)
{
    // Speed in % is flow in %; a flow in units is taken over the design flow: 45 of 300 is 15 %,
    // the half between 10 and 20 that goes up to 20.
    const std::string units =
        "2024-01-01 08:00,300\n2024-01-01 09:00,45\n2024-01-01 10:00,150\n2024-01-01 11:00,0\n";
    // FlowUnits needs DesignFlow. 300 reads 100 %, 45 reads 15 % and goes to 20, 150 reads 50 %,
    // and 0 closes the log. Three running hours make 33.33 % each, and the one percent left over
    // goes to the highest flow.
    TDutyCycleImportOptions options = DefaultDutyCycleImportOptions();
    options.Kind = TTrendValueKind::FlowUnits;
    options.DesignFlow = 300;
    const TDutyCycleImport r = import(units, options);
    ASSERT_TRUE(r.Usable) << r.Message.toStdString();
    EXPECT_EQ(percents(r), (std::array<int, FlowPercentCount>{34, 0, 0, 0, 0, 33, 0, 0, 33, 0}));

    // A design flow of 0 cannot turn units into percents, so the import is refused and its message
    // names the design flow.
    options.DesignFlow = 0;
    EXPECT_FALSE(import(units, options).Usable);
    EXPECT_TRUE(import(units, options).Message.contains(QStringLiteral("design flow")));

    const std::string speed = "2024-01-01 08:00,80\n2024-01-01 09:00,80\n";
    // 80 % speed reads as 80 % flow, index 2, and its one hour is all of the running time.
    options.Kind = TTrendValueKind::SpeedPercent;
    EXPECT_EQ(import(speed, options).Points[2].Percent, 100);
}

TEST(TrendLogBinning, GapsCountAsNotRunning)
{
    // Intervals 1, 1, 1, 10, 1 h: median 1 h, limit 5 h; the 10 h interval is a gap. Running 4 h
    // of a 14 h span: 28.57 %, 2503 h a year.
    const std::string log = "2024-01-01 00:00,50\n2024-01-01 01:00,50\n2024-01-01 02:00,50\n"
                            "2024-01-01 03:00,50\n2024-01-01 13:00,50\n2024-01-01 14:00,50\n";
    // The default factor gives a limit of 5 × the 1 h median. The 03:00 to 13:00 interval counts
    // as neither running nor off, and 8760 × 4 / 14 = 2502.86 rounds to 2503.
    const TDutyCycleImport r = import(log);
    ASSERT_TRUE(r.Usable);
    EXPECT_EQ(r.Gaps, 1);
    EXPECT_EQ(r.GapMilliseconds, 10 * Hour);
    EXPECT_EQ(r.GapLimit, 5 * Hour);
    EXPECT_EQ(r.RunningMilliseconds, 4 * Hour);
    EXPECT_NEAR(r.RunningShare, 400.0 / 14, 1e-9);
    EXPECT_EQ(r.HoursPerYear, 2503);
    EXPECT_EQ(r.Points[5].Percent, 100);

    // Exactly the limit is no gap; a factor of 2 makes 3 h one.
    const std::string atLimit = "2024-01-01 00:00,50\n2024-01-01 01:00,50\n2024-01-01 02:00,50\n"
                                "2024-01-01 03:00,50\n2024-01-01 08:00,50\n2024-01-01 09:00,50\n";
    // From 03:00 to 08:00 is 5 h, equal to the limit, so it runs and the whole 9 h span counts. A
    // GapFactor of 2 lowers the limit to 2 h and makes the same interval a gap.
    EXPECT_EQ(import(atLimit).Gaps, 0);
    EXPECT_EQ(import(atLimit).RunningMilliseconds, 9 * Hour);
    TDutyCycleImportOptions options = DefaultDutyCycleImportOptions();
    options.GapFactor = 2;
    EXPECT_EQ(import(atLimit, options).Gaps, 1);
}

TEST(TrendLogBinning, RunningThreshold)
{
    // 4.99 is off, 5 runs (at 10 %), 20 runs; with a threshold of 20 only the 20 runs.
    const std::string log =
        "2024-01-01 08:00,4.99\n2024-01-01 09:00,5\n2024-01-01 10:00,20\n2024-01-01 11:00,0\n";
    // With the default threshold, 4.99 and the closing 0 are off readings. 5 at 09:00 and 20 at
    // 10:00 run an hour each, shared 50/50 between the 10 % and 20 % points.
    const TDutyCycleImport r = import(log);
    ASSERT_TRUE(r.Usable);
    EXPECT_EQ(r.OffReadings, 2);
    EXPECT_EQ(r.RunningMilliseconds, 2 * Hour);
    EXPECT_EQ(r.Points[9].Percent, 50);
    EXPECT_EQ(r.Points[8].Percent, 50);

    TDutyCycleImportOptions options = DefaultDutyCycleImportOptions();
    // At a threshold of 20 the 5 drops out, leaving one hour, all of it at 20 %.
    options.RunningThreshold = 20;
    const TDutyCycleImport high = import(log, options);
    EXPECT_EQ(high.Points[8].Percent, 100);
    EXPECT_EQ(high.RunningMilliseconds, Hour);

    // Nothing runs: no duty cycle, and the reason.
    const TDutyCycleImport off = import("2024-01-01 08:00,1\n2024-01-01 09:00,2\n");
    EXPECT_FALSE(off.Usable);
    EXPECT_TRUE(off.Message.contains(QStringLiteral("no running time"))) << off.Message.toStdString();
}

TEST(TrendLogBinning, AlternateWhenMostTimeIsOutsideThePeakHours)
{
    // Monday 2024-01-01. 100 %: 18-19 and 19-20 inside, 20-21 and 21-22 outside: half, not most,
    // so not "Alt.". 50 %: Saturday 2024-01-06 10:00-12:00, outside: "Alt.". 80 %: Friday 19:00
    // to 22:00, one hour in three inside: "Alt.".
    const std::string log =
        "2024-01-01 18:00,100\n2024-01-01 19:00,100\n2024-01-01 20:00,100\n"
        "2024-01-01 21:00,100\n2024-01-01 22:00,0\n"
        "2024-01-05 19:00,80\n2024-01-05 20:00,80\n2024-01-05 21:00,80\n2024-01-05 22:00,0\n"
        "2024-01-06 10:00,50\n2024-01-06 11:00,50\n2024-01-06 12:00,0\n";
    TDutyCycleImportOptions options = DefaultDutyCycleImportOptions();
    options.GapFactor = 1000; // the nights between are no gaps here
    const TDutyCycleImport r = import(log, options);
    ASSERT_TRUE(r.Usable);
    EXPECT_FALSE(r.Points[0].Alternate);
    // PeakMilliseconds adds up the in-peak part of each point's intervals: 2 h of 4 at 100 %,
    // which is exactly half, and 1 h of 3 at 80 %.
    EXPECT_EQ(r.Points[0].PeakMilliseconds, 2 * Hour);
    EXPECT_TRUE(r.Points[2].Alternate);
    EXPECT_EQ(r.Points[2].PeakMilliseconds, Hour);
    EXPECT_TRUE(r.Points[5].Alternate);

    // Weekends as the peak: now the Saturday point is inside and the weekday points outside.
    ASSERT_TRUE(ParsePeakSchedule(QStringLiteral("Sat-Sun 00:00-24:00"), options.Peak, nullptr));
    const TDutyCycleImport weekend = import(log, options);
    EXPECT_TRUE(weekend.Points[0].Alternate);
    EXPECT_FALSE(weekend.Points[5].Alternate);
}

TEST(PeakSchedule, PeakTimeOfAnInterval)
{
    // Each expected value is only the peak part of the interval. Friday 19:00 for 6 h crosses into
    // Saturday but keeps one hour, and Sunday 23:00 for 10 h keeps only the hour from Monday
    // 08:00.
    TPeakSchedule schedule;
    ASSERT_TRUE(ParsePeakSchedule(QString::fromLatin1(DefaultPeakSchedule), schedule, nullptr));
    // Monday 19:00 for 2 h; Friday 19:00 to Saturday 01:00; Sunday 23:00 to Monday 09:00;
    // a whole week (5 x 12 h).
    EXPECT_EQ(PeakMilliseconds(schedule, at(2024, 1, 1, 19, 0), 2 * Hour), Hour);
    EXPECT_EQ(PeakMilliseconds(schedule, at(2024, 1, 5, 19, 0), 6 * Hour), Hour);
    EXPECT_EQ(PeakMilliseconds(schedule, at(2024, 1, 7, 23, 0), 10 * Hour), Hour);
    EXPECT_EQ(PeakMilliseconds(schedule, at(2024, 1, 1, 0, 0), 7 * 24 * Hour), 60 * Hour);
    // Before 1970 the weekdays hold too: 1969-12-29 was a Monday.
    EXPECT_EQ(PeakMilliseconds(schedule, at(1969, 12, 29, 8, 0), Hour), Hour);
}

struct ScheduleCase {
    const char *text;
    bool ok;
    qint64 weekPeakHours;
};

class PeakScheduleTest : public ::testing::TestWithParam<ScheduleCase>
{
};

TEST_P(PeakScheduleTest, ReadsRulesOrSaysWhy)
{
    const ScheduleCase &c = GetParam();
    TPeakSchedule schedule;
    // A known schedule is parsed first so a refused text can be checked to leave Periods as they
    // were.
    ASSERT_TRUE(ParsePeakSchedule(QStringLiteral("Sun 01:00-02:00"), schedule, nullptr));
    const TPeakSchedule before = schedule;
    QString error;
    ASSERT_EQ(ParsePeakSchedule(QString::fromLatin1(c.text), schedule, &error), c.ok) << c.text;
    if (!c.ok) {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(schedule.Periods, before.Periods) << "a refused schedule changes nothing";
        return;
    }
    // The total is taken over one week from Monday 2024-01-01 00:00, in hours. Monday and
    // Wednesday at 12 h each plus Saturday's 4 h make 28. Fri-Mon wraps over the weekend to four
    // whole days, 96, and the overlapping Monday rules count 08:00 to 14:00 once, 6.
    EXPECT_EQ(PeakMilliseconds(schedule, at(2024, 1, 1, 0, 0), 7 * 24 * Hour), c.weekPeakHours * Hour)
        << c.text;
}

// "none" and empty text parse to no peak at all. Refused are days with no times, an end before the
// start, an unknown day name, hours without minutes, an end past 24:00 and a start at 24:00.
INSTANTIATE_TEST_SUITE_P(
    Texts, PeakScheduleTest,
    ::testing::Values(ScheduleCase{"Mon-Fri 08:00-20:00", true, 60},
                      ScheduleCase{"mon,wed 06:00-18:00; SAT 08:00-12:00", true, 28},
                      ScheduleCase{"Fri-Mon 00:00-24:00", true, 96},
                      ScheduleCase{"Mon 08:00-12:00; Mon 10:00-14:00", true, 6},
                      ScheduleCase{"none", true, 0}, ScheduleCase{"", true, 0},
                      ScheduleCase{"Mon-Fri", false, 0}, ScheduleCase{"Mon-Fri 20:00-08:00", false, 0},
                      ScheduleCase{"Mon-Fry 08:00-20:00", false, 0}, ScheduleCase{"Mon 8-20", false, 0},
                      ScheduleCase{"Mon 08:00-24:01", false, 0}, ScheduleCase{"Mon 24:00-24:00", false, 0}));

// ------------------------------------------------------------------------------------------------
// Rows that cannot be read.

TEST(TrendLogRows, BadRowsAreCountedAndListedWithTheirLines)
{
    const std::string log = "Time,Flow,Note\n"               // line 1
                            "2024-01-01 08:00,50,a\n"        // 2
                            "\n"                             // 3: blank, not a row
                            "yesterday,50,b\n"               // 4
                            "2024-01-01 09:00,fifty,c\n"     // 5
                            "2024-01-01 10:00\n"             // 6
                            "2024-01-01 11:00,,d\n"          // 7
                            "2024-01-01 12:00,1.234,5,e\n"   // 8 reads: the comma splits
                            "2024-01-01 13:00,inf,f\n"       // 9
                            "2024-01-01 14:00,50\x1b[2J,g\n" // 10
                            "2024-01-01 15:00,50,h\n";       // 11
    const TDutyCycleImport r = import(log);
    EXPECT_TRUE(r.Usable);
    EXPECT_EQ(r.Rows, 9);
    EXPECT_EQ(r.Used, 3);
    EXPECT_EQ(r.Skipped, 6);
    ASSERT_EQ(r.Errors.size(), 6u);
    const int lines[] = {4, 5, 6, 7, 9, 10};
    // Each reason quotes the text that failed. In the last one, the expected reason has ? where
    // the log has the byte written \x1b.
    const char *reasons[] = {"time \"yesterday\"",   "value \"fifty\"", "no column 2",
                             "no value in column 2", "value \"inf\"",   "value \"50?[2J\""};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.Errors[i].Line, lines[i]);
        EXPECT_TRUE(r.Errors[i].Reason.contains(QString::fromLatin1(reasons[i])))
            << r.Errors[i].Reason.toStdString();
    }
}

TEST(TrendLogRows, OnlyTheFirstTwentyAreListed)
{
    std::string log = "2024-01-01 08:00,50\n";
    for (int i = 0; i < 25; ++i)
        log += "bad,row\n";
    log += "2024-01-01 09:00,50\n";
    const TDutyCycleImport r = import(log);
    EXPECT_EQ(r.Skipped, 25);
    ASSERT_EQ(r.Errors.size(), static_cast<size_t>(TrendLogListedErrors));
    EXPECT_EQ(r.Errors.front().Line, 2);
    EXPECT_EQ(r.Errors.back().Line, 21);
}

TEST(TrendLogRows, NoUsableReadingSaysSo)
{
    // The cases are no lines, only blank lines after leading bytes, a header with two unreadable
    // rows, a single reading, and two readings at the same time. Every point must stay at 0 when
    // the import is refused.
    const struct {
        const char *log;
        const char *message;
    } cases[] = {
        {"", "no reading"},
        {"\xEF\xBB\xBF\r\n\r\n", "no reading"},
        {"Time,Flow\nnoon,50\nnight,0\n", "no usable reading: none of its 2 row(s)"},
        {"2024-01-01 08:00,50\n", "two readings at different times"},
        {"2024-01-01 08:00,50\n2024-01-01 08:00,60\n", "two readings at different times"},
        {"\x01\x02garbage\xff", "no reading"}, // a header and nothing else
        {"\x01\x02garbage\xff\nmore garbage\n", "no usable reading"},
    };
    for (const auto &c : cases) {
        TDutyCycleImportOptions options = DefaultDutyCycleImportOptions();
        options.Format = DetectTrendLogFormat(QByteArray(c.log));
        const TDutyCycleImport r = ImportDutyCycle(QByteArray(c.log), options);
        EXPECT_FALSE(r.Usable) << c.log;
        EXPECT_TRUE(r.Message.contains(QString::fromLatin1(c.message))) << r.Message.toStdString();
        for (const TDutyCyclePoint &p : r.Points)
            EXPECT_EQ(p.Percent, 0);
    }
}

TEST(TrendLogFile, RefusesWhatIsNoRegularFile)
{
    // QTemporaryDir deletes the directory and its contents when it goes out of scope.
    QTemporaryDir dir;
    QByteArray data;
    QString error;
    // A directory, a missing path and a device are all refused; the reason is checked only for the
    // directory.
    EXPECT_FALSE(ReadTrendLogFile(dir.path(), data, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a regular file")));
    EXPECT_FALSE(ReadTrendLogFile(dir.filePath(QStringLiteral("missing.csv")), data, &error));
    EXPECT_FALSE(ReadTrendLogFile(QStringLiteral("/dev/zero"), data, &error));
    QFile file(dir.filePath(QStringLiteral("log.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A regular file written with HourlyLog must be read back byte for byte.
    file.write(HourlyLog);
    file.close();
    ASSERT_TRUE(ReadTrendLogFile(file.fileName(), data, &error)) << error.toStdString();
    EXPECT_EQ(data, QByteArray(HourlyLog));
}

} // namespace
