// Number/text conversion in both forms, text splitting, file names, step rounding, byte
// sets, array reversal and the debug channel.
#include "FoundationTestSupport.h"
#include "XebShared.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <vector>

namespace
{

// Tests the program's shared helpers: number and text conversion in a locale form and an invariant
// form, text splitting and tokens, file name extensions, step rounding, byte sets, array reversal
// and the debug channel. The conversions read the separators that SetNumberFormat stores
// program-wide, so each NumberFormatTest case sets the pair it needs before it converts, and the
// tables list what each pair should give. FloatToText is checked against fixed tables and also
// against plainFloatText, which builds the same text one step at a time from a 15-digit scientific
// print. Values come from a fixed-seed generator, so every run checks the same inputs. trace wraps
// a text in brackets so that blanks at its ends show in failure messages.
QString trace(const QString &text)
{
    return QStringLiteral("[") + text + QStringLiteral("]");
}

// ---------------------------------------------------------------------------------------------
// Program-wide separators

using NumberFormatSetup = NumberFormatTest;

TEST_F(NumberFormatSetup, SetNumberFormatStoresBothSeparators)
{
    // The first argument is the decimal separator and the second the thousands separator;
    // NumberFormat() returns the stored pair.
    SetNumberFormat(QChar(','), QChar('.'));
    EXPECT_EQ(NumberFormat().DecimalSeparator, QChar(','));
    EXPECT_EQ(NumberFormat().ThousandSeparator, QChar('.'));
}

// A pair that is not distinct would make "1,5" ambiguous, so the call stores '.' and ',' instead.
TEST_F(NumberFormatSetup, SameSeparatorTwiceFallsBackToPointAndComma)
{
    SetNumberFormat(QChar(','), QChar(','));
    EXPECT_EQ(NumberFormat().DecimalSeparator, QChar('.'));
    EXPECT_EQ(NumberFormat().ThousandSeparator, QChar(','));
}

TEST_F(NumberFormatSetup, SeparatorsFromLocale)
{
    SetNumberFormatFromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NumberFormat().DecimalSeparator, QChar(','));
    EXPECT_EQ(NumberFormat().ThousandSeparator, QChar('.'));

    SetNumberFormatFromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(NumberFormat().DecimalSeparator, QChar('.'));
    EXPECT_EQ(NumberFormat().ThousandSeparator, QChar(','));

    // For the C locale only the decimal point and the distinctness of the pair are required; the
    // thousands separator is left open.
    SetNumberFormatFromLocale(QLocale::c());
    EXPECT_NE(NumberFormat().DecimalSeparator, NumberFormat().ThousandSeparator);
    EXPECT_EQ(NumberFormat().DecimalSeparator, QChar('.'));
}

// ---------------------------------------------------------------------------------------------
// IntToText

struct IntCase {
    qint64 value;
    // Minimum width: shorter texts get spaces on the left, and longer ones are never cut, as the
    // last table row shows.
    int width;
    // Expected text in the invariant form, which has no thousands separators and is the same under
    // either separator pair.
    const char *invariant;
    const char *english; // "." decimal, "," thousands
    const char *comma;   // "," decimal, "." thousands
};

// For -1234567 with width 12, "-1,234,567" is 10 characters, so two spaces are put in front; the
// invariant text "-1234567" is 8 characters and gets four.
const IntCase kIntCases[] = {
    {8760, 0, "8760", "8,760", "8.760"},
    {0, 0, "0", "0", "0"},
    {7, 3, "  7", "  7", "  7"},
    {255, 0, "255", "255", "255"},
    {65535, 0, "65535", "65,535", "65.535"},
    {999, 0, "999", "999", "999"},
    {1000, 0, "1000", "1,000", "1.000"},
    {-1234567, 0, "-1234567", "-1,234,567", "-1.234.567"},
    {-1234567, 12, "    -1234567", "  -1,234,567", "  -1.234.567"},
    {2147483647, 0, "2147483647", "2,147,483,647", "2.147.483.647"},
    {-2147483647 - 1, 0, "-2147483648", "-2,147,483,648", "-2.147.483.648"},
    {12345, 3, "12345", "12,345", "12.345"}, // a width smaller than the text does not cut
};

using IntToTextTest = NumberFormatTest;

TEST_F(IntToTextTest, InvariantAndLocaleForms)
{
    for (const IntCase &c : kIntCases) {
        SCOPED_TRACE(testing::Message() << c.value << " width " << c.width);
        // Each case runs under both separator pairs. The invariant text must not change when the
        // program-wide pair does.
        SetNumberFormat(QChar('.'), QChar(','));
        EXPECT_EQ(IntToText(c.value, c.width, InvariantFormat), QString::fromLatin1(c.invariant));
        EXPECT_EQ(IntToText(c.value, c.width, LocaleFormat), QString::fromLatin1(c.english));
        SetNumberFormat(QChar(','), QChar('.'));
        EXPECT_EQ(IntToText(c.value, c.width, InvariantFormat), QString::fromLatin1(c.invariant));
        EXPECT_EQ(IntToText(c.value, c.width, LocaleFormat), QString::fromLatin1(c.comma));
    }
}

// Only the lowest bit of the options picks the form. 0xFE has it clear and gives the locale form
// "8,760", while 0xFF and 3 have it set and give the invariant "8760". All other bits are ignored.
TEST_F(IntToTextTest, OnlyBitOneOfTheOptionsCounts)
{
    EXPECT_EQ(IntToText(8760, 0, 0xFE), QStringLiteral("8,760"));
    EXPECT_EQ(IntToText(8760, 0, 0xFF), QStringLiteral("8760"));
    EXPECT_EQ(IntToText(8760, 0, 3), QStringLiteral("8760"));
}

// ---------------------------------------------------------------------------------------------
// FloatToText

struct FloatCase {
    double value;
    int width;
    // Digits after the decimal separator. A negative count is treated as zero, as the last table
    // row shows.
    int decimals;
    const char *invariant;
    const char *english;
    const char *comma;
};

// The double nearest 0.145 lies just below it, but the value is first cut to 15 significant
// digits, "1.45000000000000e-01", and only then rounded half away from zero, so it gives 0.15.
// 1.005 gives 1.01 the same way.
const FloatCase kFloatCases[] = {
    {1234.5, 0, 2, "1234.50", "1,234.50", "1.234,50"},
    {0.145, 0, 2, "0.15", "0.15", "0,15"}, // half away from zero on 15 significant digits
    {1.005, 0, 2, "1.01", "1.01", "1,01"},
    {2.5, 0, 0, "3", "3", "3"},
    {-2.5, 0, 0, "-3", "-3", "-3"},
    {-0.145, 0, 2, "-0.15", "-0.15", "-0,15"},
    {9.995, 0, 2, "10.00", "10.00", "10,00"},
    {999.9996, 0, 3, "1000.000", "1,000.000", "1.000,000"},
    {0, 0, 3, "0.000", "0.000", "0,000"},
    {-0.001, 0, 2, "0.00", "0.00", "0,00"}, // no "-0.00"
    {0.004, 0, 2, "0.00", "0.00", "0,00"},
    {0.006, 0, 2, "0.01", "0.01", "0,01"},
    {0.0004, 0, 2, "0.00", "0.00", "0,00"},
    {0.00004, 0, 0, "0", "0", "0"},
    {1e-20, 0, 4, "0.0000", "0.0000", "0,0000"},
    {0.1, 0, 1, "0.1", "0.1", "0,1"},
    {0.733, 0, 3, "0.733", "0.733", "0,733"},
    {21638.2, 0, 1, "21638.2", "21,638.2", "21.638,2"},
    {8760, 0, 0, "8760", "8,760", "8.760"},
    {3.14159, 8, 2, "    3.14", "    3.14", "    3,14"},
    {-1234567.891, 15, 2, "    -1234567.89", "  -1,234,567.89", "  -1.234.567,89"},
    {1e20, 0, 0, "100000000000000000000", "100,000,000,000,000,000,000", "100.000.000.000.000.000.000"},
    {5000000, 0, 0, "5000000", "5,000,000", "5.000.000"},
    {1.11, 0, 4, "1.1100", "1.1100", "1,1100"},
    {12.5, 0, -1, "13", "13", "13"}, // negative decimals count as none
};

using FloatToTextTest = NumberFormatTest;

TEST_F(FloatToTextTest, InvariantAndLocaleForms)
{
    for (const FloatCase &c : kFloatCases) {
        SCOPED_TRACE(testing::Message() << c.value << " width " << c.width << " decimals " << c.decimals);
        SetNumberFormat(QChar('.'), QChar(','));
        EXPECT_EQ(FloatToText(c.value, c.width, c.decimals, InvariantFormat),
                  QString::fromLatin1(c.invariant));
        EXPECT_EQ(FloatToText(c.value, c.width, c.decimals, LocaleFormat), QString::fromLatin1(c.english));
        SetNumberFormat(QChar(','), QChar('.'));
        EXPECT_EQ(FloatToText(c.value, c.width, c.decimals, InvariantFormat),
                  QString::fromLatin1(c.invariant));
        EXPECT_EQ(FloatToText(c.value, c.width, c.decimals, LocaleFormat), QString::fromLatin1(c.comma));
    }
}

// A float widened to double carries extra digits. 21638.2f becomes 21638.19921875, and rounding
// that to one decimal gives 21638.2 again. 0.1f becomes 0.100000001490116..., which gives "0.100"
// with three decimals.
TEST_F(FloatToTextTest, SingleValuesAreShownOnFifteenSignificantDigits)
{
    EXPECT_EQ(FloatToText(0.1f, 0, 3, InvariantFormat), QStringLiteral("0.100"));
    EXPECT_EQ(FloatToText(21638.2f, 0, 1, InvariantFormat), QStringLiteral("21638.2"));
    EXPECT_EQ(FloatToText(0.561f, 0, 3, LocaleFormat), QStringLiteral("0.561"));
}

// The fixed form as plain text work, one piece at a time: the way the fast form in one buffer
// must write every number, digit for digit.
QString plainFloatText(double value, int width, int decimals, bool invariant)
{
    // Negative decimal counts act as zero, matching the 12.5 row of kFloatCases.
    if (decimals < 0) decimals = 0;
    // Pads on the left with spaces up to width and never shortens a longer text.
    auto pad = [width](const QString &text) {
        return width > text.size() ? QString(width - text.size(), QLatin1Char(' ')) + text : text;
    };
    // NaN and the infinities ignore decimals and separators, so they skip the digit work entirely.
    if (std::isnan(value)) return pad(QStringLiteral("NAN"));
    if (std::isinf(value)) return pad(value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    // 15 significant digits, then rounded half away from zero on the decimal digits.
    const QString scientific = QString::asprintf("%.14e", std::fabs(value));
    // The mantissa's digits, whichever decimal point the C library took.
    QString digits;
    // The mantissa of "%.14e" has 15 digits, one before the point and 14 after. The point is
    // skipped, whichever character the C library wrote for it. For example, 1234.5 prints as
    // "1.23450000000000e+03" and yields the digits "123450000000000".
    for (QChar c : scientific.section(QLatin1Char('e'), 0, 0))
        if (c.isDigit()) digits += c;
    // pointPos counts the digits that come before the decimal point, which is the exponent plus
    // one: 4 for 1234.5 and -2 for 0.006. Zero is given 1 directly.
    int pointPos = value == 0 ? 1 : scientific.section(QLatin1Char('e'), 1).toInt() + 1;
    // keep is the number of digits that survive: the digits before the point plus the decimals.
    // For 1234.5 with 2 decimals, keep is 6.
    const int keep = pointPos + decimals;
    // A negative keep means the value is at least two places below the last decimal shown, so it
    // rounds to zero. For 1e-20 with 4 decimals, pointPos is -19 and keep is -15, which gives
    // "0.0000".
    if (keep < 0) {
        digits = QString(1 + decimals, QLatin1Char('0'));
        pointPos = 1;
    } else if (keep < digits.size()) {
        // Rounding works on the absolute value, so a first dropped digit of 5 or more rounds away
        // from zero for either sign. When keep is 0, the first digit itself decides: 0.006 with 2
        // decimals rounds up.
        const bool roundUp = digits[keep] >= QLatin1Char('5');
        digits.truncate(keep);
        int i = keep - 1;
        // A carry runs left over nines. For 9.995 with 2 decimals, "999" becomes "000" and i drops
        // to -1, so a '1' is put in front and pointPos grows to 2, giving "10.00".
        for (; roundUp && i >= 0 && digits[i] == QLatin1Char('9'); --i)
            digits[i] = QLatin1Char('0');
        if (roundUp && i >= 0) digits[i] = QChar(digits[i].unicode() + 1);
        // If the carry passes the first digit, the number gains one digit. For 0.006 the digits
        // become "1" with pointPos -1, and the steps below turn that into "0.01".
        if (roundUp && i < 0) {
            digits.prepend(QLatin1Char('1'));
            ++pointPos;
        }
    }
    // Fills in trailing zeros up to the last decimal. 1.11 with 4 decimals has 15 digits already,
    // but a value like 8760 with 0 decimals needs none added.
    digits = digits.leftJustified(pointPos + decimals, QLatin1Char('0'));
    // Values below 1 get leading zeros, so the integer part is at least "0". For "1" with pointPos
    // -1, two zeros are added, giving "001" with pointPos 1.
    if (pointPos <= 0) {
        digits.prepend(QString(1 - pointPos, QLatin1Char('0')));
        pointPos = 1;
    }
    QString integer = digits.left(pointPos);
    const QString fraction = digits.mid(pointPos);
    // Removes leading zeros from the integer part but always keeps one digit.
    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    // A minus sign appears only when some shown digit is not zero. So -0.001 with 2 decimals
    // prints "0.00", and -0.0 prints "0".
    const bool negative =
        std::signbit(value) && (integer + fraction).count(QLatin1Char('0')) != (integer + fraction).size();
    // Inserts a separator every three digits, counting from the right. For "1234567" the inserts
    // go at positions 4 and then 1, which gives "1,234,567". The invariant form skips this step.
    if (!invariant)
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, NumberFormat().ThousandSeparator);
    QString text = (negative ? QStringLiteral("-") : QString()) + integer;
    // The invariant form always uses '.', while the locale form uses the program-wide decimal
    // separator.
    if (decimals > 0) text += (invariant ? QChar('.') : NumberFormat().DecimalSeparator) + fraction;
    return pad(text);
}

// Many values of every size, with the ties, carries and tiny remainders that rounding meets; single
// values widened as the model's figures are. Each in both forms, both separator pairs and a width.
TEST_F(FloatToTextTest, EveryFormWritesThePlainTextDigitForDigit)
{
    // The fixed values cover signed zero, 15-digit extremes, values with more than 15 significant
    // digits where the 15-digit cut matters, ties, carries over nines, values far below the
    // decimals shown, extreme exponents, an infinity and NaN.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  8760,
                                  -1587,
                                  999999999999999,
                                  -999999999999999,
                                  1e15 + 2,
                                  4503599627370497.0,
                                  -0.5,
                                  0.05,
                                  0.95,
                                  9.5,
                                  99.95,
                                  999.9995,
                                  1e15,
                                  1e-15,
                                  123456789012345.6,
                                  0.0049999,
                                  5e-7,
                                  1e300,
                                  -1e-300,
                                  std::numeric_limits<double>::infinity(),
                                  std::nan("")};
    // A fixed-seed xorshift generator, so each run produces the same value list and a failure can
    // be repeated.
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    // Exponents from -9 to 16 combined with mantissas in [0, 10) with seven decimals spread values
    // from about 1e-9 to 1e17.
    for (int exponent = -9; exponent <= 16; ++exponent) {
        const double scale = std::pow(10.0, exponent);
        for (int k = 0; k < 40; ++k) {
            const double mantissa = static_cast<double>(next() % 100000000) / 1e7;
            values.push_back(mantissa * scale);
            values.push_back(-mantissa * scale);
            // Passing the value through float mimics single values that are widened to double.
            values.push_back(static_cast<double>(static_cast<float>(mantissa * scale)));
            // A tie or a run of nines just below a unit of some decimal.
            values.push_back((std::floor(mantissa * 1000) + 0.5) / 1000 * scale);
            // A value just below the next hundredth, which forces a carry over a run of nines when
            // it is rounded to fewer decimals.
            values.push_back((std::floor(mantissa * 100) + 0.9999999) / 100 * scale);
        }
    }
    for (const QChar decimal : {QChar('.'), QChar(',')}) {
        // The comma pair uses a thousands separator that is neither '.' nor ',', so a separator
        // that lands in the wrong role cannot pass unseen.
        SetNumberFormat(decimal, decimal == QLatin1Char('.') ? QChar(',') : QChar(0x202F));
        for (double v : values)
            for (int decimals = -1; decimals <= 6; ++decimals)
                for (unsigned options : {LocaleFormat, InvariantFormat}) {
                    // Only the 3-decimal runs use a width, so padding is covered without doubling
                    // the number of runs.
                    const int width = decimals == 3 ? 14 : 0;
                    const QString expected = plainFloatText(v, width, decimals, options == InvariantFormat);
                    const QString text = FloatToText(v, width, decimals, options);
                    if (text == expected) continue;
                    // Printing with 17 significant digits identifies the exact double. The test
                    // returns after the first mismatch so that one fault does not flood the
                    // output.
                    ADD_FAILURE() << std::setprecision(17) << v << " width " << width << " decimals "
                                  << decimals << " options " << options << ": " << text.toStdString()
                                  << " instead of " << expected.toStdString();
                    return;
                }
    }
}

TEST_F(FloatToTextTest, AppendedAndComposedTextsHoldTheTextBetweenTheirPieces)
{
    for (const QChar decimal : {QChar('.'), QChar(',')}) {
        SetNumberFormat(decimal, decimal == QLatin1Char('.') ? QChar(',') : QChar('.'));
        for (double v :
             {0.0, -1234567.891, 0.145, 1e20, -0.001, std::nan(""), -std::numeric_limits<double>::infinity()})
            for (int decimals : {0, 2})
                for (unsigned options : {LocaleFormat, InvariantFormat}) {
                    QString text = QStringLiteral("$ ");
                    // AppendFloatText must add exactly what FloatToText gives at width 0, and must
                    // leave the text already in front untouched.
                    AppendFloatText(text, v, decimals, options);
                    EXPECT_EQ(text, QStringLiteral("$ ") + FloatToText(v, 0, decimals, options)) << v;
                    if (options == LocaleFormat) {
                        // NumberText joins the prefix pieces, the locale form of the number and
                        // the suffix pieces. Here that should equal the appended text followed by
                        // " kWh".
                        EXPECT_EQ(NumberText({u"$", u" "}, v, decimals, {u" ", u"kWh"}),
                                  text + QStringLiteral(" kWh"))
                            << v;
                    }
                }
    }
}

// ---------------------------------------------------------------------------------------------
// TextToFloatDef / TextToSingleDef

struct TextFloatCase {
    const char *text;
    // NaN cannot be compared for equality, so it marks the rows where the default must be
    // returned.
    double english;   // locale form, "." decimal and "," thousands; NaN = the default
    double comma;     // locale form, "," decimal and "." thousands
    double invariant; // invariant form (the same in both)
};

const double D = std::numeric_limits<double>::quiet_NaN(); // "the default is returned"

// In the comma locale, "1.5" gives 15 because the point is removed as a thousands separator. In
// the English locale, "1.234,5" gives 1.2345 for the mirror reason. Overflow such as "1e999"
// returns the default, underflow such as "1e-400" gives zero, and hex, "inf" and "nan" are
// refused.
const TextFloatCase kTextFloatCases[] = {
    {"1.5", 1.5, 15, 1.5}, // in the comma locale the point is a thousands separator
    {"1,5", 15, 1.5, D},
    {"1.234,5", 1.2345, 1234.5, D}, // English: the comma is removed as a thousands separator
    {"1,234.5", 1234.5, 1.2345, D},
    {"1,234,567.25", 1234567.25, D, D},
    {"-0.25", -0.25, -25, -0.25},
    {"-0,25", -25, -0.25, D},
    {"+3", 3, 3, 3},
    {"8760", 8760, 8760, 8760},
    {"1e3", 1000, 1000, 1000},
    {"2.5E-1", 0.25, 2.5, 0.25}, // comma locale: "25E-1" once the point is removed
    {".5", 0.5, 5, 0.5},
    {"5.", 5, 5, 5},
    {" 2.25 ", 2.25, 225, 2.25},
    {"", D, D, D},
    {" ", D, D, D},
    {"abc", D, D, D},
    {"1.5x", D, D, D},
    {"x1.5", D, D, D},
    {"1..5", D, 15, D},
    {"1,,5", 15, D, D},
    {"-", D, D, D},
    {"e5", D, D, D},
    {"1e", D, D, D},
    {"0x10", D, D, D},
    {"inf", D, D, D},
    {"nan", D, D, D},
    {"1e999", D, D, D},
    {"1e-400", 0, 0, 0}, // too small for a double: zero
    {"-0.1e-400", -0.0, -0.0, -0.0},
    {"0.1e400", D, D, D},
};

using TextToFloatTest = NumberFormatTest;

void expectFloat(const char *text, unsigned options, double expected)
{
    // -777.5 matches no expected value in the table, so a returned default cannot be mistaken for
    // a parsed number.
    const double defaultValue = -777.5;
    const double got = TextToFloatDef(QString::fromLatin1(text), options, defaultValue);
    // EXPECT_DOUBLE_EQ allows a few units in the last place for parsed values. A row marked NaN
    // must get back the default exactly.
    if (std::isnan(expected))
        EXPECT_EQ(got, defaultValue) << "text " << trace(QString::fromLatin1(text)).toStdString();
    else
        EXPECT_DOUBLE_EQ(got, expected) << "text " << trace(QString::fromLatin1(text)).toStdString();
}

TEST_F(TextToFloatTest, BothFormsInBothLocales)
{
    for (const TextFloatCase &c : kTextFloatCases) {
        SCOPED_TRACE(c.text);
        SetNumberFormat(QChar('.'), QChar(','));
        expectFloat(c.text, LocaleFormat, c.english);
        expectFloat(c.text, InvariantFormat, c.invariant);
        SetNumberFormat(QChar(','), QChar('.'));
        expectFloat(c.text, LocaleFormat, c.comma);
        expectFloat(c.text, InvariantFormat, c.invariant);
    }
}

// The readers of the files hand over a part of a line: the reading stops at the end of the view.
TEST_F(TextToFloatTest, InvariantReadingsWithoutDefaultTakeAView)
{
    // In "MHP=12.5,7e2;-3x", the slices (4,4), (9,3) and (13,2) are "12.5", "7e2" and "-3". The
    // slices (13,3) = "-3x" and (4,5) = "12.5," carry an extra character and must be refused.
    const QString line = QStringLiteral("MHP=12.5,7e2;-3x");
    double real = -1;
    qint64 integer = -1;
    EXPECT_TRUE(InvariantTextToFloat(QStringView(line).sliced(4, 4), real));
    EXPECT_EQ(real, 12.5);
    EXPECT_TRUE(InvariantTextToFloat(QStringView(line).sliced(9, 3), real));
    EXPECT_EQ(real, 700);
    EXPECT_TRUE(InvariantTextToInt(QStringView(line).sliced(13, 2), integer));
    EXPECT_EQ(integer, -3);
    EXPECT_FALSE(InvariantTextToInt(QStringView(line).sliced(13, 3), integer));
    EXPECT_FALSE(InvariantTextToFloat(QStringView(line).sliced(4, 5), real));
    // After a refusal, the output keeps 700 from the earlier successful read.
    EXPECT_EQ(real, 700) << "a refused text leaves the value alone";
    EXPECT_FALSE(InvariantTextToFloat(QStringView(), real));
    // Written out in full, 1e308 is a double and 1e309 is none.
    EXPECT_TRUE(InvariantTextToFloat(QLatin1Char('1') + QString(308, QLatin1Char('0')), real));
    EXPECT_EQ(real, 1e308);
    EXPECT_FALSE(InvariantTextToFloat(QLatin1Char('1') + QString(309, QLatin1Char('0')), real));
}

TEST_F(TextToFloatTest, CommaDecimalWithBlankThousandsRefusesAPoint)
{
    // With a blank as the thousands separator, the point plays no role in the locale form, so
    // "1.5" is refused there. The invariant form still reads it.
    SetNumberFormat(QChar(','), QChar(' '));
    expectFloat("1 234,5", LocaleFormat, 1234.5);
    expectFloat("1,5", LocaleFormat, 1.5);
    expectFloat("1.5", LocaleFormat, D);
    expectFloat("1.5", InvariantFormat, 1.5);
}

TEST_F(TextToFloatTest, SingleConversion)
{
    // TextToSingleDef takes the options before the default, while TextToIntDef and TextToInt64Def
    // take the default first. A value outside float range, such as 1e300, returns the default.
    EXPECT_EQ(TextToSingleDef(QStringLiteral("0.733"), InvariantFormat, -1.0f), 0.733f);
    EXPECT_EQ(TextToSingleDef(QStringLiteral("21,638.2"), LocaleFormat, -1.0f), 21638.2f);
    EXPECT_EQ(TextToSingleDef(QStringLiteral("bad"), LocaleFormat, -1.0f), -1.0f);
    EXPECT_EQ(TextToSingleDef(QStringLiteral("1e300"), InvariantFormat, -1.0f), -1.0f); // out of single range
    SetNumberFormat(QChar(','), QChar('.'));
    EXPECT_EQ(TextToSingleDef(QStringLiteral("0,5"), LocaleFormat, -1.0f), 0.5f);
}

TEST_F(TextToFloatTest, RoundTripThroughBothForms)
{
    // Every value has at most four decimals, so writing it with 4 decimals and reading it back
    // must give the same double in either form.
    const double values[] = {0, 0.1, 0.733, 1.5, 87.9, 1234.5, 21638.2, 5000000, -42.125};
    for (bool comma : {false, true}) {
        SetNumberFormat(comma ? QChar(',') : QChar('.'), comma ? QChar('.') : QChar(','));
        for (double v : values) {
            SCOPED_TRACE(testing::Message() << v << (comma ? " comma" : " point"));
            EXPECT_DOUBLE_EQ(TextToFloatDef(FloatToText(v, 0, 4, LocaleFormat), LocaleFormat, D), v);
            EXPECT_DOUBLE_EQ(TextToFloatDef(FloatToText(v, 0, 4, InvariantFormat), InvariantFormat, D), v);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TextToIntDef / TextToInt64Def

struct TextIntCase {
    const char *text;
    qint64 english; // locale form, "," thousands; kDef = the default
    qint64 comma;   // locale form, "." thousands
    qint64 invariant;
};

// -99 is no valid result in any row, so it shows unambiguously when the default was returned.
constexpr qint64 kDef = -99;

// TextToIntDef accepts only the 32-bit range, so 2147483648 is refused. In the comma locale,
// "12.0" gives 120 because the point is a thousands separator there. Exponents and "$" hex are
// refused in both forms.
const TextIntCase kTextIntCases[] = {
    {"8760", 8760, 8760, 8760},
    {"8,760", 8760, kDef, kDef},
    {"8.760", kDef, 8760, kDef},
    {"-1,234", -1234, kDef, kDef},
    {"+7", 7, 7, 7},
    {"-0", 0, 0, 0},
    {"007", 7, 7, 7},
    {"2147483647", 2147483647, 2147483647, 2147483647},
    {"-2147483648", -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
    {"2147483648", kDef, kDef, kDef},
    {"-2147483649", kDef, kDef, kDef},
    {"99999999999999999999", kDef, kDef, kDef},
    {"12.0", kDef, 120, kDef},
    {"1e3", kDef, kDef, kDef},
    {"", kDef, kDef, kDef},
    {"-", kDef, kDef, kDef},
    {"abc", kDef, kDef, kDef},
    {"12a", kDef, kDef, kDef},
    {"$1F", kDef, kDef, kDef},
};

using TextToIntTest = NumberFormatTest;

TEST_F(TextToIntTest, BothFormsInBothLocales)
{
    for (const TextIntCase &c : kTextIntCases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        SetNumberFormat(QChar('.'), QChar(','));
        // The default comes before the options here, which is the reverse of TextToSingleDef.
        EXPECT_EQ(TextToIntDef(text, kDef, LocaleFormat), c.english);
        EXPECT_EQ(TextToIntDef(text, kDef, InvariantFormat), c.invariant);
        SetNumberFormat(QChar(','), QChar('.'));
        EXPECT_EQ(TextToIntDef(text, kDef, LocaleFormat), c.comma);
        EXPECT_EQ(TextToIntDef(text, kDef, InvariantFormat), c.invariant);
    }
}

TEST_F(TextToIntTest, SixtyFourBitLimits)
{
    const qint64 kMax = std::numeric_limits<qint64>::max();
    const qint64 kMin = std::numeric_limits<qint64>::min();
    struct Case {
        const char *text;
        qint64 expected;
    } cases[] = {
        {"9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
        {"9223372036854775806", kMax - 1},
        {"9223372036854775808", kDef},
        {"9223372036854775809", kDef},
        {"-9223372036854775809", kDef},
        {"92233720368547758070", kDef},
        {"4294967296", 4294967296LL},
        {"9,223,372,036,854,775,807", kMax},
        {"2147483648", 2147483648LL},
        {"-2147483649", -2147483649LL},
        {"8,760", 8760},
        {"", kDef},
        {"12a", kDef},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // TextToInt64Def covers the full 64-bit range and refuses one past either end. In the
        // locale form it removes thousands separators even from a 19-digit value.
        EXPECT_EQ(TextToInt64Def(QString::fromLatin1(c.text), kDef, LocaleFormat), c.expected);
    }
    // The invariant form knows no thousands separator, so the commas make the text invalid.
    EXPECT_EQ(TextToInt64Def(QStringLiteral("9,223,372,036,854,775,807"), kDef, InvariantFormat), kDef);
}

// ---------------------------------------------------------------------------------------------
// RemoveThousandSeparators / ToInvariantNumberText

using InvariantTextTest = NumberFormatTest;

TEST_F(InvariantTextTest, EnglishSeparators)
{
    // RemoveThousandSeparators only removes the separators. ToInvariantNumberText also turns the
    // decimal separator into '.'.
    EXPECT_EQ(RemoveThousandSeparators(QStringLiteral("1,234,567.5")), QStringLiteral("1234567.5"));
    EXPECT_EQ(ToInvariantNumberText(QStringLiteral("1,234,567.5")), QStringLiteral("1234567.5"));
    EXPECT_EQ(ToInvariantNumberText(QStringLiteral("")), QString());
}

TEST_F(InvariantTextTest, CommaSeparators)
{
    SetNumberFormat(QChar(','), QChar('.'));
    EXPECT_EQ(RemoveThousandSeparators(QStringLiteral("1.234.567,5")), QStringLiteral("1234567,5"));
    EXPECT_EQ(ToInvariantNumberText(QStringLiteral("1.234.567,5")), QStringLiteral("1234567.5"));
    // Every decimal separator is converted and the result is not checked, so "0,5,5" turns into
    // "0.5.5".
    EXPECT_EQ(ToInvariantNumberText(QStringLiteral("0,5,5")), QStringLiteral("0.5.5"));
}

// ---------------------------------------------------------------------------------------------
// AppendWithSeparator, SplitHead

TEST(TextHelpers, AppendWithSeparator)
{
    // The separator is added only when the target is not empty, even if the addition is empty: "a,
    // b" plus "" gives "a, b, ".
    struct Case {
        const char *target, *addition, *separator, *expected;
    } cases[] = {
        {"", "a", ", ", "a"}, {"a", "b", ", ", "a, b"}, {"a, b", "", ", ", "a, b, "},
        {"", "", ";", ""},    {"x", "y", "", "xy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " + " << c.addition);
        QString target = QString::fromLatin1(c.target);
        AppendWithSeparator(target, QString::fromLatin1(c.addition), QString::fromLatin1(c.separator));
        EXPECT_EQ(target, QString::fromLatin1(c.expected));
    }
}

TEST(TextHelpers, SplitHead)
{
    struct Case {
        const char *text;
        int count;
        const char *head, *rest;
    } cases[] = {
        {"abcdef", 2, "ab", "cdef"}, {"abcdef", 6, "abcdef", ""},  {"abcdef", 9, "abcdef", ""},
        {"abcdef", 0, "", "abcdef"}, {"abcdef", -1, "", "abcdef"}, {"", 3, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.count);
        QString text = QString::fromLatin1(c.text);
        // head starts as "stale" to show that SplitHead overwrites it. A count of 0 or less takes
        // nothing, and a count past the end takes the whole text.
        QString head = QStringLiteral("stale");
        SplitHead(text, c.count, head);
        EXPECT_EQ(head, QString::fromLatin1(c.head));
        EXPECT_EQ(text, QString::fromLatin1(c.rest));
    }
}

// ---------------------------------------------------------------------------------------------
// ExtractToken

struct TokenCase {
    const char *separator;
    const char *text;
    bool trim;
    bool found;
    const char *token;
    const char *rest;
};

// ExtractToken splits at the first occurrence of the separator, matching case. When the separator
// is missing it returns false and empties the token, and with trim on it still trims the text.
// Trimming also removes control characters such as tab and carriage return.
const TokenCase kTokenCases[] = {
    {",", "a,b,c", false, true, "a", "b,c"},
    {",", " a , b ", false, true, " a ", " b "},
    {",", " a , b ", true, true, "a", "b"},
    {",", ",b", true, true, "", "b"},
    {",", "a,", true, true, "a", ""},
    {",", "  a,  ", true, true, "a", ""},
    {",", ", a", true, true, "", "a"},
    {",", "abc", false, false, "", "abc"},
    {",", "  abc  ", true, false, "", "abc"},
    {",", "", true, false, "", ""},
    {":", "Key : Value", true, true, "Key", "Value"},
    {":", "Key:Value:More", true, true, "Key", "Value:More"},
    {"::", "a::b", false, true, "a", "b"},
    {"AB", "xaBy", false, false, "", "xaBy"}, // case-sensitive
    {"AB", "xABy", false, true, "x", "y"},
    {",", "\ta ,\tb\r", true, true, "a", "b"}, // control characters count as blanks
    {",", "a,b ,", true, true, "a", "b ,"},    // the rest ends with the separator: its blanks stay
};

TEST(ExtractTokenTest, Cases)
{
    for (const TokenCase &c : kTokenCases) {
        SCOPED_TRACE(testing::Message() << "[" << c.text << "] by [" << c.separator << "] trim " << c.trim);
        QString text = QString::fromLatin1(c.text);
        // The token starts as "stale" to show that it is cleared even when no separator is found.
        QString token = QStringLiteral("stale");
        EXPECT_EQ(ExtractToken(QString::fromLatin1(c.separator), text, token, c.trim), c.found);
        EXPECT_EQ(token, QString::fromLatin1(c.token));
        EXPECT_EQ(text, QString::fromLatin1(c.rest));
    }
}

// ---------------------------------------------------------------------------------------------
// SplitText

struct SplitCase {
    const char *separator;
    const char *text;
    unsigned options;
    bool result;
    QStringList parts;
    const char *rest;
};

// The option bits, as read from this table, are: 1 adds the text after the last separator as a
// final part, 2 drops empty parts, and 4 trims parts and the rest. The text always keeps the
// segment after the last separator. The result is false exactly when no part was produced, as with
// ",,," under option 2 or 3.
const SplitCase kSplitCases[] = {
    {",", "a,,b", 5, true, {"a", "", "b"}, "b"},
    {",", "a,,b", 7, true, {"a", "b"}, "b"},
    {",", "abc", 1, true, {"abc"}, "abc"},
    {",", "abc", 0, false, {}, "abc"},
    {",", "abc", 4, false, {}, "abc"},
    {",", "a,b,c", 0, true, {"a", "b"}, "c"},
    {",", "a,b,c", 1, true, {"a", "b", "c"}, "c"},
    {",", "a,b,", 5, true, {"a", "b", ""}, ""},
    {",", "a,b,", 7, true, {"a", "b"}, ""},
    {",", " a , b , c ", 5, true, {"a", "b", "c"}, "c"},
    {",", " a , b , c ", 1, true, {" a ", " b ", " c "}, " c "},
    {",", ",,,", 2, false, {}, ""},
    {",", ",,,", 3, false, {}, ""},
    {",", ",,,", 1, true, {"", "", "", ""}, ""},
    {",", "", 1, true, {""}, ""},
    {",", "", 3, false, {}, ""},
    {",", "", 0, false, {}, ""},
    {":", "Key: Value", 7, true, {"Key", "Value"}, "Value"},
    {":", "Key:", 7, true, {"Key"}, ""},
    {":", "NoColon", 7, true, {"NoColon"}, "NoColon"},
    {"; ", "x; y; z", 1, true, {"x", "y", "z"}, "z"},
};

TEST(SplitTextTest, Cases)
{
    for (const SplitCase &c : kSplitCases) {
        SCOPED_TRACE(testing::Message()
                     << "[" << c.text << "] by [" << c.separator << "] options " << c.options);
        QString text = QString::fromLatin1(c.text);
        // parts starts with a stale entry to show that SplitText replaces the list rather than
        // appending to it.
        TXebStringArray parts = {QStringLiteral("stale")};
        EXPECT_EQ(SplitText(QString::fromLatin1(c.separator), text, parts, c.options), c.result);
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(text, QString::fromLatin1(c.rest));
    }
}

// ---------------------------------------------------------------------------------------------
// RemoveFileExtension

TEST(FileNames, RemoveFileExtension)
{
    // Only a dot after the last '\\', '/' or ':' starts an extension. So "C:\\Data.old\\Project"
    // and "x.y:z" stay as they are, while ".hidden" becomes empty.
    struct Case {
        const char *name, *expected;
    } cases[] = {
        {"Project.PLMKPJProj", "Project"},
        {"C:\\Data\\Project.PLMKPJProj", "C:\\Data\\Project"},
        {"C:\\Data.old\\Project", "C:\\Data.old\\Project"},
        {"C:Project.txt", "C:Project"},
        {"x.y:z", "x.y:z"},
        {"archive.tar.gz", "archive.tar"},
        {"name.", "name"},
        {".hidden", ""},
        {"noext", "noext"},
        {"", ""},
        {"/home/user/plant.PLMKPJProj", "/home/user/plant"},
        {"/home/user.d/plant", "/home/user.d/plant"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemoveFileExtension(QString::fromLatin1(c.name)), QString::fromLatin1(c.expected));
    }
}

TEST(TextHelpers, NewAnsiCopyIsZeroTerminated)
{
    for (const char *text : {"", "abc", "Report.pdf"}) {
        SCOPED_TRACE(text);
        // Even an empty text must give a non-null, zero-terminated copy that is owned by the
        // returned smart pointer.
        const auto copy = NewAnsiCopy(QString::fromLatin1(text));
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy.get(), text);
    }
}

// ---------------------------------------------------------------------------------------------
// Step rounding

TEST(StepRounding, RoundUpToStep)
{
    // As read from these rows, the absolute value is rounded up to a multiple of step and kept no
    // larger than the absolute limit. For example, -23 becomes 23, then 30. 95 rounds to 100 but
    // is held at 80. A step of 0 leaves the value unrounded: 7 stays 7, or becomes 5 under a limit
    // of -5.
    struct Case {
        int value, step, limit, expected;
    } cases[] = {
        {-23, 10, 100, 30},    {95, 10, 80, 80}, {20, 10, 100, 20},     {21, 10, 100, 30},
        {0, 10, 100, 0},       {7, 0, 100, 7},   {7, 0, -5, 5},         {-7, 0, -100, 7},
        {101, 255, 1000, 255}, {1, 1, 10, 1},    {250, 255, -300, 255}, {256, 255, 10000, 510},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << ", " << c.step << ", " << c.limit);
        EXPECT_EQ(RoundUpToStep(c.value, c.step, c.limit), c.expected);
    }
}

TEST(StepRounding, RoundDownToStep)
{
    // As read from these rows, the absolute value is rounded down to a multiple of step and raised
    // to at least the absolute floor. For example, 27 rounds to 20 but is raised to 25 with floor
    // -25. -9 rounds to 0 and is raised to 3. A step of 0 leaves the value unrounded.
    struct Case {
        int value, step, floor, expected;
    } cases[] = {
        {27, 10, 0, 20}, {3, 10, 5, 5}, {-27, 10, 0, 20}, {27, 0, 0, 27},     {27, 10, -25, 25},
        {30, 10, 0, 30}, {9, 10, 0, 0}, {-9, 10, -3, 3},  {600, 255, 0, 510}, {0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << ", " << c.step << ", " << c.floor);
        EXPECT_EQ(RoundDownToStep(c.value, c.step, c.floor), c.expected);
    }
}

// ---------------------------------------------------------------------------------------------
// Byte set and bits

TEST(ByteSet, Membership)
{
    // Only 0, 7 and 255 are set. The set holds 256 bits, so any value outside 0..255, including
    // -1, is not a member even of a full set.
    TXebByteSet set;
    set.set(0);
    set.set(7);
    set.set(255);
    struct Case {
        int value;
        bool member;
    } cases[] = {{0, true},    {7, true},    {8, false},   {255, true},    {254, false},
                 {256, false}, {263, false}, {511, false}, {65535, false}, {-1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsInByteSet(c.value, set), c.member);
    }
    TXebByteSet full;
    full.set();
    EXPECT_FALSE(IsInByteSet(256, full));
    EXPECT_TRUE(IsInByteSet(128, full));
}

TEST(Bits, HasAnyBitAndBooleans)
{
    // HasAnyBit is true when value and mask share a set bit, so a zero value or a zero mask gives
    // false. The Boolean helpers treat any non-zero value as true.
    EXPECT_TRUE(HasAnyBit(7, 1));
    EXPECT_TRUE(HasAnyBit(6, 2));
    EXPECT_FALSE(HasAnyBit(6, 1));
    EXPECT_FALSE(HasAnyBit(0, 0xFFFFFFFFu));
    EXPECT_FALSE(HasAnyBit(0xFF, 0));
    EXPECT_TRUE(ByteToBoolean(1));
    EXPECT_TRUE(ByteToBoolean(255));
    EXPECT_FALSE(ByteToBoolean(0));
    EXPECT_TRUE(WordToBoolean(65535));
    EXPECT_TRUE(WordToBoolean(256));
    EXPECT_FALSE(WordToBoolean(0));
}

// ---------------------------------------------------------------------------------------------
// ReverseArray

TEST(ReverseArrayTest, Bytes)
{
    // Elements 0 through highest are reversed and the rest stay in place. A highest of 0 or less
    // changes nothing, and a highest past the end is treated as the last index.
    struct Case {
        std::vector<std::uint8_t> input;
        int highest;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {{1, 2, 3, 4, 5}, 4, {5, 4, 3, 2, 1}},
        {{1, 2, 3, 4}, 3, {4, 3, 2, 1}},
        {{1, 2, 3, 4, 5}, 2, {3, 2, 1, 4, 5}},
        {{1, 2, 3}, 1, {2, 1, 3}},
        {{1, 2, 3}, 0, {1, 2, 3}},
        {{1, 2, 3}, -1, {1, 2, 3}},
        {{9}, 0, {9}},
        {{}, -1, {}},
        {{1, 2, 3}, 10, {3, 2, 1}}, // a highest index past the end stops at the end
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.highest);
        ReverseArray(c.input, c.highest);
        EXPECT_EQ(c.input, c.expected);
    }
}

TEST(ReverseArrayTest, Integers)
{
    std::vector<qint32> values = {-1, 2147483647, 0, -2147483647 - 1};
    // The integer extremes are swapped as ordinary values, with no arithmetic on them.
    ReverseArray(values, 3);
    EXPECT_EQ(values, (std::vector<qint32>{-2147483647 - 1, 0, 2147483647, -1}));
}

TEST(ReverseArrayTest, Strings)
{
    QStringList list = {"a", "b", "c", "d"};
    ReverseArray(list, 3);
    EXPECT_EQ(list, (QStringList{"d", "c", "b", "a"}));
    // Applied to the already reversed list, this call swaps only the first two entries.
    ReverseArray(list, 1);
    EXPECT_EQ(list, (QStringList{"c", "d", "b", "a"}));
    QStringList single = {"x"};
    ReverseArray(single, 0);
    EXPECT_EQ(single, QStringList{"x"});

    // The same template accepts both std::vector and QStringList.
    std::vector<QString> vector = {"one", "two", "three"};
    ReverseArray(vector, 2);
    EXPECT_EQ(vector, (std::vector<QString>{"three", "two", "one"}));
}

// ---------------------------------------------------------------------------------------------
// Debug channel

TEST(DebugChannel, WritesNonEmptyTextsToTheCategory)
{
    // DebugCapture collects messages while it lives. An empty text writes no line, and nothing is
    // expected outside the debug category.
    DebugCapture capture;
    DebugOutput(QStringLiteral("*** first"));
    DebugOutput(QString());
    DebugOutput(QStringLiteral("second \"quoted\""));
    EXPECT_EQ(capture.Lines(), (QStringList{"*** first", "second \"quoted\""}));
    EXPECT_TRUE(capture.Others().isEmpty());
}

TEST(DebugChannel, CategoryName)
{
    EXPECT_STREQ(lcPlenmarkDebug().categoryName(), "plenmark.debug");
}

TEST(DebugChannel, SilentWhenTheCategoryIsSwitchedOff)
{
    DebugCapture capture;
    // This rule switches off the debug level of the category, so DebugOutput writes nothing that
    // the capture can see.
    QLoggingCategory::setFilterRules(QStringLiteral("plenmark.debug.debug=false"));
    DebugOutput(QStringLiteral("hidden"));
    EXPECT_TRUE(capture.Lines().isEmpty());
}

TEST(Vocabulary, EnumerationValues)
{
    // Fixes the numeric values of the enumerators, so reordering them makes this test fail. It
    // also fixes the byte set's size at 256 bits.
    EXPECT_EQ(static_cast<int>(TXebClassState::Uninitialized), 0);
    EXPECT_EQ(static_cast<int>(TXebClassState::Initializing), 1);
    EXPECT_EQ(static_cast<int>(TXebClassState::Initialized), 2);
    EXPECT_EQ(static_cast<int>(bcmTessary), 0);
    EXPECT_EQ(static_cast<int>(bcmKorvane), 1);
    EXPECT_EQ(TXebByteSet().size(), 256u);
}

} // namespace
