#include "XebShared.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

// Off unless enabled (QT_LOGGING_RULES="plenmark.debug=true"), like a debugger channel.
Q_LOGGING_CATEGORY(lcPlenmarkDebug, "plenmark.debug", QtInfoMsg)

namespace
{

TXebNumberFormat g_numberFormat;

QString padLeft(const QString &text, int width)
{
    if (width > text.size()) return QString(width - text.size(), QLatin1Char(' ')) + text;
    return text;
}

QString groupDigits(const QString &digits, QChar separator)
{
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

// Digits a double is rounded on before it is shown: as many as it holds reliably.
constexpr int SignificantDigits = 15;

// The fixed form of a number: its digits without sign, point or grouping, IntegerDigits of them
// before the decimal point and the decimals after it. Most texts are short: no allocation.
struct TFixedDigits {
    QVarLengthArray<char, 48> Digits;
    qsizetype IntegerDigits = 1;
    bool Negative = false;
};

// Fixed notation with `decimals` digits, rounded half away from zero on the value's 15 significant
// digits, so that a figure such as 0.145 prints as 0.15 the way people round it by hand.
TFixedDigits fixedDigits(double value, int decimals)
{
    TFixedDigits fixed;
    QVarLengthArray<char, 48> &digits = fixed.Digits;
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && std::trunc(magnitude) == magnitude) {
        // A whole number of up to 15 digits: they are its significant digits, and the decimals are
        // zeros. Most figures of the tables are whole (flow points, times, prices).
        char whole[24];
        const std::to_chars_result end =
            std::to_chars(whole, whole + sizeof whole, static_cast<unsigned long long>(magnitude));
        digits.append(whole, end.ptr - whole);
        fixed.IntegerDigits = digits.size();
        digits.resize(digits.size() + decimals);
        std::fill(digits.begin() + fixed.IntegerDigits, digits.end(), '0');
        fixed.Negative = std::signbit(value) && magnitude != 0;
        return fixed;
    }
    fixed.Negative = std::signbit(value);
    // to_chars, unlike printf, ignores the C locale that Qt takes from the environment.
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                                       std::chars_format::scientific, SignificantDigits - 1);
    // buffer: d.dddddddddddddde[+-]xx
    char significant[SignificantDigits];
    int count = 0;
    const char *p = buffer;
    for (; p != written.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && count < SignificantDigits) significant[count++] = *p;
    int exponent = 0;
    if (p != written.ptr) {
        const char *from = p + 1;
        if (*from == '+') ++from;
        std::from_chars(from, written.ptr, exponent);
    }
    int pointPos = value == 0.0 ? 1 : exponent + 1; // digits before the decimal point
    const int keep = pointPos + decimals;
    if (keep < 0) {
        // The value is below half a unit of the last decimal: all digits are zero.
        digits.resize(1 + decimals);
        std::fill(digits.begin(), digits.end(), '0');
        pointPos = 1;
    } else {
        digits.append(significant, std::min(keep, count));
        if (keep < count && significant[keep] >= '5') {
            int i = keep - 1;
            for (; i >= 0 && digits[i] == '9'; --i)
                digits[i] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
        const qsizetype size = digits.size();
        if (size < pointPos + decimals) {
            digits.resize(pointPos + decimals);
            std::fill(digits.begin() + size, digits.end(), '0');
        }
    }
    if (pointPos <= 0) {
        digits.insert(digits.begin(), 1 - pointPos, '0');
        pointPos = 1;
    }
    // No leading zeros before the point but one.
    qsizetype leading = 0;
    while (leading < pointPos - 1 && digits[leading] == '0')
        ++leading;
    if (leading > 0) digits.remove(0, leading);
    fixed.IntegerDigits = pointPos - leading;
    // No "-0.00".
    if (std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; })) fixed.Negative = false;
    return fixed;
}

// The characters of the fixed form, its integer digits grouped by `thousands` unless it is null.
qsizetype fixedLength(const TFixedDigits &fixed, QChar thousands)
{
    const qsizetype integerDigits = fixed.IntegerDigits;
    const qsizetype decimals = fixed.Digits.size() - integerDigits;
    const qsizetype separators = thousands.isNull() ? 0 : (integerDigits - 1) / 3;
    return (fixed.Negative ? 1 : 0) + integerDigits + separators + (decimals > 0 ? 1 + decimals : 0);
}

// Writes the fixed form's fixedLength characters at `out`, with `decimal` before the decimals;
// answers the end.
QChar *writeFixed(QChar *out, const TFixedDigits &fixed, QChar decimal, QChar thousands)
{
    const qsizetype integerDigits = fixed.IntegerDigits;
    const qsizetype decimals = fixed.Digits.size() - integerDigits;
    const bool grouped = !thousands.isNull();
    if (fixed.Negative) *out++ = QLatin1Char('-');
    const char *digit = fixed.Digits.constData();
    for (qsizetype i = 0; i < integerDigits; ++i) {
        if (grouped && i > 0 && (integerDigits - i) % 3 == 0) *out++ = thousands;
        *out++ = QLatin1Char(*digit++);
    }
    if (decimals > 0) {
        *out++ = decimal;
        for (qsizetype i = 0; i < decimals; ++i)
            *out++ = QLatin1Char(*digit++);
    }
    return out;
}

// Appends the fixed form after blanks up to `width` characters.
void appendFixed(QString &text, const TFixedDigits &fixed, QChar decimal, QChar thousands, int width = 0)
{
    const qsizetype length = fixedLength(fixed, thousands);
    const qsizetype padding = std::max<qsizetype>(width - length, 0);
    const qsizetype start = text.size();
    text.resize(start + padding + length);
    QChar *out = text.data() + start;
    for (qsizetype i = 0; i < padding; ++i)
        *out++ = QLatin1Char(' ');
    writeFixed(out, fixed, decimal, thousands);
}

// The text of a number that has no digits.
const char *nonFiniteText(double value)
{
    if (std::isnan(value)) return "NAN";
    return value > 0 ? "INF" : "-INF";
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// An exponent beyond any double's; a longer one saturates here while it is read.
constexpr int ExponentCap = 100000;

// The invariant grammar: an optional sign, digits with at most one point (at least one digit), an
// optional exponent; blanks around it are allowed. The conversion itself is from_chars, which,
// unlike strtod, never follows the C locale.
bool parseInvariantFloat(QStringView text, double &result)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty()) return false;
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype mantissaStart = i;
    int mantissaDigits = 0;
    // Roughly the power of ten of the first significant digit: its sign tells an underflow from an
    // overflow.
    qint64 order = 0;
    bool significant = false;
    for (; i < n && isAsciiDigit(t[i]); ++i, ++mantissaDigits) {
        significant = significant || t[i] != QLatin1Char('0');
        if (significant) ++order;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        for (++i; i < n && isAsciiDigit(t[i]); ++i, ++mantissaDigits) {
            if (!significant && t[i] == QLatin1Char('0')) --order;
            significant = significant || t[i] != QLatin1Char('0');
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            exponentNegative = t[i] == QLatin1Char('-');
            ++i;
        }
        int exponentDigits = 0;
        int exponent = 0;
        for (; i < n && isAsciiDigit(t[i]); ++i, ++exponentDigits)
            exponent = std::min(ExponentCap, exponent * 10 + (t[i].unicode() - '0'));
        if (exponentDigits == 0) return false;
        order += exponentNegative ? -exponent : exponent;
    }
    if (i != n) return false;
    if (!significant) {
        result = negative ? -0.0 : 0.0;
        return true;
    }
    // from_chars takes no "+": the sign was read above.
    std::string latin;
    latin.reserve(static_cast<size_t>(n - mantissaStart) + 1);
    if (negative) latin += '-';
    for (qsizetype k = mantissaStart; k < n; ++k)
        latin += static_cast<char>(t[k].unicode());
    double value = 0;
    const std::from_chars_result read = std::from_chars(latin.data(), latin.data() + latin.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero, as strtod has it; too large is no number.
        if (order > 0) return false;
        value = negative ? -0.0 : 0.0;
    } else if (read.ec != std::errc() || read.ptr != latin.data() + latin.size()) {
        return false;
    }
    if (!std::isfinite(value)) return false;
    result = value;
    return true;
}

bool parseInvariantInt(QStringView text, qint64 &result, qint64 minimum, qint64 maximum)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty()) return false;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    if (i >= t.size()) return false;
    // Accumulate the magnitude unsigned; the most negative value has one more than the maximum.
    const quint64 limit = negative ? static_cast<quint64>(-(minimum + 1)) + 1 : static_cast<quint64>(maximum);
    quint64 magnitude = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (!isAsciiDigit(c)) return false;
        const quint64 digit = c.unicode() - '0';
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    if (negative)
        result = magnitude == 0 ? 0 : -static_cast<qint64>(magnitude - 1) - 1;
    else
        result = static_cast<qint64>(magnitude);
    return true;
}

// The locale conversion proper: only the program-wide decimal separator marks the decimals, so a
// point is refused when the decimal separator is another character.
bool parseLocaleFloat(const QString &text, double &result)
{
    QString t = RemoveThousandSeparators(text);
    if (g_numberFormat.DecimalSeparator != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.'))) return false;
        t.replace(g_numberFormat.DecimalSeparator, QLatin1Char('.'));
    }
    return parseInvariantFloat(t, result);
}

QString localeToInvariant(const QString &text)
{
    QString t = RemoveThousandSeparators(text);
    if (g_numberFormat.DecimalSeparator != QLatin1Char('.'))
        t.replace(g_numberFormat.DecimalSeparator, QLatin1Char('.'));
    return t;
}

} // namespace

const TXebNumberFormat &NumberFormat()
{
    return g_numberFormat;
}

void SetNumberFormat(QChar decimalSeparator, QChar thousandSeparator)
{
    if (decimalSeparator == thousandSeparator) {
        decimalSeparator = QLatin1Char('.');
        thousandSeparator = QLatin1Char(',');
    }
    g_numberFormat.DecimalSeparator = decimalSeparator;
    g_numberFormat.ThousandSeparator = thousandSeparator;
}

void SetNumberFormatFromLocale(const QLocale &locale)
{
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const QChar decimalSeparator = decimal.isEmpty() ? QChar('.') : decimal[0];
    // A locale without grouping still needs a thousands separator distinct from the decimal one.
    const QChar thousandSeparator = !group.isEmpty()                       ? group[0]
                                    : decimalSeparator == QLatin1Char(',') ? QChar('.')
                                                                           : QChar(',');
    SetNumberFormat(decimalSeparator, thousandSeparator);
}

QString IntToText(qint64 value, int width, unsigned options)
{
    if (HasAnyBit(options, InvariantFormat)) return padLeft(QString::number(value), width);
    QString digits = QString::number(value < 0 ? -static_cast<quint64>(value) : static_cast<quint64>(value));
    QString text = groupDigits(digits, g_numberFormat.ThousandSeparator);
    if (value < 0) text.prepend(QLatin1Char('-'));
    return padLeft(text, width);
}

QString FloatToText(double value, int width, int decimals, unsigned options)
{
    if (!std::isfinite(value)) return padLeft(QLatin1String(nonFiniteText(value)), width);
    if (decimals < 0) decimals = 0;
    const bool invariant = HasAnyBit(options, InvariantFormat);
    QString text;
    appendFixed(text, fixedDigits(value, decimals), invariant ? QChar('.') : g_numberFormat.DecimalSeparator,
                invariant ? QChar() : g_numberFormat.ThousandSeparator, width);
    return text;
}

QString NumberText(std::initializer_list<QStringView> before, double value, int decimals,
                   std::initializer_list<QStringView> after)
{
    QString text;
    if (!std::isfinite(value)) {
        for (QStringView piece : before)
            text += piece;
        text += QLatin1String(nonFiniteText(value));
        for (QStringView piece : after)
            text += piece;
        return text;
    }
    const TFixedDigits fixed = fixedDigits(value, std::max(decimals, 0));
    const QChar thousands = g_numberFormat.ThousandSeparator;
    qsizetype length = fixedLength(fixed, thousands);
    for (QStringView piece : before)
        length += piece.size();
    for (QStringView piece : after)
        length += piece.size();
    text.resize(length);
    QChar *out = text.data();
    auto copy = [&out](QStringView piece) { out = std::copy(piece.begin(), piece.end(), out); };
    for (QStringView piece : before)
        copy(piece);
    out = writeFixed(out, fixed, g_numberFormat.DecimalSeparator, thousands);
    for (QStringView piece : after)
        copy(piece);
    return text;
}

void AppendFloatText(QString &text, double value, int decimals, unsigned options)
{
    if (!std::isfinite(value)) {
        text += QLatin1String(nonFiniteText(value));
        return;
    }
    if (decimals < 0) decimals = 0;
    const bool invariant = HasAnyBit(options, InvariantFormat);
    appendFixed(text, fixedDigits(value, decimals), invariant ? QChar('.') : g_numberFormat.DecimalSeparator,
                invariant ? QChar() : g_numberFormat.ThousandSeparator);
}

double TextToFloatDef(const QString &text, unsigned options, double defaultValue)
{
    double value = 0;
    const bool ok = HasAnyBit(options, InvariantFormat) ? parseInvariantFloat(text, value)
                                                        : parseLocaleFloat(text, value);
    return ok ? value : defaultValue;
}

float TextToSingleDef(const QString &text, unsigned options, float defaultValue)
{
    double value = TextToFloatDef(text, options, std::nan(""));
    if (std::isnan(value) || std::fabs(value) > 3.4028234663852886e38) return defaultValue;
    return static_cast<float>(value);
}

qint32 TextToIntDef(const QString &text, qint32 defaultValue, unsigned options)
{
    qint64 value = 0;
    const QString t = HasAnyBit(options, InvariantFormat) ? text : RemoveThousandSeparators(text);
    return parseInvariantInt(t, value, INT32_MIN, INT32_MAX) ? static_cast<qint32>(value) : defaultValue;
}

qint64 TextToInt64Def(const QString &text, qint64 defaultValue, unsigned options)
{
    qint64 value = 0;
    const QString t = HasAnyBit(options, InvariantFormat) ? text : RemoveThousandSeparators(text);
    return parseInvariantInt(t, value, INT64_MIN, INT64_MAX) ? value : defaultValue;
}

QString RemoveThousandSeparators(const QString &text)
{
    QString t = text;
    t.remove(g_numberFormat.ThousandSeparator);
    return t;
}

QString ToInvariantNumberText(const QString &text)
{
    return localeToInvariant(text);
}

bool InvariantTextToFloat(QStringView text, double &value)
{
    return parseInvariantFloat(text, value);
}

bool InvariantTextToInt(QStringView text, qint64 &value)
{
    return parseInvariantInt(text, value, std::numeric_limits<qint64>::min(),
                             std::numeric_limits<qint64>::max());
}

void AppendWithSeparator(QString &target, const QString &addition, const QString &separator)
{
    if (!target.isEmpty()) target += separator;
    target += addition;
}

void SplitHead(QString &text, int count, QString &head)
{
    head.clear();
    if (text.isEmpty() || count <= 0) return;
    head = text.left(count);
    text = text.mid(count);
}

namespace
{
// A blank is a space or a control character, as in the platform's Trim.
bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

QString trimBlanks(const QString &text)
{
    int first = 0;
    int last = static_cast<int>(text.size());
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

void trimOutside(const QString &separator, QString &text)
{
    if (!text.startsWith(separator)) {
        int i = 0;
        while (i < text.size() && isBlank(text[i]))
            ++i;
        text.remove(0, i);
    }
    if (!text.endsWith(separator)) {
        int i = static_cast<int>(text.size());
        while (i > 0 && isBlank(text[i - 1]))
            --i;
        text.truncate(i);
    }
}
} // namespace

bool ExtractToken(const QString &separator, QString &text, QString &token, bool trim)
{
    token.clear();
    if (trim) trimOutside(separator, text);
    const int at = separator.isEmpty() ? -1 : static_cast<int>(text.indexOf(separator));
    if (at < 0) return false;
    token = text.left(at);
    if (trim) token = trimBlanks(token);
    text = text.mid(at + separator.size());
    if (trim) trimOutside(separator, text);
    return true;
}

bool SplitText(const QString &separator, QString &text, TXebStringArray &parts, unsigned options)
{
    parts.clear();
    const bool trim = HasAnyBit(options, SplitTrim);
    const bool skipEmpty = HasAnyBit(options, SplitSkipEmpty);
    TXebStringArray result;
    QString token;
    while (!text.isEmpty() && ExtractToken(separator, text, token, trim)) {
        if (!(skipEmpty && token.isEmpty())) result.append(token);
    }
    if (HasAnyBit(options, SplitKeepRemainder)) {
        QString rest = text;
        if (trim) rest = trimBlanks(rest);
        if (!(skipEmpty && rest.isEmpty())) result.append(rest);
    }
    if (result.isEmpty()) return false;
    parts = result;
    return true;
}

QString RemoveFileExtension(const QString &fileName)
{
    const int lastDelimiter = static_cast<int>(
        std::max({fileName.lastIndexOf(QLatin1Char('\\')), fileName.lastIndexOf(QLatin1Char(':')),
                  fileName.lastIndexOf(QLatin1Char('/'))}));
    const int dot = static_cast<int>(fileName.lastIndexOf(QLatin1Char('.')));
    if (dot > lastDelimiter) return fileName.left(dot);
    return fileName;
}

std::unique_ptr<char[]> NewAnsiCopy(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::unique_ptr<char[]> copy(new char[static_cast<size_t>(bytes.size()) + 1]);
    std::memcpy(copy.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
    copy[static_cast<size_t>(bytes.size())] = '\0';
    return copy;
}

void DebugOutput(const QString &text)
{
    if (!text.isEmpty()) qCDebug(lcPlenmarkDebug).noquote() << text;
}

int RoundUpToStep(int value, int step, int limit)
{
    int v = std::abs(value);
    if (step != 0 && v % step != 0) v += step - v % step;
    return std::min(v, std::abs(limit));
}

int RoundDownToStep(int value, int step, int floor)
{
    int v = std::abs(value);
    if (step != 0) v -= v % step;
    return std::max(v, std::abs(floor));
}

bool IsInByteSet(int value, const TXebByteSet &set)
{
    if (value < 0 || value > 255) return false;
    return set.test(static_cast<size_t>(value));
}
