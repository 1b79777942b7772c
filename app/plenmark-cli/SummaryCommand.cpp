/*
 * Gathers the key figures of several project files into one CSV, workbook or JSON file.
 * RunSummaryCommand first checks the options and that the output can be written. It then opens
 * each file with its own headless project and appends that project's summary rows in file order,
 * keeping the names of files that would not open. The CSV and JSON documents are built whole in
 * memory and handed to WriteOutputFile, while the workbook writer writes its own file. The list of
 * unread files goes into the JSON document's "failed" array and, once the file is written, onto
 * standard error.
 */
#include "SummaryCommand.h"

#include "OutputFiles.h"
#include "PortfolioSummary.h"
#include "ReportFiles.h"
#include "ReportSpreadsheet.h"
#include "TJsonWriter.h"
#include "TextOutput.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{

// The exit statuses the header describes: every project written; written with some projects left
// out; nothing written.
constexpr int ExitOk = 0;
constexpr int ExitSomeFailed = 1;
constexpr int ExitFailure = 2;

// The output format, taken from --format or else from the suffix of --out.
enum class TSummaryFormat { Csv, Xlsx, Json };

// Escapes control characters in the message so a file name cannot drive the terminal. Returns
// ExitFailure so a caller can return the call directly.
int summaryError(const QString &message)
{
    WriteText(stderr, QStringLiteral("plenmark-cli summary: ") + PrintableText(message) + QLatin1Char('\n'));
    return ExitFailure;
}

// Compares the trimmed name in lower case, so " XLSX " gives Xlsx. An empty suffix or any other
// name returns false and leaves `format` unchanged.
bool formatFromName(const QString &name, TSummaryFormat &format)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("csv"))
        format = TSummaryFormat::Csv;
    else if (n == QLatin1String("xlsx"))
        format = TSummaryFormat::Xlsx;
    else if (n == QLatin1String("json"))
        format = TSummaryFormat::Json;
    else
        return false;
    return true;
}

// A CSV field (RFC 4180): quoted when it holds a separator, a quote or a line break. A name from a
// project file that a spreadsheet program would take for a formula (=, +, -, @ in front) gets an
// apostrophe before it, so that it stays a text; control characters are shown as U+FFFD.
QString csvField(const QString &text, bool name)
{
    QString field = ReportFileText(text);
    // The apostrophe goes in before the quoting test, so "=A1+B1" comes out as '=A1+B1 and "-5,3"
    // as "'-5,3". Headings, figure texts and the CO2 unit pass false and are never prefixed.
    if (name && !field.isEmpty() && QStringLiteral("=+-@").contains(field.front()))
        field.prepend(QLatin1Char('\''));
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
        field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
        // Quotes inside are doubled before the whole field is wrapped: a"b,c becomes "a""b,c".
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

// One heading line, then one line per row in the order given. The "Row" and "Systems" columns come
// from a literal and a number and never need quoting. The text is encoded as UTF-8 once, at the
// end.
QByteArray csvDocument(const std::vector<TSummaryRow> &rows)
{
    QStringList headings{
        QStringLiteral("Row"),     QStringLiteral("Project File"), QStringLiteral("Project"),
        QStringLiteral("System"),  QStringLiteral("Type"),         QStringLiteral("Flow Control"),
        QStringLiteral("Systems"), QStringLiteral("Currency"),     QStringLiteral("CO2 Unit")};
    // The figure columns follow the nine fixed ones in TSummaryFigure order, 0 to
    // SummaryFigureCount - 1.
    for (int f = 0; f < SummaryFigureCount; ++f)
        headings << SummaryFigureHeading(static_cast<TSummaryFigure>(f));
    QString text;
    // Each line ends in CR LF, as RFC 4180 lines do, whatever the platform.
    auto line = [&text](const QStringList &fields) {
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    QStringList quoted;
    for (const QString &heading : headings)
        quoted << csvField(heading, false);
    line(quoted);
    for (const TSummaryRow &row : rows) {
        QStringList fields{row.IsProject ? QStringLiteral("project") : QStringLiteral("system"),
                           csvField(row.ProjectFile, true),
                           csvField(row.Project, true),
                           csvField(row.System, true),
                           csvField(row.Type, true),
                           csvField(row.FlowControl, true),
                           QString::number(row.Systems),
                           csvField(row.Currency, true),
                           csvField(row.Co2Unit, false)};
        // The figures as the window's result fields show them, in the user's locale.
        for (const QString &figure : row.Texts)
            fields << csvField(figure, false);
        line(fields);
    }
    return text.toUtf8();
}

// The document as calc --json writes its numbers: the shortest form that reads back the same.
bool jsonDocument(const std::vector<TSummaryRow> &rows, const QStringList &failed, QByteArray &data)
{
    char *buffer = nullptr;
    size_t size = 0;
    std::FILE *stream = open_memstream(&buffer, &size);
    if (!stream) return false;
    // Set from Finish inside the block, so the writer is done with the stream before it is closed.
    bool whole = false;
    {
        TJsonWriter out(stream);
        out.BeginObject();
        out.Key("rows");
        out.BeginArray();
        for (const TSummaryRow &row : rows) {
            out.BeginObject();
            out.Key("row");
            out.Value(row.IsProject ? QStringLiteral("project") : QStringLiteral("system"));
            out.Key("projectFile");
            out.Value(row.ProjectFile);
            out.Key("project");
            out.Value(row.Project);
            // A project row has no system, type or flow control, so these keys appear only on
            // system rows.
            if (!row.IsProject) {
                out.Key("system");
                out.Value(row.System);
                out.Key("type");
                out.Value(row.Type);
                out.Key("flowControl");
                out.Value(row.FlowControl);
            }
            out.Key("systems");
            out.Value(row.Systems);
            out.Key("currency");
            out.Value(row.Currency);
            out.Key("co2Unit");
            out.Value(row.Co2Unit);
            for (int f = 0; f < SummaryFigureCount; ++f) {
                const auto figure = static_cast<TSummaryFigure>(f);
                out.Key(SummaryFigureKey(figure));
                // A missing figure is NaN, which becomes null here rather than the writer's "NaN"
                // string.
                if (std::isnan(row.Value(figure)))
                    out.Null();
                else
                    out.Value(row.Value(figure));
            }
            // The texts of the window's result fields.
            out.Key("texts");
            out.BeginObject();
            for (int f = 0; f < SummaryFigureCount; ++f) {
                const auto figure = static_cast<TSummaryFigure>(f);
                out.Key(SummaryFigureKey(figure));
                out.Value(row.Text(figure));
            }
            out.EndObject();
            out.EndObject();
        }
        out.EndArray();
        out.Key("failed");
        out.BeginArray();
        for (const QString &file : failed)
            out.Value(file);
        out.EndArray();
        out.EndObject();
        whole = out.Finish();
    }
    // A memory stream sets `buffer` and `size` on close, so they are read only after fclose.
    const bool closed = std::fclose(stream) == 0;
    if (whole && closed) data = QByteArray(buffer, static_cast<qsizetype>(size));
    // The stream's buffer is freed on every path; `data` holds its own copy when the document is
    // whole.
    std::free(buffer);
    return whole && closed;
}

} // namespace

// Rejects report-only options, a missing --out and an unknown format before reading any project.
// If every file fails it writes nothing; otherwise it writes whatever rows were read.
int RunSummaryCommand(const QCommandLineParser &parser, const QStringList &projectFiles, bool defaults)
{
    if (projectFiles.isEmpty()) return summaryError(QStringLiteral("summary takes project files."));
    // Options that the shared parser accepts for the report command, refused here by name.
    for (const char *option : {"summary", "full", "no-system-data", "charts", "out-dir", "jobs"})
        if (parser.isSet(QLatin1String(option)))
            return summaryError(
                QStringLiteral("--%1 belongs to the report command.").arg(QLatin1String(option)));
    const QString out = parser.value(QStringLiteral("out"));
    if (out.isEmpty()) return summaryError(QStringLiteral("--out names the file to write."));
    TSummaryFormat format = TSummaryFormat::Csv;
    // Without --format, "plant.json" gives Json and "plant" gives an empty suffix, which leads to
    // the message that --format is missing.
    const QString formatName = parser.isSet(QStringLiteral("format")) ? parser.value(QStringLiteral("format"))
                                                                      : QFileInfo(out).suffix();
    if (!formatFromName(formatName, format))
        return summaryError(
            parser.isSet(QStringLiteral("format"))
                ? QStringLiteral("--format takes csv, xlsx or json, not \"%1\".").arg(formatName)
                : QStringLiteral("--format csv, xlsx or json is missing (the name of --out does not say)."));
    // Said before any project is read.
    QString problem;
    // Checking the target first means an unwritable path fails before any, possibly slow, project
    // reading.
    if (!OutputFileTarget(out, nullptr, &problem))
        return summaryError(QStringLiteral("%1 cannot be written: %2").arg(out, problem));

    std::vector<TSummaryRow> rows;
    QStringList failed;
    // A file that does not open is only noted; the loop goes on with the next one.
    for (const QString &file : projectFiles) {
        // The reader's messages go to standard error as for calc.
        THeadlessProject project(defaults);
        if (!project.Open(file)) {
            failed << file;
            continue;
        }
        std::vector<TSummaryRow> projectRows = ProjectSummaryRows(project, file);
        // The rows are moved, not copied, onto the end, so rows of one file stay together in
        // command-line order.
        rows.insert(rows.end(), std::make_move_iterator(projectRows.begin()),
                    std::make_move_iterator(projectRows.end()));
    }
    // With two files of which one fails, the count is 1 of 2 and the command goes on to write and
    // return ExitSomeFailed.
    if (failed.size() == projectFiles.size())
        return summaryError(QStringLiteral("no project could be read; %1 is not written.").arg(out));

    QString error;
    bool written = false;
    // The workbook writer makes the file itself; the other two formats are made as bytes first.
    if (format == TSummaryFormat::Xlsx) {
        written = WriteSummarySpreadsheet(rows, out, &error);
    } else {
        QByteArray data;
        if (format == TSummaryFormat::Csv) {
            data = csvDocument(rows);
        } else if (!jsonDocument(rows, failed, data)) {
            return summaryError(QStringLiteral("the JSON document cannot be made (out of memory)."));
        }
        written = WriteOutputFile(out, data, &error);
    }
    if (!written) return summaryError(QStringLiteral("%1 cannot be written: %2").arg(out, error));
    // Named only after the file was written; a failed write has already returned ExitFailure.
    for (const QString &file : failed)
        WriteText(stderr, QStringLiteral("plenmark-cli summary: %1 could not be read and is left out.\n")
                              .arg(PrintableText(file)));
    return failed.isEmpty() ? ExitOk : ExitSomeFailed;
}
