/*
 * Runs the report command. Options are checked first: format, output path, the summary/full
 * conflict and the output target, then the chart list, all before the project file is opened. The
 * layout choices start from the stored settings unless defaults are wanted, and the options then
 * override them. The project state feeds an estimation and a report content. XLSX goes through the
 * spreadsheet writer; every other format builds the report, fits its texts and writes either one
 * file or page pictures. Status is 0 on success, 2 on any refused option or failed read or write,
 * and 4 when the names of written picture files cannot be printed.
 */
#include "ReportCommand.h"

#include "MainWindowSettings.h"
#include "OutputFiles.h"
#include "ReportFiles.h"
#include "ReportTextFit.h"
#include "ReportWriters.h"
#include "TChartPictureFiles.h"
#include "TEnergyReportContent.h"
#include "THeadlessProject.h"
#include "TReg.h"
#include "TextOutput.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace
{

constexpr int ExitOk = 0;
constexpr int ExitFailure = 2;
// Used only when printing the list of written files to standard output fails after the files were
// written.
constexpr int ExitOutputFailed = 4;
// The numbers 1 to ChartChoices that --charts accepts, one per entry of the charts array.
constexpr int ChartChoices = 7;

// ReportOptionSet treats any of these names being set as a request for the report command.
const char *const ReportOptionNames[] = {"format",         "out",    "summary", "full",
                                         "no-system-data", "charts", "out-dir", "jobs"};

int reportError(const QString &message)
{
    // The message can hold command-line text, so it passes through PrintableText before reaching
    // standard error.
    WriteText(stderr, QStringLiteral("plenmark-cli report: ") + PrintableText(message) + QLatin1Char('\n'));
    return ExitFailure;
}

// "1,3,5": the chart choices; false for anything else.
bool readCharts(const QString &text, std::array<bool, ChartChoices> &charts)
{
    // All choices are cleared first, so only the listed numbers end up on. Blank text is valid and
    // means no charts.
    charts.fill(false);
    if (text.trimmed().isEmpty()) return true;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        // Each comma-separated part must be a whole number from 1 to 7. "1, 3" sets entries 0 and
        // 2, while "1,,3", "0" or "8" fail. A repeated number just sets the same entry again.
        if (!ok || number < 1 || number > ChartChoices) return false;
        charts[static_cast<size_t>(number - 1)] = true;
    }
    return true;
}

} // namespace

void AddReportOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("format"),
                      QStringLiteral("report: pdf, rtf, html, gif, bmp, jpeg, tiff or xlsx (default: the "
                                     "suffix of --out, else pdf); summary: csv, xlsx or json."),
                      QStringLiteral("format")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("report, summary: the file to write."),
                      QStringLiteral("path")});
    parser.addOption({QStringLiteral("summary"), QStringLiteral("report: the summary page only.")});
    parser.addOption({QStringLiteral("full"), QStringLiteral("report: the full report.")});
    parser.addOption({QStringLiteral("no-system-data"), QStringLiteral("report: no system data pages.")});
    parser.addOption(
        {QStringLiteral("charts"),
         QStringLiteral("report: the charts, 1 payback, 2 duty cycle, 3 power required, 4 annual "
                        "energy usage, 5 CO2 emissions, 6 annual energy savings, 7 life-cycle cash flow "
                        "(\"1,3,5\"; empty: no chart pages)."),
         QStringLiteral("list")});
}

bool ReportOptionSet(const QCommandLineParser &parser)
{
    for (const char *name : ReportOptionNames)
        if (parser.isSet(QLatin1String(name))) return true;
    return false;
}

int RunReportCommand(const QCommandLineParser &parser, const QString &projectFile, bool defaults)
{
    TReportFormat format = TReportFormat::Pdf;
    // An explicit --format must be a known name, and a bad one is refused. Without --format, the
    // suffix of --out decides below.
    if (parser.isSet(QStringLiteral("format")) &&
        !ReportFormatFromName(parser.value(QStringLiteral("format")), format))
        return reportError(
            QStringLiteral("--format takes pdf, rtf, html, gif, bmp, jpeg, tiff or xlsx, not \"%1\".")
                .arg(parser.value(QStringLiteral("format"))));
    const QString out = parser.value(QStringLiteral("out"));
    if (out.isEmpty()) return reportError(QStringLiteral("--out names the file to write."));
    // Without --format the file's own suffix names the format ("Plant.rtf" is an RTF file, not a PDF
    // under that name); any other suffix gets the PDF.
    if (!parser.isSet(QStringLiteral("format"))) ReportFormatFromName(QFileInfo(out).suffix(), format);
    if (parser.isSet(QStringLiteral("summary")) && parser.isSet(QStringLiteral("full")))
        return reportError(QStringLiteral("--summary and --full exclude each other."));
    // Only a regular file or a new name is written (a link leads to its target); said before the
    // project is read.
    QString problem;
    // No result path is asked for, only the reason for refusing.
    if (!OutputFileTarget(out, nullptr, &problem))
        return reportError(QStringLiteral("%1 cannot be written: %2").arg(out, problem));

    THeadlessProject project(defaults);
    TProjectState &state = project.State();
    TReportLayoutOptions choices;
    // Stored layout settings are read only when defaults are not requested. Otherwise the choices
    // keep their built-in values.
    if (!defaults) {
        const TReg store{QString()};
        LoadReportLayoutOptions(store, choices);
    }
    // The conflict check above means at most one of --summary and --full gets here.
    if (parser.isSet(QStringLiteral("summary"))) {
        choices.SummaryPage = true;
        choices.FullReport = false;
    }
    if (parser.isSet(QStringLiteral("full"))) {
        choices.SummaryPage = false;
        choices.FullReport = true;
    }
    if (parser.isSet(QStringLiteral("no-system-data"))) choices.SystemData = false;
    // Any --charts turns chart pages on, even an empty list that clears every chart. A bad list is
    // refused before the project is opened.
    if (parser.isSet(QStringLiteral("charts"))) {
        if (!readCharts(parser.value(QStringLiteral("charts")), choices.ShowChart))
            return reportError(
                QStringLiteral("--charts takes chart numbers 1 to 7 separated by commas, not \"%1\".")
                    .arg(parser.value(QStringLiteral("charts"))));
        choices.ChartPages = true;
    }
    // A project that cannot be opened gives ExitFailure, with no message of its own from this
    // function.
    if (!project.Open(projectFile)) return ExitFailure;
    if (state.System_Count() == 0)
        return reportError(QStringLiteral("Project does not contain any systems."));

    TProjectReportTexts texts(state);
    TChartPictureFiles pictures;
    // The report's own views over the project: the command line has no window to load systems into.
    TProjectStateInputs inputs(state);
    TEnergyEstimation estimation(state, inputs);
    // The content holds the state, estimation, texts and picture files. They are declared before
    // it, so they last as long as it does.
    TEnergyReportContent content(state, estimation, texts, &pictures);
    content.Choices = choices;
    content.ExportingRtf = format == TReportFormat::Rtf;

    QString error;
    bool written = false;
    QStringList files;
    if (format == TReportFormat::Xlsx) {
        // XLSX skips report building and writes the spreadsheet straight from the state, texts and
        // the content's utility data.
        written = WriteProjectSpreadsheet(state, texts, content.Utility, out, &error);
    } else {
        TBuiltReport report = RunEnergyReport(content);
        // Reaching the record limit is a warning on standard error only. The report is still
        // fitted and written.
        if (report.RecordLimitReached)
            WriteText(stderr,
                      QStringLiteral("plenmark-cli report: ") + report.RecordLimitText() + QLatin1Char('\n'));
        // The texts are fitted once, before either the picture or the file writer runs.
        FitReportTexts(report);
        if (IsReportPictureFormat(format))
            written = WriteReportPictures(report, out, format, &error, &files);
        else
            written = WriteReportFile(report, format, out, &error);
    }
    if (!written) return reportError(QStringLiteral("%1 cannot be written: %2").arg(out, error));
    // A picture format writes one file per page under names of its own: they are named.
    if (files.size() > 1 || (files.size() == 1 && files.first() != out))
        return WriteText(stdout, PrintableText(WrittenFilesText(files)) + QLatin1Char('\n'))
                   ? ExitOk
                   : ExitOutputFailed;
    return ExitOk;
}
