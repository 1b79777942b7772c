// plenmark-cli dutycycle end to end: the built program on hand-computed trend logs, its table, its
// JSON document, its exit statuses and messages, and the same figures under a German locale.
#include "RunTool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Folder of the trend-log fixtures, with a trailing slash so that a file name can be appended
// directly.
const QString kLogs = QStringLiteral(PLENMARK_TEST_DATA "/cli/dutycycle/");

// Outcome of one run of the program; exitCode stays -1 unless the process ended normally.
struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built program with LC_ALL set to `locale` and LOCPATH pointed at the test locales, so
// that a locale like de_DE.UTF-8 can be set even where the system lacks it. Output and errors are
// read whole, as UTF-8, after the process ends.
TRun runCli(const QStringList &arguments, const QString &locale = QStringLiteral("C.UTF-8"))
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LOCPATH"), QStringLiteral(PLENMARK_TEST_LOCALES));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PLENMARK_CLI), arguments);
    // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT; after a
    // timeout the run still returns whatever output was captured.
    EXPECT_TRUE(process.waitForFinished(60000));
    TRun r;
    // A crash yields -1, so it can never pass for exit status 0 or 2.
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// The percents of the ten points from 100 down, and their "Alt." flags.
void expectPoints(const QJsonObject &document, const std::array<int, 10> &percents,
                  const std::array<bool, 10> &alternate)
{
    // The points must come in order, from 100 % flow down to 10 %.
    const QJsonArray points = document.value(QStringLiteral("points")).toArray();
    ASSERT_EQ(points.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const QJsonObject p = points[i].toObject();
        // Index i stands for flow 100 - 10·i: index 0 is 100, index 5 is 50 and index 9 is 10.
        EXPECT_EQ(p.value(QStringLiteral("flow")).toInt(), 100 - 10 * i);
        EXPECT_EQ(p.value(QStringLiteral("percent")).toInt(), percents[static_cast<size_t>(i)])
            << 100 - 10 * i;
        // A caller that passes {} for `alternate` gets ten false flags, because std::array
        // value-initializes, so every point must be without "Alt.".
        EXPECT_EQ(p.value(QStringLiteral("alt")).toBool(), alternate[static_cast<size_t>(i)]) << 100 - 10 * i;
    }
}

QJsonObject jsonOf(const TRun &r)
{
    // A parse failure prints the raw output, and document.object() is then empty, so the later
    // checks fail as well.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    return document.object();
}

// Hourly readings on a Monday from 08:00 to 18:00 with decimal commas: 9 h running of a 10 h
// span; the worked figures are in the comment of test_trend_log_duty_cycle's HourlyLog.
TEST(CliDutyCycle, JsonAndTableOfAHandComputedLog)
{
    const TRun json = runCli({QStringLiteral("dutycycle"), kLogs + QStringLiteral("hourly_semicolon.csv"),
                              QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_TRUE(json.err.isEmpty());
    const QJsonObject document = jsonOf(json);
    // The shares add up to 23+22+22+11+22 = 100; their rounding is worked out in the other test's
    // comment.
    expectPoints(document, {23, 22, 0, 0, 0, 22, 11, 0, 0, 22}, {});
    // Hourly readings from 08:00 to 18:00 inclusive make 11 rows, all of them used.
    EXPECT_EQ(document.value(QStringLiteral("rows")).toInt(), 11);
    EXPECT_EQ(document.value(QStringLiteral("used")).toInt(), 11);
    EXPECT_EQ(document.value(QStringLiteral("skipped")).toInt(), 0);
    EXPECT_EQ(document.value(QStringLiteral("gaps")).toInt(), 0);
    EXPECT_DOUBLE_EQ(document.value(QStringLiteral("running_share")).toDouble(), 90);
    // 7884 is 90 % of 8760, the running share applied to a full year.
    EXPECT_EQ(document.value(QStringLiteral("hours_per_year")).toInt(), 7884);

    const TRun table = runCli({QStringLiteral("dutycycle"), kLogs + QStringLiteral("hourly_semicolon.csv")});
    ASSERT_EQ(table.exitCode, 0) << table.err.toStdString();
    // Table fragments; those ending in "\n" pin a whole right-aligned row, so that "30 0" cannot
    // match inside a longer row.
    for (const char *line :
         {"Format:         semicolon delimiter, decimal comma, header row", "Time column:    1 \"Time\"",
          "Rows:           11 read, 11 used, 0 skipped",
          "Span:           2024-01-01 08:00 to 2024-01-01 18:00 (10 h)", "Running share:  90.0 %",
          "Flow %  Time %  Alt.", "   100      23\n", "    40      11\n", "    30       0\n"})
        EXPECT_TRUE(table.out.contains(QString::fromLatin1(line))) << line << "\n" << table.out.toStdString();

    // The figures do not follow the locale: a German locale prints the same.
    const TRun german = runCli({QStringLiteral("dutycycle"), kLogs + QStringLiteral("hourly_semicolon.csv")},
                               QStringLiteral("de_DE.UTF-8"));
    // Whole outputs are compared byte for byte, so any locale-dependent separator or date form
    // fails.
    EXPECT_EQ(german.out, table.out);
    const TRun germanJson = runCli({QStringLiteral("dutycycle"),
                                    kLogs + QStringLiteral("hourly_semicolon.csv"), QStringLiteral("--json")},
                                   QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(germanJson.out, json.out);
}

// A Saturday (all outside the default peak hours) read every 30 minutes: 3000, 1500 and 450 CFM of
// a design flow of 3000 are 100, 50 and 15 % (the half goes up to 20): a third each, 34 to the
// highest flow; the speed column says the same. Line 5 is no reading.
TEST(CliDutyCycle, ColumnsByNameOrNumberAndKindsOfValue)
{
    const QString log = kLogs + QStringLiteral("saturday_units.csv");
    // Index 0 (100 %), 5 (50 %) and 8 (15 % counted at 20 %) share the time; 34+33+33 = 100, and
    // the spare unit goes to the highest flow.
    const std::array<int, 10> percents{34, 0, 0, 0, 0, 33, 0, 0, 33, 0};
    // Only the three points that have time are flagged "Alt.", because the Saturday lies outside
    // the default peak hours.
    const std::array<bool, 10> alternate{true, false, false, false, false, true, false, false, true, false};
    // The same log read two ways: the value column by its header name as units of a 3000 design
    // flow, or by its number as speed, with the time column named explicitly.
    const QStringList variants[] = {
        {QStringLiteral("--value-column"), QStringLiteral("supply air cfm"), QStringLiteral("--kind"),
         QStringLiteral("units"), QStringLiteral("--design-flow"), QStringLiteral("3000")},
        {QStringLiteral("--time-column"), QStringLiteral("Timestamp"), QStringLiteral("--value-column"),
         QStringLiteral("3"), QStringLiteral("--kind"), QStringLiteral("speed")},
    };
    for (const QStringList &options : variants) {
        const TRun r =
            runCli(QStringList{QStringLiteral("dutycycle"), log, QStringLiteral("--json")} + options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonObject document = jsonOf(r);
        expectPoints(document, percents, alternate);
        EXPECT_EQ(document.value(QStringLiteral("rows")).toInt(), 5);
        EXPECT_EQ(document.value(QStringLiteral("skipped")).toInt(), 1);
        const QJsonArray skipped = document.value(QStringLiteral("skipped_rows")).toArray();
        ASSERT_EQ(skipped.size(), 1);
        EXPECT_EQ(skipped[0].toObject().value(QStringLiteral("line")).toInt(), 5);
    }
    // The peak hours told: Saturdays are peak, so no point is "Alt.".
    const TRun weekend =
        runCli({QStringLiteral("dutycycle"), log, QStringLiteral("--json"), QStringLiteral("--kind"),
                QStringLiteral("speed"), QStringLiteral("--value-column"), QStringLiteral("3"),
                QStringLiteral("--peak"), QStringLiteral("Sat 00:00-24:00")});
    ASSERT_EQ(weekend.exitCode, 0) << weekend.err.toStdString();
    // With the whole Saturday declared peak, the percents are unchanged but every flag must be
    // false.
    expectPoints(jsonOf(weekend), percents, {});
    // The table says that the slash dates were read month first without a line to decide it, and
    // lists the skipped row.
    const TRun table =
        runCli({QStringLiteral("dutycycle"), log, QStringLiteral("--value-column"), QStringLiteral("3")});
    ASSERT_EQ(table.exitCode, 0) << table.err.toStdString();
    EXPECT_TRUE(table.out.contains(QStringLiteral("month first (MM/DD/YYYY), assumed")))
        << table.out.toStdString();
    EXPECT_TRUE(table.out.contains(QStringLiteral("line 5: it has 1 field(s), no column 3")))
        << table.out.toStdString();
}

TEST(CliDutyCycle, BadArgumentsAndLogsExitTwoWithTheReason)
{
    const QString hourly = kLogs + QStringLiteral("hourly_semicolon.csv");
    // The temporary folder's path names an existing directory, which the program must refuse as
    // not a regular file.
    QTemporaryDir folder;
    // Each case pairs an argument list with a substring that its standard error must contain.
    const struct {
        QStringList arguments;
        const char *message;
    } cases[] = {
        {{"dutycycle"}, "dutycycle takes one trend log"},
        {{"dutycycle", kLogs + "missing.csv"}, "cannot be read: the file does not exist"},
        {{"dutycycle", folder.path()}, "not a regular file"},
        {{"dutycycle", kLogs + "no_usable_reading.csv"}, "no usable reading"},
        {{"dutycycle", hourly, "--kind", "pressure"}, "--kind takes flow, speed or units"},
        {{"dutycycle", hourly, "--kind", "units"}, "needs --design-flow"},
        {{"dutycycle", hourly, "--kind", "units", "--design-flow", "7,5"}, "not \"7,5\""},
        {{"dutycycle", hourly, "--kind", "units", "--design-flow", "0"}, "above 0"},
        {{"dutycycle", hourly, "--design-flow", "300"}, "--design-flow belongs to --kind units"},
        {{"dutycycle", hourly, "--time-column", "9"}, "there is no column 9"},
        {{"dutycycle", hourly, "--value-column", "Nope"}, "no column is named \"Nope\""},
        {{"dutycycle", hourly, "--value-column", "1"}, "same column"},
        {{"dutycycle", hourly, "--peak", "weekdays"}, "--peak:"},
        {{"dutycycle", hourly, "--threshold", "100"}, "--threshold takes"},
        {{"dutycycle", hourly, "--delimiter", "pipe"}, "--delimiter takes"},
        {{"dutycycle", hourly, "--date-order", "ymd"}, "--date-order takes"},
        {{"calc", hourly, "--kind", "flow"}, "belong to the dutycycle command"},
        {{"dutycycle", hourly, "--power", "5"}, "trend-log options only"},
    };
    for (const auto &c : cases) {
        const TRun r = runCli(c.arguments);
        // Every case must exit with status 2; the joined arguments identify the failing case in
        // the report.
        EXPECT_EQ(r.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.message)))
            << c.arguments.join(' ').toStdString() << "\n"
            << r.err.toStdString();
    }
}

} // namespace
