// A duty cycle from a trend log: a CSV file of timestamps and readings (of flow, of speed, or of a
// flow in any unit) exported by a building-management or SCADA system, read and binned into the
// ten flow points of the editor (100, 90, ... 10 %) with their whole-percent time shares and
// "Alt." flags. The window's import dialog and `plenmark-cli dutycycle` both run this.
//
// Reading. The format is detected from the first lines and can be corrected: the delimiter
// (tab, semicolon or comma, in that order of preference when several appear on every line), the
// decimal separator (point or comma, by the numbers the lines hold; no thousands separators) and
// whether the first line is a header (it is when none of its fields reads as a number or a time).
// A field may be enclosed in double quotes. Empty lines are passed over; a line that gives no
// time or no value is counted as skipped with its line number and the reason.
//
// Times: "YYYY-MM-DD HH:MM[:SS]" and ISO 8601 ("YYYY-MM-DDTHH:MM[:SS[.fff]]" with an optional
// "Z" or "+HH:MM"), "DD.MM.YYYY HH:MM[:SS]" and "MM/DD/YYYY HH:MM[:SS]" (a date alone is
// midnight). Slash dates are month first unless the log shows otherwise: with the automatic
// date order a first number above 12 on any line makes them day first (DD/MM/YYYY); when no line
// decides, month first is assumed and said so. Intervals come from the absolute times (an offset
// counts); the peak-hours schedule reads the clock time as written.
//
// Binning. Each reading stands for the interval to the next (in time order; the last reading ends
// the log). An interval longer than the gap limit (5 x the median interval unless told) is a gap:
// not running, and reported. A reading below the running threshold (5 % of design flow unless
// told) is off. Every other reading goes to the nearest of the ten flow points; a reading exactly
// halfway between two points (15 %, 25 % ...) goes to the higher one, readings above 100 % to
// 100 and those between the threshold and 15 % to 10. The time shares are whole percent of the
// running time that add up to exactly 100: each point gets the whole part of its share, and the
// percents left over go one each to the points with the largest remainders (the higher flow first
// on a tie). A point is "Alt." (billed at the alternate rate) when more than half of its running
// time falls outside the peak hours. The running share is the running time over the log's span;
// the operating hours per year are that share of 8760 hours.
#pragma once

#include "ParameterNumbers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

enum class TTrendDelimiter { Comma, Semicolon, Tab };
enum class TTrendDecimal { Point, Comma };
// The order of day and month in slash dates.
enum class TTrendDateOrder { Automatic, MonthFirst, DayFirst };
// What the value column holds.
enum class TTrendValueKind {
    FlowPercent,  // flow in % of design flow
    SpeedPercent, // speed in %; flow is proportional to speed for fans and pumps
    FlowUnits     // a flow in any unit, with the design flow in the same unit
};

struct TTrendLogFormat {
    TTrendDelimiter Delimiter = TTrendDelimiter::Comma;
    TTrendDecimal Decimal = TTrendDecimal::Point;
    bool HasHeader = false;
    TTrendDateOrder DateOrder = TTrendDateOrder::Automatic;
};

// The largest trend log read (a million readings take about 30 MB).
constexpr qint64 TrendLogMaximumBytes = qint64(256) * 1024 * 1024;
// How many skipped rows are listed with their line numbers.
constexpr int TrendLogListedErrors = 20;
constexpr double DefaultRunningThreshold = 5;
constexpr double DefaultGapFactor = 5;
constexpr const char *DefaultPeakSchedule = "Mon-Fri 08:00-20:00";
constexpr double HoursInYear = 8760;

// The whole file, when it is a regular file of at most TrendLogMaximumBytes; otherwise false and
// the reason (a pipe or device is never opened).
bool ReadTrendLogFile(const QString &path, QByteArray &data, QString *error);

// The format the first lines suggest.
TTrendLogFormat DetectTrendLogFormat(const QByteArray &data);
// The fields of the first non-empty line (the header's names, or the first reading's fields when
// there is no header), trimmed and without their quotes.
QStringList TrendLogFirstFields(const QByteArray &data, const TTrendLogFormat &format);
// "3" (a column number from 1) or a header name (case does not matter): the column's index from 0,
// or -1 and the reason.
int ResolveTrendLogColumn(const QString &spec, const QStringList &firstFields, bool hasHeader,
                          QString *error);

// A time field as the log gives it: milliseconds since 1970-01-01 00:00, absolute (an offset
// applied) and the clock time as written; false when it is none of the accepted forms.
bool ParseTrendTime(const QByteArray &text, bool dayFirst, qint64 &absolute, qint64 &clock);

// Peak hours: rules "DAYS HH:MM-HH:MM" separated by ";", DAYS a day (Mon ... Sun) or a range
// ("Mon-Fri"), several joined by ",". The end may be 24:00 and must be after the start.
// "Mon-Fri 08:00-20:00; Sat 08:00-12:00". An empty text or "none" has no peak hours.
struct TPeakSchedule {
    // Per weekday (Monday 0) the peak periods in minutes from midnight, sorted and merged.
    std::array<std::vector<std::pair<int, int>>, 7> Periods;
};
bool ParsePeakSchedule(const QString &text, TPeakSchedule &schedule, QString *error);
// The milliseconds of [start, start + duration) (clock time as written) within the peak hours.
qint64 PeakMilliseconds(const TPeakSchedule &schedule, qint64 start, qint64 duration);

struct TDutyCycleImportOptions {
    TTrendLogFormat Format;
    int TimeColumn = 0; // from 0
    int ValueColumn = 1;
    TTrendValueKind Kind = TTrendValueKind::FlowPercent;
    double DesignFlow = 0; // FlowUnits only
    double RunningThreshold = DefaultRunningThreshold;
    double GapFactor = DefaultGapFactor;
    TPeakSchedule Peak; // ParsePeakSchedule(DefaultPeakSchedule) unless told otherwise
};
// The options' defaults with the default peak hours.
TDutyCycleImportOptions DefaultDutyCycleImportOptions();

struct TTrendLogRowError {
    int Line = 0; // from 1
    QString Reason;
};

struct TDutyCyclePoint {
    int Flow = 0;    // 100, 90 ... 10
    int Percent = 0; // whole percent of the running time
    bool Alternate = false;
    qint64 Milliseconds = 0;     // running time at this point
    qint64 PeakMilliseconds = 0; // of it within the peak hours
};

struct TDutyCycleImport {
    // False when no duty cycle can be made; Message says why.
    bool Usable = false;
    QString Message;
    std::array<TDutyCyclePoint, FlowPercentCount> Points{}; // 100 % first
    qint64 Rows = 0;                                        // non-empty lines after the header
    qint64 Used = 0;                                        // with a time and a value
    qint64 Skipped = 0;                                     // Rows - Used
    std::vector<TTrendLogRowError> Errors;                  // the first TrendLogListedErrors skipped rows
    qint64 OffReadings = 0;                                 // below the running threshold
    qint64 AboveReadings = 0;                               // above 100 % (counted at 100)
    int Gaps = 0;
    qint64 GapMilliseconds = 0;
    qint64 MedianInterval = 0; // milliseconds
    qint64 GapLimit = 0;
    qint64 First = 0; // clock times as written, milliseconds since 1970-01-01 00:00
    qint64 Last = 0;
    qint64 SpanMilliseconds = 0;
    qint64 RunningMilliseconds = 0;
    qint64 OffMilliseconds = 0;
    double RunningShare = 0; // % of the span
    int HoursPerYear = 0;
    // The date order the slash dates were read in, and whether no line decided it.
    TTrendDateOrder DateOrder = TTrendDateOrder::MonthFirst;
    bool DateOrderAssumed = false;
    bool SlashDates = false;
};

TDutyCycleImport ImportDutyCycle(const QByteArray &data, const TDutyCycleImportOptions &options);

// Whole percents of `amounts` that add up to exactly 100 by largest remainder (ties to the lower
// index); all 0 when the amounts add up to 0.
std::array<int, FlowPercentCount>
LargestRemainderPercents(const std::array<qint64, FlowPercentCount> &amounts);
// The flow point (100 ... 10) of a running flow in %: the nearest, halves up.
int NearestFlowPoint(double flowPercent);

// Texts for the window and the command line.
QString TrendDelimiterName(TTrendDelimiter delimiter); // "comma", "semicolon", "tab"
QString TrendDecimalName(TTrendDecimal decimal);       // "point", "comma"
// "2024-01-31 23:45" of a clock time in milliseconds since 1970.
QString TrendTimeText(qint64 milliseconds);
// "15 min", "2.5 h", "3 d": a duration.
QString TrendDurationText(qint64 milliseconds);
