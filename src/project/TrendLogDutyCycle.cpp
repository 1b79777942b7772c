/*
 * Turns a delimited trend log of times and flow readings into a duty cycle: time at each 10 % flow
 * point, how much of it fell in peak hours, and rounded shares. ReadTrendLogFile loads the bytes
 * under a size cap. DetectTrendLogFormat guesses the delimiter, decimal separator and header from
 * the first lines. TrendLogFirstFields and ResolveTrendLogColumn turn a column number or name into
 * an index. ImportDutyCycle then parses every row into readings, sorts them, sets a gap limit from
 * the median interval and gives each interval to a flow point, using the weekly periods built by
 * ParsePeakSchedule. The text helpers at the end format times and durations for display.
 */
#include "TrendLogDutyCycle.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

constexpr qint64 MsPerMinute = 60 * 1000;
constexpr qint64 MsPerHour = 60 * MsPerMinute;
constexpr qint64 MsPerDay = 24 * MsPerHour;
constexpr int MinutesPerDay = 24 * 60;
// Lines looked at to detect the format.
constexpr int DetectionLines = 50;
// Quoted field texts in messages are cut to this length.
constexpr int QuotedTextLength = 40;
// A number's text longer than this is no reading.
constexpr size_t NumberTextLength = 64;
// Shares are compared in thousandths of a percent, so that 15 % computed from units (45 of 300)
// is the half it is meant to be and not a hair below it.
constexpr double FlowQuantum = 1000;

// A view into bytes owned by the caller's QByteArray; it stays valid only while that array lives
// unchanged.
struct TSpan {
    const char *Begin = nullptr;
    const char *End = nullptr;
    bool empty() const { return Begin == End; }
};

// The switch only picks the special cases; comma is also the answer for any other value.
char delimiterChar(TTrendDelimiter delimiter)
{
    switch (delimiter) {
    case TTrendDelimiter::Semicolon:
        return ';';
    case TTrendDelimiter::Tab:
        return '\t';
    case TTrendDelimiter::Comma:
        break;
    }
    return ',';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are stripped, from both ends; the carriage return is removed by
// forEachLine.
TSpan trimmed(TSpan s)
{
    while (s.Begin < s.End && isBlank(*s.Begin))
        ++s.Begin;
    while (s.End > s.Begin && isBlank(s.End[-1]))
        --s.End;
    return s;
}

// The lines of the data: calls f(line number from 1, line without its line end) for every line
// that is not blank; stops when f answers false.
template <typename F> void forEachLine(const QByteArray &data, F f)
{
    const char *p = data.constData();
    const char *end = p + data.size();
    // Skips a UTF-8 byte order mark, so the first field of the first line does not start with it.
    if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
    int line = 0;
    while (p < end) {
        const char *eol = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char *lineEnd = eol ? eol : end;
        // Blank lines are counted too, so the numbers given to f match the file's own line numbers
        // in error messages.
        ++line;
        TSpan span{p, lineEnd};
        // Drops the carriage return of a CRLF line end.
        if (span.End > span.Begin && span.End[-1] == '\r') --span.End;
        p = eol ? eol + 1 : end;
        if (trimmed(span).empty()) continue;
        if (!f(line, span)) return;
    }
}

// Splits a line into at most `count` fields (fewer when the line has fewer); a field enclosed in
// double quotes loses them, and the delimiter inside them does not split.
void splitFields(TSpan line, char delimiter, size_t count, std::vector<TSpan> &fields)
{
    fields.clear();
    const char *p = line.Begin;
    // SIZE_MAX as count means every field. A line ending in a delimiter gets an empty last field:
    // with ';', "a;" gives "a" and "".
    while (fields.size() < count) {
        const char *start = p;
        // Leading spaces are skipped only to see whether a quote follows; an unquoted field is
        // taken from start and trimmed.
        while (p < line.End && *p == ' ')
            ++p;
        TSpan field;
        if (p < line.End && *p == '"') {
            // Doubled quotes stay in the span as two characters; fieldText turns them into one.
            field.Begin = ++p;
            while (p < line.End) {
                if (*p == '"') {
                    if (p + 1 < line.End && p[1] == '"') {
                        p += 2;
                        continue;
                    }
                    break;
                }
                ++p;
            }
            field.End = p;
            // Anything between the closing quote and the next delimiter is dropped: with ';', the
            // line "a;b" x;c splits into a;b and c.
            const char *next =
                static_cast<const char *>(std::memchr(p, delimiter, static_cast<size_t>(line.End - p)));
            p = next ? next : line.End;
        } else {
            const char *next = static_cast<const char *>(
                std::memchr(start, delimiter, static_cast<size_t>(line.End - start)));
            field = trimmed(TSpan{start, next ? next : line.End});
            p = next ? next : line.End;
        }
        fields.push_back(trimmed(field));
        if (p >= line.End) return;
        ++p; // the delimiter
    }
}

// Occurrences of c outside double quotes.
int countOutsideQuotes(TSpan line, char c)
{
    int count = 0;
    bool quoted = false;
    for (const char *p = line.Begin; p < line.End; ++p) {
        // Every quote toggles the state, so a doubled quote inside a quoted field leaves it
        // quoted.
        if (*p == '"')
            quoted = !quoted;
        else if (*p == c && !quoted)
            ++count;
    }
    return count;
}

QString fieldText(TSpan field)
{
    QString text = QString::fromUtf8(field.Begin, static_cast<qsizetype>(field.End - field.Begin));
    // Undoes the quote doubling that splitFields leaves in quoted fields.
    text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text;
}

// A field's text for a message: cut, control characters shown as "?".
QString quotedText(TSpan field)
{
    QString text = fieldText(field);
    // The first 40 characters are kept and "..." is added.
    if (text.size() > QuotedTextLength) text = text.left(QuotedTextLength) + QStringLiteral("...");
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control) c = QLatin1Char('?');
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A reading: digits with the decimal separator of the format, a sign, an exponent, and an
// optional "%" after it; finite.
bool parseNumber(TSpan field, TTrendDecimal decimal, double &value)
{
    field = trimmed(field);
    // Drops one trailing "%" together with the blanks before it.
    if (field.End > field.Begin && field.End[-1] == '%') field = trimmed(TSpan{field.Begin, field.End - 1});
    // The length cap keeps the copy within the buffer: at most 64 characters plus one spare byte.
    if (field.empty() || static_cast<size_t>(field.End - field.Begin) > NumberTextLength) return false;
    char buffer[NumberTextLength + 1];
    size_t n = 0;
    const char *p = field.Begin;
    // std::from_chars does not accept a leading plus, so it is skipped here.
    if (*p == '+') ++p;
    for (; p < field.End; ++p) {
        char c = *p;
        // Only the separator of the format is taken. "12,5" reads as 12.5 in comma mode and fails
        // in point mode; "1.000,5" fails in comma mode.
        if (c == '.' && decimal == TTrendDecimal::Comma) return false;
        if (c == ',') {
            if (decimal != TTrendDecimal::Comma) return false;
            c = '.';
        }
        // Only what a decimal number is made of: from_chars would also take "inf" and "nan".
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
            return false;
        buffer[n++] = c;
    }
    if (n == 0) return false;
    const auto result = std::from_chars(buffer, buffer + n, value);
    // The whole text must be consumed, so "1-2" is refused even though it starts with a number.
    return result.ec == std::errc() && result.ptr == buffer + n && std::isfinite(value);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
qint64 daysFromCivil(qint64 y, int m, int d)
{
    // Counts years from March so that the leap day ends the year. For 1970-01-01, y becomes 1969,
    // era 4, yoe 369, doy 306, doe 135080, and 4 × 146097 + 135080 − 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    // m must be 1 to 12; parseTime checks the month before it calls this.
    return days[m - 1];
}

qint64 floorDiv(qint64 a, qint64 b)
{
    // Rounds toward negative infinity, so −1 ms gives day −1 and times before 1970 fall on the
    // previous date, not on day 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

struct TTimeCursor {
    const char *P;
    const char *End;
    // Reads forward from P; number advances P over the digits it reads even when it answers −1.
    bool at(char c) const { return P < End && *P == c; }
    // 1 to maxDigits digits; -1 when none.
    int number(int minDigits, int maxDigits)
    {
        int value = 0;
        int digits = 0;
        while (P < End && digits < maxDigits && *P >= '0' && *P <= '9') {
            value = value * 10 + (*P - '0');
            ++P;
            ++digits;
        }
        // The answer is −1 when fewer than minDigits digits were read: number(2, 2) on "5:" gives
        // −1.
        return digits >= minDigits ? value : -1;
    }
};

enum class TDateForm { None, Iso, Dotted, Slash };

// The form of a time field by its first separator, and for slash dates the two numbers before
// the year.
TDateForm dateForm(TSpan field, int *first = nullptr, int *second = nullptr)
{
    TTimeCursor c{field.Begin, field.End};
    // "2024-01-02" is Iso, "2.1.2024" is Dotted, "13/05/2024" is Slash with 13 and 5, and
    // "2024/01/02" is None because more than two digits come before the slash.
    const int a = c.number(1, 4);
    if (a < 0) return TDateForm::None;
    const auto digits = c.P - field.Begin;
    if (digits == 4 && c.at('-')) return TDateForm::Iso;
    if (digits > 2) return TDateForm::None;
    if (c.at('.')) return TDateForm::Dotted;
    if (!c.at('/')) return TDateForm::None;
    ++c.P;
    const int b = c.number(1, 2);
    if (b < 0 || !c.at('/')) return TDateForm::None;
    if (first) *first = a;
    if (second) *second = b;
    return TDateForm::Slash;
}

// A time: milliseconds since 1970-01-01 00:00, absolute (an offset applied) and as written.
bool parseTime(TSpan field, bool dayFirst, qint64 &absolute, qint64 &clock)
{
    field = trimmed(field);
    const TDateForm form = dateForm(field);
    // dateForm has already checked the first separator, so the bare ++c.P steps below skip it.
    if (form == TDateForm::None) return false;
    TTimeCursor c{field.Begin, field.End};
    int year = 0;
    int month = 0;
    int day = 0;
    if (form == TDateForm::Iso) {
        // ISO needs exactly four year digits and two digits each for month and day.
        year = c.number(4, 4);
        ++c.P;
        month = c.number(2, 2);
        if (!c.at('-')) return false;
        ++c.P;
        day = c.number(2, 2);
    } else {
        const char separator = form == TDateForm::Dotted ? '.' : '/';
        const int a = c.number(1, 2);
        ++c.P;
        const int b = c.number(1, 2);
        if (!c.at(separator)) return false;
        ++c.P;
        year = c.number(4, 4);
        // Dotted dates are always day first; slash dates follow dayFirst. "03/04/2024" is 3 April
        // with it and March 4 without it.
        day = form == TDateForm::Dotted || dayFirst ? a : b;
        month = form == TDateForm::Dotted || dayFirst ? b : a;
    }
    // A missing four-digit year gives −1 here. The day check refuses dates such as 31.04 or 29.02
    // of a year that is not a leap year.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
    qint64 ms = 0;
    qint64 offset = 0;
    // A date without a time stands for midnight.
    if (c.P < c.End) {
        if (form == TDateForm::Iso && c.at('T'))
            ++c.P;
        else {
            // Between date and time, at least one blank is required, or a "T" in ISO form.
            if (!isBlank(*c.P)) return false;
            while (c.P < c.End && isBlank(*c.P))
                ++c.P;
        }
        const int hour = c.number(1, 2);
        if (hour < 0 || hour > 23 || !c.at(':')) return false;
        ++c.P;
        const int minute = c.number(2, 2);
        if (minute < 0 || minute > 59) return false;
        int second = 0;
        int millisecond = 0;
        if (c.at(':')) {
            ++c.P;
            second = c.number(2, 2);
            if (second < 0 || second > 59) return false;
            if (c.at('.') || c.at(',')) {
                ++c.P;
                int scale = 100;
                if (c.P >= c.End || *c.P < '0' || *c.P > '9') return false;
                // The first fraction digit counts hundreds of milliseconds: ",25" gives 250. From
                // the fourth digit on, the scale is 0, so ".1234" gives 123.
                while (c.P < c.End && *c.P >= '0' && *c.P <= '9') {
                    millisecond += (*c.P - '0') * scale;
                    scale /= 10;
                    ++c.P;
                }
            }
        }
        ms = ((hour * 60 + minute) * 60 + second) * qint64(1000) + millisecond;
        // Zone suffixes are taken only in ISO form: "Z", "+02:00" or "+0200".
        if (form == TDateForm::Iso && c.P < c.End) {
            if (c.at('Z'))
                ++c.P;
            else if (c.at('+') || c.at('-')) {
                const int sign = *c.P == '-' ? -1 : 1;
                ++c.P;
                const int hours = c.number(2, 2);
                if (c.at(':')) ++c.P;
                const int minutes = c.number(2, 2);
                if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return false;
                // "10:00+02:00" keeps 10:00 as clock and gets 08:00 as absolute, because the
                // offset is subtracted below.
                offset = sign * (hours * MsPerHour + minutes * MsPerMinute);
            }
        }
        // Any text left after the time refuses the field.
        if (c.P != c.End) return false;
    }
    // The clock time is used for peak hours and display; the absolute time is used for order and
    // intervals.
    clock = daysFromCivil(year, month, day) * MsPerDay + ms;
    absolute = clock - offset;
    return true;
}

struct TReading {
    qint64 Time;  // absolute
    qint64 Clock; // as written
    double Flow;  // % of design flow
};

// Index 0 is Monday, the same order as the weekday index in PeakMilliseconds.
const char *const DayNames[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

int dayIndex(const QString &name)
{
    const QString lower = name.trimmed().toLower();
    for (int i = 0; i < 7; ++i)
        if (lower == QLatin1String(DayNames[i])) return i;
    return -1;
}

// "08:00" to minutes; 24:00 only where allowed.
int minuteOfDay(const QString &text, bool allowEndOfDay)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    // Needs one or two hour digits and exactly two minute digits: "8:00" passes, "08:0" is
    // refused.
    if (parts.size() != 2 || parts[1].size() != 2 || parts[0].isEmpty() || parts[0].size() > 2) return -1;
    bool okHour = false;
    bool okMinute = false;
    const int hour = parts[0].toInt(&okHour);
    const int minute = parts[1].toInt(&okMinute);
    if (!okHour || !okMinute || hour < 0 || minute < 0 || minute > 59) return -1;
    // "24:00" gives 1440, but only as the end of a period.
    if (hour == 24 && minute == 0 && allowEndOfDay) return MinutesPerDay;
    if (hour > 23) return -1;
    return hour * 60 + minute;
}

} // namespace

bool ReadTrendLogFile(const QString &path, QByteArray &data, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error) *error = reason;
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists()) return fail(QStringLiteral("the file does not exist"));
    if (!info.isFile()) return fail(QStringLiteral("it is not a regular file"));
    // The size is checked before the file is opened, so an oversized log is never read.
    if (info.size() > TrendLogMaximumBytes)
        return fail(QStringLiteral("it is larger than %1 MB; split the log").arg(TrendLogMaximumBytes >> 20));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    // Reading one byte past the limit lets the check below catch a file that is larger than its
    // reported size.
    data = file.read(TrendLogMaximumBytes + 1);
    if (file.error() != QFileDevice::NoError) return fail(file.errorString());
    if (data.size() > TrendLogMaximumBytes)
        return fail(QStringLiteral("it is larger than %1 MB; split the log").arg(TrendLogMaximumBytes >> 20));
    return true;
}

TTrendLogFormat DetectTrendLogFormat(const QByteArray &data)
{
    std::vector<TSpan> lines;
    forEachLine(data, [&](int, TSpan line) {
        lines.push_back(line);
        // Stops after the DetectionLines-th non-blank line.
        return lines.size() < DetectionLines;
    });
    TTrendLogFormat format;
    if (lines.empty()) return format;

    // The delimiter found on the most lines; tab before semicolon before comma on a tie (a
    // semicolon log with decimal commas has both on every line).
    int best = 0;
    // The score counts lines that contain the delimiter outside quotes. A strict > keeps the
    // earlier candidate on a tie, and if no line has any candidate the format keeps its default
    // delimiter.
    for (const TTrendDelimiter candidate :
         {TTrendDelimiter::Tab, TTrendDelimiter::Semicolon, TTrendDelimiter::Comma}) {
        int score = 0;
        for (const TSpan &line : lines)
            score += countOutsideQuotes(line, delimiterChar(candidate)) > 0 ? 1 : 0;
        if (score > best) {
            best = score;
            format.Delimiter = candidate;
        }
    }

    // The decimal separator the numbers use, point unless more numbers have a comma.
    std::vector<TSpan> fields;
    int points = 0;
    int commas = 0;
    for (const TSpan &line : lines) {
        splitFields(line, delimiterChar(format.Delimiter), SIZE_MAX, fields);
        for (const TSpan &field : fields) {
            double value = 0;
            if (parseNumber(field, TTrendDecimal::Point, value) &&
                std::memchr(field.Begin, '.', static_cast<size_t>(field.End - field.Begin)))
                ++points;
            else if (parseNumber(field, TTrendDecimal::Comma, value) &&
                     std::memchr(field.Begin, ',', static_cast<size_t>(field.End - field.Begin)))
                ++commas;
        }
    }
    format.Decimal = commas > points ? TTrendDecimal::Comma : TTrendDecimal::Point;

    // A header: the first line has no field that reads as a number or a time.
    splitFields(lines.front(), delimiterChar(format.Delimiter), SIZE_MAX, fields);
    bool reading = false;
    for (const TSpan &field : fields) {
        double value = 0;
        qint64 absolute = 0;
        qint64 clock = 0;
        reading = reading || parseNumber(field, format.Decimal, value) ||
                  parseTime(field, false, absolute, clock) || parseTime(field, true, absolute, clock);
    }
    format.HasHeader = !reading;
    return format;
}

QStringList TrendLogFirstFields(const QByteArray &data, const TTrendLogFormat &format)
{
    QStringList names;
    // Answers false after the first non-blank line, so only that line is split; empty data gives
    // an empty list.
    forEachLine(data, [&](int, TSpan line) {
        std::vector<TSpan> fields;
        splitFields(line, delimiterChar(format.Delimiter), SIZE_MAX, fields);
        for (const TSpan &field : fields)
            names << fieldText(field);
        return false;
    });
    return names;
}

int ResolveTrendLogColumn(const QString &spec, const QStringList &firstFields, bool hasHeader, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error) *error = reason;
        return -1;
    };
    // "2" gives index 1. Text such as "2a" is not a number and is looked up as a name; the first
    // header field equal to it, ignoring case, wins.
    const QString text = spec.trimmed();
    if (text.isEmpty()) return fail(QStringLiteral("no column given"));
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber) {
        if (number < 1) return fail(QStringLiteral("column numbers start at 1, not %1").arg(number));
        if (number > firstFields.size())
            return fail(QStringLiteral("there is no column %1: the first line has %2")
                            .arg(number)
                            .arg(firstFields.size()));
        return number - 1;
    }
    if (!hasHeader)
        return fail(
            QStringLiteral("the log has no header, so \"%1\" names no column: give its number").arg(text));
    for (int i = 0; i < firstFields.size(); ++i)
        if (firstFields[i].trimmed().compare(text, Qt::CaseInsensitive) == 0) return i;
    return fail(QStringLiteral("no column is named \"%1\" (the header has %2)")
                    .arg(text, firstFields.join(QStringLiteral(", "))));
}

bool ParsePeakSchedule(const QString &text, TPeakSchedule &schedule, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error) *error = reason;
        return false;
    };
    TPeakSchedule parsed;
    const QString all = text.trimmed();
    // An empty text or "none" gives a schedule with no periods. On any error the caller's schedule
    // stays as it was, because only the finished copy is assigned.
    if (all.isEmpty() || all.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0) {
        schedule = parsed;
        return true;
    }
    for (const QString &ruleText : all.split(QLatin1Char(';'))) {
        // simplified() collapses inner blanks, so the last space always separates the days from
        // the hours.
        const QString rule = ruleText.simplified();
        const qsizetype blank = rule.lastIndexOf(QLatin1Char(' '));
        if (blank < 0)
            return fail(QStringLiteral("\"%1\" is not of the form \"Mon-Fri 08:00-20:00\"").arg(rule));
        const QString days = rule.left(blank);
        const QStringList hours = rule.mid(blank + 1).split(QLatin1Char('-'));
        const int start = hours.size() == 2 ? minuteOfDay(hours[0], false) : -1;
        const int end = hours.size() == 2 ? minuteOfDay(hours[1], true) : -1;
        if (start < 0 || end < 0)
            return fail(QStringLiteral("\"%1\" gives no hours of the form 08:00-20:00").arg(rule));
        // "20:00-08:00" is refused, while "20:00-24:00" passes because 24:00 is 1440.
        if (end <= start)
            return fail(QStringLiteral("in \"%1\" the end is not after the start (split a period over "
                                       "midnight in two rules)")
                            .arg(rule));
        std::array<bool, 7> chosen{};
        for (const QString &part : days.split(QLatin1Char(','))) {
            const QStringList range = part.split(QLatin1Char('-'));
            const int first = dayIndex(range.value(0));
            // "Mon-Tue-Wed" splits into three parts and gets −1, so it is refused.
            const int last = range.size() == 2 ? dayIndex(range[1]) : range.size() == 1 ? first : -1;
            if (first < 0 || last < 0)
                return fail(QStringLiteral("\"%1\" is no day or range of days (Mon, Tue, Wed, Thu, Fri, "
                                           "Sat, Sun; Mon-Fri)")
                                .arg(part.trimmed()));
            // Ranges wrap past Sunday: "Sat-Mon" marks Sat, Sun and Mon, and "Mon-Mon" marks only
            // Monday.
            for (int d = first;; d = (d + 1) % 7) {
                chosen[static_cast<size_t>(d)] = true;
                if (d == last) break;
            }
        }
        for (size_t d = 0; d < 7; ++d)
            if (chosen[d]) parsed.Periods[d].emplace_back(start, end);
    }
    // Each day's periods are sorted, and periods that overlap or touch are merged: 08:00-12:00 and
    // 12:00-20:00 become 08:00-20:00.
    for (auto &periods : parsed.Periods) {
        std::sort(periods.begin(), periods.end());
        std::vector<std::pair<int, int>> merged;
        for (const auto &period : periods) {
            if (!merged.empty() && period.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, period.second);
            else
                merged.push_back(period);
        }
        periods = merged;
    }
    schedule = parsed;
    return true;
}

qint64 PeakMilliseconds(const TPeakSchedule &schedule, qint64 start, qint64 duration)
{
    qint64 peak = 0;
    const qint64 end = start + duration;
    // Walks each calendar day touched by [start, end) and adds its overlap with that weekday's
    // periods. Starting Friday 19:00 for 2 h under Mon-Fri 08:00-20:00 gives 1 h.
    for (qint64 day = floorDiv(start, MsPerDay); day * MsPerDay < end; ++day) {
        const qint64 dayStart = day * MsPerDay;
        const qint64 from = std::max(start, dayStart);
        const qint64 to = std::min(end, dayStart + MsPerDay);
        // 1970-01-01 was a Thursday.
        const auto weekday = static_cast<size_t>(((day + 3) % 7 + 7) % 7);
        for (const auto &[first, last] : schedule.Periods[weekday]) {
            const qint64 a = std::max(from, dayStart + first * MsPerMinute);
            const qint64 b = std::min(to, dayStart + last * MsPerMinute);
            if (b > a) peak += b - a;
        }
    }
    return peak;
}

bool ParseTrendTime(const QByteArray &text, bool dayFirst, qint64 &absolute, qint64 &clock)
{
    return parseTime(TSpan{text.constData(), text.constData() + text.size()}, dayFirst, absolute, clock);
}

TDutyCycleImportOptions DefaultDutyCycleImportOptions()
{
    TDutyCycleImportOptions options;
    // The default peak schedule is the text DefaultPeakSchedule, parsed like user input.
    ParsePeakSchedule(QString::fromLatin1(DefaultPeakSchedule), options.Peak, nullptr);
    return options;
}

int NearestFlowPoint(double flowPercent)
{
    // Values within half a thousandth of a percent of each other give the same point.
    const double quantized = std::round(flowPercent * FlowQuantum) / FlowQuantum;
    // Rounds to the nearest ten, halves up, then clamps to 10 to 100: 44.99 gives 40, 15 gives 20,
    // 4 gives 10 and 130 gives 100.
    const double point = std::floor((quantized + 5) / 10) * 10;
    return static_cast<int>(std::clamp(point, 10.0, 100.0));
}

std::array<int, FlowPercentCount>
LargestRemainderPercents(const std::array<qint64, FlowPercentCount> &amounts)
{
    // Floors every share, then gives the missing points one each to the largest remainders. The
    // sort is stable, so ties favor the lower index, the higher flow point. Amounts 1, 1, 1 give
    // 34, 33, 33; a total of zero gives all zeros.
    std::array<int, FlowPercentCount> percents{};
    qint64 total = 0;
    for (qint64 amount : amounts)
        total += amount;
    if (total <= 0) return percents;
    std::array<qint64, FlowPercentCount> remainders{};
    int given = 0;
    for (size_t i = 0; i < FlowPercentCount; ++i) {
        // 100 x the running time stays far inside 64 bits for any log of this millennium.
        percents[i] = static_cast<int>(amounts[i] * 100 / total);
        remainders[i] = amounts[i] * 100 % total;
        given += percents[i];
    }
    std::array<size_t, FlowPercentCount> order{};
    for (size_t i = 0; i < FlowPercentCount; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return remainders[a] > remainders[b]; });
    for (size_t k = 0; given < 100 && k < FlowPercentCount; ++k, ++given)
        ++percents[order[k]];
    return percents;
}

TDutyCycleImport ImportDutyCycle(const QByteArray &data, const TDutyCycleImportOptions &options)
{
    TDutyCycleImport result;
    for (size_t i = 0; i < FlowPercentCount; ++i)
        result.Points[i].Flow = 100 - 10 * static_cast<int>(i);
    // Returns a copy marked unusable; the counts gathered so far stay in it.
    auto refuse = [&result](const QString &message) {
        result.Usable = false;
        result.Message = message;
        return result;
    };
    if (options.TimeColumn < 0 || options.ValueColumn < 0)
        return refuse(QStringLiteral("Choose a time column and a value column."));
    if (options.TimeColumn == options.ValueColumn)
        return refuse(QStringLiteral("The time and the value cannot come from the same column."));
    if (options.Kind == TTrendValueKind::FlowUnits &&
        !(options.DesignFlow > 0 && std::isfinite(options.DesignFlow)))
        return refuse(QStringLiteral("A flow in units needs the design flow (above 0) in the same unit."));
    // Written as a negated range so that NaN is refused too.
    if (!(options.RunningThreshold >= 0 && options.RunningThreshold < 100))
        return refuse(QStringLiteral("The running threshold must be at least 0 and below 100 %."));
    if (!(options.GapFactor >= 1 && std::isfinite(options.GapFactor)))
        return refuse(QStringLiteral("The gap limit must be at least 1 x the median interval."));

    const char delimiter = delimiterChar(options.Format.Delimiter);
    // Only fields up to the later of the two columns are split; the rest of each line is left
    // alone.
    const size_t needed = static_cast<size_t>(std::max(options.TimeColumn, options.ValueColumn)) + 1;
    const auto timeColumn = static_cast<size_t>(options.TimeColumn);
    const auto valueColumn = static_cast<size_t>(options.ValueColumn);
    std::vector<TSpan> fields;

    // The order of slash dates: told, or the first line with a number above 12 before the year.
    bool dayFirst = options.Format.DateOrder == TTrendDateOrder::DayFirst;
    result.DateOrder = dayFirst ? TTrendDateOrder::DayFirst : TTrendDateOrder::MonthFirst;
    {
        bool header = options.Format.HasHeader;
        bool decided = false;
        forEachLine(data, [&](int, TSpan line) {
            if (header) {
                header = false;
                return true;
            }
            splitFields(line, delimiter, needed, fields);
            if (fields.size() <= timeColumn) return true;
            int a = 0;
            int b = 0;
            // The first time of another form ends the search: the log has no slash dates.
            const TDateForm form = dateForm(trimmed(fields[timeColumn]), &a, &b);
            // Rows without a time field, or with text that is no date, are passed over and the
            // search goes on.
            if (form == TDateForm::None) return true;
            if (form != TDateForm::Slash) return false;
            result.SlashDates = true;
            if (options.Format.DateOrder != TTrendDateOrder::Automatic) return false;
            // "13/05/2024" decides day first and "05/13/2024" decides month first; "05/06/2024"
            // decides nothing, and then the order is reported as assumed.
            if (a > 12 && b <= 12) dayFirst = decided = true;
            if (b > 12 && a <= 12) decided = true;
            return !decided;
        });
        if (options.Format.DateOrder == TTrendDateOrder::Automatic) {
            result.DateOrder = dayFirst ? TTrendDateOrder::DayFirst : TTrendDateOrder::MonthFirst;
            result.DateOrderAssumed = result.SlashDates && !decided;
        }
    }

    std::vector<TReading> readings;
    // The reserve assumes about one reading per 24 bytes.
    readings.reserve(static_cast<size_t>(data.size() / 24 + 1));
    // Units are scaled by 100 / design flow: 45 units with a design flow of 300 give 15 %.
    const double toPercent = options.Kind == TTrendValueKind::FlowUnits ? 100 / options.DesignFlow : 1;
    bool header = options.Format.HasHeader;
    auto skip = [&result](int line, const QString &reason) {
        ++result.Skipped;
        // Every bad row is counted, but only the first TrendLogListedErrors are listed.
        if (result.Errors.size() < TrendLogListedErrors) result.Errors.push_back({line, reason});
    };
    forEachLine(data, [&](int line, TSpan text) {
        if (header) {
            header = false;
            return true;
        }
        // Rows counts every non-blank line after the header, good or bad.
        ++result.Rows;
        splitFields(text, delimiter, needed, fields);
        if (fields.size() < needed) {
            skip(line, QStringLiteral("it has %1 field(s), no column %2").arg(fields.size()).arg(needed));
            return true;
        }
        TReading reading{};
        const TSpan time = fields[timeColumn];
        if (time.empty()) {
            skip(line, QStringLiteral("no time in column %1").arg(timeColumn + 1));
            return true;
        }
        if (!parseTime(time, dayFirst, reading.Time, reading.Clock)) {
            skip(line, QStringLiteral("the time %1 is not understood").arg(quotedText(time)));
            return true;
        }
        const TSpan value = fields[valueColumn];
        if (value.empty()) {
            skip(line, QStringLiteral("no value in column %1").arg(valueColumn + 1));
            return true;
        }
        double number = 0;
        if (!parseNumber(value, options.Format.Decimal, number)) {
            skip(line, QStringLiteral("the value %1 is not a number with a decimal %2")
                           .arg(quotedText(value), TrendDecimalName(options.Format.Decimal)));
            return true;
        }
        reading.Flow = number * toPercent;
        readings.push_back(reading);
        return true;
    });
    result.Used = static_cast<qint64>(readings.size());

    if (readings.empty()) {
        if (result.Rows == 0) return refuse(QStringLiteral("The log holds no reading."));
        return refuse(QStringLiteral("The log holds no usable reading: none of its %1 row(s) gives a time in "
                                     "column %2 and a value in column %3.")
                          .arg(result.Rows)
                          .arg(timeColumn + 1)
                          .arg(valueColumn + 1));
    }
    auto byTime = [](const TReading &a, const TReading &b) { return a.Time < b.Time; };
    if (!std::is_sorted(readings.begin(), readings.end(), byTime))
        std::stable_sort(readings.begin(), readings.end(), byTime);
    // First and Last are clock times for display; the span uses absolute times.
    result.First = readings.front().Clock;
    result.Last = readings.back().Clock;
    result.SpanMilliseconds = readings.back().Time - readings.front().Time;

    std::vector<qint64> intervals;
    intervals.reserve(readings.size());
    for (size_t i = 0; i + 1 < readings.size(); ++i)
        if (const qint64 d = readings[i + 1].Time - readings[i].Time; d > 0) intervals.push_back(d);
    if (intervals.empty())
        return refuse(QStringLiteral("The log needs at least two readings at different times."));
    auto middle = intervals.begin() + static_cast<std::ptrdiff_t>(intervals.size() / 2);
    // For an even count this takes the upper middle: 60, 60, 120, 600 s give 120 s.
    std::nth_element(intervals.begin(), middle, intervals.end());
    result.MedianInterval = *middle;
    // A limit beyond any interval (a huge factor) is no limit.
    const double limit = std::floor(static_cast<double>(result.MedianInterval) * options.GapFactor);
    // Limits at or above 9e18 become the largest qint64, so the cast cannot overflow. A median of
    // 60 s with a factor of 3 gives 180 s, and a 5-minute step counts as a gap.
    result.GapLimit = limit < 9e18 ? static_cast<qint64>(limit) : std::numeric_limits<qint64>::max();

    std::array<qint64, FlowPercentCount> running{};
    std::array<qint64, FlowPercentCount> peak{};
    // Each reading stands for the time until the next one. A duplicate-time reading adds 0 ms but
    // is still counted as off or above.
    for (size_t i = 0; i + 1 < readings.size(); ++i) {
        const TReading &r = readings[i];
        const qint64 d = readings[i + 1].Time - r.Time;
        // A gap interval counts neither as running nor as off.
        if (d > result.GapLimit) {
            ++result.Gaps;
            result.GapMilliseconds += d;
            continue;
        }
        if (r.Flow < options.RunningThreshold) {
            ++result.OffReadings;
            result.OffMilliseconds += d;
            continue;
        }
        if (r.Flow > 100) ++result.AboveReadings;
        // A flow of 47 % gives point 50 and index 5.
        const auto k = static_cast<size_t>((100 - NearestFlowPoint(r.Flow)) / 10);
        running[k] += d;
        // Peak time is measured on clock time, so peak hours follow the times as written in the
        // log.
        peak[k] += PeakMilliseconds(options.Peak, r.Clock, d);
    }
    // The last reading ends the log; it is counted as off when it is.
    if (readings.back().Flow < options.RunningThreshold) ++result.OffReadings;

    const std::array<int, FlowPercentCount> percents = LargestRemainderPercents(running);
    for (size_t k = 0; k < FlowPercentCount; ++k) {
        TDutyCyclePoint &point = result.Points[k];
        point.Milliseconds = running[k];
        point.PeakMilliseconds = peak[k];
        point.Percent = percents[k];
        // A point is marked alternate when more than half of its running time is outside peak
        // hours: 10 h with 4 h in peak gives 12 > 10.
        point.Alternate = running[k] > 0 && 2 * (running[k] - peak[k]) > running[k];
        result.RunningMilliseconds += running[k];
    }
    if (result.SpanMilliseconds > 0)
        result.RunningShare = 100.0 * static_cast<double>(result.RunningMilliseconds) /
                              static_cast<double>(result.SpanMilliseconds);
    result.HoursPerYear = static_cast<int>(std::lround(result.RunningShare / 100 * HoursInYear));
    // The refusal keeps every count gathered above.
    if (result.RunningMilliseconds == 0)
        return refuse(QStringLiteral("The log shows no running time: every reading is below the running "
                                     "threshold of %1 % or followed by a gap.")
                          .arg(options.RunningThreshold));
    result.Usable = true;
    return result;
}

QString TrendDelimiterName(TTrendDelimiter delimiter)
{
    switch (delimiter) {
    case TTrendDelimiter::Semicolon:
        return QStringLiteral("semicolon");
    case TTrendDelimiter::Tab:
        return QStringLiteral("tab");
    case TTrendDelimiter::Comma:
        break;
    }
    // Any value outside the switch is also named "comma".
    return QStringLiteral("comma");
}

QString TrendDecimalName(TTrendDecimal decimal)
{
    return decimal == TTrendDecimal::Comma ? QStringLiteral("comma") : QStringLiteral("point");
}

QString TrendTimeText(qint64 milliseconds)
{
    // floorDiv puts times before 1970 on the right date. 90061000 ms gives day 1 with 3661000 ms
    // left: "1970-01-02 01:01", with seconds dropped.
    const qint64 days = floorDiv(milliseconds, MsPerDay);
    const qint64 rest = milliseconds - days * MsPerDay;
    // The Julian day of 1970-01-01 is 2440588.
    const QDate date = QDate::fromJulianDay(days + 2440588);
    const auto minutes = static_cast<int>(rest / MsPerMinute);
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:%2")
                                                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString TrendDurationText(qint64 milliseconds)
{
    // Whole numbers as they are, others with one decimal.
    auto number = [](double value) {
        return QString::number(value, 'f', value == std::floor(value) ? 0 : 1);
    };
    const auto ms = static_cast<double>(milliseconds);
    // The unit follows the size: 90000 ms gives "1.5 min", 36 h stays "36 h" because it is below
    // two days, and 72 h gives "3 d".
    if (milliseconds < MsPerMinute) return number(ms / 1000) + QStringLiteral(" s");
    if (milliseconds < MsPerHour) return number(ms / MsPerMinute) + QStringLiteral(" min");
    if (milliseconds < 2 * MsPerDay) return number(ms / MsPerHour) + QStringLiteral(" h");
    return number(ms / MsPerDay) + QStringLiteral(" d");
}
