// Numbers in files read and are written the same in every locale. Qt sets the C locale from the
// environment at start-up, so under a German or French locale anything that follows it would read
// "0.112" as 0. The readers, the writer and the command line run here under English, German and
// French locales and must give the figures of the C locale, for every sample project and every
// project the command-line tests use. The locales are compiled into the build tree by the
// make_test_locales fixture; LOCPATH points there. A locale that cannot be set fails the test.
#include "DriveCatalog.h"
#include "ProjectFileReader.h"
#include "ProjectFileWriter.h"
#include "TLoadedProjectFields.h"
#include "TProjectStateSetup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{

const QString kLocales = QStringLiteral(PLENMARK_TEST_LOCALES);
const QString kSamples = QStringLiteral(PLENMARK_RESOURCES "/samples");
const QString kSample = kSamples + QStringLiteral("/RiversideCentralPlant.PLMKPJProj");
const QString kCatalog = QStringLiteral(PLENMARK_RESOURCES "/Plenmark.PLMKDRV");

// A locale and the program-wide separators the window takes from it.
struct TLocaleCase {
    const char *Name;
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    // The separators of the C locale: its texts are those of the C locale to the byte.
    bool SeparatorsOfC() const { return DecimalSeparator == '.' && ThousandSeparator == ','; }
};

const TLocaleCase kCLocale = {"C", QLatin1Char('.'), QLatin1Char(',')};
const TLocaleCase kLocaleCases[] = {
    {"en_US.UTF-8", QLatin1Char('.'), QLatin1Char(',')},
    {"de_DE.UTF-8", QLatin1Char(','), QLatin1Char('.')},
    {"fr_FR.UTF-8", QLatin1Char(','), QChar(0x202F)},
};

// Every sample project and every project of the command-line tests, the damaged ones included.
QStringList projectFiles()
{
    QStringList files;
    for (const QString &folder : {kSamples, QStringLiteral(PLENMARK_TEST_DATA "/cli")})
        for (const QFileInfo &file :
             QDir(folder).entryInfoList({QStringLiteral("*.PLMKPJProj")}, QDir::Files, QDir::Name))
            files << file.filePath();
    return files;
}

// The C locale of the whole process switched, as QCoreApplication does from the environment, and
// the one before restored.
class TProcessLocale
{
  public:
    explicit TProcessLocale(const TLocaleCase &locale)
        : m_locale(locale), m_before(std::setlocale(LC_ALL, nullptr)), m_format(NumberFormat())
    {
        qputenv("LOCPATH", kLocales.toLocal8Bit());
        m_set = std::setlocale(LC_ALL, locale.Name) != nullptr;
        SetNumberFormat(locale.DecimalSeparator, locale.ThousandSeparator);
    }
    ~TProcessLocale()
    {
        std::setlocale(LC_ALL, m_before.c_str());
        SetNumberFormat(m_format.DecimalSeparator, m_format.ThousandSeparator);
    }
    bool IsSet() const
    {
        return m_set && std::localeconv()->decimal_point == QString(m_locale.DecimalSeparator).toStdString();
    }

  private:
    TLocaleCase m_locale;
    std::string m_before;
    TXebNumberFormat m_format;
    bool m_set = false;
};

// The same steps once in the C locale and once in each locale of the table.
void inEveryLocale(const std::function<void(const TLocaleCase &locale)> &steps)
{
    std::vector<TLocaleCase> locales{kCLocale};
    locales.insert(locales.end(), std::begin(kLocaleCases), std::end(kLocaleCases));
    for (const TLocaleCase &locale : locales) {
        SCOPED_TRACE(locale.Name);
        TProcessLocale switched(locale);
        ASSERT_TRUE(switched.IsSet()) << locale.Name << " is not in " << kLocales.toStdString()
                                      << " (made by the make_test_locales test)";
        steps(locale);
    }
}

struct TOpenedProject {
    TRecordingMessageSink messages;
    TProjectState state{messages};
    TProjectStateSetup setup{state};
};

// ---------------------------------------------------------------------------------------------
// In process: the readers and the writer.

// What opening a project gives: whether it opened, its messages, and saved again, its bytes.
struct TOpening {
    bool Opened = false;
    QStringList Messages;
    QByteArray Saved;
};

TOpening openAndSave(const QString &file, TOpenedProject &p)
{
    TOpening opening;
    opening.Opened = OpenProjectFileHeadless(file, p.state, p.setup);
    opening.Messages = p.messages.Texts();
    if (opening.Opened)
        opening.Saved = ProjectFileData(p.state, TLoadedProjectFields(p.state), QStringLiteral("1/2/24"));
    return opening;
}

TEST(FilesInEveryLocale, ProjectsReadAndSaveAsInTheCLocale)
{
    for (const QString &file : projectFiles()) {
        SCOPED_TRACE(file.toStdString());
        TOpenedProject reference;
        TOpening expected;
        {
            TProcessLocale c(kCLocale);
            expected = openAndSave(file, reference);
        }
        if (QFileInfo(file).fileName() == QFileInfo(kSample).fileName()) {
            ASSERT_TRUE(expected.Saved.contains("URT=0.112\r\n")) << "the sample's utility rate";
        }

        inEveryLocale([&](const TLocaleCase &) {
            TOpenedProject p;
            const TOpening opening = openAndSave(file, p);
            ASSERT_EQ(opening.Opened, expected.Opened);
            EXPECT_EQ(opening.Messages, expected.Messages);
            if (!opening.Opened) return;
            ASSERT_EQ(p.state.System_Count(), reference.state.System_Count());
            for (int i = 1; i <= p.state.System_Count(); ++i) {
                bool ok = false;
                EXPECT_TRUE(p.state.Project_Analysis.GetItems(i)->IsEqual(
                    ok, reference.state.Project_Analysis.GetItems(i)))
                    << "system " << i;
                EXPECT_TRUE(ok);
            }
            EXPECT_EQ(p.state.Customer_Info.Utility_Rate, reference.state.Customer_Info.Utility_Rate);
            EXPECT_EQ(p.state.Project_Analysis.Cfp_Lbs1(), reference.state.Project_Analysis.Cfp_Lbs1());
            // Saved again, byte for byte what the C locale writes; read back, the same project.
            EXPECT_EQ(opening.Saved, expected.Saved);
            TOpenedProject again;
            ASSERT_TRUE(ReadProjectData(opening.Saved, pfmCheck, again.state, &again.setup));
            ASSERT_TRUE(ReadProjectData(opening.Saved, pfmApply, again.state, &again.setup));
            for (int i = 1; i <= again.state.System_Count(); ++i) {
                bool ok = false;
                EXPECT_TRUE(again.state.Project_Analysis.GetItems(i)->IsEqual(
                    ok, reference.state.Project_Analysis.GetItems(i)))
                    << "system " << i << " read back";
            }
        });
    }
}

TEST(FilesInEveryLocale, CatalogReadsAsInTheCLocale)
{
    TRecordingMessageSink messages;
    TProjectState state(messages);
    Inv_Array reference;
    {
        TProcessLocale c(kCLocale);
        ASSERT_TRUE(reference.ReadDriveCatalogFile(kCatalog, dcpLoad, state));
    }
    ASSERT_FALSE(reference.Drives.empty());

    inEveryLocale([&](const TLocaleCase &) {
        Inv_Array catalog;
        ASSERT_TRUE(catalog.ReadDriveCatalogFile(kCatalog, dcpLoad, state));
        ASSERT_EQ(catalog.Drives.size(), reference.Drives.size());
        for (size_t k = 0; k < catalog.Drives.size(); ++k) {
            const Inverter_Rec &a = catalog.Drives[k];
            const Inverter_Rec &b = reference.Drives[k];
            SCOPED_TRACE(b.CatalogNumber.toStdString());
            for (float Inverter_Rec::*field :
                 {&Inverter_Rec::Depth1, &Inverter_Rec::Depth2, &Inverter_Rec::Drive_MotorEfficiency,
                  &Inverter_Rec::Drive_Price, &Inverter_Rec::Height1, &Inverter_Rec::Height2,
                  &Inverter_Rec::Motor_Fla, &Inverter_Rec::Motor_Power, &Inverter_Rec::Motor_Rpm,
                  &Inverter_Rec::Motor_Voltage, &Inverter_Rec::Weight, &Inverter_Rec::Width1,
                  &Inverter_Rec::Width2})
                EXPECT_EQ(a.*field, b.*field);
            EXPECT_EQ(a.DriveSeries, b.DriveSeries);
            EXPECT_EQ(a.SelectedNotes, b.SelectedNotes);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// The command line.

struct TRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class CliInEveryLocale : public ::testing::Test
{
  protected:
    // The program under the locale; the locale must be one this process can set, so that it is in
    // force in the program as well.
    TRun run(const TLocaleCase &locale, const QStringList &arguments)
    {
        {
            TProcessLocale probe(locale);
            EXPECT_TRUE(probe.IsSet()) << locale.Name << " is not in " << kLocales.toStdString()
                                       << " (made by the make_test_locales test)";
        }
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        env.insert(QStringLiteral("HOME"), m_config.path());
        env.insert(QStringLiteral("LOCPATH"), kLocales);
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale.Name));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale.Name));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(PLENMARK_CLI), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        TRun r;
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = process.readAllStandardOutput();
        r.err = process.readAllStandardError();
        return r;
    }

    QTemporaryDir m_config;
};

// A text as the C locale would show it: without the separators, which follow the locale.
QString withoutSeparators(QString text)
{
    for (QChar separator : {QChar('.'), QChar(','), QChar(0x202F), QChar(0x00A0)})
        text.remove(separator);
    return text;
}

// The figures must be equal; the result texts only up to their separators. Counts the texts that
// differ before that, which shows that the locale was in force.
void expectSameFigures(const QJsonValue &value, const QJsonValue &reference, const QString &path,
                       int &localeTexts)
{
    ASSERT_EQ(value.type(), reference.type()) << path.toStdString();
    if (value.isObject()) {
        const QJsonObject object = value.toObject(), expected = reference.toObject();
        ASSERT_EQ(object.keys(), expected.keys()) << path.toStdString();
        for (const QString &key : expected.keys())
            expectSameFigures(object[key], expected[key], path + QLatin1Char('/') + key, localeTexts);
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray(), expected = reference.toArray();
        ASSERT_EQ(array.size(), expected.size()) << path.toStdString();
        for (qsizetype k = 0; k < array.size(); ++k)
            expectSameFigures(array[k], expected[k], path + QStringLiteral("[%1]").arg(k), localeTexts);
    } else if (value.isString() && path.contains(QStringLiteral("/fields/"))) {
        EXPECT_EQ(withoutSeparators(value.toString()), withoutSeparators(reference.toString()))
            << path.toStdString();
        if (value != reference) ++localeTexts;
    } else {
        EXPECT_EQ(value, reference) << path.toStdString();
    }
}

// Both forms of calc, on every project: the same exit status and messages, the same figures; the
// texts differ only in the separators of the locale, and not at all where they are those of C.
TEST_F(CliInEveryLocale, CalcGivesTheFiguresOfTheCLocale)
{
    const QStringList projects = projectFiles();
    ASSERT_GE(projects.size(), 2);
    int localeTexts[std::size(kLocaleCases)] = {};
    for (const QString &project : projects) {
        SCOPED_TRACE(project.toStdString());
        for (const bool json : {true, false}) {
            const QStringList arguments = json ? QStringList{"calc", "--json", "--defaults", project}
                                               : QStringList{"calc", "--defaults", project};
            const TRun reference = run(kCLocale, arguments);
            for (size_t k = 0; k < std::size(kLocaleCases); ++k) {
                const TLocaleCase &locale = kLocaleCases[k];
                SCOPED_TRACE(locale.Name);
                const TRun r = run(locale, arguments);
                ASSERT_EQ(r.exitCode, reference.exitCode) << r.err.toStdString();
                EXPECT_EQ(r.err, reference.err);
                if (locale.SeparatorsOfC()) {
                    EXPECT_EQ(r.out, reference.out);
                } else if (json && reference.exitCode == 0) {
                    const QJsonDocument document = QJsonDocument::fromJson(r.out);
                    const QJsonDocument expected = QJsonDocument::fromJson(reference.out);
                    ASSERT_TRUE(document.isObject() && expected.isObject());
                    expectSameFigures(document.object(), expected.object(), QString(), localeTexts[k]);
                } else {
                    EXPECT_EQ(withoutSeparators(QString::fromUtf8(r.out)),
                              withoutSeparators(QString::fromUtf8(reference.out)));
                }
            }
        }
    }
    for (size_t k = 0; k < std::size(kLocaleCases); ++k) {
        if (!kLocaleCases[k].SeparatorsOfC()) {
            EXPECT_GT(localeTexts[k], 0) << "no text shows the separators of " << kLocaleCases[k].Name
                                         << ": the locale was not in force";
        }
    }
}

// The life-cycle options read the same in every locale: the figures are those of the C locale, and a
// decimal comma is refused in German too.
TEST_F(CliInEveryLocale, LifeCycleOptionsReadAsInTheCLocale)
{
    const QStringList arguments{"calc", "--json",       "--defaults", "--period",      "12",   "--discount",
                                "7.5",  "--escalation", "-2.5",       "--maintenance", "99.5", kSample};
    const TRun reference = run(kCLocale, arguments);
    ASSERT_EQ(reference.exitCode, 0) << reference.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(reference.out).object();
    EXPECT_EQ(expected["project"]["LifeCycle_Settings"]["discountRatePercent"].toDouble(), 7.5);
    for (const TLocaleCase &locale : kLocaleCases) {
        SCOPED_TRACE(locale.Name);
        const TRun r = run(locale, arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        int localeTexts = 0;
        expectSameFigures(QJsonDocument::fromJson(r.out).object(), expected, QString(), localeTexts);
        const TRun comma = run(locale, {"calc", "--defaults", "--discount", "7,5", kSample});
        EXPECT_EQ(comma.exitCode, 2);
        EXPECT_TRUE(comma.err.startsWith("plenmark-cli: --discount takes")) << comma.err.toStdString();
    }
}

TEST_F(CliInEveryLocale, CatalogLookupGivesTheDriveOfTheCLocale)
{
    const QStringList arguments{QStringLiteral("catalog"),   QStringLiteral("--defaults"),
                                QStringLiteral("--power"),   QStringLiteral("7.5"),
                                QStringLiteral("--voltage"), QStringLiteral("460")};
    const TRun reference = run(kCLocale, arguments);
    ASSERT_EQ(reference.exitCode, 0) << reference.err.toStdString();
    ASSERT_TRUE(reference.out.contains(" 7.5 HP\n"))
        << "the drive for 7.5 hp: " << reference.out.toStdString();
    for (const TLocaleCase &locale : kLocaleCases) {
        SCOPED_TRACE(locale.Name);
        const TRun r = run(locale, arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(withoutSeparators(QString::fromUtf8(r.out)),
                  withoutSeparators(QString::fromUtf8(reference.out)));
        const QString power = QStringLiteral(" 7") + locale.DecimalSeparator + QStringLiteral("5 HP\n");
        EXPECT_TRUE(QString::fromUtf8(r.out).contains(power))
            << "the locale's decimal separator: " << r.out.toStdString();
    }
}

// What a spreadsheet program reads of a workbook: every sheet, its cells with their types and
// values, and its column widths; and any number in the XML written with a decimal comma.
const char *const kWorkbookDump = R"(
import openpyxl, re, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for name in z.namelist():
        for bad in re.findall(r'<v>[^<]*,[^<]*</v>|(?:width|left|right|top|bottom|header|footer)="[^"]*,[^"]*"',
                              z.read(name).decode('utf-8')):
            print('decimal comma in', name, bad)
wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    print('sheet', ws.title)
    for row in ws.iter_rows():
        for cell in row:
            if cell.value is not None:
                print(cell.coordinate, cell.data_type, repr(cell.value))
    for key, dimension in sorted(ws.column_dimensions.items()):
        print('width', key, dimension.width)
)";

TRun runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    TRun r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

// The figures of the report as pdftotext reads them: every number without blanks and separators,
// sorted, since the reading order follows the widths of the locale's texts; today's date,
// which each locale writes in its own form, left out.
QStringList pdfFigures(const QString &pdf, const TLocaleCase &locale)
{
    const TRun text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    QString figures = QString::fromUtf8(text.out);
    const QLocale dateLocale =
        QLatin1String(locale.Name) == QLatin1String("C")
            ? QLocale::c()
            : QLocale(QString::fromLatin1(locale.Name).section(QLatin1Char('.'), 0, 0));
    figures.remove(dateLocale.toString(QDate::currentDate(), QLocale::ShortFormat));
    // A narrow blank between thousands may read as a blank.
    figures.remove(QRegularExpression(QStringLiteral("\\s+")));
    QStringList numbers =
        withoutSeparators(figures).split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
    numbers.sort();
    return numbers;
}

// The report command's workbook opens in a spreadsheet program with the same cells in every locale,
// and the PDF's text holds the same figures, in the separators of the locale.
TEST_F(CliInEveryLocale, ReportWorkbookAndPdfHoldTheFiguresOfTheCLocale)
{
    QTemporaryDir out;
    const QString python = QStringLiteral("/usr/bin/python3");
    ASSERT_EQ(runTool(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")}).exitCode, 0)
        << "python3-openpyxl is needed";
    QByteArray referenceCells;
    QStringList referenceFigures;
    std::vector<TLocaleCase> locales{kCLocale};
    locales.insert(locales.end(), std::begin(kLocaleCases), std::end(kLocaleCases));
    for (const TLocaleCase &locale : locales) {
        SCOPED_TRACE(locale.Name);
        const QString base = out.filePath(QString::fromLatin1(locale.Name));
        for (const char *format : {"xlsx", "pdf"}) {
            // The summary and the system pages: the figures without the charts' scales.
            const TRun r = run(locale, {QStringLiteral("report"), kSample, QStringLiteral("--defaults"),
                                        QStringLiteral("--charts"), QString(), QStringLiteral("--format"),
                                        QLatin1String(format), QStringLiteral("--out"),
                                        base + QLatin1Char('.') + QLatin1String(format)});
            ASSERT_EQ(r.exitCode, 0) << format << ": " << r.err.toStdString();
        }
        const TRun cells =
            runTool(python, {QStringLiteral("-c"), QLatin1String(kWorkbookDump), base + ".xlsx"});
        ASSERT_EQ(cells.exitCode, 0) << cells.err.toStdString();
        EXPECT_FALSE(cells.out.contains("decimal comma")) << cells.out.toStdString();
        const QStringList figures = pdfFigures(base + ".pdf", locale);
        if (referenceCells.isEmpty()) {
            ASSERT_TRUE(cells.out.contains("sheet Project\n")) << cells.out.toStdString();
            ASSERT_TRUE(cells.out.contains("sheet Life-Cycle Cash Flow\n")) << cells.out.toStdString();
            // The sample's present energy, 930 242 kWh.
            ASSERT_TRUE(figures.contains(QStringLiteral("930242"))) << figures.join(' ').toStdString();
            referenceCells = cells.out;
            referenceFigures = figures;
            continue;
        }
        EXPECT_EQ(cells.out, referenceCells);
        EXPECT_EQ(figures, referenceFigures);
    }
}

// The report's summary and system pages carry the life-cycle figures as the results layer writes
// them in the locale (the project's on the summary, each system's on its page), under captions that
// fit whole.
TEST_F(CliInEveryLocale, ReportPdfHoldsTheLifeCycleFigures)
{
    QTemporaryDir out;
    for (const TLocaleCase &locale : {kCLocale, kLocaleCases[1]}) {
        SCOPED_TRACE(locale.Name);
        const QString pdf = out.filePath(QString::fromLatin1(locale.Name) + QStringLiteral(".pdf"));
        const TRun report =
            run(locale, {"report", kSample, "--defaults", "--charts", "", "--discount", "7.5"});
        // --discount belongs to calc: the report takes the project's settings.
        EXPECT_EQ(report.exitCode, 2);
        const TRun r = run(locale, {"report", kSample, "--defaults", "--charts", "", "--out", pdf});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const TRun json = run(locale, {"calc", "--json", "--defaults", kSample});
        ASSERT_EQ(json.exitCode, 0);
        const QJsonArray systems = QJsonDocument::fromJson(json.out)["systems"].toArray();
        ASSERT_EQ(systems.size(), 5);
        const TRun text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        // pdftotext joins words with blanks only where the layout allows: compare without them.
        const auto squeezed = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s+"))); };
        const QString pages = squeezed(QString::fromUtf8(text.out));
        EXPECT_EQ(pages.count(QStringLiteral("Life-cycleeconomics")), 6);
        for (const char *caption :
             {"Netpresentvalue:", "Internalrateofreturn:", "Discountedpayback:",
              "Savings-to-investmentratio:", "Life-cyclecost,present:", "Life-cyclecost,drive:",
              "Life-cyclecostdifference:", "CO2avoidedintheperiod:", "Costofcarbonavoided:"})
            EXPECT_EQ(pages.count(QLatin1String(caption)), 6) << caption;
        EXPECT_FALSE(pages.contains(QChar(0x2026))) << "a text was cut";
        const QJsonObject first = systems[0]["fields"].toObject();
        // The project's figures (from 209) once on the summary page, each system's on its page.
        for (int field = 209; field <= 217; ++field)
            EXPECT_TRUE(pages.contains(squeezed(first[QString::number(field)].toString()))) << field;
        EXPECT_TRUE(pages.contains(squeezed(first["218"].toString())));
        for (const QJsonValue &system : systems)
            for (int field = 200; field <= 208; ++field)
                EXPECT_TRUE(pages.contains(squeezed(system["fields"][QString::number(field)].toString())))
                    << field;
        if (!locale.SeparatorsOfC()) {
            // The German texts: a decimal comma in the rate of return.
            EXPECT_TRUE(first["201"].toString().contains(QLatin1Char(',')))
                << first["201"].toString().toStdString();
        }
    }
}

// The summary of several projects in every locale: the JSON numbers and the workbook's cells are
// those of the C locale; the CSV's texts differ only in the locale's separators, and a decimal
// comma never splits a field.
TEST_F(CliInEveryLocale, SummaryHoldsTheFiguresOfTheCLocale)
{
    QTemporaryDir out;
    const QString python = QStringLiteral("/usr/bin/python3");
    ASSERT_EQ(runTool(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")}).exitCode, 0)
        << "python3-openpyxl is needed";
    const char *const readCsv = R"(
import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    for row in csv.reader(f):
        print(len(row), '|'.join(row))
)";
    const QStringList projects = projectFiles();
    QByteArray referenceJson, referenceCells, referenceCsv, referenceCsvText;
    std::vector<TLocaleCase> locales{kCLocale};
    locales.insert(locales.end(), std::begin(kLocaleCases), std::end(kLocaleCases));
    for (const TLocaleCase &locale : locales) {
        SCOPED_TRACE(locale.Name);
        const QString base = out.filePath(QString::fromLatin1(locale.Name));
        for (const char *format : {"json", "csv", "xlsx"}) {
            const TRun r = run(locale, QStringList{QStringLiteral("summary")} + projects +
                                           QStringList{QStringLiteral("--defaults"), QStringLiteral("--out"),
                                                       base + QLatin1Char('.') + QLatin1String(format)});
            ASSERT_LE(r.exitCode, 1) << format << ": " << r.err.toStdString();
        }
        QFile jsonFile(base + QStringLiteral(".json"));
        ASSERT_TRUE(jsonFile.open(QIODevice::ReadOnly));
        const QJsonObject document = QJsonDocument::fromJson(jsonFile.readAll()).object();
        ASSERT_FALSE(document[QStringLiteral("rows")].toArray().isEmpty());
        // The numbers exactly; the texts without their separators.
        QJsonArray numbers;
        for (const QJsonValue row : document[QStringLiteral("rows")].toArray()) {
            QJsonObject figures = row.toObject();
            QJsonObject texts = figures.take(QStringLiteral("texts")).toObject();
            for (const QString &key : texts.keys())
                texts[key] = withoutSeparators(texts[key].toString());
            figures[QStringLiteral("texts")] = texts;
            numbers.append(figures);
        }
        const QByteArray json = QJsonDocument(numbers).toJson();
        const TRun cells =
            runTool(python, {QStringLiteral("-c"), QLatin1String(kWorkbookDump), base + ".xlsx"});
        ASSERT_EQ(cells.exitCode, 0) << cells.err.toStdString();
        EXPECT_FALSE(cells.out.contains("decimal comma")) << cells.out.toStdString();
        const TRun csv = runTool(python, {QStringLiteral("-c"), QLatin1String(readCsv), base + ".csv"});
        ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
        const QByteArray csvText = withoutSeparators(QString::fromUtf8(csv.out)).toUtf8();
        if (referenceJson.isEmpty()) {
            ASSERT_TRUE(cells.out.contains("sheet Summary\n")) << cells.out.toStdString();
            referenceJson = json;
            referenceCells = cells.out;
            referenceCsv = csvText;
            referenceCsvText = csv.out;
            // Every row has every column.
            const QList<QByteArray> lines = csv.out.trimmed().split('\n');
            for (const QByteArray &line : lines)
                EXPECT_TRUE(line.startsWith("18 ")) << line.toStdString();
            continue;
        }
        EXPECT_EQ(json, referenceJson);
        EXPECT_EQ(cells.out, referenceCells);
        EXPECT_EQ(csvText, referenceCsv);
        if (!locale.SeparatorsOfC()) {
            EXPECT_NE(csv.out, referenceCsvText) << "the CSV shows the locale's texts";
        }
    }
}

} // namespace
