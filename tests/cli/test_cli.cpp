// The command line end to end: the built plenmark-cli run on fixture projects, its exit status,
// its messages on standard error and its JSON document, compared with the results layer in process.
#include "Cp1252.h"
#include "ProjectFileReader.h"
#include "SystemCalculation.h"
#include "THeadlessProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <iterator>
#include <limits>

namespace
{

// Fixture folder and the sample project, with paths fixed at build time through macros.
const QString kData = QStringLiteral(PLENMARK_TEST_DATA "/cli/");
const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

// The outcome of one run. exitCode is -1 when the process did not exit normally, for example when
// a signal ended it.
struct TRun {
    int exitCode = -1;
    QString out;
    QString err;
    // Empty lines are dropped, so a trailing line break adds no empty entry.
    QStringList errLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// Each run gets a settings folder of its own; `settings` are written into the store the window
// uses before the run.
class Cli : public ::testing::Test
{
  protected:
    // The settings file in the temporary folder that the run's XDG_CONFIG_HOME points at.
    QString storeFile() const { return config.filePath(QStringLiteral("KORVANE/PLMKIND.conf")); }

    void storeSetting(const QString &section, const QString &name, const QString &value)
    {
        QSettings store(storeFile(), QSettings::IniFormat);
        // Keys go under the window's setup group; section and name form the last two levels of the
        // key.
        store.setValue(QStringLiteral("SOFTWARE/KORVANE/PLMKIND/SETUP/") + section + QLatin1Char('/') + name,
                       value);
    }

    // `program`: a copy of the program in a folder of its own (its catalog beside it); `outputFile`:
    // where standard output goes instead of the test.
    // `fileSizeLimit`: the program may write no file beyond so many bytes, as on a full disk.
    TRun run(const QStringList &arguments, const QString &program = QStringLiteral(PLENMARK_CLI),
             const QString &outputFile = QString(), rlim_t fileSizeLimit = 0)
    {
        QProcess process;
        if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
        // The modifier runs in the child before the program starts. SIGXFSZ is ignored so that a
        // write past the limit fails with an error instead of killing the program.
        if (fileSizeLimit > 0)
            process.setChildProcessModifier([fileSizeLimit] {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit size{fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &size);
            });
        // HOME and XDG_CONFIG_HOME both point at the test's folder, so no real user settings are
        // read or written. LC_ALL fixes the locale, so texts and numbers do not depend on the
        // machine.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("HOME"), config.path());
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        // A run that takes longer than 60 seconds fails the test, but still returns whatever
        // output there is.
        EXPECT_TRUE(process.waitForFinished(60000));
        TRun r;
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    // The program copied into a folder of its own, with `catalog` (if any) as its drive catalog.
    QString programWithCatalog(const QString &catalog)
    {
        // Each call makes a new numbered folder, so the copies never overwrite one another.
        const QString folder = programs.filePath(QString::number(++programCount));
        const QString program = folder + QStringLiteral("/plenmark-cli");
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(QFile::copy(QStringLiteral(PLENMARK_CLI), program));
        EXPECT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        if (!catalog.isEmpty()) {
            // The program looks for a *.PLMKDRV file in its own folder, so this copy is the
            // catalog it reads.
            EXPECT_TRUE(QFile::copy(catalog, folder + QStringLiteral("/Drives.PLMKDRV")));
        }
        return program;
    }

    // config holds the settings store and the files the tests write, and programs holds the
    // program copies. Both folders are removed together with the fixture.
    QTemporaryDir config;
    QTemporaryDir programs;
    int programCount = 0;
};

// No character below U+0020 but the line break, no DEL and no C1 control.
bool inert(const QString &text)
{
    // Tab and carriage return are control characters too, so a text holding either of them is not
    // inert.
    for (const QChar c : text)
        if (c != QLatin1Char('\n') && c.category() == QChar::Other_Control) return false;
    return true;
}

TEST_F(Cli, CheckAndCalcReportTheReadersMessagesAndExitTwo)
{
    struct Case {
        QString file;
        QString message;
    };
    // Each damaged file must leave exactly one line on standard error, the reader's own message,
    // for all three command forms.
    const Case cases[] = {
        {kData + "bad_flow_type.PLMKPJProj", "Flow Type Error: Line 9."},
        {kData + "item_not_closed.PLMKPJProj", "Error: Item not closed."},
        {kData + "missing.PLMKPJProj", "File does not exist."},
        // The reader fails without a word here (the window shows none); every command says why
        // it stops.
        {kData + "mixed_generations.PLMKPJProj",
         kData + "mixed_generations.PLMKPJProj: not a readable project file."},
    };
    for (const Case &c : cases) {
        for (const QStringList &arguments : {QStringList{"check", c.file}, QStringList{"calc", c.file},
                                             QStringList{"calc", "--json", c.file}}) {
            const TRun r = run(arguments);
            EXPECT_EQ(r.exitCode, 2) << arguments.join(' ').toStdString();
            EXPECT_EQ(r.errLines(), QStringList{c.message}) << arguments.join(' ').toStdString();
            // A failed read prints nothing on standard output, not even part of a JSON document.
            EXPECT_EQ(r.out, "");
        }
    }
    // Readable files, including one without any system, pass check silently with status 0.
    for (const QString &file : {kSample, kData + "single_pump.PLMKPJProj", kData + "no_systems.PLMKPJProj"}) {
        const TRun r = run({"check", file});
        EXPECT_EQ(r.exitCode, 0) << file.toStdString();
        EXPECT_EQ(r.out + r.err, "");
    }
}

// Random bytes, and the valid beginning of a project followed by random bytes, are refused with a
// reason: no file opens as a project of default systems because its damage fell where the reader
// expected a key or a single value.
TEST_F(Cli, JunkIsRefusedWithItsReason)
{
    // One MiB of pseudo-random bytes. The fixed seed makes every run see the same junk.
    QByteArray junk(1 << 20, Qt::Uninitialized);
    QRandomGenerator random(19);
    // fillRange writes 32-bit words, so the byte count is divided by four.
    random.fillRange(reinterpret_cast<quint32 *>(junk.data()), junk.size() / 4);
    junk[0] = 'x'; // the first junk line is never blank
    // The sample is read as raw bytes, so its line ends and encoding stay as they are.
    QFile sampleFile(kSample);
    ASSERT_TRUE(sampleFile.open(QIODevice::ReadOnly));
    const QByteArray sample = sampleFile.readAll();
    const QList<QByteArray> lines = sample.split('\n');
    // The sample's lines end in CRLF, so splitting on '\n' leaves '\r' at the end of each line,
    // and the marker is looked up with it.
    const qsizetype firstItem = lines.indexOf(QByteArray("[SYSTEM ITEM START]\r"));
    // An index above 0 proves the marker was found after at least one line of header.
    ASSERT_GT(firstItem, 0);
    // head(n) gives the first n lines, each ending in its line break, so the junk starts on line n
    // + 1.
    const auto head = [&lines](qsizetype count) { return lines.first(count).join('\n') + '\n'; };

    const struct {
        const char *Case;
        QByteArray Beginning;
        QString Title; // of the message; empty: no project file at all
    } cases[] = {
        {"random bytes", QByteArray(), QString()},
        {"after the file information", head(3), QStringLiteral("File Information")},
        {"after the currency mode", head(9), QStringLiteral("Currency Mode")},
        {"inside an item", head(firstItem + 2), QStringLiteral("Item Information")},
        {"after the last item", sample, QStringLiteral("Item Information")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        // Every case rewrites the same file, truncated first.
        const QString file = config.filePath(QStringLiteral("junk.PLMKPJProj"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(c.Beginning + junk), c.Beginning.size() + junk.size());
        out.close();
        const QString expected =
            c.Title.isEmpty() ? file + QStringLiteral(": not a readable project file.")
                              : c.Title + QStringLiteral(" Error: Line %1.").arg(c.Beginning.count('\n') + 1);
        for (const QStringList &arguments : {QStringList{"check", file}, QStringList{"calc", file}}) {
            const TRun r = run(arguments);
            EXPECT_EQ(r.exitCode, 2) << arguments.join(' ').toStdString();
            EXPECT_EQ(r.errLines(), QStringList{expected}) << arguments.join(' ').toStdString();
            EXPECT_EQ(r.out, "");
        }
    }
}

TEST_F(Cli, BadArgumentsShowTheUsageAndExitTwo)
{
    // Shared parts of the expected messages; each case adds the option's name and the text given.
    const QString number =
        "takes a number with a point before the decimals and no thousands separators (7.5)";
    const QString period = "a whole number of years from 1 to 30 (a point before the decimals).";
    const QString discount = "a discount rate in percent from 0 to 30 (a point before the decimals).";
    const QString escalation =
        "a yearly price escalation in percent from -10 to 20 (a point before the decimals).";
    const QString maintenance =
        "a yearly maintenance saving per system from -10000000 to 10000000 (a point before the decimals).";
    const QString lifeCycleOnly =
        "--period, --discount, --escalation and --maintenance belong to the calc command.";
    struct Case {
        QStringList arguments;
        QString message; // the first line of standard error, after "plenmark-cli: "
    };
    const Case cases[] = {
        {{}, "a command is missing."},
        {{"frobnicate"}, "unknown command \"frobnicate\"."},
        {{"check"}, "check takes one project file."},
        {{"check", "a.PLMKPJProj", "b.PLMKPJProj"}, "check takes one project file."},
        {{"check", "--json", kSample}, "check takes no options."},
        {{"calc", "--power", "5", kSample}, "the motor data options belong to the catalog command."},
        {{"catalog", kSample}, "catalog takes no file."},
        {{"catalog", "--json"}, "--json belongs to the calc and motor commands."},
        {{"motor", kSample}, "motor takes no file."},
        {{"motor", "--fla", "3"}, "--fla belongs to the catalog command: motor fills it in."},
        {{"motor", "--power", "7,5"}, "--power " + number + ", not \"7,5\"."},
        {{"motor", "--kw", "--unit", "hp"}, "--kw and --unit hp contradict each other."},
        {{"catalog", "--kw"}, "--kw belongs to the motor command."},
        {{"catalog", "--series", "RQ999"}, "--series takes one of RQ800, RQ200, RQ400, RQ600."},
        {{"catalog", "--voltage", "300"}, "--voltage takes one of 208, 230, 240, 460, 480, 575."},
        {{"catalog", "--power", "lots"}, "--power " + number + ", not \"lots\"."},
        // Options are read in the invariant form: a decimal comma or a thousands separator is
        // refused rather than read as something else.
        {{"catalog", "--power", "7,5"}, "--power " + number + ", not \"7,5\"."},
        {{"catalog", "--fla", "1,000"}, "--fla " + number + ", not \"1,000\"."},
        {{"catalog", "--rpm", "inf"}, "--rpm " + number + ", not \"inf\"."},
        {{"catalog", "--unit", "watts"}, "--unit takes hp or kw."},
        {{"calc", "--no-such-option", kSample}, "Unknown option 'no-such-option'."},
        // The life-cycle settings of calc, in their ranges and the invariant form.
        {{"calc", "--period", "31", kSample}, "--period takes " + period},
        {{"calc", "--period", "0", kSample}, "--period takes " + period},
        {{"calc", "--period", "7.5", kSample}, "--period takes " + period},
        {{"calc", "--discount", "-1", kSample}, "--discount takes " + discount},
        {{"calc", "--discount", "30.5", kSample}, "--discount takes " + discount},
        {{"calc", "--discount", "7,5", kSample}, "--discount takes " + discount},
        {{"calc", "--escalation=-10.5", kSample}, "--escalation takes " + escalation},
        {{"calc", "--escalation", "21", kSample}, "--escalation takes " + escalation},
        {{"calc", "--maintenance", "1e9", kSample}, "--maintenance takes " + maintenance},
        {{"calc", "--maintenance", "nan", kSample}, "--maintenance takes " + maintenance},
        {{"check", "--period", "10", kSample}, lifeCycleOnly},
        {{"motor", "--discount", "3"}, lifeCycleOnly},
        // What the user typed is shown, but cannot drive the terminal.
        {{"\x1b[2Jwipe"}, "unknown command \"\\x1b[2Jwipe\"."},
    };
    for (const Case &c : cases) {
        const TRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments.join(' ').toStdString();
        // Only the first line of standard error is compared exactly; the usage text that follows
        // is checked only for its heading.
        EXPECT_EQ(r.errLines().value(0), "plenmark-cli: " + c.message);
        EXPECT_TRUE(r.err.contains("Usage:")) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
    }

    // --help prints to standard output with status 0, unlike the usage after an error.
    const TRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char *word :
         {"check FILE", "calc FILE", "calc --json FILE", "catalog", "motor", "--defaults", "--voltage",
          "--period", "--discount", "--escalation", "--maintenance", "LifeCycle_CashFlow",
          "LifeCycle_Settings", "--series", "--bypass", "--fla", "--price", "--rpm", "--efficiency", "--unit",
          "--kw",
          // The defaults the catalog and motor commands really use.
          "power in the power unit (default 5)", "(default 208)", "(default RQ800)",
          "Exit status:", "  0  success", "  1  catalog, motor: no drive", "  2  bad arguments",
          "  3  catalog, motor: the drive catalog", "  4  the output could not be written"})
        EXPECT_TRUE(help.out.contains(QLatin1String(word))) << word;
}

// A text from a file prints whole, however odd: a NUL does not end it and terminal escape codes are
// shown, not obeyed. The JSON document carries the same texts exactly, escaped by JSON's rules.
TEST_F(Cli, TextsFromFilesPrintWholeAndInert)
{
    const QString file = kData + "control_characters.PLMKPJProj";
    // The name is built in parts so that the NUL in the middle does not end a string literal.
    const QString project = QStringLiteral("Mill Road") + QChar(0) + QStringLiteral(" Pump Station %2");
    const QString system = "Raw \x1b[31mWater\x1b[0m Pump" + QString(QChar(0x9D)) + " P-101\x7f";

    const TRun text = run({"calc", file});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // The text form shows each control character as \xHH in lower-case hex, so 0x9D appears as
    // \x9d.
    EXPECT_TRUE(text.out.contains("System 1 of 1: Raw \\x1b[31mWater\\x1b[0m Pump\\x9d P-101\\x7f\n"));
    // The "%2" of the name stays as it is.
    EXPECT_TRUE(text.out.contains("Project: Mill Road\\x00 Pump Station %2 (1 system)\n"));
    EXPECT_TRUE(text.out.endsWith(" of CO2 per kWh\n")) << text.out.right(80).toStdString();
    EXPECT_TRUE(inert(text.out));

    // A name of two-, three- and four-byte UTF-8 characters arrives whole as well.
    const QString renamed = config.filePath(QStringLiteral("Pumpe \u00fc \u20ac \U0001F680.PLMKPJProj"));
    ASSERT_TRUE(QFile::copy(file, renamed));
    const TRun json = run({"calc", "--json", renamed});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_TRUE(inert(json.out));
    // The JSON form carries the raw characters, NUL and escape bytes included, as JSON string
    // escapes.
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // The file path comes back exactly, with its multi-byte characters.
    EXPECT_EQ(root["file"].toString(), renamed);
    EXPECT_EQ(root["project"]["name"].toString(), project);
    EXPECT_EQ(root["systems"][0]["fields"]["91"].toString(), system);
}

// The readable form of a text: its control characters as "\xHH".
QString printable(const QString &text)
{
    QString shown;
    for (const QChar c : text)
        shown += c.category() == QChar::Other_Control
                     ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar('0'))
                     : QString(c);
    return shown;
}

// Texts far longer than the pieces the outputs are written in print whole in both forms: control
// characters and characters of two and three UTF-8 bytes fall on every boundary. A long
// user-defined CO2 source reaches the sentence of every system.
TEST_F(Cli, LongTextsPrintWholeInBothForms)
{
    constexpr qsizetype kLength = 150000;
    // Windows-1252: 0xE9 and 0x80 become two and three bytes of UTF-8, 0x01, 0x1B and 0x9D control
    // characters. Nine bytes, so that the pattern moves against every boundary.
    auto longText = [](char first) {
        // The literal is split so that the 'c' is not read as part of the \x1b hex escape.
        const QByteArray pattern = first + QByteArray("b\x01 \xe9\x80\x1b"
                                                      "c\x9d");
        QByteArray text;
        // The loop stops at the first size not below kLength, so the text is a whole number of
        // patterns: 16,667 patterns × 9 bytes = 150,003 bytes.
        while (text.size() < kLength)
            text += pattern;
        return text;
    };
    // The three texts differ in their first byte, so each can only be found where it belongs.
    const QByteArray description = longText('D'), name = longText('P'), source = longText('S');
    QFile sample(kSample);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray project = sample.readAll();
    // Each pair swaps one exact CRLF-ended passage of the sample: the first system's description,
    // the project name, the carbon footprint mode and the text under the carbon footprint title.
    const std::pair<QByteArray, QByteArray> replacements[] = {
        {"APP=AHU-1 Supply Fan\r\n", "APP=" + description + "\r\n"},
        {"[PROJECT]\r\nRiverside Medical Center - Central Plant Retrofit\r\n",
         "[PROJECT]\r\n" + name + "\r\n"},
        {"[CARBON FOOTPRINT MODE]\r\n0\r\n", "[CARBON FOOTPRINT MODE]\r\n3\r\n"},
        {"[CARBON FOOTPRINT TITLE]\r\n", "[CARBON FOOTPRINT TITLE]\r\n" + source + "\r\n"},
    };
    for (const auto &[from, to] : replacements) {
        // A passage that matched zero times or several times would change something other than
        // intended, so exactly one match is required.
        ASSERT_EQ(project.count(from), 1) << from.toStdString();
        project.replace(from, to);
    }
    const QString file = config.filePath(QStringLiteral("long.PLMKPJProj"));
    QFile out(file);
    // flush pushes the buffered bytes out before the program opens the file.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(project) == project.size() && out.flush());
    // DecodeCp1252 gives the text the program reads from the file's bytes; printable then gives
    // its shown form.
    const QString sentence = "Carbon Dioxide (CO2) savings estimation based on electricity produced from " +
                             DecodeCp1252(source) + " at 0.500 lbs of CO2 per kWh";

    const TRun text = run({"calc", "--defaults", file});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains("System 1 of 5: " + printable(DecodeCp1252(description)) + "\n"));
    EXPECT_TRUE(text.out.contains("\nProject: " + printable(DecodeCp1252(name)) + " (5 systems)\n"));
    // The CO2 sentence is the last thing printed, after a blank line.
    EXPECT_TRUE(text.out.endsWith("\n\n" + printable(sentence) + "\n"));
    EXPECT_TRUE(inert(text.out));

    const TRun json = run({"calc", "--json", "--defaults", file});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_TRUE(inert(json.out));
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(root["project"]["name"].toString(), DecodeCp1252(name));
    const QJsonArray systems = root["systems"].toArray();
    ASSERT_EQ(systems.size(), 5);
    // The JSON form carries the decoded text itself, without \xHH escapes.
    EXPECT_EQ(systems[0]["fields"]["91"].toString(), DecodeCp1252(description));
    // Every system, not only the first, carries the same long sentence in field 3.
    for (const QJsonValue &system : systems)
        EXPECT_EQ(system["fields"]["3"].toString(), sentence) << system["index"].toInt();
}

// The readable form to the byte: layout, blanks, escapes and figures. After a deliberate change of
// the figures or the layout, write the file again with `plenmark-cli calc --defaults PROJECT`.
TEST_F(Cli, CalcPrintsTheTableOfItsGoldenFile)
{
    for (const QString &project : {kSample, kData + "control_characters.PLMKPJProj",
                                   kData + "single_pump.PLMKPJProj", kData + "no_systems.PLMKPJProj"}) {
        // The golden file has the project's base name with .txt in the calc folder:
        // single_pump.PLMKPJProj is compared with calc/single_pump.txt.
        QFile golden(kData + "calc/" + QFileInfo(project).completeBaseName() + ".txt");
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
        const TRun r = run({"calc", "--defaults", project});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(golden.readAll())) << project.toStdString();
    }
}

// A result cut short is no result: when standard output cannot take it all, the program says so
// and fails, for every kind of output.
TEST_F(Cli, AWriteErrorFailsWithAMessage)
{
    const QStringList cases[] = {
        {"calc", "--json", kSample},
        {"calc", kSample},
        {"catalog", "--power", "7.5", "--voltage", "460", "--series", "RQ400"},
        {"--help"},
    };
    for (const QStringList &arguments : cases) {
        // Standard output goes to /dev/full, where every write fails with "No space left on
        // device", the error text the message ends with.
        const TRun r = run(arguments, QStringLiteral(PLENMARK_CLI), QStringLiteral("/dev/full"));
        EXPECT_EQ(r.exitCode, 4) << arguments.join(' ').toStdString();
        EXPECT_EQ(r.errLines(),
                  QStringList{"plenmark-cli: standard output could not be written: No space left on device."})
            << arguments.join(' ').toStdString();
    }
}

TEST_F(Cli, ADebugLogThatCannotBeWrittenFailsBeforeAnyFigure)
{
    const QString fifo = config.filePath(QStringLiteral("pipe.log"));
    // Five logs that cannot be written: a path under a missing folder, a FIFO, a folder, a link to
    // /dev/null and a file held down by the size limit.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = config.filePath(QStringLiteral("folder.log"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), config.filePath(QStringLiteral("null.log"))));
    const QString full = config.filePath(QStringLiteral("full.log"));
    // The log starts with 8192 bytes. With the 16384-byte limit it can grow by at most another
    // 8192 bytes before writes fail, and afterwards it must hold exactly the old bytes.
    const QByteArray old(8192, 'o');
    {
        QFile log(full);
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(old);
    }
    const struct {
        const char *Case;
        QString Log;
        rlim_t Limit; // 0: no limit on the size of files
    } cases[] = {
        {"missing folder", config.filePath(QStringLiteral("missing/calc.log")), 0},
        {"pipe", fifo, 0},
        {"folder", folder, 0},
        {"link to the null device", config.filePath(QStringLiteral("null.log")), 0},
        {"full disk", full, 16384},
    };
    for (const auto &c : cases) {
        const TRun r =
            run({"calc", "--debug-log", c.Log, kSample}, QStringLiteral(PLENMARK_CLI), QString(), c.Limit);
        // Each case must fail before any figure: status 2, nothing on standard output and exactly
        // one line on standard error.
        EXPECT_EQ(r.exitCode, 2) << c.Case;
        EXPECT_TRUE(r.out.isEmpty()) << c.Case << ": " << r.out.toStdString();
        ASSERT_EQ(r.errLines().size(), 1) << c.Case << ": " << r.err.toStdString();
        EXPECT_TRUE(r.errLines().first().startsWith("plenmark-cli calc: ")) << r.err.toStdString();
        EXPECT_TRUE(r.errLines().first().contains(c.Log + QStringLiteral(" cannot be written: ")))
            << r.err.toStdString();
    }
    // The old log is whole and has nothing half-written at its end.
    QFile log(full);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The old content is unchanged, so the program neither truncated the log nor appended to it.
    EXPECT_EQ(log.readAll(), old);
    // No hidden entry matching that name pattern is left in the folder after the failures.
    EXPECT_EQ(QDir(config.path()).entryList({QStringLiteral(".plenmark*")}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

// Getters by the names the document gives them: the name without "Get".
template <typename G> struct TNamed {
    // Name is the key in the JSON values object; Getter is a member pointer called on the analysis
    // object.
    const char *Name;
    G Getter;
};
// clang-format off
#define NAMED(Class, name) {#name, &Class::Get##name}
// clang-format on

using TSystem = TXebEnergySystemAnalysis;
using TProject = TXebEnergyProjectAnalysis;

// Getters without arguments, named in full because they have no Get prefix.
const TNamed<double (TSystem::*)()> kSystemSingles[] = {
    {"OperatingTimePerYear", &TSystem::OperatingTimePerYear},
    {"OperatingTimePerYearTotal", &TSystem::OperatingTimePerYearTotal},
    {"Co2WeightPerPower", &TSystem::Co2WeightPerPower},
    {"EquipmentCost", &TSystem::EquipmentCost},
    {"InstallationCost", &TSystem::InstallationCost},
    {"UtilityMotorPowerRebate", &TSystem::UtilityMotorPowerRebate},
};
// Getters taking (flow control, flow point), checked as tables of FlowControlCount rows and
// FlowPercentCount columns.
const TNamed<double (TSystem::*)(int, int)> kSystemPerPoint[] = {
    NAMED(TSystem, FlowPercent_FlowTime),
    NAMED(TSystem, FlowPercent_OperatingTimePerYear),
    NAMED(TSystem, FlowPercent_FlowPercent),
    NAMED(TSystem, FlowPercent_ShaftPower),
    NAMED(TSystem, FlowPercent_OperatingPowerRequired),
    NAMED(TSystem, FlowPercent_OperatingCostPerHour),
    NAMED(TSystem, FlowPercent_OperatingCostPerYear),
    NAMED(TSystem, FlowPercent_OperatingPowerPerYear),
    NAMED(TSystem, FlowPercent_Co2WeightPerYear),
    NAMED(TSystem, FlowPercent_SavedOperatingPowerPerYear),
    NAMED(TSystem, FlowPercent_Efficiency),
    NAMED(TSystem, FlowPercent_OperatingPowerRequiredTotal),
    NAMED(TSystem, FlowPercent_OperatingPowerPerYearTotal),
    NAMED(TSystem, FlowPercent_SavedOperatingPowerPerYearTotal),
    NAMED(TSystem, FlowPercent_Co2WeightPerYearTotal),
};
// Getters taking only the flow control, checked as one list of FlowControlCount values.
const TNamed<double (TSystem::*)(int)> kSystemPerFlowControl[] = {
    NAMED(TSystem, FlowControl_OperatingCostPerYear),
    NAMED(TSystem, FlowControl_OperatingPowerPerYear),
    NAMED(TSystem, FlowControl_SavedPowerRequiredMinimum),
    NAMED(TSystem, FlowControl_SavedUtilityDemandChargePerYear),
    NAMED(TSystem, FlowControl_EarnedUtilityDemandChargeRebate),
    NAMED(TSystem, FlowControl_SavedOperatingCostPerYear),
    NAMED(TSystem, FlowControl_SavedOperatingPowerPerYear),
    NAMED(TSystem, FlowControl_SavedCostPerYear),
    NAMED(TSystem, FlowControl_Co2WeightPerYear),
    NAMED(TSystem, FlowControl_SavedCo2WeightPerYear),
    NAMED(TSystem, FlowControl_PaybackTime),
    NAMED(TSystem, FlowControl_OperatingPowerPerYearTotal),
    NAMED(TSystem, FlowControl_SavedOperatingPowerPerYearTotal),
    NAMED(TSystem, FlowControl_SavedOperatingCostPerYearTotal),
    NAMED(TSystem, FlowControl_SavedUtilityDemandChargePerYearTotal),
    NAMED(TSystem, FlowControl_SavedCostPerYearTotal),
    NAMED(TSystem, FlowControl_Co2WeightPerYearTotal),
    NAMED(TSystem, FlowControl_SavedCo2WeightPerYearTotal),
};
// Getters taking (flow control, year), checked as tables with PaybackYearCount columns.
const TNamed<double (TSystem::*)(int, int)> kSystemPerYear[] = {
    NAMED(TSystem, PaybackPerYear_CumulativePayback),
    NAMED(TSystem, PaybackPerYear_EquipmentCost),
    NAMED(TSystem, PaybackPerYear_Expenses),
    NAMED(TSystem, PaybackPerYear_InstallationCost),
    NAMED(TSystem, PaybackPerYear_Payback),
    NAMED(TSystem, PaybackPerYear_SavedCost),
    NAMED(TSystem, PaybackPerYear_SavedOperatingCost),
    NAMED(TSystem, PaybackPerYear_SavedUtilityDemandCharge),
    NAMED(TSystem, PaybackPerYear_Savings),
    NAMED(TSystem, PaybackPerYear_UtilityRebate),
    NAMED(TSystem, PaybackPerYear_CumulativePaybackTotal),
    NAMED(TSystem, PaybackPerYear_EquipmentCostTotal),
    NAMED(TSystem, PaybackPerYear_ExpensesTotal),
    NAMED(TSystem, PaybackPerYear_InstallationCostTotal),
    NAMED(TSystem, PaybackPerYear_PaybackTotal),
    NAMED(TSystem, PaybackPerYear_SavedCostTotal),
    NAMED(TSystem, PaybackPerYear_SavedOperatingCostTotal),
    NAMED(TSystem, PaybackPerYear_SavedUtilityDemandChargeTotal),
    NAMED(TSystem, PaybackPerYear_UtilityRebateTotal),
};
// The project's totals per flow control.
const TNamed<double (TProject::*)(int)> kProjectPerFlowControl[] = {
    NAMED(TProject, FlowControl_Co2WeightPerYearTotal),
    NAMED(TProject, FlowControl_OperatingPowerPerYearTotal),
    NAMED(TProject, FlowControl_SavedCo2WeightPerYearTotal),
    NAMED(TProject, FlowControl_SavedCostPerYearTotal),
    NAMED(TProject, FlowControl_SavedOperatingCostPerYearTotal),
    NAMED(TProject, FlowControl_SavedOperatingPowerPerYearTotal),
    NAMED(TProject, FlowControl_PaybackTime),
};
// The project's totals per flow control and year.
const TNamed<double (TProject::*)(int, int)> kProjectPerYear[] = {
    NAMED(TProject, PaybackPerYear_CumulativePaybackTotal),
    NAMED(TProject, PaybackPerYear_EquipmentCostTotal),
    NAMED(TProject, PaybackPerYear_ExpensesTotal),
    NAMED(TProject, PaybackPerYear_InstallationCostTotal),
    NAMED(TProject, PaybackPerYear_PaybackTotal),
    NAMED(TProject, PaybackPerYear_SavedCostTotal),
    NAMED(TProject, PaybackPerYear_SavedOperatingCostTotal),
    NAMED(TProject, PaybackPerYear_SavedUtilityDemandChargeTotal),
    NAMED(TProject, PaybackPerYear_UtilityIncentiveTotal),
    NAMED(TProject, PaybackPerYear_UtilityRebateTotal),
};
#undef NAMED

// A number of the document as the double it stands for: JSON has no infinities or not-a-number,
// so they come as strings.
double jsonNumber(const QJsonValue &value)
{
    // A finite figure arrives as a JSON number, and only the three strings below stand for the
    // others. Any other value fails the test and gives 0.
    if (value.isDouble()) return value.toDouble();
    const QString text = value.toString();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    ADD_FAILURE() << "not a number: " << text.toStdString();
    return 0;
}

// The same double to the last bit (0 and -0 differ); any not-a-number matches "NaN".
::testing::AssertionResult sameDouble(const QJsonValue &value, double expected)
{
    const double actual = jsonNumber(value);
    // NaN never compares equal, so two NaNs of any bit pattern count as the same.
    if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
    // memcmp compares the bits, so 0.0 and -0.0, which are equal under ==, differ here.
    if (std::memcmp(&actual, &expected, sizeof actual) == 0) return ::testing::AssertionSuccess();
    // 17 significant digits print any double so that it reads back exactly.
    return ::testing::AssertionFailure() << std::setprecision(17) << actual << " != " << expected;
}

// A [flow control][inner] table of the document against a getter taking (flow control, inner).
template <typename T, typename G>
void expectTable(const QJsonValue &table, T &object, G getter, int inner, const char *name)
{
    const QJsonArray rows = table.toArray();
    // Rows are flow controls 1..FlowControlCount at JSON positions 0..count-1, and the getter is
    // called with the 1-based numbers.
    ASSERT_EQ(rows.size(), FlowControlCount) << name;
    for (int fc = 1; fc <= FlowControlCount; ++fc) {
        const QJsonArray row = rows[fc - 1].toArray();
        ASSERT_EQ(row.size(), inner) << name;
        for (int i = 1; i <= inner; ++i)
            EXPECT_TRUE(sameDouble(row[i - 1], (object.*getter)(fc, i))) << name << " " << fc << " " << i;
    }
}

template <typename T, typename G>
void expectList(const QJsonValue &list, T &object, G getter, const char *name)
{
    const QJsonArray values = list.toArray();
    ASSERT_EQ(values.size(), FlowControlCount) << name;
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        EXPECT_TRUE(sameDouble(values[fc - 1], (object.*getter)(fc))) << name << " " << fc;
}

// The life-cycle keys in each values object: the eight figures checked in expectLifeCycle, plus
// the cash-flow array.
constexpr size_t kLifeCycleValueCount = 9;

// A figure that may be "n/a": null then.
void expectOptional(const QJsonValue &value, const std::optional<double> &expected, const char *name)
{
    if (expected)
        EXPECT_TRUE(sameDouble(value, *expected)) << name;
    else
        EXPECT_TRUE(value.isNull()) << name;
}

// The life-cycle figures among the values, to the last bit.
void expectLifeCycle(const QJsonObject &values, const TLifeCycleResult &r)
{
    EXPECT_TRUE(sameDouble(values["LifeCycle_NetPresentValue"], r.NetPresentValue));
    expectOptional(values["LifeCycle_InternalRateOfReturn"], r.InternalRateOfReturn, "rate of return");
    expectOptional(values["LifeCycle_DiscountedPayback"], r.DiscountedPayback, "discounted payback");
    expectOptional(values["LifeCycle_SavingsToInvestmentRatio"], r.SavingsToInvestmentRatio, "ratio");
    EXPECT_TRUE(sameDouble(values["LifeCycle_CostPresentSystem"], r.CostPresentSystem));
    EXPECT_TRUE(sameDouble(values["LifeCycle_CostDriveSystem"], r.CostDriveSystem));
    EXPECT_TRUE(sameDouble(values["LifeCycle_Co2Avoided"], r.Co2Avoided));
    expectOptional(values["LifeCycle_CostOfCarbonAvoided"], r.CostOfCarbonAvoided, "cost of carbon");
    const QJsonArray flows = values["LifeCycle_CashFlow"].toArray();
    // The cash flow has as many entries as the result. With a 30-year period that is 31, as a test
    // further down checks.
    ASSERT_EQ(static_cast<size_t>(flows.size()), r.CashFlow.size());
    for (qsizetype t = 0; t < flows.size(); ++t)
        EXPECT_TRUE(sameDouble(flows[t], r.CashFlow[static_cast<size_t>(t)])) << t;
}

// Every figure of the JSON document is the results layer's double, read back to the last bit, under
// its getter's name; the result field texts are those of the results layer.
TEST_F(Cli, JsonCarriesEveryGetterAndTheResultFields)
{
    const TRun r = run({"calc", "--json", "--defaults", kSample});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = document.object();
    EXPECT_EQ(root["file"].toString(), kSample);

    // The same project, calculated in process, gives the figures the JSON must reproduce bit for
    // bit.
    THeadlessProject expected(true);
    ASSERT_TRUE(expected.Open(kSample));
    // CalculateAll answers each system's fields and life-cycle figures, while the model behind
    // State keeps the figures the getters read.
    const std::vector<TSystemResults> systems = expected.CalculateAll();
    TProject &model = expected.State().Project_Analysis;

    const QJsonObject project = root["project"].toObject();
    EXPECT_EQ(project["name"].toString(), "Riverside Medical Center - Central Plant Retrofit");
    EXPECT_EQ(project["type"].toInt(), 1);
    EXPECT_EQ(project["systemCount"].toInt(), 5);
    EXPECT_EQ(project["powerUnit"].toString(), "HP");
    EXPECT_EQ(project["currencyMode"].toInt(), 1);
    EXPECT_EQ(project["dimensionMode"].toInt(), 0);
    const QJsonObject projectValues = project["values"].toObject();
    // The values object must hold exactly the project getters plus the life-cycle keys, so any
    // figure added to the output without a check here fails this count.
    EXPECT_EQ(projectValues.size(),
              std::size(kProjectPerFlowControl) + std::size(kProjectPerYear) + kLifeCycleValueCount);
    expectLifeCycle(projectValues, expected.Estimation().Results().ProjectLifeCycle);
    const QJsonObject settings = project["LifeCycle_Settings"].toObject();
    // With no life-cycle option given, these settings come from the project.
    EXPECT_EQ(settings["period"].toInt(), 15);
    EXPECT_EQ(settings["discountRatePercent"].toDouble(), 5);
    EXPECT_EQ(settings["escalationPercent"].toDouble(), 2);
    EXPECT_EQ(settings["maintenanceSaving"].toDouble(), 0);
    for (const auto &v : kProjectPerFlowControl)
        expectList(projectValues[v.Name], model, v.Getter, v.Name);
    for (const auto &v : kProjectPerYear)
        expectTable(projectValues[v.Name], model, v.Getter, PaybackYearCount, v.Name);
    // The drive never pays back against itself.
    EXPECT_EQ(projectValues["FlowControl_PaybackTime"].toArray()[0].toString(), "Infinity");

    const QJsonArray jsonSystems = root["systems"].toArray();
    ASSERT_EQ(jsonSystems.size(), 5);
    for (int i = 0; i < jsonSystems.size(); ++i) {
        const QJsonObject system = jsonSystems[i].toObject();
        EXPECT_EQ(system["index"].toInt(), i + 1);
        // GetItems is 1-based, like the JSON index.
        TSystem &analysis = *model.GetItems(i + 1);
        const QJsonObject values = system["values"].toObject();
        // The + 1 counts FlowControl_IsAcrossTheLine, a list of booleans checked on its own below.
        EXPECT_EQ(values.size(), std::size(kSystemSingles) + std::size(kSystemPerPoint) +
                                     std::size(kSystemPerFlowControl) + 1 + std::size(kSystemPerYear) +
                                     kLifeCycleValueCount);
        expectLifeCycle(values, systems[static_cast<size_t>(i)].LifeCycle);
        for (const auto &v : kSystemSingles)
            EXPECT_TRUE(sameDouble(values[v.Name], (analysis.*v.Getter)())) << v.Name;
        for (const auto &v : kSystemPerPoint)
            expectTable(values[v.Name], analysis, v.Getter, FlowPercentCount, v.Name);
        for (const auto &v : kSystemPerFlowControl)
            expectList(values[v.Name], analysis, v.Getter, v.Name);
        for (const auto &v : kSystemPerYear)
            expectTable(values[v.Name], analysis, v.Getter, PaybackYearCount, v.Name);
        const QJsonArray acrossTheLine = values["FlowControl_IsAcrossTheLine"].toArray();
        ASSERT_EQ(acrossTheLine.size(), FlowControlCount);
        for (int fc = 1; fc <= FlowControlCount; ++fc)
            EXPECT_EQ(acrossTheLine[fc - 1], QJsonValue(analysis.GetFlowControl_IsAcrossTheLine(fc))) << fc;

        const QJsonObject fields = system["fields"].toObject();
        // Fields 0..99 plus the life-cycle fields from LifeCycleFieldFirst on, keyed by their
        // decimal numbers.
        ASSERT_EQ(fields.size(), 100 + LifeCycleFieldCount);
        for (int n = 0; n < 100; ++n)
            EXPECT_EQ(fields[QString::number(n)].toString(), systems[static_cast<size_t>(i)].Fields.Text(n))
                << n;
        for (int n = LifeCycleFieldFirst; n < LifeCycleFieldFirst + LifeCycleFieldCount; ++n)
            EXPECT_EQ(fields[QString::number(n)].toString(), systems[static_cast<size_t>(i)].Fields.Text(n))
                << n;
    }
    // Spot checks of known texts in the sample: the first system's description and one field of
    // the fifth system.
    EXPECT_EQ(jsonSystems[0].toObject()["fields"].toObject()["91"].toString(), "AHU-1 Supply Fan");
    EXPECT_EQ(jsonSystems[4].toObject()["fields"].toObject()["36"].toString(), "Bypass");
}

TEST_F(Cli, CalcShowsTheResultFieldsOfEverySystemAndTheProject)
{
    const TRun r = run({"calc", "--defaults", kSample});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    THeadlessProject expected(true);
    ASSERT_TRUE(expected.Open(kSample));
    const std::vector<TSystemResults> systems = expected.CalculateAll();
    for (const TSystemResults &system : systems) {
        // Each system's heading line gives its index out of 5 and its ID label.
        EXPECT_TRUE(r.out.contains(QStringLiteral("System %1 of 5: %2\n")
                                       .arg(system.Index)
                                       .arg(system.Fields.Text(ResultField::SystemIdLabel))));
        for (int field : {ResultField::Tot_Present_Kw, ResultField::Tot_Kw_System, ResultField::Tot_Kw_Saved,
                          ResultField::Tot_Co2_Saved, ResultField::Tot_Energy_Saved,
                          ResultField::Tot_Demand_Saved, ResultField::PaybackLabel02})
            EXPECT_TRUE(r.out.contains(system.Fields.Text(field))) << field;
    }
    const TResultFields &project = expected.Estimation().Results().Fields;
    EXPECT_TRUE(r.out.contains("Project: Riverside Medical Center - Central Plant Retrofit (5 systems)"));
    // The project section shows the project's own result fields.
    for (int field : {ResultField::Tot_Present_Kw3, ResultField::Tot_Multi3, ResultField::PaybackLabel023,
                      ResultField::Co2LabelMain})
        EXPECT_TRUE(r.out.contains(project.Text(field))) << field;

    const TRun empty = run({"calc", kData + "no_systems.PLMKPJProj"});
    EXPECT_EQ(empty.exitCode, 0);
    // A project with no system still calculates with status 0 and reports the count.
    EXPECT_TRUE(empty.out.contains("(0 systems)"));
}

// The life-cycle options replace the project's settings for the run: the figures are those of the
// results layer with the same settings, and the text form shows them.
TEST_F(Cli, LifeCycleOptionsReplaceTheProjectSettingsForTheRun)
{
    // Negative values are given as separate arguments here, unlike the --name=value form used in
    // the argument tests.
    const TRun r = run({"calc", "--json", "--defaults", "--period", "30", "--discount", "7.5", "--escalation",
                        "-3.25", "--maintenance", "-120.5", kSample});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QJsonObject settings = root["project"]["LifeCycle_Settings"].toObject();
    EXPECT_EQ(settings["period"].toInt(), 30);
    EXPECT_EQ(settings["discountRatePercent"].toDouble(), 7.5);
    EXPECT_EQ(settings["escalationPercent"].toDouble(), -3.25);
    EXPECT_EQ(settings["maintenanceSaving"].toDouble(), -120.5);

    THeadlessProject expected(true);
    ASSERT_TRUE(expected.Open(kSample));
    // The in-process project gets the same settings before calculating, so both sides compute with
    // them.
    expected.State().LifeCycle_Settings = {30, 7.5, -3.25, -120.5};
    const std::vector<TSystemResults> systems = expected.CalculateAll();
    expectLifeCycle(root["project"]["values"].toObject(), expected.Estimation().Results().ProjectLifeCycle);
    const QJsonArray jsonSystems = root["systems"].toArray();
    ASSERT_EQ(static_cast<size_t>(jsonSystems.size()), systems.size());
    for (size_t i = 0; i < systems.size(); ++i) {
        EXPECT_EQ(jsonSystems[static_cast<qsizetype>(i)]["values"]["LifeCycle_CashFlow"].toArray().size(),
                  31);
        expectLifeCycle(jsonSystems[static_cast<qsizetype>(i)]["values"].toObject(), systems[i].LifeCycle);
    }

    // Only period and discount are given here, so escalation and maintenance keep the project's 2
    // % and 0, as the printed settings line shows.
    const TRun text = run({"calc", "--defaults", "--period", "30", "--discount", "7.5", kSample});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains("  Life-cycle economics:\n  Settings:                           30 years, "
                                  "discount rate 7.5 %, price escalation 2 %, maintenance saving $ 0 per "
                                  "system and year\n"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("Net present value:"));
}

// The command line reads the window's stored preferences, never writes them, and --defaults
// ignores them.
TEST_F(Cli, StoredSettingsAndDefaults)
{
    const QString file = kData + "single_pump.PLMKPJProj";
    storeSetting("PROGRAM", "L4", "1"); // automatic kW / MW
    storeSetting("PROGRAM", "L3", "0"); // payback per year not cumulative
    // The store's bytes before the runs, so it can be proved afterwards that nothing was written
    // to it.
    QFile store(storeFile());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray before = store.readAll();
    store.close();

    const TRun stored = run({"calc", "--json", file});
    ASSERT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    const QJsonObject storedFields =
        QJsonDocument::fromJson(stored.out.toUtf8())["systems"][0].toObject()["fields"].toObject();
    // With the stored automatic setting the energy field scales up to MWh; with --defaults it
    // stays in kWh.
    EXPECT_TRUE(storedFields["14"].toString().endsWith(" MWh"))
        << storedFields["14"].toString().toStdString();
    EXPECT_TRUE(storedFields["52"].toString().startsWith("Non-Cumulative"));
    // The file's own units and currency hold whatever the settings say.
    EXPECT_EQ(storedFields["99"].toString(), "Weight Units: Metric");
    EXPECT_TRUE(storedFields["6"].toString().startsWith(QStringLiteral("€ ")));

    const TRun defaults = run({"calc", "--json", "--defaults", file});
    ASSERT_EQ(defaults.exitCode, 0);
    const QJsonObject defaultFields =
        QJsonDocument::fromJson(defaults.out.toUtf8())["systems"][0].toObject()["fields"].toObject();
    EXPECT_TRUE(defaultFields["14"].toString().endsWith(" kWh"));
    EXPECT_TRUE(defaultFields["52"].toString().startsWith("Cumulative"));

    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(store.readAll(), before);
    // The settings folder holds only the one folder the store lives in, so the program created no
    // other settings file.
    EXPECT_EQ(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"KORVANE"});
}

// The drive found is shown with the drive information window's texts, in the user's units.
TEST_F(Cli, CatalogFindsTheFirstMatchingDriveOrSaysNoDrive)
{
    // The series is given in lower case, so the lookup must match it regardless of case.
    const QStringList drive = {"catalog", "--voltage", "460", "--series", "rq400"};
    struct Case {
        const char *name;
        QStringList arguments;
        bool metric; // the stored units setting
        QStringList lines;
    };
    const Case cases[] = {
        {"English units, hp",
         drive + QStringList{"--power", "7.5"},
         false,
         {"Catalog number:       RQ400-4A-000750", "Drive series:         RQ400",
          "Efficiency:           91.2%", "Rated Current:        11.0 A", "Power:                7.5 HP",
          "Voltage:              460 V", "Drive price:          $ 1,440", "Height (H):           15.50 \"",
          "Weight:               22.40 lbs", "Depth (D1):           9.50 \"", "Notes:",
          "  - Wall mounted. Allow 6 in. of free space above and below the enclosure for cooling."}},
        // The lookup takes the first drive at least as large as the motor.
        {"the next larger drive",
         drive + QStringList{"--power", "6"},
         false,
         {"Catalog number:       RQ400-4A-000750"}},
        // 5.5 kW are 7.4 hp; the drive's 7.5 hp are 5.595 kW, shown whole with its one decimal.
        {"kW",
         drive + QStringList{"--power", "5.5", "--unit", "kw"},
         false,
         {"Catalog number:       RQ400-4A-000750", "Power:                6.0 kW"}},
        // 15.5 inches are 393.7 mm, 22.4 lbs are 10.2 kg.
        {"metric units",
         drive + QStringList{"--power", "7.5"},
         true,
         {"Height (H):           394 mm", "Weight:               10 kg"}},
    };
    for (const Case &c : cases) {
        // The units setting is stored before each run, because the program reads the store when it
        // starts.
        storeSetting("PROGRAM", "DS", c.metric ? "1" : "0");
        const TRun r = run(c.arguments);
        ASSERT_EQ(r.exitCode, 0) << c.name << r.err.toStdString();
        // Each expected line must appear whole among the output's lines; their order is not
        // checked.
        const QStringList lines = r.out.split('\n');
        for (const QString &line : c.lines)
            EXPECT_TRUE(lines.contains(line)) << c.name << ": " << line.toStdString() << "\n"
                                              << r.out.toStdString();
    }

    // A motor too large for every drive in the catalog gives status 1 and a one-line message on
    // standard output.
    const TRun none = run(drive + QStringList{"--power", "5000"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "No drive in the catalog matches the motor data.\n");
}

// What the editor fills in for a motor: default efficiency, FLA estimate and the drive with the
// values the catalog supplies (the shipped catalog fills in the drive price).
TEST_F(Cli, MotorPrintsTheEditorsDefaultsAndTheDriveItPicks)
{
    struct Case {
        const char *name;
        QStringList arguments;
        int exitCode;
        QStringList lines;
    };
    const Case cases[] = {
        {"5 hp at 460 V",
         {"--power", "5", "--voltage", "460", "--series", "rq400"},
         0,
         {"Motor efficiency:     87.9 %", "Full-load current:    7.6 A",
          "Catalog number:       RQ400-4A-000500", "Drive price:          $ 1,215"}},
        // 3.73 kW are 5 hp.
        {"kW",
         {"--power", "3.73", "--kw", "--voltage", "460", "--series", "RQ400"},
         0,
         {"Motor efficiency:     87.9 %", "Full-load current:    7.6 A"}},
        {"208 V",
         {"--power", "5"},
         0,
         {"Full-load current:    16.6 A", "Catalog number:       RQ800-2A-000500"}},
        {"no drive that large at 208 V",
         {"--power", "150", "--voltage", "208"},
         1,
         {"Motor efficiency:     95.2 %", "Full-load current:    394.2 A",
          "No drive in the catalog matches the motor data."}},
    };
    for (const Case &c : cases) {
        const TRun r = run(QStringList{"motor"} + c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << r.err.toStdString();
        const QStringList lines = r.out.split('\n');
        for (const QString &line : c.lines)
            EXPECT_TRUE(lines.contains(line)) << c.name << ": " << line.toStdString() << "\n"
                                              << r.out.toStdString();
    }

    const TRun json = run({"motor", "--json", "--power", "5", "--voltage", "208"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(root["powerUnit"].toString(), "HP");
    EXPECT_EQ(root["motorEfficiency"].toDouble(), 87.9);
    EXPECT_EQ(root["fullLoadCurrent"].toDouble(), 16.6);
    EXPECT_EQ(root["drive"]["catalogNumber"].toString(), "RQ800-2A-000500");
    EXPECT_EQ(root["drive"]["drivePrice"].toDouble(), 1980);

    const TRun none = run({"motor", "--json", "--power", "150", "--voltage", "208"});
    EXPECT_EQ(none.exitCode, 1);
    // With no drive, the JSON document has no drive object at all.
    EXPECT_FALSE(QJsonDocument::fromJson(none.out.toUtf8()).object().contains("drive"));
}

// A catalog that is missing or cannot serve has an exit status of its own, apart from "no drive
// matches", and says what is wrong with it.
TEST_F(Cli, CatalogProblemsExitThreeAndSayWhatIsWrong)
{
    struct Case {
        const char *catalog;  // in the test data; none for no catalog at all
        QStringList messages; // %1: the catalog file, or the program folder when there is none
    };
    const Case cases[] = {
        {nullptr, {"plenmark-cli: no drive catalog (*.PLMKDRV) in the program folder %1."}},
        {"catalog_bad_power_unit.PLMKDRV",
         {"Units: Power Entry Error: Line 4.", "plenmark-cli: the drive catalog %1 cannot be read."}},
        {"catalog_no_drives.PLMKDRV",
         {"plenmark-cli: the drive catalog %1 lists no drives ([drives] section)."}},
        {"catalog_no_units.PLMKDRV",
         {"plenmark-cli: the drive catalog %1 gives no power unit (pwr= in its [units] section), so its "
          "drives cannot be compared with the motor power."}},
    };
    for (const Case &c : cases) {
        // Each case gets its own program copy; a null catalog leaves its folder without any
        // catalog.
        const QString program = programWithCatalog(c.catalog ? kData + c.catalog : QString());
        // The messages name the folder in its canonical form, so the expected text uses
        // canonicalPath.
        const QString folder = QFileInfo(program).canonicalPath();
        const QString where = c.catalog ? folder + "/Drives.PLMKDRV" : folder;
        QStringList expected;
        // Messages without %1 are taken as they are, because arg would otherwise warn of a missing
        // placeholder.
        for (const QString &message : c.messages)
            expected << (message.contains("%1") ? message.arg(where) : message);
        const TRun r = run({"catalog", "--power", "10", "--voltage", "460", "--series", "RQ400"}, program);
        EXPECT_EQ(r.exitCode, 3) << c.catalog;
        EXPECT_EQ(r.errLines(), expected);
        EXPECT_EQ(r.out, "");
    }
}

// The catalog's texts print whole, with their terminal escape codes shown, not obeyed.
TEST_F(Cli, CatalogTextsPrintInert)
{
    const QString program = programWithCatalog(kData + "catalog_escapes.PLMKDRV");
    const TRun r = run({"catalog", "--power", "10", "--voltage", "460", "--series", "RQ400"}, program);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(inert(r.out));
    // Each text ends its own output line, with its escape bytes shown as \xHH.
    for (const char *text : {"RQ4-\\x1b[2J10\n", "Drive \\x1b[31mred\\x1b[0m\n", "Plain note\n",
                             "Note \\x1b]0owned\\x07 with a title escape\n"})
        EXPECT_TRUE(r.out.contains(QLatin1String(text))) << text;
}

} // namespace
