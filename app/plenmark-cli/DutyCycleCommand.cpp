/*
 * Reads one trend log, works out how to read it from detection plus the user's options, and prints
 * the duty cycle it gives, either as an aligned table or as one JSON object. RunDutyCycleCommand
 * works in a fixed order. It reads the file and detects its format, lets the format options
 * override the detection, then resolves the columns against the first row as read with that final
 * format. After that it checks the value kind, design flow, threshold, gap factor and peak hours,
 * and only then runs ImportDutyCycle. Any bad option returns status 2 before the import. tableText
 * and writeJson both read the same TDutyCycleImport, and a result that is not usable still has its
 * table printed so its skipped rows show.
 */
#include "DutyCycleCommand.h"

#include "TJsonWriter.h"
#include "TextOutput.h"
#include "TrendLogDutyCycle.h"
#include "XebShared.h"

#include <QCommandLineParser>

#include <cmath>
#include <optional>
#include <tuple>

namespace
{

// Status 4 is kept apart from 2 so that a caller can tell standard output that could not be
// written from a bad log or a bad option.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 2;
constexpr int ExitOutputFailed = 4;

// Every option AddDutyCycleOptions adds is listed here, and DutyCycleOptionSet scans only this
// list, so a new option must be added here too or it will not count as one of the command's own.
const char *const DutyCycleOptionNames[] = {"time-column", "value-column", "kind",      "design-flow",
                                            "peak",        "delimiter",    "decimal",   "header",
                                            "date-order",  "threshold",    "gap-factor"};

// Prints the message after the command's prefix on standard error and returns 2, so that each
// check in RunDutyCycleCommand can return its result directly.
int dutyCycleError(const QString &message)
{
    WriteText(stderr,
              QStringLiteral("plenmark-cli dutycycle: ") + PrintableText(message) + QLatin1Char('\n'));
    return ExitFailure;
}

// Text is read with the invariant format, so a point comes before the decimals. Any result that is
// not finite, whether NaN or an infinity, gives nullopt, so callers only ever see finite numbers.
std::optional<double> optionNumber(const QString &text)
{
    const double value = TextToFloatDef(text, InvariantFormat, std::nan(""));
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// FlowPercent leaves the switch and reaches the return below, which also covers any value the
// switch does not name.
QString kindText(TTrendValueKind kind)
{
    switch (kind) {
    case TTrendValueKind::SpeedPercent:
        return QStringLiteral("speed in %");
    case TTrendValueKind::FlowUnits:
        return QStringLiteral("flow in units");
    case TTrendValueKind::FlowPercent:
        break;
    }
    return QStringLiteral("flow in % of design");
}

// Gives an empty string when the log has no slash dates. When the order was assumed rather than
// decided by a line of the data, the text also tells how to force day-first reading.
QString dateOrderText(const TDutyCycleImport &r)
{
    if (!r.SlashDates) return QString();
    QString text = r.DateOrder == TTrendDateOrder::DayFirst ? QStringLiteral("day first (DD/MM/YYYY)")
                                                            : QStringLiteral("month first (MM/DD/YYYY)");
    if (r.DateOrderAssumed)
        text += QStringLiteral(", assumed: no line decides (--date-order dmy reads them day first)");
    return text;
}

// Always one decimal, for example 40 gives "40.0 %" and 12.5 gives "12.5 %".
QString percentText(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral(" %");
}

// The table: what was read, then the ten points.
QString tableText(const QString &logFile, const TDutyCycleImportOptions &options,
                  const QStringList &firstFields, const TDutyCycleImport &r)
{
    QString text;
    // Each label and its colon is padded to 16 characters so the values line up. leftJustified
    // does not cut a longer label, so "Hours per year:" at 15 characters still fits, and a label
    // of 16 or more would push its value to the right.
    auto add = [&text](const QString &label, const QString &value) {
        text += (label + QLatin1Char(':')).leftJustified(16) + value + QLatin1Char('\n');
    };
    // Columns are stored counted from 0 and shown counted from 1. With a header, the first row's
    // name follows: index 1 with first fields {"Time","Flow"} gives 2 "Flow". The size check keeps
    // a column beyond the first row's fields to its number alone.
    auto column = [&](int index) {
        QString name = QString::number(index + 1);
        if (options.Format.HasHeader && index < firstFields.size())
            name += QStringLiteral(" \"") + PrintableText(firstFields[index]) + QLatin1Char('"');
        return name;
    };
    add(QStringLiteral("Trend log"), PrintableText(logFile));
    add(QStringLiteral("Format"),
        QStringLiteral("%1 delimiter, decimal %2, %3")
            .arg(TrendDelimiterName(options.Format.Delimiter), TrendDecimalName(options.Format.Decimal),
                 options.Format.HasHeader ? QStringLiteral("header row") : QStringLiteral("no header row")));
    if (r.SlashDates) add(QStringLiteral("Dates"), dateOrderText(r));
    add(QStringLiteral("Time column"), column(options.TimeColumn));
    QString value = column(options.ValueColumn) + QStringLiteral(", ") + kindText(options.Kind);
    // Twelve significant digits let a design flow such as 1250.5 print back as it was typed.
    if (options.Kind == TTrendValueKind::FlowUnits)
        value += QStringLiteral(", design flow %1").arg(QString::number(options.DesignFlow, 'g', 12));
    add(QStringLiteral("Value column"), value);
    add(QStringLiteral("Rows"),
        QStringLiteral("%1 read, %2 used, %3 skipped").arg(r.Rows).arg(r.Used).arg(r.Skipped));
    // Span, interval, gaps, off readings and the shares are left out when no row was used; the row
    // counts above still show.
    if (r.Used > 0) {
        add(QStringLiteral("Span"),
            QStringLiteral("%1 to %2 (%3)")
                .arg(TrendTimeText(r.First), TrendTimeText(r.Last), TrendDurationText(r.SpanMilliseconds)));
        add(QStringLiteral("Interval"), QStringLiteral("median %1").arg(TrendDurationText(r.MedianInterval)));
        // For example, no gaps gives "none longer than" the limit; otherwise the row gives the
        // number of gaps, their total time and the limit each one passed.
        add(QStringLiteral("Gaps"),
            r.Gaps == 0 ? QStringLiteral("none longer than %1").arg(TrendDurationText(r.GapLimit))
                        : QStringLiteral("%1, %2 in all, each longer than %3 (not running)")
                              .arg(r.Gaps)
                              .arg(TrendDurationText(r.GapMilliseconds), TrendDurationText(r.GapLimit)));
        add(QStringLiteral("Off"), QStringLiteral("%1 reading(s) below %2 %")
                                       .arg(r.OffReadings)
                                       .arg(QString::number(options.RunningThreshold, 'g', 12)));
        if (r.AboveReadings > 0)
            add(QStringLiteral("Above 100 %"),
                QStringLiteral("%1 reading(s), counted at 100 %").arg(r.AboveReadings));
        add(QStringLiteral("Running share"), percentText(r.RunningShare));
        add(QStringLiteral("Hours per year"), QString::number(r.HoursPerYear));
    }
    // The points print only for a usable result: flow and time percent, each right-aligned in six
    // characters, with Alt. added for the points that --peak marks as mostly off peak.
    if (r.Usable) {
        text += QStringLiteral("\nFlow %  Time %  Alt.\n");
        for (const TDutyCyclePoint &p : r.Points) {
            text += QStringLiteral("%1  %2").arg(p.Flow, 6).arg(p.Percent, 6);
            if (p.Alternate) text += QStringLiteral("  Alt.");
            text += QLatin1Char('\n');
        }
    }
    // The heading gives both the number of errors listed and the number of rows skipped, because
    // the two counts are kept apart in the result.
    if (r.Skipped > 0) {
        text += QStringLiteral("\nSkipped rows (%1 of %2 listed):\n").arg(r.Errors.size()).arg(r.Skipped);
        for (const TTrendLogRowError &e : r.Errors)
            text += QStringLiteral("  line %1: %2\n").arg(e.Line).arg(PrintableText(e.Reason));
    }
    return text;
}

// Writes one object to standard output with the points, the row counts cast to double, the gaps,
// the running share, the hours per year and the skipped rows. Unlike the table it has no format,
// span or interval. Finish's answer becomes status 0 or 4.
bool writeJson(const TDutyCycleImport &r)
{
    TJsonWriter out(stdout);
    out.BeginObject();
    out.Key("points");
    out.BeginArray();
    for (const TDutyCyclePoint &p : r.Points) {
        out.BeginObject();
        out.Key("flow");
        out.Value(p.Flow);
        out.Key("percent");
        out.Value(p.Percent);
        out.Key("alt");
        out.Value(p.Alternate);
        out.EndObject();
    }
    out.EndArray();
    out.Key("rows");
    out.Value(static_cast<double>(r.Rows));
    out.Key("used");
    out.Value(static_cast<double>(r.Used));
    out.Key("skipped");
    out.Value(static_cast<double>(r.Skipped));
    out.Key("gaps");
    out.Value(r.Gaps);
    out.Key("running_share");
    out.Value(r.RunningShare);
    out.Key("hours_per_year");
    out.Value(r.HoursPerYear);
    out.Key("skipped_rows");
    out.BeginArray();
    for (const TTrendLogRowError &e : r.Errors) {
        out.BeginObject();
        out.Key("line");
        out.Value(e.Line);
        out.Key("reason");
        out.Value(e.Reason);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    return out.Finish();
}

} // namespace

// The help texts take their defaults from DefaultPeakSchedule, DefaultRunningThreshold and
// DefaultGapFactor, so the help follows those constants.
void AddDutyCycleOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {QStringLiteral("time-column"),
         QStringLiteral("dutycycle: the time column, a number from 1 or a header name (default 1)."),
         QStringLiteral("C")});
    parser.addOption(
        {QStringLiteral("value-column"),
         QStringLiteral("dutycycle: the value column, a number from 1 or a header name (default 2)."),
         QStringLiteral("C")});
    parser.addOption(
        {QStringLiteral("kind"),
         QStringLiteral("dutycycle: what the value is: flow (in % of design, the default), speed "
                        "(in %) or units (a flow, with --design-flow)."),
         QStringLiteral("kind")});
    parser.addOption({QStringLiteral("design-flow"),
                      QStringLiteral("dutycycle: the design flow in the unit of the values (--kind units)."),
                      QStringLiteral("X")});
    parser.addOption(
        {QStringLiteral("peak"),
         QStringLiteral("dutycycle: the peak hours (default \"%1\"); a point is Alt. when most of "
                        "its time falls outside them.")
             .arg(QLatin1String(DefaultPeakSchedule)),
         QStringLiteral("hours")});
    parser.addOption({QStringLiteral("delimiter"),
                      QStringLiteral("dutycycle: comma, semicolon or tab (default: detected)."),
                      QStringLiteral("delimiter")});
    parser.addOption({QStringLiteral("decimal"),
                      QStringLiteral("dutycycle: the decimal separator, point or comma (default: detected)."),
                      QStringLiteral("separator")});
    parser.addOption(
        {QStringLiteral("header"),
         QStringLiteral("dutycycle: yes or no: the first row names the columns (default: detected)."),
         QStringLiteral("yes|no")});
    parser.addOption({QStringLiteral("date-order"),
                      QStringLiteral("dutycycle: slash dates are mdy (MM/DD/YYYY) or dmy (DD/MM/YYYY) "
                                     "(default: decided by the data, else mdy)."),
                      QStringLiteral("order")});
    parser.addOption({QStringLiteral("threshold"),
                      QStringLiteral("dutycycle: readings below this flow in % count as off (default %1).")
                          .arg(DefaultRunningThreshold),
                      QStringLiteral("percent")});
    parser.addOption(
        {QStringLiteral("gap-factor"),
         QStringLiteral("dutycycle: an interval longer than this times the median interval is a gap, "
                        "not running (default %1).")
             .arg(DefaultGapFactor),
         QStringLiteral("factor")});
}

bool DutyCycleOptionSet(const QCommandLineParser &parser)
{
    for (const char *name : DutyCycleOptionNames)
        if (parser.isSet(QString::fromLatin1(name))) return true;
    return false;
}

int RunDutyCycleCommand(const QCommandLineParser &parser, const QString &logFile, bool json)
{
    // Option values are trimmed, so " 2 " reads as 2 and a value made only of blanks becomes
    // empty.
    auto value = [&parser](const char *name) { return parser.value(QString::fromLatin1(name)).trimmed(); };
    auto isSet = [&parser](const char *name) { return parser.isSet(QString::fromLatin1(name)); };

    QByteArray data;
    QString problem;
    // The log is read whole, once; detection, the first fields and the import all work from these
    // same bytes.
    if (!ReadTrendLogFile(logFile, data, &problem))
        return dutyCycleError(QStringLiteral("%1 cannot be read: %2.").arg(logFile, problem));

    TDutyCycleImportOptions options = DefaultDutyCycleImportOptions();
    // Detection runs first so that each format option below replaces only its own part and the
    // rest stays as detected.
    options.Format = DetectTrendLogFormat(data);
    if (isSet("delimiter")) {
        // A delimiter may be given as a word or as the character itself; tab can only be given as
        // a word.
        const QString d = value("delimiter").toLower();
        if (d == QLatin1String("comma") || d == QLatin1String(","))
            options.Format.Delimiter = TTrendDelimiter::Comma;
        else if (d == QLatin1String("semicolon") || d == QLatin1String(";"))
            options.Format.Delimiter = TTrendDelimiter::Semicolon;
        else if (d == QLatin1String("tab"))
            options.Format.Delimiter = TTrendDelimiter::Tab;
        else
            return dutyCycleError(QStringLiteral("--delimiter takes comma, semicolon or tab."));
    }
    if (isSet("decimal")) {
        const QString d = value("decimal").toLower();
        if (d == QLatin1String("point") || d == QLatin1String("."))
            options.Format.Decimal = TTrendDecimal::Point;
        else if (d == QLatin1String("comma") || d == QLatin1String(","))
            options.Format.Decimal = TTrendDecimal::Comma;
        else
            return dutyCycleError(QStringLiteral("--decimal takes point or comma."));
    }
    if (isSet("header")) {
        const QString h = value("header").toLower();
        if (h != QLatin1String("yes") && h != QLatin1String("no"))
            return dutyCycleError(QStringLiteral("--header takes yes or no."));
        options.Format.HasHeader = h == QLatin1String("yes");
    }
    // "auto" gives the choice back to the data, even if detection had already fixed an order.
    if (isSet("date-order")) {
        const QString o = value("date-order").toLower();
        if (o == QLatin1String("mdy"))
            options.Format.DateOrder = TTrendDateOrder::MonthFirst;
        else if (o == QLatin1String("dmy"))
            options.Format.DateOrder = TTrendDateOrder::DayFirst;
        else if (o == QLatin1String("auto"))
            options.Format.DateOrder = TTrendDateOrder::Automatic;
        else
            return dutyCycleError(QStringLiteral("--date-order takes mdy, dmy or auto."));
    }

    // The first fields are split with the final format, after the overrides, so --delimiter and
    // --header change how columns are named before they are matched.
    const QStringList firstFields = TrendLogFirstFields(data, options.Format);
    for (const auto &[name, target, fallback] :
         {std::tuple<const char *, int *, int>{"time-column", &options.TimeColumn, 1},
          std::tuple<const char *, int *, int>{"value-column", &options.ValueColumn, 2}}) {
        // The defaults are given as number text, so they go through the same resolution as user
        // input: column 1 for time, 2 for value, counted from 1.
        const QString spec = isSet(name) ? value(name) : QString::number(fallback);
        // An empty log has no columns to check: it says so below.
        if (firstFields.isEmpty()) continue;
        const int column = ResolveTrendLogColumn(spec, firstFields, options.Format.HasHeader, &problem);
        // A negative column means the spec matched no column, and problem then holds the reason.
        if (column < 0) return dutyCycleError(QStringLiteral("--%1: %2.").arg(QLatin1String(name), problem));
        *target = column;
    }

    // --kind is settled before --design-flow because the two depend on each other: the design flow
    // is allowed only with units, and units needs it. For example, --kind units alone stops with
    // status 2.
    if (isSet("kind")) {
        const QString k = value("kind").toLower();
        if (k == QLatin1String("flow"))
            options.Kind = TTrendValueKind::FlowPercent;
        else if (k == QLatin1String("speed"))
            options.Kind = TTrendValueKind::SpeedPercent;
        else if (k == QLatin1String("units"))
            options.Kind = TTrendValueKind::FlowUnits;
        else
            return dutyCycleError(QStringLiteral("--kind takes flow, speed or units."));
    }
    if (isSet("design-flow")) {
        if (options.Kind != TTrendValueKind::FlowUnits)
            return dutyCycleError(QStringLiteral("--design-flow belongs to --kind units."));
        const std::optional<double> number = optionNumber(value("design-flow"));
        if (!number || *number <= 0)
            return dutyCycleError(
                QStringLiteral("--design-flow takes a number above 0 with a point before the "
                               "decimals (1250.5), not \"%1\".")
                    .arg(value("design-flow")));
        options.DesignFlow = *number;
    } else if (options.Kind == TTrendValueKind::FlowUnits) {
        return dutyCycleError(QStringLiteral("--kind units needs --design-flow, in the unit of the values."));
    }
    // Each range includes its minimum and excludes its maximum: the threshold runs from 0 to below
    // 100, so 100 is refused and 99.9 accepted; the gap factor runs from 1 to below 1e9.
    for (const auto &[name, target, minimum, maximum] :
         {std::tuple<const char *, double *, double, double>{"threshold", &options.RunningThreshold, 0, 100},
          std::tuple<const char *, double *, double, double>{"gap-factor", &options.GapFactor, 1, 1e9}}) {
        if (!isSet(name)) continue;
        const std::optional<double> number = optionNumber(value(name));
        if (!number || *number < minimum || *number >= maximum)
            return dutyCycleError(
                QStringLiteral("--%1 takes a number from %2 and below %3 with a point before "
                               "the decimals, not \"%4\".")
                    .arg(QLatin1String(name))
                    .arg(minimum)
                    .arg(maximum)
                    .arg(value(name)));
        *target = *number;
    }
    // The schedule is parsed only when --peak is set; otherwise options.Peak keeps its default.
    if (isSet("peak") && !ParsePeakSchedule(value("peak"), options.Peak, &problem))
        return dutyCycleError(QStringLiteral("--peak: %1.").arg(problem));

    // Usable decides the outcome. An unusable result prints its table, except with JSON where
    // nothing goes to standard output, and then fails with status 2 and the import's message.
    const TDutyCycleImport result = ImportDutyCycle(data, options);
    if (!result.Usable) {
        // What was read still shows, so that the skipped rows say what went wrong.
        if (!json) WriteText(stdout, tableText(logFile, options, firstFields, result));
        return dutyCycleError(QStringLiteral("%1: %2").arg(logFile, result.Message));
    }
    if (json) return writeJson(result) ? ExitOk : ExitOutputFailed;
    return WriteText(stdout, tableText(logFile, options, firstFields, result)) ? ExitOk : ExitOutputFailed;
}
