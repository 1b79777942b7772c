// The vocabulary every model class uses and the text, number and array helpers.
//
// Number/text conversion works in one of two forms: the invariant form (a point as decimal
// separator, no grouping) used by files, and the locale form used for everything the user types
// or reads, with the program-wide separators taken from the system locale at start-up.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcPlenmarkDebug)

enum class TXebClassState { Uninitialized = 0, Initializing = 1, Initialized = 2 };

enum TXebCompatibilityMode { bcmTessary = 0, bcmKorvane = 1 };

using TXebStringArray = QStringList;
using TXebByteSet = std::bitset<256>;

// Options byte of the conversions: bit 1 selects the invariant form, other bits are ignored.
constexpr unsigned InvariantFormat = 1;
constexpr unsigned LocaleFormat = 0;

// Options of SplitText.
constexpr unsigned SplitKeepRemainder = 1;
constexpr unsigned SplitSkipEmpty = 2;
constexpr unsigned SplitTrim = 4;

// The program-wide number separators of the locale form.
struct TXebNumberFormat {
    QChar DecimalSeparator = '.';
    QChar ThousandSeparator = ',';
};

const TXebNumberFormat &NumberFormat();
void SetNumberFormat(QChar decimalSeparator, QChar thousandSeparator);
// Takes the separators of the given locale (the system locale at start-up); when both are the
// same character, "." and "," are used instead.
void SetNumberFormatFromLocale(const QLocale &locale);

QString IntToText(qint64 value, int width = 0, unsigned options = LocaleFormat);
QString FloatToText(double value, int width, int decimals, unsigned options = LocaleFormat);
// Appends FloatToText(value, 0, decimals, options): a text of number and unit grows in one buffer.
void AppendFloatText(QString &text, double value, int decimals, unsigned options = LocaleFormat);
// The pieces `before`, FloatToText(value, 0, decimals) and the pieces `after` in one text, allocated
// once at its size: the result texts ("$ 1,234", "8,760 Hours") are thousands, and are kept.
QString NumberText(std::initializer_list<QStringView> before, double value, int decimals,
                   std::initializer_list<QStringView> after = {});
double TextToFloatDef(const QString &text, unsigned options, double defaultValue);
float TextToSingleDef(const QString &text, unsigned options, float defaultValue);
qint32 TextToIntDef(const QString &text, qint32 defaultValue, unsigned options = LocaleFormat);
qint64 TextToInt64Def(const QString &text, qint64 defaultValue, unsigned options = LocaleFormat);
// The invariant readings without a default, for the fields of files: false when the text is not
// entirely a number (for a decimal, a finite one). A decimal too small for a double reads as 0.
bool InvariantTextToFloat(QStringView text, double &value);
bool InvariantTextToInt(QStringView text, qint64 &value);
QString RemoveThousandSeparators(const QString &text);
QString ToInvariantNumberText(const QString &text);

void AppendWithSeparator(QString &target, const QString &addition, const QString &separator);
void SplitHead(QString &text, int count, QString &head);
bool ExtractToken(const QString &separator, QString &text, QString &token, bool trim);
bool SplitText(const QString &separator, QString &text, TXebStringArray &parts, unsigned options);
// Cuts at the last "." after the last backslash or ":" (and, on this platform, "/").
QString RemoveFileExtension(const QString &fileName);
// A newly allocated zero-terminated 8-bit copy in the system code page (for the mail interface);
// the caller owns it.
std::unique_ptr<char[]> NewAnsiCopy(const QString &text);
// Sends a non-empty text to the debug channel (the logging category "plenmark.debug").
void DebugOutput(const QString &text);

int RoundUpToStep(int value, int step, int limit);
int RoundDownToStep(int value, int step, int floor);
bool IsInByteSet(int value, const TXebByteSet &set);
inline bool HasAnyBit(quint32 value, quint32 mask)
{
    return (value & mask) != 0;
}
inline bool ByteToBoolean(quint32 value)
{
    return value != 0;
}
inline bool WordToBoolean(quint32 value)
{
    return value != 0;
}

// Reverses the elements 0..highest in place.
template <typename T> void ReverseArray(std::vector<T> &values, int highest)
{
    if (highest >= static_cast<int>(values.size())) highest = static_cast<int>(values.size()) - 1;
    for (int low = 0, high = highest; low < high; ++low, --high)
        std::swap(values[low], values[high]);
}
inline void ReverseArray(QStringList &values, int highest)
{
    if (highest >= values.size()) highest = static_cast<int>(values.size()) - 1;
    for (int low = 0, high = highest; low < high; ++low, --high)
        values.swapItemsAt(low, high);
}
