// Every output of the energy report read back by a real reader: the PDF by poppler's pdfinfo and
// pdftotext, page pictures by Qt's image readers, HTML by an XML reader, RTF by unrtf; and the
// command line's report command end to end.
#include "ReportFiles.h"
#include "ReportHtml.h"
#include "ReportWriters.h"
#include "RunTool.h"
#include "TChartPainter.h"
#include "TChartPictureFiles.h"
#include "TEnergyReportContent.h"
#include "THeadlessProject.h"
#include "TResultInputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace RF = ResultField;

namespace
{

const QString kSample = QStringLiteral(PLENMARK_RESOURCES "/samples/RiversideCentralPlant.PLMKPJProj");

// pdftotext joins words with single blanks only where the layout allows; compare without blanks.
QString squeezed(QString text)
{
    // Removes every run of whitespace, line breaks included, so that "$ 1,234" as pdftotext lays
    // it out and "$1,234" as the field holds it compare equal; each comparison squeezes both
    // sides.
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// The sample project opened with the settings' defaults and its report built.
class ReportOutputs : public ::testing::Test
{
  protected:
    // A fatal failure here keeps the test body from running, so no test works on a project that
    // failed to open.
    void SetUp() override
    {
        ASSERT_TRUE(project.Open(kSample));
        // Files the run writes go into this test's own temporary folder, which QTemporaryDir
        // removes when the fixture is destroyed.
        project.State().Temp_Folder = temp.path();
        // The utility inputs come from the opened project's customer info, so this has to follow
        // Open.
        content.Utility = UtilityInputsFromCustomerInfo(project.State().Customer_Info);
    }
    // Each call overwrites the choices and the RTF flag held in the shared content before
    // RunEnergyReport runs. A test that builds twice therefore gets exactly the options it passes
    // each time, with nothing left over from the previous build.
    TBuiltReport build(const TReportLayoutOptions &choices, bool rtf = false)
    {
        content.Choices = choices;
        content.ExportingRtf = rtf;
        return RunEnergyReport(content);
    }
    // Only joins the name onto the temporary folder; no file or folder is created.
    QString out(const QString &name) const { return temp.filePath(name); }
    // Summary page on and full report off, which the tests below expect to give a single page
    // ("Page 1 of 1").
    static TReportLayoutOptions summaryOnly()
    {
        TReportLayoutOptions choices;
        choices.SummaryPage = true;
        choices.FullReport = false;
        return choices;
    }

    // Members are built in declaration order, and every later one takes project.State(), so
    // project must come before inputs, estimation, texts and content. pictures must come before
    // content, which keeps its address. Destruction runs in reverse, so temp is removed last.
    QTemporaryDir temp;
    THeadlessProject project{true};
    TProjectStateInputs inputs{project.State()};
    TEnergyEstimation estimation{project.State(), inputs};
    TProjectReportTexts texts{project.State()};
    TChartPictureFiles pictures;
    TEnergyReportContent content{project.State(), estimation, texts, &pictures};
};

} // namespace

TEST_F(ReportOutputs, PdfHasEveryPageAndTheFiguresAsStep4ShowsThem)
{
    // Default options build the full report: the summary page and then the pages for each system.
    const TBuiltReport report = build(TReportLayoutOptions());
    const QString pdf = out(QStringLiteral("report.pdf"));
    QString error;
    // The writer's error text is streamed only when the write fails, so a failure shows why.
    ASSERT_TRUE(WriteReportPdf(report, pdf, &error)) << error.toStdString();
    const TTool info = runTool(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_EQ(info.ExitCode, 0);
    // pdfinfo pads the label with blanks up to its value column, so the expected text copies that
    // padding. The PDF's page count must equal the pages the report built.
    EXPECT_TRUE(info.Out.contains(QStringLiteral("Pages:           %1").arg(report.Pages.size())))
        << info.Out.toStdString();
    EXPECT_TRUE(info.Out.contains(QStringLiteral("letter"))) << info.Out.toStdString();

    // "-f 1 -l 1" limits the text to page 1, and "-" sends it to standard output, which runTool
    // captures as Out.
    const TTool text =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("1"), pdf, QStringLiteral("-")});
    ASSERT_EQ(text.ExitCode, 0);
    const TResultFields &fields = estimation.Results().Fields;
    // Each listed result field must appear on the summary page just as the results format it.
    // Blanks are squeezed out of both sides because pdftotext may split or join words.
    for (int number :
         {RF::Tot_Present_Kw3, RF::Tot_Kw_System3, RF::PaybackLabel023, RF::Tot_Co2_Saved3, RF::Tot_Multi3,
          RF::Tot_Kw_Saved3, RF::ExpensesTotal_5YearSum_Proj, RF::Tot_Util_Rebate3})
        EXPECT_TRUE(squeezed(text.Out).contains(squeezed(fields.Text(number))))
            << "field " << number << ": " << fields.Text(number).toStdString();
    // The footer counts all pages. For a 26-page report the first page reads "Page 1 of 26".
    EXPECT_TRUE(text.Out.contains(QStringLiteral("Page 1 of %1").arg(report.Pages.size())));
    // The run left the last system of the order loaded, and the PDF shows it on the last pages.
    const TTool last =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QString::number(report.Pages.size() - 1), pdf, QStringLiteral("-")});
    // With only "-f" set, pdftotext runs from that page to the end, so the text covers the last
    // two pages. The system id label of the last system must be among them.
    EXPECT_TRUE(last.Out.contains(fields.Text(RF::SystemIdLabel)))
        << fields.Text(RF::SystemIdLabel).toStdString();
}

// The life-cycle chart, the seventh chart choice, alone: one chart page per system after the
// summary, each with the system's cumulative discounted cash flow under the settings used.
TEST_F(ReportOutputs, PdfHasTheLifeCycleChartPageOfEverySystem)
{
    // SystemData is off and only the seventh chart is on, so each system gets a single chart page.
    TReportLayoutOptions choices;
    choices.SystemData = false;
    choices.ShowChart = {false, false, false, false, false, false, true};
    const TBuiltReport report = build(choices);
    const int systems = project.State().System_Count();
    // More than one system is needed so that the loop below checks several chart pages, not just
    // one.
    ASSERT_GT(systems, 1);
    // Summary plus one page per system. With five systems that is 1 + 5 = 6 pages.
    ASSERT_EQ(report.Pages.size(), static_cast<size_t>(1 + systems));
    const QString pdf = out(QStringLiteral("life-cycle.pdf"));
    QString error;
    ASSERT_TRUE(WriteReportPdf(report, pdf, &error)) << error.toStdString();
    // Page 1 is the summary, so the chart pages are 2 through 1 + systems.
    for (int page = 2; page <= 1 + systems; ++page) {
        const TTool text = runTool(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                    QString::number(page), pdf, QStringLiteral("-")});
        ASSERT_EQ(text.ExitCode, 0);
        // The expected texts have no blanks because squeezed removed them from the extracted text.
        EXPECT_TRUE(squeezed(text.Out).contains(QStringLiteral("Life-CycleCashFlow:"))) << page;
        EXPECT_TRUE(squeezed(text.Out).contains(QStringLiteral("CashFlow($)"))) << page;
        EXPECT_TRUE(
            squeezed(text.Out).contains(squeezed(estimation.Results().Fields.Text(RF::LifeCycle_Settings))))
            << page;
        // The text "Simple Payback" must not appear on any of these pages.
        EXPECT_FALSE(squeezed(text.Out).contains(QStringLiteral("SimplePayback"))) << page;
    }
}

TEST_F(ReportOutputs, PicturesAreOnePerPageAtThePaperSize)
{
    const TBuiltReport report = build(TReportLayoutOptions());
    // Each case gives the writer's format, the base file name, and the format name QImageReader
    // must detect from the file's content.
    const struct {
        TReportFormat Format;
        const char *Name;
        const char *Reader;
    } cases[] = {
        {TReportFormat::Bmp, "pages.bmp", "bmp"},
        {TReportFormat::Jpeg, "pages.jpg", "jpeg"},
        {TReportFormat::Tiff, "pages.tif", "tiff"},
        {TReportFormat::Gif, "pages.gif", "gif"},
    };
    // The report's paper size is divided by 25.4 mm per inch and multiplied by the picture dpi.
    // Letter paper is 215.9 mm wide, which is 8.5 inches, or 8.5 × dpi pixels (850 at 100 dpi).
    const QSize paper(qRound(report.PaperSize.width() / 25.4 * ReportPictureDpi),
                      qRound(report.PaperSize.height() / 25.4 * ReportPictureDpi));
    for (const auto &c : cases) {
        QStringList written;
        QString error;
        // written receives the name of every page file that was written, in page order.
        ASSERT_TRUE(WriteReportPictures(report, out(QLatin1String(c.Name)), c.Format, &error, &written))
            << c.Name;
        // One picture file per page.
        ASSERT_EQ(written.size(), static_cast<int>(report.Pages.size())) << c.Name;
        // Page files carry their page number before the suffix. For a six-page report, "pages.bmp"
        // gives a last file ending in ".6.bmp".
        EXPECT_TRUE(written.last().endsWith(QStringLiteral(".%1.%2")
                                                .arg(report.Pages.size())
                                                .arg(QFileInfo(QLatin1String(c.Name)).suffix())));
        // Only the first and last files are read back. They are enough to check the numbering at
        // both ends and the size.
        for (const QString &file : {written.first(), written.last()}) {
            QImageReader reader(file);
            EXPECT_EQ(reader.format(), QByteArray(c.Reader)) << file.toStdString();
            const QImage image = reader.read();
            EXPECT_EQ(image.size(), paper) << file.toStdString();
            // Not a blank page: the text is dark on white.
            EXPECT_LT(image.pixelColor(image.width() / 2, image.height() / 2).lightness() +
                          QColor(image.pixel(0, 0)).lightness(),
                      2 * 256)
                << file.toStdString();
        }
    }
}

TEST_F(ReportOutputs, HtmlIsOneWellFormedPageWithItsPicturesBeside)
{
    const TBuiltReport report = build(summaryOnly());
    // The extra dot in the name checks that the picture folder's name keeps "Plant.Line" whole.
    const QString html = out(QStringLiteral("Plant.Line.htm"));
    QString error;
    ASSERT_TRUE(WriteReportFile(report, TReportFormat::Html, html, &error)) << error.toStdString();
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The page is read by an XML reader, so it must be well-formed XML, not only HTML a browser
    // would accept.
    QXmlStreamReader xml(&file);
    int pages = 0;
    QStringList pictures;
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        // Each element whose class attribute is exactly "page" counts as one report page.
        if (xml.isStartElement() && xml.attributes().value(QLatin1String("class")) == QLatin1String("page"))
            ++pages;
        if (xml.isStartElement() && xml.name() == QLatin1String("img"))
            pictures << xml.attributes().value(QLatin1String("src")).toString();
        // All character data is joined, so the checks below can find figures anywhere in the page.
        if (xml.isCharacters()) text += xml.text();
    }
    // atEnd also becomes true when parsing fails, so the error is checked after the loop, not
    // inside it.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(pages, 1);
    // The product logo, the emblem and the project payback chart.
    ASSERT_EQ(pictures.size(), 3);
    // Each src must be relative and point into the folder named after the HTML file.
    for (const QString &picture : pictures) {
        EXPECT_TRUE(picture.startsWith(QStringLiteral("Plant.Line_files/"))) << picture.toStdString();
        // The path is resolved against the HTML file's folder, the same way a browser would do it.
        // QImage is null when the file is missing or cannot be decoded.
        EXPECT_FALSE(QImage(QFileInfo(html).absolutePath() + QLatin1Char('/') + picture).isNull())
            << picture.toStdString();
    }
    EXPECT_TRUE(text.contains(estimation.Results().Fields.Text(RF::Tot_Multi3)));
    // The footer of a one-page report.
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
}

TEST_F(ReportOutputs, RtfOpensInAWordProcessorWithoutTheEnergySavingsFrame)
{
    // Without chart pages, the report is the summary plus one page per system.
    TReportLayoutOptions choices;
    choices.ChartPages = false;
    // The second argument sets ExportingRtf, under which the report must not contain the FRAME1
    // item.
    const TBuiltReport report = build(choices, true);
    // Names are compared case-insensitively, so "frame1" in any case counts.
    for (const TBuiltPage &page : report.Pages)
        for (const TReportItem &item : page.Items)
            EXPECT_NE(item.Name.toUpper(), QStringLiteral("FRAME1"));
    const QString rtf = out(QStringLiteral("report.rtf"));
    QString error;
    ASSERT_TRUE(WriteReportFile(report, TReportFormat::Rtf, rtf, &error)) << error.toStdString();
    // The footers are footer text of each page's section.
    QFile file(rtf);
    // The RTF source is searched as raw bytes.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray source = file.readAll();
    // One "{\footer" group per page, since each page is its own section.
    EXPECT_EQ(source.count("{\\footer"), static_cast<qsizetype>(report.Pages.size()));
    // Both %1 placeholders take the page count, so this is the last page's footer, for example
    // "Page 6 of 6".
    EXPECT_TRUE(source.contains(QStringLiteral("Page %1 of %1").arg(report.Pages.size()).toLatin1()));
    // The logo, the emblem and the payback chart on the summary page, the emblem on each system page.
    EXPECT_EQ(source.count("\\pngblip"), 2 + static_cast<qsizetype>(report.Pages.size()));
    // Worked example: six pages are the summary's logo, emblem and chart (3) plus an emblem on
    // each of the five system pages (5), which is 8 = 2 + 6. If unrtf is missing, GTEST_SKIP ends
    // the test here; the checks above have already run.
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    // Without its pictures, which unrtf would write into the current folder.
    const TTool text =
        runTool(QStringLiteral("unrtf"), {QStringLiteral("--nopict"), QStringLiteral("--text"), rtf});
    // "--nopict" keeps unrtf from writing picture files, and "--text" makes it print plain text,
    // which runTool captures.
    ASSERT_EQ(text.ExitCode, 0);
    // The project multiplier, the 5-year expense total and the last system's id must all survive
    // the round trip through a word processor's reader.
    for (int number : {RF::Tot_Multi3, RF::ExpensesTotal_5YearSum_Proj, RF::SystemIdLabel})
        EXPECT_TRUE(text.Out.contains(estimation.Results().Fields.Text(number))) << number;
}

TEST_F(ReportOutputs, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    const TBuiltReport report = build(summaryOnly());
    // The path lies under three folders that do not exist.
    const QString missingFolder = out(QStringLiteral("no/such/folder/report.pdf"));
    for (TReportFormat format : {TReportFormat::Pdf, TReportFormat::Rtf, TReportFormat::Bmp}) {
        QString error;
        // Each of the three formats must fail and give a reason.
        EXPECT_FALSE(WriteReportFile(report, format, missingFolder, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // No writer may create any of the missing folders, even partly.
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("no"))));
}

namespace
{

// ExitCode stays -1 when the run does not finish in time or does not end normally. -1 never equals
// the 0 or 2 that the tests expect.
struct TCliRun {
    int ExitCode = -1;
    QString Err;
};

// Runs the built command-line program and waits up to 120000 ms (two minutes). Only standard error
// is kept.
TCliRun runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PLENMARK_CLI), arguments);
    TCliRun run;
    // On a timeout this returns an empty Err and -1 without reading the process's output.
    if (!process.waitForFinished(120000)) return run;
    // A crash also gives -1, so a crash cannot pass for one of the expected exit codes.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

TEST(ReportCommand, BadOptionsAndUnwritablePathsExitWithTwo)
{
    QTemporaryDir temp;
    const QString pdf = temp.filePath(QStringLiteral("r.pdf"));
    // Each case lists the arguments added after "report <sample> --defaults", plus a fragment the
    // error output must contain.
    const struct {
        const char *Case;
        QStringList Arguments;
        const char *Message;
    } cases[] = {
        {"unknown format",
         {QStringLiteral("--format"), QStringLiteral("doc"), QStringLiteral("--out"), pdf},
         "--format"},
        {"no output", {}, "--out"},
        {"bad chart",
         {QStringLiteral("--charts"), QStringLiteral("1,8"), QStringLiteral("--out"), pdf},
         "--charts"},
        {"both page choices",
         {QStringLiteral("--summary"), QStringLiteral("--full"), QStringLiteral("--out"), pdf},
         "exclude"},
        {"missing folder",
         {QStringLiteral("--out"), temp.filePath(QStringLiteral("none/r.pdf"))},
         "cannot be written"},
        {"missing project", {QStringLiteral("--out"), pdf, QStringLiteral("--project-missing")}, ""},
    };
    for (const auto &c : cases) {
        // The sample and "--defaults" come first in every case, except the missing-project case.
        QStringList arguments{QStringLiteral("report"), kSample, QStringLiteral("--defaults")};
        // This case replaces the whole argument list so that the project path itself does not
        // exist. Its message is empty, and contains("") is always true, so only the exit code and
        // the absent PDF are checked.
        if (QLatin1String(c.Case) == QLatin1String("missing project"))
            arguments =
                QStringList{QStringLiteral("report"), temp.filePath(QStringLiteral("none.PLMKPJProj")),
                            QStringLiteral("--out"), pdf};
        else
            arguments += c.Arguments;
        const TCliRun run = runCli(arguments);
        EXPECT_EQ(run.ExitCode, 2) << c.Case;
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Message))) << c.Case << ": " << run.Err.toStdString();
        // All cases share the same r.pdf name, and none of them may create it.
        EXPECT_FALSE(QFileInfo::exists(pdf)) << c.Case;
    }
    // The report's options belong to it alone.
    EXPECT_EQ(runCli({QStringLiteral("calc"), kSample, QStringLiteral("--summary")}).ExitCode, 2);
}

TEST(ReportCommand, PageChoicesOfTheCommandLineDecideThePages)
{
    QTemporaryDir temp;
    // The expected page counts assume the sample's five systems. For example, "no charts" gives 1
    // + 5 = 6 pages.
    const struct {
        const char *Case;
        QStringList Options;
        int Pages;
    } cases[] = {
        // The sample has five systems.
        {"summary", {QStringLiteral("--summary")}, 1},
        {"full, two charts",
         {QStringLiteral("--full"), QStringLiteral("--charts"), QStringLiteral("1,5")},
         1 + 5 * 2},
        {"charts only",
         {QStringLiteral("--no-system-data"), QStringLiteral("--charts"), QStringLiteral("2,3,4")},
         1 + 5 * 2},
        {"no charts", {QStringLiteral("--charts"), QString()}, 1 + 5},
        // Every page after the summary hidden: the run still ends, with the summary alone.
        {"no system data, no charts",
         {QStringLiteral("--full"), QStringLiteral("--no-system-data"), QStringLiteral("--charts"),
          QString()},
         1},
    };
    for (const auto &c : cases) {
        // Each case writes its own file, named after the case, so one case's PDF cannot satisfy
        // another case's check.
        const QString pdf = temp.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.Case)));
        const TCliRun run = runCli(QStringList{QStringLiteral("report"), kSample,
                                               QStringLiteral("--defaults"), QStringLiteral("--out"), pdf} +
                                   c.Options);
        ASSERT_EQ(run.ExitCode, 0) << c.Case << ": " << run.Err.toStdString();
        const TTool info = runTool(QStringLiteral("pdfinfo"), {pdf});
        // The trailing line break stops "Pages: 1" from also matching "Pages: 11".
        EXPECT_TRUE(info.Out.contains(QStringLiteral("Pages:           %1\n").arg(c.Pages)))
            << c.Case << info.Out.toStdString();
    }
}

TEST(ReportCommand, WithoutAFormatTheSuffixOfTheFileNamesIt)
{
    QTemporaryDir temp;
    const struct {
        const char *Name;
        QStringList Format;
        // Start is the file's opening bytes: "{\rtf" for RTF, "PK" for the zip container of XLSX,
        // "<!DOCTYPE" for HTML, and "%PDF" for PDF.
        QByteArray Start;
    } cases[] = {
        {"Plant.rtf", {}, "{\\rtf"},
        {"Plant.XLSX", {}, "PK"},
        {"Plant.htm", {}, "<!DOCTYPE"},
        {"Plant.pdf", {}, "%PDF"},
        // No format in the name: the PDF, as before.
        {"Plant.report", {}, "%PDF"},
        {"Plant", {}, "%PDF"},
        // --format decides over the name.
        {"Plant.rtf", {QStringLiteral("--format"), QStringLiteral("pdf")}, "%PDF"},
    };
    for (const auto &c : cases) {
        const QString out = temp.filePath(QLatin1String(c.Name));
        // "Plant.rtf" is used twice. Removing it first makes sure the second run, which must give
        // a PDF, cannot pass on the first run's RTF.
        QFile::remove(out);
        const TCliRun run =
            runCli(QStringList{QStringLiteral("report"), kSample, QStringLiteral("--defaults"),
                               QStringLiteral("--summary"), QStringLiteral("--out"), out} +
                   c.Format);
        ASSERT_EQ(run.ExitCode, 0) << c.Name << ": " << run.Err.toStdString();
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.Name;
        // The first 64 bytes, with leading whitespace trimmed, must begin with the expected
        // signature.
        EXPECT_TRUE(file.read(64).trimmed().startsWith(c.Start))
            << c.Name << " " << c.Format.join(' ').toStdString();
    }
}

TEST_F(ReportOutputs, SpreadsheetHoldsTheFiguresAsNumbers)
{
    // The spreadsheet is read back with openpyxl through a fixed interpreter path.
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString xlsx = out(QStringLiteral("figures.xlsx"));
    QString error;
    // The spreadsheet is written from the project state and report texts, not from a built report.
    ASSERT_TRUE(WriteProjectSpreadsheet(project.State(), texts, content.Utility, xlsx, &error))
        << error.toStdString();
    // No file with the ".part" suffix may be left beside the finished spreadsheet.
    EXPECT_FALSE(QFileInfo::exists(xlsx + QStringLiteral(".part")));
    // If openpyxl cannot be imported, the test is skipped. The write check above has already run.
    if (runTool(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")}).ExitCode != 0)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    // Each line: sheet names, then the project total row as cell type and value.
    const QString script = QStringLiteral(R"(
import openpyxl, sys
wb = openpyxl.load_workbook(sys.argv[1])
print('|'.join(wb.sheetnames))
ws = wb['Project']
for row in ws.iter_rows():
    if row[0].value == 'Project Total':
        for cell in row[3:11]:
            print(cell.data_type, repr(cell.value), cell.number_format)
)");
    // The script prints the sheet names joined by "|". Then, for the row whose first cell is
    // "Project Total", it prints the eight cells in columns D to K (indexes 3 to 10), one per
    // line, as data type, repr of the value, and number format.
    const TTool read = runTool(python, {QStringLiteral("-c"), script, xlsx});
    ASSERT_EQ(read.ExitCode, 0) << read.Out.toStdString();
    const QStringList lines = read.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line of sheet names plus eight cell lines makes nine.
    ASSERT_EQ(lines.size(), 9) << read.Out.toStdString();
    TProjectState &state = project.State();
    // Sheets come in this order: "Project", each system's application description in
    // SystemsInOrder order, then the life-cycle sheet.
    QStringList sheets{QStringLiteral("Project")};
    for (int system : state.SystemsInOrder())
        sheets << state.Project_Analysis.GetItems(system)->Application_Description();
    sheets << QStringLiteral("Life-Cycle Cash Flow");
    EXPECT_EQ(lines[0], sheets.join(QLatin1Char('|')));
    TXebEnergyProjectAnalysis &analysis = state.Project_Analysis;
    const int fc = FlowControlOwn;
    // Only the first four of the eight cells are compared with values taken straight from the
    // analysis.
    const double expected[] = {
        analysis.GetFlowControl_OperatingPowerPerYearTotal(fc),
        analysis.GetFlowControl_OperatingPowerPerYearTotal(FlowControlDrive),
        analysis.GetFlowControl_SavedOperatingPowerPerYearTotal(fc),
        analysis.GetFlowControl_SavedOperatingCostPerYearTotal(fc),
    };
    // Each cell line splits on blanks into type, value and format. Type "n" means the cell holds a
    // number, not text. The tolerance is relative plus 1e-9, so an expected zero still compares.
    // The fourth cell, a yearly cost, must quote the currency symbol in its number format.
    for (size_t i = 0; i < std::size(expected); ++i) {
        const QStringList cell = lines[static_cast<int>(i) + 1].split(QLatin1Char(' '));
        EXPECT_EQ(cell.value(0), QStringLiteral("n")) << lines[static_cast<int>(i) + 1].toStdString();
        EXPECT_NEAR(cell.value(1).toDouble(), expected[i], 1e-6 * std::abs(expected[i]) + 1e-9);
    }
    // Money carries the project's currency in its number format.
    EXPECT_TRUE(lines[4].contains(QStringLiteral("\"%1\"").arg(state.Currency_Symbol)))
        << lines[4].toStdString();
}

// The life-cycle sheet: the settings used, then per year 0..N the project's and each system's
// flow, discounted flow and cumulative discounted flow, as numbers in the currency's format; the
// project's flows are its systems' added up.
TEST_F(ReportOutputs, SpreadsheetHoldsTheYearlyLifeCycleFlows)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (runTool(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")}).ExitCode != 0)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    // Rows: period, discount %, escalation %, maintenance saving.
    const TLifeCycleSettings cases[] = {
        TLifeCycleSettings{},
        {1, 0, 0, 0},
        {30, 8, -3, -250},
    };
    // The settings' four values, the headings, then a line per year: its cells as type:value:format,
    // apart by tabs.
    const QString script = QStringLiteral(R"(
import openpyxl, sys
ws = openpyxl.load_workbook(sys.argv[1])['Life-Cycle Cash Flow']
rows = list(ws.iter_rows())
print(' '.join(repr(rows[r][1].value) for r in range(2, 6)))
print('|'.join(str(c.value) for c in rows[7]))
for row in rows[8:]:
    print('\t'.join('%s:%r:%s' % (c.data_type, c.value, c.number_format) for c in row if c.value is not None))
)");
    // The script prints the four settings from column B of rows 3 to 6, the headings in row 8
    // joined by "|", then one tab-separated line per year from row 9. Empty cells are left out of
    // each line. If openpyxl is missing, the test is skipped before anything is written.
    TProjectState &state = project.State();
    for (const TLifeCycleSettings &settings : cases) {
        // Failure messages name the period of the case that failed.
        SCOPED_TRACE(settings.Period);
        // The settings must be in the state before the spreadsheet is written and before
        // CalculateAll below, so both use them.
        state.LifeCycle_Settings = settings;
        // One file per case, named by its period, for example "flows30.xlsx".
        const QString xlsx = out(QStringLiteral("flows%1.xlsx").arg(settings.Period));
        QString error;
        ASSERT_TRUE(WriteProjectSpreadsheet(state, texts, content.Utility, xlsx, &error))
            << error.toStdString();
        const TTool read = runTool(python, {QStringLiteral("-c"), script, xlsx});
        ASSERT_EQ(read.ExitCode, 0) << read.Err.toStdString();
        const QStringList lines = read.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line of settings, one of headings, then years 0 through Period. For period 30 that
        // is 2 + 31 = 33 lines.
        ASSERT_EQ(lines.size(), 2 + settings.Period + 1) << read.Out.toStdString();
        const QStringList used = lines[0].split(QLatin1Char(' '));
        ASSERT_EQ(used.size(), 4);
        EXPECT_EQ(used[0].toDouble(), settings.Period);
        EXPECT_EQ(used[1].toDouble(), settings.DiscountPercent);
        EXPECT_EQ(used[2].toDouble(), settings.EscalationPercent);
        EXPECT_EQ(used[3].toDouble(), settings.MaintenanceSaving);

        // What the results layer computes for each system and the project.
        const std::vector<TSystemResults> results = project.CalculateAll();
        const TLifeCycleResult &projectResult = project.Estimation().Results().ProjectLifeCycle;
        // groups follows the sheet's column order: the project first, then each system in
        // SystemsInOrder order.
        std::vector<const TLifeCycleResult *> groups{&projectResult};
        QStringList headings{QStringLiteral("Year")};
        const std::vector<int> order = state.SystemsInOrder();
        const auto addHeadings = [&headings](const QString &name) {
            headings << name + QStringLiteral(": Cash Flow")
                     << name + QStringLiteral(": Discounted Cash Flow")
                     << name + QStringLiteral(": Cumulative Discounted Cash Flow");
        };
        addHeadings(QStringLiteral("Project"));
        for (int index : order) {
            groups.push_back(&results[static_cast<size_t>(index - 1)].LifeCycle);
            addHeadings(state.Project_Analysis.GetItems(index)->Application_Description());
        }
        // Three headings per group after "Year". Each is the group's name with ": Cash Flow", ":
        // Discounted Cash Flow" or ": Cumulative Discounted Cash Flow" added.
        EXPECT_EQ(lines[1], headings.join(QLatin1Char('|')));

        // The percent becomes a fraction, so 8 gives 0.08.
        const double rate = settings.DiscountPercent / 100;
        // One running total per group, so each cumulative value is checked against the sum of that
        // group's own discounted flows.
        std::vector<double> cumulative(groups.size(), 0);
        // Each year row is checked cell by cell. At the end of each year, the project's flow is
        // compared with the sum of its systems' flows.
        for (int year = 0; year <= settings.Period; ++year) {
            SCOPED_TRACE(year);
            const QStringList cells = lines[2 + year].split(QLatin1Char('\t'));
            // Year plus three cells per group. With five systems that is 1 + 3 × 6 = 19 cells.
            ASSERT_EQ(cells.size(), 1 + 3 * static_cast<int>(groups.size())) << lines[2 + year].toStdString();
            // A cell prints as type:value:format, so section 1 is the value.
            EXPECT_EQ(cells[0].section(QLatin1Char(':'), 1, 1).toDouble(), year);
            double systemsFlow = 0;
            for (size_t g = 0; g < groups.size(); ++g) {
                // at() throws if the results hold fewer years than the sheet shows, and the test
                // then fails.
                const double flow = groups[g]->CashFlow.at(static_cast<size_t>(year));
                // Group 0 is the project, so only systems add to systemsFlow.
                if (g > 0) systemsFlow += flow;
                // For example, a flow of 1000 in year 2 at 8% becomes 1000 / 1.08² = 1000 / 1.1664
                // ≈ 857.34.
                const double discounted = flow / std::pow(1 + rate, year);
                cumulative[g] += discounted;
                const double expected[] = {flow, discounted, cumulative[g]};
                for (int k = 0; k < 3; ++k) {
                    const QString cell = cells[1 + 3 * static_cast<int>(g) + k];
                    EXPECT_EQ(cell.section(QLatin1Char(':'), 0, 0), QStringLiteral("n"))
                        << cell.toStdString();
                    EXPECT_NEAR(cell.section(QLatin1Char(':'), 1, 1).toDouble(), expected[k],
                                1e-9 * (1 + std::abs(expected[k])))
                        << cell.toStdString();
                    // Every flow cell's number format quotes the currency symbol.
                    EXPECT_TRUE(cell.contains(QStringLiteral("\"%1\"").arg(state.Currency_Symbol)))
                        << cell.toStdString();
                }
            }
            // The project's flow is its systems' flows added up.
            EXPECT_NEAR(groups[0]->CashFlow.at(static_cast<size_t>(year)), systemsFlow,
                        1e-9 * (1 + std::abs(systemsFlow)));
        }
    }
}

TEST_F(ReportOutputs, SpreadsheetColumnsHoldTheirTextsAndEachSheetPrintsOnePageWide)
{
    const QString xlsx = out(QStringLiteral("columns.xlsx"));
    QString error;
    ASSERT_TRUE(WriteProjectSpreadsheet(project.State(), texts, content.Utility, xlsx, &error))
        << error.toStdString();
    // Per sheet its page set-up; then every text (the title in the first row runs on over the empty
    // cells beside it) in a column narrower than the text, or than its longest word where it wraps.
    const QString script = QStringLiteral(R"(
import openpyxl, sys
wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    setup = ws.page_setup
    # Without fitToWidth the file means the default of its schema, one page.
    width = 1 if setup.fitToWidth is None else setup.fitToWidth
    print('page', ws.sheet_properties.pageSetUpPr.fitToPage, width, setup.fitToHeight, setup.orientation)
    for row in ws.iter_rows(min_row=2):
        for cell in row:
            if isinstance(cell.value, str) and cell.value:
                wrapped = cell.alignment is not None and cell.alignment.wrap_text
                need = max(len(w) for w in cell.value.split()) if wrapped else len(cell.value)
                width = ws.column_dimensions[cell.column_letter].width
                if width < min(need, 60):
                    print('narrow', ws.title, cell.coordinate, repr(cell.value), width)
)");
    // The script prints one "page" line per sheet with its fit-to-page flag, width, height and
    // orientation. It then prints a "narrow" line for each text cell below the first row whose
    // column is narrower than its text, or narrower than its longest word when wrapped, with the
    // need capped at 60.
    const TTool read = runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, xlsx});
    ASSERT_EQ(read.ExitCode, 0) << read.Out.toStdString();
    // Only the page lines are expected: one for the project, one per system and one for the
    // life-cycle sheet. Any "narrow" line raises the count and fails the assertion. Each page line
    // must read landscape, fit to page, one page wide and 0 for height.
    const QStringList lines = read.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The project's sheet, the systems' and the life-cycle flows'.
    ASSERT_EQ(lines.size(), 2 + project.State().System_Count()) << read.Out.toStdString();
    // Every sheet is wider than a portrait page.
    for (const QString &line : lines)
        EXPECT_EQ(line, QStringLiteral("page True 1 0 landscape"));
}

TEST_F(ReportOutputs, SpreadsheetShortensALongCurrencyInItsHeadings)
{
    // Longer than a cell takes: its own cell holds what a cell can, the headings a sign's length.
    project.State().Currency_Symbol = QString(40000, QLatin1Char('C'));
    // The currency symbol here is 40000 characters long.
    const QString xlsx = out(QStringLiteral("currency.xlsx"));
    QString error;
    ASSERT_TRUE(WriteProjectSpreadsheet(project.State(), texts, content.Utility, xlsx, &error))
        << error.toStdString();
    // The script prints the Currency row's value length and whether it ends in an ellipsis, then
    // the heading in column G of the System row.
    const QString script = QStringLiteral(R"(
import openpyxl, sys
ws = openpyxl.load_workbook(sys.argv[1])['Project']
for row in ws.iter_rows(values_only=True):
    if row[0] == 'Currency':
        print(len(row[1]), row[1][-1] == '\u2026')
    if row[0] == 'System':
        print(row[6])
)");
    const TTool read = runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, xlsx});
    ASSERT_EQ(read.ExitCode, 0) << read.Out.toStdString();
    // 32767 is the most characters a spreadsheet cell holds, so the stored symbol is cut to that
    // length and ends in "…". The heading shows only 15 characters of the symbol, then "…".
    EXPECT_EQ(
        read.Out,
        QStringLiteral("32767 True\nEnergy Cost Saved (%1\u2026/year)\n").arg(QString(15, QLatin1Char('C'))));
}

TEST(ChartPictureFiles, TheFilesEndWithTheLastChartOfTheRun)
{
    QTemporaryDir temp;
    // A chart picture name in the form "001PMK.BMP".
    const QString file = temp.filePath(QStringLiteral("001PMK.BMP"));
    TChartData first = MakeChartSet()[chartPayback];
    first.Title.Caption = QStringLiteral("First system");
    TChartData last = first;
    last.Title.Caption = QStringLiteral("Last system");
    const QSize pixels(360, 194);
    // The file is read again on every call and converted to RGB32, so comparisons ignore the pixel
    // format it was stored in.
    auto picture = [&] { return QImage(file).convertToFormat(QImage::Format_RGB32); };
    // The reference picture, drawn directly at the same pixel size.
    const QImage lastDrawn = RenderChartImage(last, pixels).convertToFormat(QImage::Format_RGB32);

    TChartPictureFiles files;
    // first and last differ only in their title, so the picture shows which one the file holds.
    ASSERT_TRUE(files.WriteChartPicture(first, pixels, file));
    // The first request draws the file at once; it is there for the picture objects.
    EXPECT_EQ(QImageReader(file).size(), pixels);
    // After the first write, the file holds the first chart's picture.
    EXPECT_NE(picture(), lastDrawn);
    // The second write targets the same file name.
    ASSERT_TRUE(files.WriteChartPicture(last, pixels, file));
    // The file is checked again only after FinishRun, and must then show the last chart drawn.
    files.FinishRun();
    EXPECT_EQ(picture(), lastDrawn);
}

namespace
{

QByteArray fileBytes(const QString &file)
{
    QFile f(file);
    // An unreadable file gives a marker, not an empty array, so it never matches expected empty or
    // old contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString &file, const QByteArray &data)
{
    // WriteOnly creates the file or truncates it before the bytes are written.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The names in a folder, hidden ones too.
QStringList entries(const QString &folder)
{
    // Hidden and system entries are listed so that leftover dot-files and pipes are counted too.
    // Sorting by name gives lists a fixed order to compare.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// All eight output formats. Xlsx goes through the spreadsheet writer; the rest go through the
// report file writer.
const TReportFormat kEveryFormat[] = {TReportFormat::Pdf,  TReportFormat::Rtf, TReportFormat::Html,
                                      TReportFormat::Gif,  TReportFormat::Bmp, TReportFormat::Jpeg,
                                      TReportFormat::Tiff, TReportFormat::Xlsx};

} // namespace

TEST_F(ReportOutputs, ThePdfNamesTheProjectItsAuthorAndItsSubject)
{
    TProjectState &state = project.State();
    // Non-ASCII letters check that the PDF title keeps its encoding.
    state.Customer_Info.Project = QStringLiteral("Riverside Kühlturm (Süd)");
    // The prepared-by lines end in CRLF with a trailing break. Author must join the non-empty
    // lines with ", " and drop the break.
    state.Prepared_By_Text = QStringLiteral("Jane Doe\r\nKorvane Energy\r\n");
    const TBuiltReport report = build(summaryOnly());
    const QString pdf = out(QStringLiteral("info.pdf"));
    QString error;
    ASSERT_TRUE(WriteReportPdf(report, pdf, &error)) << error.toStdString();
    const TTool info = runTool(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_EQ(info.ExitCode, 0);
    EXPECT_TRUE(info.Out.contains(QStringLiteral("Title:           Riverside Kühlturm (Süd)\n")))
        << info.Out.toStdString();
    EXPECT_TRUE(info.Out.contains(QStringLiteral("Author:          Jane Doe, Korvane Energy\n")))
        << info.Out.toStdString();
    EXPECT_TRUE(info.Out.contains(QStringLiteral("Subject:         Plenmark Report\n")))
        << info.Out.toStdString();
    EXPECT_TRUE(info.Out.contains(QStringLiteral("Creator:         Plenmark\n"))) << info.Out.toStdString();
    EXPECT_TRUE(info.Out.contains(QStringLiteral("Pages:           1\n"))) << info.Out.toStdString();
    const TTool text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_EQ(text.ExitCode, 0);
    // The summary figures must still be on the page after the metadata change.
    EXPECT_TRUE(squeezed(text.Out).contains(squeezed(estimation.Results().Fields.Text(RF::Tot_Multi3))));
}

TEST_F(ReportOutputs, EveryFormatWritesOnlyRegularFilesAndFollowsLinks)
{
    const TBuiltReport report = build(summaryOnly());
    const QString fifo = out(QStringLiteral("pipe"));
    // The pipe is readable and writable only by the owner. A writer that opened it would block,
    // not fail.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = out(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString toNull = out(QStringLiteral("null-link"));
    // A link whose target is the /dev/null character device.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), toNull));
    // Xlsx ignores the built report and writes from the project state. Every other format writes
    // the summary report.
    auto write = [&](TReportFormat format, const QString &file, QString *error) {
        return format == TReportFormat::Xlsx
                   ? WriteProjectSpreadsheet(project.State(), texts, content.Utility, file, error)
                   : WriteReportFile(report, format, file, error);
    };
    for (TReportFormat format : kEveryFormat) {
        const std::string name = ReportFormatExtension(format).toStdString();
        // A pipe, a folder and a link to a device must each be refused with a reason.
        for (const QString &refused : {fifo, folder, toNull}) {
            QString error;
            EXPECT_FALSE(write(format, refused, &error)) << name << " " << refused.toStdString();
            EXPECT_FALSE(error.isEmpty()) << name;
        }
        // A link is followed: the target gets the report and the link stays.
        const QString target = out(QStringLiteral("target.") + ReportFormatExtension(format));
        // The target starts with three bytes, so a size above 100 shows the report was written
        // into it.
        writeBytes(target, "old");
        const QString link = out(QStringLiteral("link.") + ReportFormatExtension(format));
        ASSERT_TRUE(QFile::link(target, link));
        QString error;
        ASSERT_TRUE(write(format, link, &error)) << name << ": " << error.toStdString();
        // The link must still be a link afterwards, not replaced by a regular file.
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << name;
        EXPECT_GT(QFileInfo(target).size(), 100) << name;
    }
    // After all formats have run, the pipe is still a pipe and /dev/null is still a character
    // device, so no writer replaced either of them.
    struct stat status {
    };
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    // The HTML's pictures went beside the target, where its page looks for them.
    EXPECT_TRUE(QFileInfo(out(QStringLiteral("target_files/picture1.png"))).isFile());
    // The HTML's pictures must go to "target_files", named after the link's target, not to
    // "link_files".
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("link_files"))));
    // No hidden file may be left in the temporary folder by any format.
    for (const QString &entry : entries(temp.path()))
        EXPECT_FALSE(entry.startsWith(QLatin1Char('.'))) << entry.toStdString();
}

TEST_F(ReportOutputs, HtmlPicturesAreReplacedWholeOrNotAtAll)
{
    const QString html = out(QStringLiteral("Plant.htm"));
    const QString pictures = out(QStringLiteral("Plant_files"));
    QString error;
    TReportLayoutOptions full;
    // The default options give the full report, with more pictures than the summary has.
    ASSERT_TRUE(WriteReportFile(build(full), TReportFormat::Html, html, &error)) << error.toStdString();
    const int longReport = static_cast<int>(entries(pictures).size());
    // More than the summary's three pictures, so the next step shows that the extra pictures are
    // removed.
    ASSERT_GT(longReport, 3);

    // A shorter report leaves none of the longer one's pictures.
    const TBuiltReport summary = build(summaryOnly());
    ASSERT_TRUE(WriteReportFile(summary, TReportFormat::Html, html, &error)) << error.toStdString();
    // Exactly the summary's three pictures remain, not the longer report's.
    EXPECT_EQ(entries(pictures), (QStringList{"picture1.png", "picture2.png", "picture3.png"}));
    // Copies of the page and the first picture, for checking after the failed export.
    const QByteArray page = fileBytes(html);
    const QByteArray picture = fileBytes(pictures + QStringLiteral("/picture1.png"));

    // A failed export (a picture's name is held by a pipe) changes nothing and leaves nothing.
    QFile::remove(pictures + QStringLiteral("/picture2.png"));
    // picture2 is removed, and picture3's name is taken over by a pipe.
    QFile::remove(pictures + QStringLiteral("/picture3.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pictures + QStringLiteral("/picture3.png")).constData(), 0600), 0);
    // The full export must fail on the pipe.
    EXPECT_FALSE(WriteReportFile(build(full), TReportFormat::Html, html, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(html), page);
    EXPECT_EQ(fileBytes(pictures + QStringLiteral("/picture1.png")), picture);
    // The folder is exactly as the test left it: picture2 is not recreated and the pipe stays.
    EXPECT_EQ(entries(pictures), (QStringList{"picture1.png", "picture3.png"}));
    // No staging file or folder is left beside the page.
    EXPECT_EQ(entries(temp.path()), (QStringList{"Plant.htm", "Plant_files"}));
}

TEST_F(ReportOutputs, PagePicturesAppearTogetherOrNotAtAll)
{
    TReportLayoutOptions noCharts;
    noCharts.ChartPages = false;
    const TBuiltReport report = build(noCharts);
    // The six page names derived from "Plant.gif", that is "Plant.1.gif" through "Plant.6.gif".
    const QStringList names = ReportPictureFileNames(out(QStringLiteral("Plant.gif")), 6);
    // Summary plus five system pages.
    ASSERT_EQ(report.Pages.size(), 6u);
    for (const QString &name : names)
        writeBytes(name, "old page");
    // The fourth page's name is held by a folder: no page is replaced.
    QFile::remove(names[3]);
    // A folder now holds the fourth page's name.
    ASSERT_TRUE(QDir().mkdir(names[3]));
    QString error;
    QStringList written;
    EXPECT_FALSE(
        WriteReportPictures(report, out(QStringLiteral("Plant.gif")), TReportFormat::Gif, &error, &written));
    EXPECT_FALSE(error.isEmpty());
    // Nothing is reported as written after a failure.
    EXPECT_TRUE(written.isEmpty());
    // Every page other than the fourth still holds its old bytes.
    for (int page : {0, 1, 2, 4, 5})
        EXPECT_EQ(fileBytes(names[page]), "old page") << page;
    QDir().rmdir(names[3]);
    // With the folder gone, the same call succeeds and lists the names in page order.
    ASSERT_TRUE(
        WriteReportPictures(report, out(QStringLiteral("Plant.gif")), TReportFormat::Gif, &error, &written))
        << error.toStdString();
    EXPECT_EQ(written, names);
    for (const QString &name : names)
        EXPECT_EQ(QImageReader(name).format(), QByteArray("gif")) << name.toStdString();
    // The six pages replaced the six old files in place, with no extra file.
    EXPECT_EQ(entries(temp.path()).size(), 6);
    // Several files are summarized as first … last followed by the page count.
    EXPECT_EQ(WrittenFilesText(written), out(QStringLiteral("Plant.1.gif")) + QStringLiteral(" \u2026 ") +
                                             out(QStringLiteral("Plant.6.gif")) +
                                             QStringLiteral(" (6 pages)"));
}

TEST_F(ReportOutputs, TheLogoIsReadOnlyFromARegularFile)
{
    const QString fifo = out(QStringLiteral("logo.png"));
    // The logo file name points at a pipe.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    project.State().Logo_FileName = fifo;
    // A pipe would hold the report up for ever: it is passed by as no picture.
    const TBuiltReport report = build(summaryOnly());
    // The build must come back with the single summary page, without blocking on the pipe.
    ASSERT_EQ(report.Pages.size(), 1u);
    // No logo item is placed when the logo cannot be read from a regular file.
    for (const TReportItem &item : report.Pages[0].Items)
        EXPECT_NE(item.Name.toLower(), QStringLiteral("company_logo_field"));
    // A real logo is shown.
    QImage logo(40, 20, QImage::Format_RGB32);
    // A 40×20 red picture, so the logo item can be recognized by its size.
    logo.fill(Qt::red);
    const QString png = out(QStringLiteral("real.png"));
    ASSERT_TRUE(logo.save(png));
    project.State().Logo_FileName = png;
    const TBuiltReport withLogo = build(summaryOnly());
    bool shown = false;
    // The logo counts as shown only when the logo item holds a 40×20 picture.
    for (const TReportItem &item : withLogo.Pages[0].Items)
        shown |=
            item.Name.toLower() == QStringLiteral("company_logo_field") && item.Picture.size() == logo.size();
    EXPECT_TRUE(shown);
}

TEST_F(ReportOutputs, ChartPicturesGoToAFolderOfTheRunsOwn)
{
    // The run's picture folder is made under the given folder.
    TChartPictureFiles files(temp.path());
    const QString folder = files.Folder();
    ASSERT_FALSE(folder.isEmpty());
    // The folder must not sit directly in the shared system temporary folder.
    EXPECT_NE(QFileInfo(folder).absolutePath(), QDir::tempPath());
    // Its parent is the base folder passed to the constructor.
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
    // Other users get neither read nor write permission on the folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    const TChartData chart = MakeChartSet()[chartPayback];
    // A picture written under the folder's own numbered name must land there as a regular file.
    ASSERT_TRUE(files.WriteChartPicture(chart, QSize(360, 194), ChartPictureFileName(folder, 1)));
    EXPECT_TRUE(QFileInfo(ChartPictureFileName(folder, 1)).isFile());
}

namespace
{

// The command line run with its files limited to `limit` bytes, as on a disk that is full there.
TCliRun runCliOnAFullDisk(const QStringList &arguments, rlim_t limit)
{
    // This is the same run as runCli, but with a file size limit set in the child process.
    QProcess process;
    // The modifier runs in the child process before the program starts, so only the child gets the
    // limit.
    process.setChildProcessModifier([limit] {
        // Exceeding the limit normally raises SIGXFSZ and kills the process. Ignoring it makes the
        // write fail with an error, which the program must report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit are set to limit bytes.
        rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
    });
    process.start(QStringLiteral(PLENMARK_CLI), arguments);
    TCliRun run;
    if (!process.waitForFinished(120000)) return run;
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

TEST(ReportCommand, AFullDiskLeavesTheOldReportAsItWas)
{
    QTemporaryDir temp;
    // Each format is written over an existing file of its own name.
    for (const char *format : {"pdf", "rtf", "html", "gif", "tiff", "xlsx"}) {
        const QString file = temp.filePath(QStringLiteral("report.") + QLatin1String(format));
        const QByteArray old(2000, 'o');
        writeBytes(file, old);
        // With a 4096-byte limit on every file the child writes, each report is expected to fail
        // partway through writing.
        const TCliRun run = runCliOnAFullDisk(
            {QStringLiteral("report"), kSample, QStringLiteral("--defaults"), QStringLiteral("--summary"),
             QStringLiteral("--format"), QLatin1String(format), QStringLiteral("--out"), file},
            4096);
        // The run must exit with 2 and report the file as unwritable.
        EXPECT_EQ(run.ExitCode, 2) << format << ": " << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QStringLiteral("cannot be written")))
            << format << ": " << run.Err.toStdString();
        // The old 2000 bytes must be untouched.
        EXPECT_EQ(fileBytes(file), old) << format;
        // Only "report." files may remain, so no partial or temporary file is left behind.
        for (const QString &entry : entries(temp.path()))
            EXPECT_TRUE(entry.startsWith(QStringLiteral("report."))) << format << ": " << entry.toStdString();
        // The folder is emptied before the next format's run.
        QFile::remove(file);
    }
}

TEST(ReportCommand, PictureFormatsNameTheFilesTheyWrite)
{
    QTemporaryDir temp;
    const QString gif = temp.filePath(QStringLiteral("Plant.gif"));
    QProcess process;
    // An empty --charts value turns all charts off, which the expected output below shows as six
    // pages.
    process.start(QStringLiteral(PLENMARK_CLI),
                  {QStringLiteral("report"), kSample, QStringLiteral("--defaults"),
                   QStringLiteral("--charts"), QString(), QStringLiteral("--format"), QStringLiteral("gif"),
                   QStringLiteral("--out"), gif});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Standard output names the first and last page files and the page count, ending with a line
    // break.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
              temp.filePath(QStringLiteral("Plant.1.gif")) + QStringLiteral(" \u2026 ") +
                  temp.filePath(QStringLiteral("Plant.6.gif")) + QStringLiteral(" (6 pages)\n"));
    // The six page files are the only entries in the folder.
    EXPECT_EQ(entries(temp.path()).size(), 6);
}

TEST(ReportCommand, FilesPlantedInTheTemporaryFolderAreNeitherWrittenNorRead)
{
    QTemporaryDir temp;
    // This folder stands in as the temporary folder for the run.
    const QString tmp = temp.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkdir(tmp));
    // The names the report's chart pictures once had in the shared temporary folder.
    ASSERT_EQ(mkfifo(QFile::encodeName(tmp + QStringLiteral("/001PMK.BMP")).constData(), 0600), 0);
    // A file that must keep its contents. Links to it are placed below.
    const QString victim = temp.filePath(QStringLiteral("victim.txt"));
    writeBytes(victim, "precious");
    // Links at the old chart picture names point at the file, so a write through any of them would
    // change it.
    for (const char *name : {"002PMK.BMP", "003PMK.BMP", "007PMK.BMP"})
        ASSERT_TRUE(QFile::link(victim, tmp + QLatin1Char('/') + QLatin1String(name)));
    // A listing taken before the run, for comparing afterwards.
    const QStringList planted = entries(tmp);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // TMPDIR points the run's temporary files at the folder holding the pipe and the links.
    env.insert(QStringLiteral("TMPDIR"), tmp);
    // Qt's run-time folder would otherwise be made in the temporary folder.
    const QString runtime = temp.filePath(QStringLiteral("runtime"));
    // The run-time folder is owner-only (0700).
    ASSERT_TRUE(QDir().mkdir(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PLENMARK_CLI),
                  {QStringLiteral("report"), kSample, QStringLiteral("--defaults"), QStringLiteral("--out"),
                   temp.filePath(QStringLiteral("r.pdf"))});
    const bool finished = process.waitForFinished(120000);
    // A run that blocks, for example on the pipe, is killed so the test can end.
    if (!finished) process.kill();
    ASSERT_TRUE(finished);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // None of the links was written through.
    EXPECT_EQ(fileBytes(victim), "precious");
    // The run's own folder is gone with the run.
    EXPECT_EQ(entries(tmp), planted);
    const TTool info = runTool(QStringLiteral("pdfinfo"), {temp.filePath(QStringLiteral("r.pdf"))});
    // The default options on the sample give 26 pages.
    EXPECT_TRUE(info.Out.contains(QStringLiteral("Pages:           26\n"))) << info.Out.toStdString();
}
