/*
 * Builds the parameter table in two stages and serves it program-wide, next to plain unit
 * conversions and unit-word tests. The constructor fills entries from kBuildTimeRows, gives each
 * group's divisor to its members and writes the built-in curve defaults. ApplyStartupOverrides
 * then changes selected defaults, maxima, divisors and titles. ParameterTable() hands out one
 * table built that way on first use. The setters act only on indexes 1 to PrmCount and skip any
 * other index without a word, and an entry's divisor sets its decimals through
 * DecimalsForStepSize.
 */
#include "ParameterTable.h"

#include "XebEnergyFeatures.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// One build-time entry: index is the parameter number, and divisor becomes the entry's StepSize.
struct Row {
    int index;
    float defaultValue, minimum, maximum, divisor;
    const char *title;
};

// The build-time table. Members of a group (duty points, curve columns) carry only their default;
// the group takes range and divisor from its first entry.
const Row kBuildTimeRows[] = {
    {1, 24, 1, 24, 1, ""},
    {2, 7, 1, 7, 1, ""},
    {3, 52, 1, 52, 1, ""},
    {4, 0.1f, 0, 10, 1000, "Cost per kWh"},
    {5, 0.1f, 0, 10, 1000, ""},
    {6, 0, 0, 100, 100, ""},
    {7, 0, 0, 99999, 10, "Utility Rebate"},
    {8, 20, 0.2f, 1000, 10, ""},
    {9, 4, 0, 2000, 10, ""},
    {10, 95, 50, 100, 10, "Efficiency"},
    {11, 97, 50, 100, 10, ""},
    {12, 3000, 0, 1000000, 1, "Drive Cost"},
    {13, 0, 0, 100, 100, "Utility Rebate"},
    {14, 0, 0, 1000000, 1, ""},
    {15, 1, 1, 100, 1, ""},
    {16, 0, 0, 100, 1, ""},
    {26, 0, 0, 100, 1, ""},
    {36, 10, 0, 1000, 10, ""},
    {37, 8760, 0, 8760, 1, ""},
    {38, 1, 0, 2, 1000, ""},
    {39, 0.705f, 0, 2, 1000, ""},
    {40, 0.419f, 0, 2, 1000, ""},
    {41, 0.55f, 0, 2, 1000, ""},
    {42, 1, 0, 1, 10000, ""},
    {52, 1, 0, 1, 10000, ""},
    {62, 1, 0, 1, 10000, ""},
    {72, 1, 0, 1, 10000, ""},
    {82, 1, 0, 1, 10000, ""},
    {92, 0, 0, 9999, 10, "Utility Incentive"},
    {93, 0, 0, 1, 10, "New Motor Eff."},
    {94, 0, 0, 10, 1, ""},
    {95, 0, 0, 1000000, 1, "Rewind Cost"},
    {96, 0, 0, 3600, 1, ""},
    {97, 0, 0, 5, 1, ""},
};

// Curves of the bcmTessary model: flow to the power 2.5 (damper, valve) and flow squared (vane).
const float kPower25Curve[10] = {1,       0.7683f, 0.5725f, 0.4098f, 0.2789f,
                                 0.1767f, 0.1012f, 0.049f,  0.0179f, 0.0033f};
// Ten columns from 100 % down to 10 % flow; at 80 % flow, the third column, the square curve gives
// 0.8 squared, 0.64.
const float kSquareCurve[10] = {1, 0.81f, 0.64f, 0.49f, 0.36f, 0.25f, 0.16f, 0.091f, 0.04f, 0.01f};

// Returned for any out-of-range index: all values 0 and StepSize 1, so Decimals gives 0 for it.
const TVarg5PrmValue kEmpty{};

} // namespace

TParameterTable::TParameterTable()
{
    for (const Row &row : kBuildTimeRows) {
        // Rows address m_entries directly by parameter number, so no row writes slot 0.
        TVarg5PrmValue &e = m_entries[static_cast<size_t>(row.index)];
        e.DefaultValue = row.defaultValue;
        e.RangeMinimum = row.minimum;
        e.RangeMaximum = row.maximum;
        e.StepSize = row.divisor;
        // Titles are Latin-1 literals; an empty literal leaves Title empty.
        e.Title = QString::fromLatin1(row.title);
    }
    // Group members share the divisor of their first entry; their range fields stay 0.
    for (int first : {16, 26, 42, 52, 62, 72, 82})
        for (int i = first + 1; i < first + 10; ++i)
            m_entries[static_cast<size_t>(i)].StepSize = m_entries[static_cast<size_t>(first)].StepSize;
    // The curve columns are overwritten after the rows. Outlet damper (42..51) and throttling
    // valve (62..71) follow the 2.5-power curve, inlet vane (52..61) the square curve, and both
    // custom curves stay flat at 1.
    for (int i = 0; i < 10; ++i) {
        m_entries[static_cast<size_t>(42 + i)].DefaultValue = kPower25Curve[i];
        m_entries[static_cast<size_t>(62 + i)].DefaultValue = kPower25Curve[i];
        m_entries[static_cast<size_t>(52 + i)].DefaultValue = kSquareCurve[i];
        m_entries[static_cast<size_t>(72 + i)].DefaultValue = 1;
        m_entries[static_cast<size_t>(82 + i)].DefaultValue = 1;
    }
}

const TVarg5PrmValue &TParameterTable::operator[](int index) const
{
    if (index < 1 || index > PrmCount) return kEmpty;
    return m_entries[static_cast<size_t>(index)];
}

void TParameterTable::SetDefault(int index, float value)
{
    if (index < 1 || index > PrmCount) return;
    TVarg5PrmValue &e = m_entries[static_cast<size_t>(index)];
    // An unchanged value still gets assigned; the only effect of the match is a debug line.
    if (e.DefaultValue == value) DebugOutput(QStringLiteral("*** prm default was already set."));
    e.DefaultValue = value;
}

void TParameterTable::SetMaximum(int index, float value)
{
    if (index < 1 || index > PrmCount) return;
    TVarg5PrmValue &e = m_entries[static_cast<size_t>(index)];
    if (e.RangeMaximum == value) DebugOutput(QStringLiteral("*** prm maximum was already set."));
    e.RangeMaximum = value;
}

void TParameterTable::SetDivisor(int index, float value)
{
    if (index < 1 || index > PrmCount) return;
    TVarg5PrmValue &e = m_entries[static_cast<size_t>(index)];
    if (e.StepSize == value) DebugOutput(QStringLiteral("*** prm divisor was already set."));
    e.StepSize = value;
}

void TParameterTable::SetTitle(int index, const QString &title)
{
    if (index < 1 || index > PrmCount) return;
    TVarg5PrmValue &e = m_entries[static_cast<size_t>(index)];
    if (e.Title == title) DebugOutput(QStringLiteral("*** prm title was already set."));
    e.Title = title;
}

// Writes consecutive defaults from firstIndex on and drops values past PrmCount, so
// SetDefaults(38, four values) sets 38 to 41.
void TParameterTable::SetDefaults(int firstIndex, std::initializer_list<float> values)
{
    int index = firstIndex;
    for (float v : values) {
        if (index > PrmCount) break;
        SetDefault(index++, v);
    }
}

void TParameterTable::SetMaxima(int firstIndex, std::initializer_list<float> values)
{
    int index = firstIndex;
    for (float v : values) {
        if (index > PrmCount) break;
        SetMaximum(index++, v);
    }
}

// Runs on a freshly constructed table. The bcmKorvane values here replace the constructor's
// bcmTessary defaults for the outlet damper, inlet vane and throttling valve columns.
void TParameterTable::ApplyStartupOverrides()
{
    SetMaximum(4, 1);
    SetTitle(4, QStringLiteral("Base Rate"));
    SetMaximum(5, 1);
    SetDefault(6, 0.1f);
    SetDefault(8, 5);
    SetMaximum(8, 1000);
    SetDivisor(8, 100);
    SetDefault(9, 0);
    SetMaximum(9, 21638.2f);
    // Matches DefaultMotorEfficiency for the default motor power of 5 hp set above, which also
    // gives 87.9.
    SetDefault(10, 87.9f);
    SetDefault(12, 0);
    SetMaximum(12, 5000000);
    SetDefault(13, 0.1f);
    SetMaximum(13, 999);
    SetTitle(13, QStringLiteral("Dem. Rebate"));
    SetDefaults(38, {0.5f, 0.733f, 0.399f, 0.561f});
    // The bcmKorvane curves: shaft power as a fraction of rated power.
    SetDefaults(42, {1.11f, 1.07f, 1.04f, 0.99f, 0.94f, 0.87f, 0.80f, 0.72f, 0.64f, 0.56f});
    // Touches only outlet-damper columns 42 to 44; the other columns keep the maxima the
    // constructor left.
    SetMaxima(42, {1.5f, 1.5f, 1.5f});
    SetDefaults(52, {1.09f, 0.93f, 0.82f, 0.75f, 0.69f, 0.65f, 0.63f, 0.60f, 0.51f, 0.42f});
    SetMaximum(52, 1.5f);
    SetDefaults(62, {1.00f, 0.94f, 0.89f, 0.83f, 0.79f, 0.74f, 0.71f, 0.69f, 0.68f, 0.64f});
    SetMaximum(92, 50000);
    SetDivisor(92, 1);
    SetTitle(92, QStringLiteral("Utility Rebate"));
}

// Parameter 4 has divisor 1000 and so 3 decimals; parameter 8, with divisor 100 after the
// overrides, has 2.
int TParameterTable::Decimals(int index) const
{
    return DecimalsForStepSize((*this)[index].StepSize);
}

namespace
{
TParameterTable makeStartupTable()
{
    TParameterTable table;
    table.ApplyStartupOverrides();
    return table;
}
} // namespace

TParameterTable &ParameterTable()
{
    // A function-local static: it is built with the start-up overrides on the first call, and C++
    // initialises it once even when first calls run concurrently.
    static TParameterTable table = makeStartupTable();
    return table;
}

void ResetParameterTable()
{
    // Assigns over the existing object rather than replacing it, so references taken earlier from
    // ParameterTable() stay valid and see the reset values.
    ParameterTable() = makeStartupTable();
}

// Divisors are compared against upper bounds, so a divisor of 50 gives 2 decimals and 10000 gives
// 4.
int DecimalsForStepSize(double stepSize)
{
    if (stepSize <= 1) return 0;
    if (stepSize <= 10) return 1;
    if (stepSize <= 100) return 2;
    if (stepSize <= 1000) return 3;
    return 4;
}

double HpToKwFactor(TXebCompatibilityMode mode)
{
    // Every mode other than bcmTessary gets 0.746: 10 hp is 7.457 kW under bcmTessary and 7.46 kW
    // otherwise.
    return mode == bcmTessary ? 0.7457 : 0.746;
}
double HpToKw(double hp, TXebCompatibilityMode mode)
{
    return hp * HpToKwFactor(mode);
}
double KwToHp(double kw, TXebCompatibilityMode mode)
{
    // Divides by the same factor as HpToKw, so a round trip gives back the input up to rounding.
    return kw / HpToKwFactor(mode);
}

double InchesToMillimetres(double inches)
{
    return inches * 25.4;
}
double MillimetresToInches(double millimetres)
{
    return millimetres / 25.4;
}
double KilogramsToPounds(double kilograms)
{
    // A pound is exactly 0.45359237 kg, so 1 kg gives about 2.2046 lb.
    return kilograms / 0.45359237;
}
double PoundsToKilograms(double pounds)
{
    return pounds * 0.45359237;
}

double GuardedDivide(double divisor, double value)
{
    // The divisor comes first: GuardedDivide(4, 10) is 2.5.
    if (divisor == 0) return std::numeric_limits<double>::quiet_NaN();
    return value / divisor;
}

double DefaultMotorEfficiency(double motorPowerHp)
{
    if (IsFeatureOff(Feature::DefaultMotorEfficiency)) return 0;
    // Each band includes its upper bound: 5 hp gives 87.9, 5.1 hp gives 91.5, and anything above
    // 200 hp gives 95.8.
    if (motorPowerHp <= 5) return 87.9;
    if (motorPowerHp <= 15) return 91.5;
    if (motorPowerHp <= 40) return 93.6;
    if (motorPowerHp <= 100) return 94.5;
    if (motorPowerHp <= 200) return 95.2;
    return 95.8;
}

namespace
{
// Case is ignored for the ASCII letters only, so that look-alikes such as the Kelvin sign or the long
// s, which Unicode case folding maps to k and s, are not taken for unit words.
char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool sameTextAscii(const QString &text, const char *word)
{
    const int n = static_cast<int>(std::strlen(word));
    // Lengths are compared in UTF-16 units first, so any blank around the word fails the match:
    // "hp " is not a horsepower unit.
    if (text.size() != n) return false;
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // Any character at or above 128 rejects the text, and the word's own bytes are lowered as
        // well.
        if (c >= 128 ||
            asciiLower(c) != asciiLower(static_cast<char16_t>(static_cast<unsigned char>(word[i]))))
            return false;
    }
    return true;
}

bool isOneOf(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (sameTextAscii(text, w)) return true;
    return false;
}
} // namespace

bool IsHorsepowerUnit(const QString &text)
{
    return isOneOf(text, {"hp", "horsepower"});
}
bool IsInchUnit(const QString &text)
{
    // A lone double-quote character counts as inches.
    return isOneOf(text, {"\"", "in", "inch", "inches"});
}
bool IsKilogramUnit(const QString &text)
{
    return isOneOf(text, {"kg", "kilogram", "kilograms"});
}
bool IsKilowattUnit(const QString &text)
{
    return isOneOf(text, {"kw", "kilowatt", "kilowatts"});
}
bool IsPoundUnit(const QString &text)
{
    return isOneOf(text, {"lb", "lbs", "pound", "pounds"});
}
bool IsMillimetreUnit(const QString &text)
{
    return isOneOf(text, {"mm", "millimeter", "millimeters"});
}
