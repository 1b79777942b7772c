// plenmark-cli import end to end: the built program adds the rows of a motor list to a new or an
// existing project file, prints each row's outcome and exits 0, 1 or 2; the written project is
// read back as the window opens it.
#include "THeadlessProject.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");
const QString kSinglePump = QStringLiteral(PLENMARK_TEST_DATA "/cli/single_pump.PLMKPJProj");

struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
    QStringList outLines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

class CliImport : public ::testing::Test
{
  protected:
    // The program with a settings folder of its own, in the C locale or `locale` (compiled into
    // the build tree by the make_test_locales fixture).
    TRun run(const QStringList &arguments, const QString &locale = QStringLiteral("C.UTF-8"))
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("HOME"), config.path());
        env.insert(QStringLiteral("LOCPATH"), QStringLiteral(PLENMARK_TEST_LOCALES));
        env.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(PLENMARK_CLI), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        TRun r;
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    QString write(const QString &name, const QByteArray &data)
    {
        const QString file = dir.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(out.write(data), data.size());
        return file;
    }

    QString copyOf(const QString &project)
    {
        const QString file = dir.filePath(QFileInfo(project).fileName());
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(project, file));
        EXPECT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        return file;
    }

    static QByteArray bytes(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir config;
    QTemporaryDir dir;
};

// A project file opened as the window opens it.
struct TReadBack {
    explicit TReadBack(const QString &file) : Opened(project.Open(file)) {}
    THeadlessProject project{true};
    bool Opened;
    const TXebEnergySystemAnalysis &system(int i) { return *project.State().Project_Analysis.GetItems(i); }
    QStringList names()
    {
        QStringList list;
        for (int i : project.State().SystemsInOrder())
            list << system(i).Application_Description();
        return list;
    }
};

const QByteArray kList =
    "Name,Application,Flow control,Power (hp),Voltage,Hours per year,Quantity,Drive series\n"
    "Supply fan,fan,inlet vane,40,460,6000,1,RQ800\n"
    "CHW pump,pump,valve,30,460,8760,2,RQ800\n"
    "Return fan,fan,damper,7.5,460,6000,1,RQ800\n";

// A new project of the list's systems, each with what the editor fills in for its motor: the same
// efficiency, current and drive as `motor` shows for the power, voltage and series.
TEST_F(CliImport, ANewProjectHoldsEveryRowAsTheEditorFillsItIn)
{
    const QString list = write(QStringLiteral("survey.csv"), kList);
    const QString project = dir.filePath(QStringLiteral("Plant.PLMKPJProj"));
    const TRun r = run({"import", list, "--into", project});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    const QStringList lines = r.outLines();
    ASSERT_EQ(lines.size(), 5) << r.out.toStdString();
    EXPECT_TRUE(
        lines[0].startsWith("Line 2: added \"Supply fan\": Fan System, Inlet Guide Vane, 40.00 HP, 460 V, "
                            "6,000 h/year, quantity 1, RQ800, motor efficiency 93.6 %"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Line 3: added \"CHW pump\": Pump System, Discharge Valve, 30.00 HP"));
    EXPECT_EQ(lines[3], "3 rows: 3 systems can be added.");
    EXPECT_EQ(lines[4], "3 systems added to " + project + " (now 3 systems).");

    TReadBack back(project);
    ASSERT_TRUE(back.Opened);
    EXPECT_EQ(back.project.State().Customer_Info.Project, "Plant");
    // Step 2's values of a new project: the utility rate's default, so that savings have a price.
    EXPECT_FLOAT_EQ(back.project.State().Customer_Info.Utility_Rate, 0.1f);
    EXPECT_EQ(back.names(), (QStringList{"Supply fan", "Return fan", "CHW pump"}));
    // Reopened, the systems are numbered in the project's order: the pump comes third.
    EXPECT_EQ(back.system(3).Systems(), 2);
    EXPECT_EQ(back.system(3).Hours_PerYear(), 8760);
    const struct {
        int System;
        const char *Power;
    } motors[] = {{1, "40"}, {2, "7.5"}, {3, "30"}};
    for (const auto &m : motors) {
        SCOPED_TRACE(m.Power);
        const TRun motor =
            run({"motor", "--power", m.Power, "--voltage", "460", "--series", "RQ800", "--json"});
        ASSERT_EQ(motor.exitCode, 0) << motor.err.toStdString();
        const QJsonObject expected = QJsonDocument::fromJson(motor.out.toUtf8()).object();
        const TXebEnergySystemAnalysis &s = back.system(m.System);
        EXPECT_FLOAT_EQ(s.Mtr_Eff(), expected["motorEfficiency"].toDouble());
        EXPECT_FLOAT_EQ(s.Fla(), expected["fullLoadCurrent"].toDouble());
        const QJsonObject drive = expected["drive"].toObject();
        EXPECT_EQ(s.Catalog_Number(), drive["catalogNumber"].toString());
        EXPECT_FLOAT_EQ(s.Drive_Sell_Price(), drive["drivePrice"].toDouble());
    }
    // The written project is sound for the other commands too.
    EXPECT_EQ(run({"check", project}).exitCode, 0);
}

// Into an existing project: its systems, customer and settings stay; the good rows are added and
// the refused ones named.
TEST_F(CliImport, SomeRowsRefusedTheOthersAddedToAnExistingProject)
{
    const QString project = copyOf(kSample);
    TReadBack before(project);
    ASSERT_TRUE(before.Opened);
    const QStringList names = before.names();
    const QString list = write(QStringLiteral("more.csv"), "Name;Power;Voltage\n"
                                                           "Fan A;7,5;460\n"
                                                           "Fan B;x;460\n"
                                                           "Fan C;10;440\n"
                                                           "Fan D;15;460\n");
    const TRun r = run({"import", list, "--into", project});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList lines = r.outLines();
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith("Line 2: added \"Fan A\""));
    EXPECT_EQ(lines[1], "Line 3: refused: Power \"x\" is not a number.");
    EXPECT_EQ(lines[2], "Line 4: refused: Voltage \"440\" is none of 208, 230, 240, 460, 480, 575 V.");
    EXPECT_TRUE(lines[3].startsWith("Line 5: added \"Fan D\""));
    EXPECT_EQ(lines[4], "4 rows: 2 systems can be added, 2 rows are refused.");

    TReadBack after(project);
    ASSERT_TRUE(after.Opened);
    EXPECT_EQ(after.project.State().System_Count(), 7);
    EXPECT_EQ(after.project.State().Customer_Info.Project, before.project.State().Customer_Info.Project);
    QStringList expected = names;
    // The new fans follow the project's fans.
    const int fans = static_cast<int>(std::count_if(names.begin(), names.end(), [&](const QString &name) {
        for (int i = 1; i <= before.project.State().System_Count(); ++i)
            if (before.system(i).Application_Description() == name)
                return before.system(i).Application_Type() == 0;
        return false;
    }));
    expected.insert(fans, QStringLiteral("Fan D"));
    expected.insert(fans, QStringLiteral("Fan A"));
    EXPECT_EQ(after.names(), expected);
}

// When nothing can be imported, nothing is written: an existing project keeps its bytes and no new
// file appears.
TEST_F(CliImport, NothingImportedWritesNothingAndExitsTwo)
{
    const QString existing = copyOf(kSample);
    const QByteArray original = bytes(existing);
    const QString fresh = dir.filePath(QStringLiteral("New.PLMKPJProj"));
    const QString bad = write(QStringLiteral("bad.csv"), "Name,Power\nA,abc\n");
    const QString noHeader = write(QStringLiteral("noheader.csv"), "A,fan,5\n");
    const struct {
        const char *Case;
        QStringList Arguments;
        QString Error; // the line of standard error
    } cases[] = {
        {"no good row, existing",
         {"import", bad, "--into", existing},
         "plenmark-cli import: no row could be imported; " + existing + " is unchanged."},
        {"no good row, new",
         {"import", bad, "--into", fresh},
         "plenmark-cli import: no row could be imported; " + fresh + " was not written."},
        {"no header",
         {"import", noHeader, "--into", fresh},
         "plenmark-cli import: Line 1: the first line must name the columns (name, application, flow "
         "control, "
         "power, voltage, hours per year, quantity, drive series); this one names none of them."},
        {"no list",
         {"import", dir.filePath("none.csv"), "--into", existing},
         "plenmark-cli import: " + dir.filePath("none.csv") + " does not exist."},
        {"a single-system project",
         {"import", bad, "--into", kSinglePump},
         "plenmark-cli import: " + kSinglePump +
             " is a project of a single system; systems are imported into a project of several systems."},
        {"a folder that does not exist",
         {"import", bad, "--into", dir.filePath("no/where.PLMKPJProj")},
         "plenmark-cli import: the folder of " + dir.filePath("no/where.PLMKPJProj") + " does not exist."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const TRun r = run(c.Arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.trimmed(), c.Error);
        EXPECT_EQ(bytes(existing), original);
        EXPECT_FALSE(QFileInfo::exists(fresh));
    }
    const struct {
        QStringList Arguments;
        const char *Message;
    } usage[] = {
        {{"import", bad}, "plenmark-cli: import needs the project: --into PROJECT."},
        {{"import", "--into", existing}, "plenmark-cli: import takes one motor list."},
        {{"import", bad, "--into", existing, "--power", "5"},
         "plenmark-cli: import takes --into and --defaults only."},
        {{"calc", existing, "--into", existing}, "plenmark-cli: --into belongs to the import command."},
    };
    for (const auto &u : usage) {
        SCOPED_TRACE(u.Message);
        const TRun r = run(u.Arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.section('\n', 0, 0), u.Message);
    }
    EXPECT_EQ(bytes(existing), original);
}

// A project holds at most 250 systems: a list that would pass it adds what fits and names the rows
// beyond, and a full project takes none.
TEST_F(CliImport, TheLimitOfSystemsHolds)
{
    QByteArray many = "Name,Power\n";
    for (int i = 1; i <= 248; ++i)
        many += "Fan " + QByteArray::number(i) + ",5\n";
    const QString project = dir.filePath(QStringLiteral("Big.PLMKPJProj"));
    ASSERT_EQ(run({"import", write(QStringLiteral("many.csv"), many), "--into", project}).exitCode, 0);

    const QString more = write(QStringLiteral("more.csv"), "Name,Power\nX,5\nY,5\nZ,5\n");
    const TRun r = run({"import", more, "--into", project});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        r.outLines().mid(2, 3),
        (QStringList{"Line 4: refused: The project would hold more than 250 systems.",
                     "3 rows: 2 systems can be added, 1 row is refused.",
                     "A project holds at most 250 systems: this one has 248, so only 2 of the 3 good rows "
                     "can be added."}));
    EXPECT_EQ(TReadBack(project).project.State().System_Count(), 250);

    const QByteArray full = bytes(project);
    const TRun again = run({"import", more, "--into", project});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_EQ(bytes(project), full);
}

// The numbers of the list and of the written project do not depend on the locale: under German the
// file is the same but for its date, and the printed figures are German.
TEST_F(CliImport, TheWrittenProjectIsTheSameInEveryLocale)
{
    const QString list = write(QStringLiteral("survey.csv"), kList);
    QByteArray written[2];
    const char *locales[] = {"C.UTF-8", "de_DE.UTF-8"};
    for (int i = 0; i < 2; ++i) {
        const QString project = dir.filePath(QStringLiteral("Plant%1.PLMKPJProj").arg(i));
        const TRun r = run({"import", list, "--into", project}, QString::fromLatin1(locales[i]));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        if (i == 1) {
            EXPECT_TRUE(r.out.contains("40,00 HP")) << r.out.toStdString();
        }
        QList<QByteArray> lines = bytes(project).split('\n');
        lines.removeIf([](const QByteArray &line) { return line.startsWith("DATE"); });
        written[i] = lines.join('\n').replace("Plant1", "Plant0");
    }
    EXPECT_EQ(written[1], written[0]);
}

} // namespace
