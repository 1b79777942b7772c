// Many projects at once on the command line: report --out-dir (one report per project, written
// side by side by worker processes, a line per project and an exit status that tells whether any
// failed) and summary (a row per system and per project in CSV, JSON and a workbook), each file
// read back by a real reader.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Each path is built from a compile-time macro; kData ends in a slash so the fixture file names
// below can be appended to it directly.
const QString kData = QStringLiteral(PLENMARK_TEST_DATA "/cli/");
const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");
const QString kPump = kData + QStringLiteral("single_pump.PLMKPJProj");
const QString kBad = kData + QStringLiteral("bad_flow_type.PLMKPJProj");
const QString kEmpty = kData + QStringLiteral("no_systems.PLMKPJProj");
// The interpreter that runs the CSV and workbook readers further down, so each file the CLI writes
// is checked by an independent reader.
const QString kPython = QStringLiteral("/usr/bin/python3");

// An exit code of -1 marks a process that did not end normally (see runProgram), so a crash never
// matches an expected status of 0, 1 or 2.
struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
    // Empty parts are dropped, so a trailing newline adds no empty entry and the list compares
    // directly with the expected summary lines.
    QStringList outLines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// Runs a program to completion and captures its status and both output streams. `home`, when
// given, becomes HOME and XDG_CONFIG_HOME and fixes LC_ALL, so the CLI reads and writes settings
// only in the temporary folder and prints in a fixed locale. Runs without `home`, such as
// pdftotext and python, inherit the unchanged environment. `folder` sets the working directory so
// relative paths resolve against it.
TRun runProgram(const QString &program, const QStringList &arguments, const QString &home = QString(),
                const QString &folder = QString())
{
    QProcess process;
    if (!folder.isEmpty()) process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!home.isEmpty()) {
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    }
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // The wait is capped at 300000 ms (five minutes); on timeout the expectation fails, but
    // whatever output exists is still read and returned.
    EXPECT_TRUE(process.waitForFinished(300000)) << arguments.join(' ').toStdString();
    TRun r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

class Portfolio : public ::testing::Test
{
  protected:
    TRun cli(const QStringList &arguments, const QString &folder = QString())
    {
        // Every CLI run gets the fixture's own temporary home, so no run sees settings left by the
        // user or by another test's fixture.
        return runProgram(QStringLiteral(PLENMARK_CLI), arguments, home.path(), folder);
    }
    // Only builds a path inside the work folder; nothing is created on disk.
    QString out(const QString &name) const { return work.filePath(name); }
    // A copy of `project` under another name, in a folder of its own when `folder` is given.
    QString copy(const QString &project, const QString &name, const QString &folder = QString())
    {
        const QString dir = folder.isEmpty() ? work.path() : work.filePath(folder);
        // mkpath also succeeds when the folder already exists, so several copies can share one
        // folder.
        EXPECT_TRUE(QDir().mkpath(dir));
        const QString target = QDir(dir).filePath(name);
        // QFile::copy does not overwrite, so each target name may be used only once per test.
        EXPECT_TRUE(QFile::copy(project, target));
        return target;
    }
    // With "-" as the output file, pdftotext prints the extracted text to stdout. Comparing text
    // instead of bytes lets two reports match when only their non-visible content differs.
    QString pdfText(const QString &pdf)
    {
        const TRun text = runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
        return text.out;
    }

    // Both folders are deleted when the fixture is destroyed. Settings and written files are kept
    // apart, so listing the work folder never shows configuration files.
    QTemporaryDir home;
    QTemporaryDir work;
};

// ---------------------------------------------------------------------------------------------
// report --out-dir

TEST_F(Portfolio, EachProjectGetsItsReportAndTheExitStatusSaysWhetherAnyFailed)
{
    // Copies give the projects known base names, and the report's file name is expected to follow
    // the project's base name.
    const QString plant = copy(kSample, QStringLiteral("Plant.PLMKPJProj"));
    const QString pump = copy(kPump, QStringLiteral("Pump.PLMKPJProj"));
    // The same name in another folder would write Plant.pdf again.
    const QString plantAgain = copy(kPump, QStringLiteral("Plant.PLMKPJProj"), QStringLiteral("other"));
    // Each case lists the projects in command-line order, the expected exit status (0 all written,
    // 1 some failed, 2 none written), the stdout lines, and the file names expected in the folder
    // afterwards.
    const struct {
        const char *Case;
        QStringList Projects;
        int Exit;
        QStringList Lines; // the summary lines; "~" stands for the output folder
        QStringList Written;
    } cases[] = {
        {"all written",
         {plant, pump},
         0,
         {"written: " + plant + " -> ~/Plant.pdf", "written: " + pump + " -> ~/Pump.pdf",
          "2 of 2 reports written."},
         {"Plant.pdf", "Pump.pdf"}},
        {"one unreadable, one empty, the others written",
         {kBad, plant, kEmpty, pump},
         1,
         {"failed: " + kBad + ": Flow Type Error: Line 9.", "written: " + plant + " -> ~/Plant.pdf",
          "failed: " + kEmpty + ": Project does not contain any systems.",
          "written: " + pump + " -> ~/Pump.pdf", "2 of 4 reports written."},
         {"Plant.pdf", "Pump.pdf"}},
        {"two projects of one name",
         {plant, plantAgain},
         1,
         {"written: " + plant + " -> ~/Plant.pdf",
          "failed: " + plantAgain + ": ~/Plant.pdf is also the report of " + plant + ".",
          "1 of 2 reports written."},
         {"Plant.pdf"}},
        {"none written", {kBad, kEmpty}, 2, {}, {}},
    };
    // Each case writes into its own numbered folder, reports1 to reports4.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const QString folder = out(QStringLiteral("reports%1").arg(++n));
        // Every case runs once serially and once with three workers. Because the same lines are
        // expected both times, parallel output must come out in argument order.
        for (const QString &jobs : {QStringLiteral("1"), QStringLiteral("3")}) {
            // Clearing the folder before each run makes the file list reflect only that run. For
            // the first run the folder does not exist yet, and the CLI is expected to create it.
            QDir(folder).removeRecursively();
            const TRun r =
                cli(QStringList{QStringLiteral("report")} + c.Projects +
                    QStringList{QStringLiteral("--defaults"), QStringLiteral("--summary"),
                                QStringLiteral("--out-dir"), folder, QStringLiteral("--jobs"), jobs});
            EXPECT_EQ(r.exitCode, c.Exit) << r.out.toStdString() << r.err.toStdString();
            // The "none written" case gives no lines, so only its exit status and its empty folder
            // are checked.
            if (!c.Lines.isEmpty()) {
                QStringList expected = c.Lines;
                // Every "~" in a line is replaced, so this relies on no project path containing a
                // tilde.
                expected.replaceInStrings(QStringLiteral("~"), folder);
                EXPECT_EQ(r.outLines(), expected) << "--jobs " << jobs.toStdString();
            }
            // Hidden files are listed as well, so a leftover temporary file would make the list
            // differ. QDir sorts the list by name, which puts Plant.pdf before Pump.pdf.
            QStringList written = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            EXPECT_EQ(written, c.Written);
            // Each written file must be a PDF that pdftotext can read and that contains some text.
            for (const QString &file : written)
                EXPECT_FALSE(pdfText(QDir(folder).filePath(file)).isEmpty()) << file.toStdString();
        }
    }
}

// Reports written side by side are the reports written one at a time: no worker draws into
// another's charts, pictures or files.
TEST_F(Portfolio, ReportsWrittenTogetherAreThoseWrittenAlone)
{
    // A, B and D are the larger sample and C the single-pump project, so workers finish at
    // different times. Four jobs let all four run together.
    QStringList projects;
    for (const QString &name :
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        projects << copy(name == QLatin1String("C") ? kPump : kSample, name + QStringLiteral(".PLMKPJProj"));
    const QString folder = out(QStringLiteral("together"));
    const TRun r =
        cli(QStringList{QStringLiteral("report")} + projects +
            QStringList{QStringLiteral("--defaults"), QStringLiteral("--charts"), QStringLiteral("1,2"),
                        QStringLiteral("--out-dir"), folder, QStringLiteral("--jobs"), QStringLiteral("4")});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    for (const QString &project : projects) {
        // The single-run report goes to the work root under a "-alone" name, so it cannot collide
        // with the one in the shared folder.
        const QString alone = out(QFileInfo(project).completeBaseName() + QStringLiteral("-alone.pdf"));
        const TRun single =
            cli({QStringLiteral("report"), project, QStringLiteral("--defaults"), QStringLiteral("--charts"),
                 QStringLiteral("1,2"), QStringLiteral("--out"), alone});
        ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
        const QString together =
            QDir(folder).filePath(QFileInfo(project).completeBaseName() + QStringLiteral(".pdf"));
        // Each shared-run report must match, in visible text, the one written by its own process.
        EXPECT_EQ(pdfText(together), pdfText(alone)) << project.toStdString();
    }
}

// A project named by a relative path that starts with "-" (given after "--") reaches its worker as
// a project, not as an option.
TEST_F(Portfolio, AProjectWhoseNameStartsWithADashIsReported)
{
    // The copy lands in the work root, and the CLI runs with that root as its working directory,
    // so both the project name and "reports" are relative to it.
    copy(kPump, QStringLiteral("-pump.PLMKPJProj"));
    const TRun r = cli({QStringLiteral("report"), QStringLiteral("--defaults"), QStringLiteral("--out-dir"),
                        QStringLiteral("reports"), QStringLiteral("--"), QStringLiteral("-pump.PLMKPJProj")},
                       work.path());
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // The report keeps the project's leading dash in its file name.
    EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("reports/-pump.pdf"))).isFile())
        << r.out.toStdString();
}

TEST_F(Portfolio, PictureFormatsNameTheirPagesAndBadOptionsExitTwo)
{
    const QString plant = copy(kSample, QStringLiteral("Plant.PLMKPJProj"));
    const QString folder = out(QStringLiteral("pictures"));
    // An empty argument is passed as the --charts value. The misspelt format must be refused with
    // status 2 and an error naming --format.
    const TRun r = cli({QStringLiteral("report"), plant, QStringLiteral("--defaults"),
                        QStringLiteral("--charts"), QString(), QStringLiteral("--format"),
                        QStringLiteral("png-not"), QStringLiteral("--out-dir"), folder});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--format"))) << r.err.toStdString();
    // For picture formats, one file is written per page, numbered from 1.
    const TRun gif = cli({QStringLiteral("report"), plant, QStringLiteral("--defaults"),
                          QStringLiteral("--charts"), QString(), QStringLiteral("--format"),
                          QStringLiteral("gif"), QStringLiteral("--out-dir"), folder});
    ASSERT_EQ(gif.exitCode, 0) << gif.err.toStdString();
    // The summary page and five system pages.
    EXPECT_EQ(gif.outLines().value(0),
              QStringLiteral("written: %1 -> %2/Plant.1.gif … %2/Plant.6.gif (6 pages)").arg(plant, folder));

    const QString file = out(QStringLiteral("a-file"));
    // The temporary QFile closes at the end of the statement, leaving an empty regular file to
    // pass where a folder is required.
    QFile(file).open(QIODevice::WriteOnly);
    // Each option combination must be refused with status 2 and an error containing the given
    // words.
    const struct {
        const char *Case;
        QStringList Options;
        const char *Message;
    } cases[] = {
        {"--out too",
         {QStringLiteral("--out-dir"), folder, QStringLiteral("--out"), out("x.pdf")},
         "exclude"},
        {"no jobs",
         {QStringLiteral("--out-dir"), folder, QStringLiteral("--jobs"), QStringLiteral("0")},
         "--jobs"},
        {"jobs no number",
         {QStringLiteral("--out-dir"), folder, QStringLiteral("--jobs"), QStringLiteral("x")},
         "--jobs"},
        {"jobs without a folder",
         {QStringLiteral("--out"), out("y.pdf"), QStringLiteral("--jobs"), QStringLiteral("2")},
         "--jobs"},
        {"a file as the folder", {QStringLiteral("--out-dir"), file}, "not a folder"},
        {"a folder in a missing one", {QStringLiteral("--out-dir"), out("none/reports")}, "cannot be made"},
    };
    for (const auto &c : cases) {
        const TRun bad =
            cli(QStringList{QStringLiteral("report"), plant, QStringLiteral("--defaults")} + c.Options);
        EXPECT_EQ(bad.exitCode, 2) << c.Case;
        EXPECT_TRUE(bad.err.contains(QLatin1String(c.Message))) << c.Case << ": " << bad.err.toStdString();
    }
    // Refused runs must not create the files named by their --out options.
    EXPECT_FALSE(QFileInfo::exists(out("x.pdf")));
    EXPECT_FALSE(QFileInfo::exists(out("y.pdf")));
}

// ---------------------------------------------------------------------------------------------
// summary

// The CSV as python's csv module reads it, as JSON lines; and the workbook's sheet as openpyxl
// reads it, cell types included.
const char *const kReadCsv = R"(
import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    for row in csv.reader(f):
        print(json.dumps(row))
)";
// Skips the first three rows of every sheet and prints each remaining row as [data_type, value]
// pairs. In openpyxl, "n" marks a numeric cell and "s" a string cell.
const char *const kReadWorkbook = R"(
import json, openpyxl, sys
wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    for row in ws.iter_rows(min_row=4):
        print(json.dumps([[c.data_type, c.value] for c in row]))
)";

// A line that is not a JSON array becomes an empty array instead of being dropped, so row counts
// still include it.
QList<QJsonArray> jsonLines(const QString &text)
{
    QList<QJsonArray> rows;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows << QJsonDocument::fromJson(line.toUtf8()).array();
    return rows;
}

TEST_F(Portfolio, SummaryHasARowPerSystemAndPerProjectInEveryFormat)
{
    // The workbook can only be read back if openpyxl imports, so the test stops here with a hint
    // when it is not installed.
    ASSERT_EQ(runProgram(kPython, {QStringLiteral("-c"), QStringLiteral("import openpyxl")}).exitCode, 0)
        << "python3-openpyxl is needed";
    // The order matters below: the sample gives five systems and the pump project one, so the rows
    // come out as five systems, a project row, one system and a project row.
    const QStringList projects{kSample, kPump};
    // The figures calc gives for the systems, by the summary's keys: the numbers behind them and
    // the result fields that show them.
    const struct {
        const char *Key;
        const char *Value;
        int Field;
    } figures[] = {
        {"energySaved", "FlowControl_SavedOperatingPowerPerYearTotal", 31},
        {"energyCostSaved", "FlowControl_SavedOperatingCostPerYearTotal", 29},
        {"demandSaved", "FlowControl_SavedUtilityDemandChargePerYearTotal", 34},
        {"yearlySavings", "FlowControl_SavedCostPerYearTotal", 26},
        {"co2Saved", "FlowControl_SavedCo2WeightPerYearTotal", 23},
        {"simplePayback", "FlowControl_PaybackTime", 20},
        // The life-cycle figures, one per system (null where there is none).
        {"netPresentValue", "LifeCycle_NetPresentValue", 200},
        {"internalRateOfReturn", "LifeCycle_InternalRateOfReturn", 201},
        {"discountedPayback", "LifeCycle_DiscountedPayback", 202},
    };
    // The systems are collected in project order and then system order, the same order as the
    // summary's system rows. The index `system` below relies on this.
    QList<QJsonObject> calcSystems;
    for (const QString &project : projects) {
        const TRun calc =
            cli({QStringLiteral("calc"), QStringLiteral("--json"), QStringLiteral("--defaults"), project});
        ASSERT_EQ(calc.exitCode, 0) << calc.err.toStdString();
        for (const QJsonValue system :
             QJsonDocument::fromJson(calc.out.toUtf8()).object()[QStringLiteral("systems")].toArray())
            calcSystems << system.toObject();
    }
    ASSERT_EQ(calcSystems.size(), 6);

    // No --format is given, so the format must follow from the file extension; the ".txt" case in
    // the next test is refused for lacking one. A successful summary prints nothing to stdout.
    for (const char *format : {"json", "csv", "xlsx"}) {
        SCOPED_TRACE(format);
        const QString file = out(QStringLiteral("summary.") + QLatin1String(format));
        const TRun r = cli(QStringList{QStringLiteral("summary")} + projects +
                           QStringList{QStringLiteral("--defaults"), QStringLiteral("--out"), file});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    const QJsonObject document = [&] {
        QFile f(out(QStringLiteral("summary.json")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(f.readAll()).object();
    }();
    const QJsonArray rows = document[QStringLiteral("rows")].toArray();
    // Five systems and the project, one system and the project.
    ASSERT_EQ(rows.size(), 8);
    const QList<QJsonArray> csv =
        jsonLines(runProgram(kPython, {QStringLiteral("-c"), QLatin1String(kReadCsv),
                                       out(QStringLiteral("summary.csv"))})
                      .out);
    // The CSV has a header row before the eight data rows.
    ASSERT_EQ(csv.size(), 1 + 8);
    const QList<QJsonArray> sheet =
        jsonLines(runProgram(kPython, {QStringLiteral("-c"), QLatin1String(kReadWorkbook),
                                       out(QStringLiteral("summary.xlsx"))})
                      .out);
    // The workbook reader skips the first three rows, so exactly the eight data rows remain.
    ASSERT_EQ(sheet.size(), 8);
    // FirstFigure is the column of the first figure in both the CSV and the workbook; the header
    // check pins it to energySaved.
    constexpr int FirstFigure = 9;
    EXPECT_EQ(csv.first()[FirstFigure].toString(), QStringLiteral("Energy Saved (kWh/year)"));

    int system = 0;
    // Rows 0 to 4 are the sample's systems and row 5 its project; row 6 is the pump's system and
    // row 7 its project. That is why i <= 5 belongs to kSample.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject row = rows[i].toObject();
        const bool isProject = row[QStringLiteral("row")].toString() == QLatin1String("project");
        EXPECT_EQ(isProject, i == 5 || i == 7);
        EXPECT_EQ(row[QStringLiteral("projectFile")].toString(), i <= 5 ? kSample : kPump);
        // CSV column 0 holds the row kind and column 1 the project file. Workbook cells are [type,
        // value] pairs, so [2][1] is the value of column 2.
        EXPECT_EQ(csv[i + 1][0].toString(), row[QStringLiteral("row")].toString());
        EXPECT_EQ(csv[i + 1][1].toString(), row[QStringLiteral("projectFile")].toString());
        EXPECT_EQ(sheet[i][2][1].toString(), row[QStringLiteral("project")].toString());
        for (int f = 0; f < static_cast<int>(std::size(figures)); ++f) {
            const QString key = QLatin1String(figures[f].Key);
            const bool lifeCycle = QLatin1String(figures[f].Value).startsWith(QLatin1String("LifeCycle_"));
            // A null life-cycle figure reads as 0 here; the isNull check below tells it apart.
            const double value = row[key].toDouble();
            const QString text = row[QStringLiteral("texts")].toObject()[key].toString();
            // The CSV holds the texts of the result fields; the workbook the numbers (a payback
            // beyond five years in words).
            EXPECT_EQ(csv[i + 1][FirstFigure + f].toString(), text) << figures[f].Key;
            const QJsonArray cell = sheet[i][FirstFigure + f].toArray();
            // A numeric cell must match the JSON number within a relative 1e-9, or absolute 1e-9
            // for values below 1. A text cell is accepted only for a null life-cycle figure whose
            // text matches, or for simplePayback.
            if (cell[0].toString() == QLatin1String("n"))
                EXPECT_NEAR(cell[1].toDouble(), value, 1e-9 * std::max(1.0, std::abs(value)))
                    << figures[f].Key;
            else if (lifeCycle)
                EXPECT_TRUE(row[key].isNull() && cell[1].toString() == text) << figures[f].Key;
            else
                EXPECT_EQ(key, QStringLiteral("simplePayback")) << cell[1].toString().toStdString();
            // Project rows have no calc system, so only system rows are compared with calc's
            // figures.
            if (isProject) continue;
            const QJsonObject calc = calcSystems[system];
            const QJsonValue expected =
                calc[QStringLiteral("values")].toObject()[QLatin1String(figures[f].Value)];
            // A life-cycle figure is the system's; the others have a value per flow control, the
            // system's own is the third.
            EXPECT_EQ(row[key], lifeCycle ? expected : expected.toArray()[2]) << figures[f].Key;
            // Field numbers are looked up as strings because calc's "fields" object is keyed by
            // the number's text.
            EXPECT_EQ(text,
                      calc[QStringLiteral("fields")].toObject()[QString::number(figures[f].Field)].toString())
                << figures[f].Key;
        }
        // The index advances only on system rows, which keeps it aligned with calcSystems across
        // the project rows.
        if (!isProject) ++system;
    }
    // The project's texts are those calc prints for it; its energy the sum of its systems'.
    const QJsonObject plant = rows[5].toObject();
    const QJsonObject texts = plant[QStringLiteral("texts")].toObject();
    EXPECT_EQ(texts[QStringLiteral("energySaved")].toString(), QStringLiteral("542,792 kWh"));
    EXPECT_EQ(texts[QStringLiteral("energyCostSaved")].toString(), QStringLiteral("$ 51,540"));
    EXPECT_EQ(texts[QStringLiteral("demandSaved")].toString(), QStringLiteral("$ 7,083"));
    EXPECT_EQ(texts[QStringLiteral("yearlySavings")].toString(), QStringLiteral("$ 58,623"));
    EXPECT_EQ(texts[QStringLiteral("simplePayback")].toString(), QStringLiteral("0.653 Years"));
    // co2Saved is summed here even though its text is not checked above. If a sum were 0, the
    // tolerance would be 0 and an exact match would be required.
    for (const char *key : {"energySaved", "energyCostSaved", "demandSaved", "yearlySavings", "co2Saved"}) {
        double sum = 0;
        for (int k = 0; k < 5; ++k)
            sum += rows[k].toObject()[QLatin1String(key)].toDouble();
        EXPECT_NEAR(plant[QLatin1String(key)].toDouble(), sum, 1e-6 * sum) << key;
    }
    // The project row counts the sample's five systems.
    EXPECT_EQ(plant[QStringLiteral("systems")].toInt(), 5);
}

TEST_F(Portfolio, SummaryLeavesOutWhatCannotBeReadAndWritesNothingWithoutAProject)
{
    const QString csv = out(QStringLiteral("summary.csv"));
    // One unreadable and one good project give status 1: the bad one is reported on stderr and
    // left out, and the summary is still written.
    const TRun some = cli(
        {QStringLiteral("summary"), kBad, kPump, QStringLiteral("--defaults"), QStringLiteral("--out"), csv});
    EXPECT_EQ(some.exitCode, 1);
    EXPECT_TRUE(some.err.contains(QStringLiteral("Flow Type Error: Line 9."))) << some.err.toStdString();
    EXPECT_TRUE(some.err.contains(kBad + QStringLiteral(" could not be read and is left out.")))
        << some.err.toStdString();
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The CSV ends its lines with CRLF. The header plus the pump's system and project rows make
    // three; a quoted field containing CRLF would also be counted.
    EXPECT_EQ(written.readAll().count("\r\n"), 1 + 2);
    written.close();

    // Each case must be refused with status 2 and an error containing the message, and it must not
    // touch the summary written above.
    const struct {
        const char *Case;
        QStringList Arguments;
        const char *Message;
    } cases[] = {
        {"no project read", {kBad, QStringLiteral("--out"), csv}, "no project could be read"},
        {"no format", {kPump, QStringLiteral("--out"), out(QStringLiteral("summary.txt"))}, "--format"},
        {"unknown format",
         {kPump, QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--out"), csv},
         "--format"},
        {"no output", {kPump}, "--out"},
        {"a folder as output",
         {kPump, QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--out"), work.path()},
         "cannot be written"},
        {"a report option",
         {kPump, QStringLiteral("--summary"), QStringLiteral("--out"), csv},
         "report command"},
        {"no files", {QStringLiteral("--out"), csv}, "takes project files"},
    };
    // These are the bytes of the summary from the partly failed run. Each refused run must leave
    // them exactly as they are, so the file may not be opened for writing before the arguments are
    // checked.
    const QByteArray before = [&] {
        QFile f(csv);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (const auto &c : cases) {
        const TRun r =
            cli(QStringList{QStringLiteral("summary"), QStringLiteral("--defaults")} + c.Arguments);
        EXPECT_EQ(r.exitCode, 2) << c.Case;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.Message))) << c.Case << ": " << r.err.toStdString();
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before) << c.Case << ": the old summary stays";
    }
    // The run refused for lacking a format must not create its output file.
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("summary.txt"))));
}

// Names from project files stay texts in a spreadsheet program: no formula, no broken row.
TEST_F(Portfolio, SummaryCsvKeepsHostileNamesAsTexts)
{
    QFile sample(kPump);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray text = sample.readAll();
    // The pattern matches the [PROJECT] header, its CRLF and the rest of the next line up to the
    // next carriage return, which is the project's name.
    const QRegularExpression name(QStringLiteral("\\[PROJECT\\]\\r\\n[^\\r]*"));
    // Latin-1 maps every byte to one character and back, so the rest of the project file is
    // written out byte for byte.
    QString project = QString::fromLatin1(text);
    ASSERT_TRUE(project.contains(name)) << "the fixture names its project";
    // The new name starts with "=" and contains a comma and double quotes, testing formula
    // prefixes, field separators and quoting at once.
    project.replace(name, QStringLiteral("[PROJECT]\r\n=HYPERLINK(\"x\",\"y\"), \"quoted\""));
    const QString file = out(QStringLiteral("Hostile.PLMKPJProj"));
    QFile hostile(file);
    ASSERT_TRUE(hostile.open(QIODevice::WriteOnly));
    hostile.write(project.toLatin1());
    hostile.close();
    const QString csv = out(QStringLiteral("hostile.csv"));
    const TRun r =
        cli({QStringLiteral("summary"), file, QStringLiteral("--defaults"), QStringLiteral("--out"), csv});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QJsonArray> rows =
        jsonLines(runProgram(kPython, {QStringLiteral("-c"), QLatin1String(kReadCsv), csv}).out);
    // The header, the system row and the project row. In both data rows, column 2 must read back
    // as one field with an apostrophe before the "=" and with its comma and quotes intact.
    ASSERT_EQ(rows.size(), 3);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(rows[i][2].toString(), QStringLiteral("'=HYPERLINK(\"x\",\"y\"), \"quoted\""));
}

} // namespace
