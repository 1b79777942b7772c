// Names as hostile as a project file can carry them (quotes, the characters sheet names may not
// hold, control characters, 300 characters, two systems of one name, a formula, markup), read by
// the project reader and written in every format of the report: each file opens in a real reader
// (poppler's pdftotext, unrtf, xmllint, Qt's image reader, openpyxl) and shows the name or its safe
// form, and the workbook holds every name whole in a cell, as a text.
#include "ReportFiles.h"
#include "ReportSpreadsheet.h"
#include "ReportWriters.h"
#include "RunTool.h"
#include "TChartPictureFiles.h"
#include "TEnergyReportContent.h"
#include "THeadlessProject.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace
{

const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

// Readers break lines and set blanks as the layout allows: texts compare without them.
QString squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// The names of a case as the project file holds them (Windows-1252), and the parts of them every
// output must show.
struct TNameCase {
    const char *Case;
    QByteArray Project;
    QByteArray Company;
    QByteArray FirstSystem;
    QByteArray SecondSystem;
    QStringList Shown;
};

QString fromFile(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

const QByteArray kLongName =
    QByteArray("Secondary Chilled Water Loop Pump Serving The East Wing Laboratories ")
        .repeated(5)
        .left(299) +
    "X";

std::vector<TNameCase> nameCases()
{
    return {
        {"quotes",
         "\"Riverside\" 'Central' Plant",
         "O'Brien & Sons",
         "'Tower'",
         "\"Return\" Fan",
         {QStringLiteral("'Tower'"), QStringLiteral("\"Return\"Fan"),
          QStringLiteral("\"Riverside\"'Central'Plant")}},
        {"characters a sheet name may not hold",
         "Plant (North): A/B",
         "Works * Co",
         "Pump [A]: 1/2 * ? \\ B",
         "Fan\\Tower/1",
         {QStringLiteral("Pump[A]:1/2*?\\B"), QStringLiteral("Fan\\Tower/1"),
          QStringLiteral("Plant(North):A/B")}},
        {"control characters",
         "Mill\x01Road\x1b[31mPlant",
         "Bell\x07 Works",
         QByteArray("Raw\x7fWater\x1fPump"),
         QByteArray("Exhaust\x1b\x1d Fan"),
         {QStringLiteral("Mill"), QStringLiteral("Road"), QStringLiteral("Raw"), QStringLiteral("Water"),
          QStringLiteral("Exhaust")}},
        {"300 characters",
         kLongName,
         kLongName,
         kLongName,
         "Return Fan",
         {QStringLiteral("SecondaryChilledWaterLoop")}},
        {"two systems of one name",
         "Twin Plant",
         "Twin Co",
         "Cooling Tower",
         "Cooling Tower",
         {QStringLiteral("CoolingTower"), QStringLiteral("TwinPlant")}},
        {"a formula",
         "=1+2",
         "@SUM(A1)",
         "=HYPERLINK(\"http://example.invalid\",\"x\")",
         "+Fan-1",
         {QStringLiteral("=HYPERLINK(\"http://example.invalid\",\"x\")"), QStringLiteral("=1+2"),
          QStringLiteral("+Fan-1")}},
        {"markup",
         "</div><script>alert(1)</script>",
         "A & B <Co>",
         "<b>Fan</b> & {\\rtf1 \\par}",
         "]]> <!-- Fan",
         {QStringLiteral("<b>Fan</b>&{\\rtf1\\par}"), QStringLiteral("]]><!--Fan"),
          QStringLiteral("</div><script>alert(1)</script>")}},
    };
}

// The sample project with the case's names in place of its own.
QByteArray projectWithNames(const TNameCase &c)
{
    QFile sample(kSample);
    EXPECT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray data = sample.readAll();
    const std::pair<QByteArray, QByteArray> names[] = {
        {"[PROJECT]\r\nRiverside Medical Center - Central Plant Retrofit\r\n",
         "[PROJECT]\r\n" + c.Project + "\r\n"},
        {"[COMPANY]\r\nRiverside Medical Center\r\n", "[COMPANY]\r\n" + c.Company + "\r\n"},
        {"APP=AHU-1 Supply Fan\r\n", "APP=" + c.FirstSystem + "\r\n"},
        {"APP=AHU-2 Return Fan\r\n", "APP=" + c.SecondSystem + "\r\n"},
    };
    for (const auto &[from, to] : names) {
        EXPECT_TRUE(data.contains(from)) << from.toStdString();
        data.replace(from, to);
    }
    return data;
}

// What openpyxl reads of a workbook: the sheet names, every text cell, and whether any cell is a
// formula.
const char *const kWorkbookReader = R"(
import json, openpyxl, sys
wb = openpyxl.load_workbook(sys.argv[1])
texts, formulas = [], 0
for ws in wb.worksheets:
    for row in ws.iter_rows():
        for cell in row:
            if cell.data_type == 'f':
                formulas += 1
            elif isinstance(cell.value, str):
                texts.append(cell.value)
print(json.dumps({'sheets': wb.sheetnames, 'texts': texts, 'formulas': formulas}))
)";

class HostileNames : public ::testing::TestWithParam<TNameCase>
{
};

TEST_P(HostileNames, EveryFormatOpensInItsReaderAndShowsTheNames)
{
    const TNameCase &c = GetParam();
    QTemporaryDir temp;
    const QString projectFile = temp.filePath(QStringLiteral("names.PLMKPJProj"));
    {
        QFile file(projectFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(projectWithNames(c));
    }
    THeadlessProject project(true);
    ASSERT_TRUE(project.Open(projectFile));
    TProjectState &state = project.State();
    state.Temp_Folder = temp.path();
    // The reader takes the names as the file holds them, whatever their length.
    EXPECT_EQ(state.Customer_Info.Project, fromFile(c.Project));
    EXPECT_EQ(state.Project_Analysis.GetItems(1)->Application_Description(), fromFile(c.FirstSystem));

    TProjectStateInputs inputs(state);
    TEnergyEstimation estimation(state, inputs);
    TProjectReportTexts texts(state);
    TChartPictureFiles pictures;
    TEnergyReportContent content(state, estimation, texts, &pictures);
    // The summary and the system pages: every name the report prints.
    content.Choices.ChartPages = false;
    const TBuiltReport report = RunEnergyReport(content);
    ASSERT_EQ(report.Pages.size(), 1u + static_cast<size_t>(state.System_Count()));

    const auto expectShown = [&c](const QString &format, const QString &text) {
        for (const QString &shown : c.Shown)
            EXPECT_TRUE(squeezed(text).contains(shown))
                << format.toStdString() << " lacks " << shown.toStdString();
    };
    QString error;

    const QString pdf = temp.filePath(QStringLiteral("names.pdf"));
    ASSERT_TRUE(WriteReportFile(report, TReportFormat::Pdf, pdf, &error)) << error.toStdString();
    const TTool pdfText = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_EQ(pdfText.ExitCode, 0) << pdfText.Err.toStdString();
    expectShown(QStringLiteral("PDF"), pdfText.Out);

    const QString rtf = temp.filePath(QStringLiteral("names.rtf"));
    ASSERT_TRUE(WriteReportFile(report, TReportFormat::Rtf, rtf, &error)) << error.toStdString();
    const TTool rtfText =
        runTool(QStringLiteral("unrtf"), {QStringLiteral("--nopict"), QStringLiteral("--text"), rtf});
    ASSERT_EQ(rtfText.ExitCode, 0) << rtfText.Err.toStdString();
    expectShown(QStringLiteral("RTF"), rtfText.Out);

    const QString html = temp.filePath(QStringLiteral("names.htm"));
    ASSERT_TRUE(WriteReportFile(report, TReportFormat::Html, html, &error)) << error.toStdString();
    const TTool lint = runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), html});
    EXPECT_EQ(lint.ExitCode, 0) << lint.Err.toStdString();
    QFile htmlFile(html);
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&htmlFile);
    QString htmlText;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters) htmlText += xml.text();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    expectShown(QStringLiteral("HTML"), htmlText);

    const QString jpeg = temp.filePath(QStringLiteral("names.jpg"));
    QStringList pages;
    ASSERT_TRUE(WriteReportPictures(report, jpeg, TReportFormat::Jpeg, &error, &pages))
        << error.toStdString();
    ASSERT_EQ(pages.size(), static_cast<qsizetype>(report.Pages.size()));
    for (const QString &page : pages)
        EXPECT_FALSE(QImageReader(page).read().isNull()) << page.toStdString();

    const QString xlsx = temp.filePath(QStringLiteral("names.xlsx"));
    ASSERT_TRUE(WriteProjectSpreadsheet(state, texts, content.Utility, xlsx, &error)) << error.toStdString();
    const TTool workbook = runTool(QStringLiteral("/usr/bin/python3"),
                                   {QStringLiteral("-c"), QLatin1String(kWorkbookReader), xlsx});
    ASSERT_EQ(workbook.ExitCode, 0) << workbook.Err.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(workbook.Out.toUtf8()).object();
    EXPECT_EQ(read[QStringLiteral("formulas")].toInt(), 0);
    QStringList cells;
    for (const QJsonValue &cell : read[QStringLiteral("texts")].toArray())
        cells << cell.toString();
    // Every name whole, in its safe form, in a cell of its own.
    for (const QByteArray &name : {c.Project, c.Company, c.FirstSystem, c.SecondSystem})
        EXPECT_TRUE(cells.contains(SpreadsheetCellText(fromFile(name))))
            << "the workbook lacks " << name.toStdString();
    expectShown(QStringLiteral("XLSX"), cells.join(QLatin1Char('\n')));
    // A sheet per system and the life-cycle flows', each name Excel takes: unlike the others regardless of
    // case, at most 31 characters, none of []:*?/\ or a control character, no apostrophe at either end.
    QStringList sheets;
    for (const QJsonValue &sheet : read[QStringLiteral("sheets")].toArray())
        sheets << sheet.toString();
    ASSERT_EQ(sheets.size(), 2 + state.System_Count()) << sheets.join(QLatin1Char('|')).toStdString();
    QStringList folded;
    for (const QString &sheet : sheets) {
        EXPECT_FALSE(sheet.isEmpty());
        EXPECT_LE(sheet.size(), 31) << sheet.toStdString();
        EXPECT_FALSE(sheet.contains(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\\\x00-\\x1f\\x7f]"))))
            << sheet.toStdString();
        EXPECT_FALSE(sheet.startsWith(QLatin1Char('\'')) || sheet.endsWith(QLatin1Char('\'')))
            << sheet.toStdString();
        EXPECT_FALSE(folded.contains(sheet.toCaseFolded())) << sheet.toStdString();
        folded << sheet.toCaseFolded();
    }
}

INSTANTIATE_TEST_SUITE_P(InEveryFormat, HostileNames, ::testing::ValuesIn(nameCases()),
                         [](const ::testing::TestParamInfo<TNameCase> &info) {
                             QString name = QString::fromLatin1(info.param.Case);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QString());
                             return name.toStdString();
                         });

// Sheet names from names Excel refuses, one row each: what the name becomes.
TEST(SpreadsheetSheetNames, EveryNameBecomesOneExcelTakes)
{
    const struct {
        const char *Wanted;
        const char *Expected;
    } cases[] = {
        {"'Tower'", "Tower"},
        {"  ''Tower' A''  ", "Tower' A"},
        {"Pump [A]: 1/2 * ? \\ B", "Pump _A__ 1_2 _ _ _ B"},
        {"Raw\x01Water", "Raw_Water"},
        {"History", "History (2)"},
        {"''", "System"},
        {"", "System"},
        {"A name of more than thirty-one characters", "A name of more than thirty-one"},
        {"Thirty characters and a quotes' more", "Thirty characters and a quotes"},
    };
    for (const auto &c : cases) {
        QSet<QString> used;
        EXPECT_EQ(SpreadsheetSheetName(QString::fromLatin1(c.Wanted), QStringLiteral("System"), used),
                  QString::fromLatin1(c.Expected))
            << c.Wanted;
    }
    // The same name again, in any case, is numbered; a long one is shortened to make room.
    QSet<QString> used;
    const QString longName(40, QLatin1Char('x'));
    const QStringList expected{QStringLiteral("Tower"), QStringLiteral("TOWER (2)"),
                               QStringLiteral("tower (3)"), QString(31, QLatin1Char('x')),
                               QString(27, QLatin1Char('x')) + QStringLiteral(" (2)")};
    QStringList names;
    for (const QString &wanted :
         {QStringLiteral("Tower"), QStringLiteral("TOWER"), QStringLiteral("tower"), longName, longName})
        names << SpreadsheetSheetName(wanted, QStringLiteral("System"), used);
    EXPECT_EQ(names, expected);
}

TEST(SpreadsheetCellTexts, ControlCharactersGoAndLongTextsAreCutWithAMark)
{
    EXPECT_EQ(SpreadsheetCellText(QStringLiteral("a\tb\nc")), QStringLiteral("a\tb\nc"));
    EXPECT_EQ(SpreadsheetCellText(QString::fromLatin1("a\x01"
                                                      "b\x1b"
                                                      "c\x7f")),
              QStringLiteral("a\uFFFDb\uFFFDc\uFFFD"));
    EXPECT_EQ(SpreadsheetCellText(QString(QChar(0xD800)) + QLatin1Char('x')), QStringLiteral("\uFFFDx"));
    const QString exact(32767, QLatin1Char('x'));
    EXPECT_EQ(SpreadsheetCellText(exact), exact);
    const QString cut = SpreadsheetCellText(exact + QLatin1Char('y'));
    EXPECT_EQ(cut.size(), 32767);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    // A character of two halves is not cut in two.
    QString pairs(1, QLatin1Char('x'));
    for (int i = 0; i < 20000; ++i)
        pairs += QString::fromUcs4(U"\U0001F600");
    const QString cutPairs = SpreadsheetCellText(pairs);
    EXPECT_LE(cutPairs.size(), 32767);
    EXPECT_FALSE(cutPairs.at(cutPairs.size() - 2).isHighSurrogate());
}

} // namespace
