// The parameter table after start-up, its build-time values and overrides, decimals from
// the divisor, horsepower/kilowatt, length and mass conversion, the guarded division, the default
// motor efficiency and the unit words.
#include "FoundationTestSupport.h"
#include "ParameterTable.h"
#include "XebEnergyFeatures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// divisor is compared with the entry's StepSize. title is a Latin-1 string, and an empty one means
// an empty title.
struct PrmRow {
    int index;
    float defaultValue, minimum, maximum, divisor;
    const char *title;
};

// The whole table after start-up, one row per parameter. The group members (17-25, 27-35, 43-51,
// 53-61, 63-71, 73-81, 83-91) carry their default and the group's divisor; their range fields are 0
// except the maxima 43 and 44, which the start-up overrides set with 42.
std::vector<PrmRow> startupTable()
{
    // Rows 1 to 15 are written out, and every later row is appended in index order. So rows[i]
    // holds parameter i + 1, which TableAfterStartUpForEveryRow checks.
    std::vector<PrmRow> rows = {
        {1, 24, 1, 24, 1, ""},
        {2, 7, 1, 7, 1, ""},
        {3, 52, 1, 52, 1, ""},
        {4, 0.1f, 0, 1, 1000, "Base Rate"},
        {5, 0.1f, 0, 1, 1000, ""},
        {6, 0.1f, 0, 100, 100, ""},
        {7, 0, 0, 99999, 10, "Utility Rebate"},
        {8, 5, 0.2f, 1000, 100, ""},
        {9, 0, 0, 21638.2f, 10, ""},
        {10, 87.9f, 50, 100, 10, "Efficiency"},
        {11, 97, 50, 100, 10, ""},
        {12, 0, 0, 5000000, 1, "Drive Cost"},
        {13, 0.1f, 0, 999, 100, "Dem. Rebate"},
        {14, 0, 0, 1000000, 1, ""},
        {15, 1, 1, 100, 1, ""},
    };
    // Two groups of ten, 16 to 25 and 26 to 35. All defaults are 0 and all steps 1, and only each
    // group's first entry, 16 or 26, has a maximum of 100.
    for (int i = 16; i <= 35; ++i) {
        const bool first = i == 16 || i == 26;
        rows.push_back({i, 0, 0, first ? 100.0f : 0.0f, 1, ""});
    }
    rows.push_back({36, 10, 0, 1000, 10, ""});
    rows.push_back({37, 8760, 0, 8760, 1, ""});
    rows.push_back({38, 0.5f, 0, 2, 1000, ""});
    rows.push_back({39, 0.733f, 0, 2, 1000, ""});
    rows.push_back({40, 0.399f, 0, 2, 1000, ""});
    rows.push_back({41, 0.561f, 0, 2, 1000, ""});
    // The coefficients of the groups starting at 42, 52 and 62, in that order.
    const float damper[10] = {1.11f, 1.07f, 1.04f, 0.99f, 0.94f, 0.87f, 0.80f, 0.72f, 0.64f, 0.56f};
    const float vane[10] = {1.09f, 0.93f, 0.82f, 0.75f, 0.69f, 0.65f, 0.63f, 0.60f, 0.51f, 0.42f};
    const float valve[10] = {1.00f, 0.94f, 0.89f, 0.83f, 0.79f, 0.74f, 0.71f, 0.69f, 0.68f, 0.64f};
    for (int k = 0; k < 10; ++k)
        rows.push_back({42 + k, damper[k], 0, k < 3 ? 1.5f : 0.0f, 10000, ""});
    for (int k = 0; k < 10; ++k)
        rows.push_back({52 + k, vane[k], 0, k == 0 ? 1.5f : 0.0f, 10000, ""});
    for (int k = 0; k < 10; ++k)
        rows.push_back({62 + k, valve[k], 0, k == 0 ? 1.0f : 0.0f, 10000, ""});
    for (int k = 0; k < 10; ++k)
        rows.push_back({72 + k, 1, 0, k == 0 ? 1.0f : 0.0f, 10000, ""});
    for (int k = 0; k < 10; ++k)
        rows.push_back({82 + k, 1, 0, k == 0 ? 1.0f : 0.0f, 10000, ""});
    rows.push_back({92, 0, 0, 50000, 1, "Utility Rebate"});
    rows.push_back({93, 0, 0, 1, 10, "New Motor Eff."});
    rows.push_back({94, 0, 0, 10, 1, ""});
    rows.push_back({95, 0, 0, 1000000, 1, "Rewind Cost"});
    rows.push_back({96, 0, 0, 3600, 1, ""});
    rows.push_back({97, 0, 0, 5, 1, ""});
    return rows;
}

// Floats are compared exactly, so every table value must be bit-for-bit the float literal given in
// the rows.
void expectRow(const TVarg5PrmValue &entry, const PrmRow &row)
{
    SCOPED_TRACE(testing::Message() << "parameter " << row.index);
    EXPECT_EQ(entry.DefaultValue, row.defaultValue);
    EXPECT_EQ(entry.RangeMinimum, row.minimum);
    EXPECT_EQ(entry.RangeMaximum, row.maximum);
    EXPECT_EQ(entry.StepSize, row.divisor);
    EXPECT_EQ(entry.Title, QString::fromLatin1(row.title));
}

class ParameterTableTest : public ::testing::Test
{
  protected:
    // Both are reset, because DefaultMotorEfficiencyIsZeroWhenTheFeatureIsOff switches a feature,
    // and the setter tests change the process-wide table.
    void TearDown() override
    {
        ResetParameterTable();
        ResetFeatureSet();
    }
};

TEST_F(ParameterTableTest, TableAfterStartUpForEveryRow)
{
    const std::vector<PrmRow> rows = startupTable();
    // 97 rows whose index matches their position, so every index from 1 to 97 is checked.
    ASSERT_EQ(rows.size(), 97u);
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].index, static_cast<int>(i) + 1);
        expectRow(ParameterTable()[rows[i].index], rows[i]);
    }
}

TEST_F(ParameterTableTest, FreshTableWithOverridesEqualsTheProcessTable)
{
    DebugCapture swallow;
    // The capture takes the two warnings that ApplyStartupOverrides gives on a fresh table.
    TParameterTable table;
    table.ApplyStartupOverrides();
    for (const PrmRow &row : startupTable())
        expectRow(table[row.index], row);
}

TEST_F(ParameterTableTest, SpecEdgeCases)
{
    EXPECT_EQ(ParameterTable()[72].DefaultValue, 1.0f);
    // 45 is a group member, so its own maximum is 0.
    EXPECT_EQ(ParameterTable()[45].RangeMaximum, 0.0f);
    // 44 is a group member that the start-up overrides give its group's maximum.
    EXPECT_EQ(ParameterTable()[44].RangeMaximum, 1.5f);
}

TEST_F(ParameterTableTest, EveryFirstEntryIsAValidRange)
{
    // The entries that are registered one by one or as a group's first entry.
    for (int i : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 26,
                  36, 37, 38, 39, 40, 41, 42, 52, 62, 72, 82, 92, 93, 94, 95, 96, 97}) {
        SCOPED_TRACE(i);
        const TVarg5PrmValue &e = ParameterTable()[i];
        EXPECT_LT(e.RangeMinimum, e.RangeMaximum);
        EXPECT_LE(e.RangeMinimum, e.DefaultValue);
        EXPECT_LE(e.DefaultValue, e.RangeMaximum);
        EXPECT_GE(e.StepSize, 1.0f);
    }
    // The group members' defaults lie within their group's range.
    for (int first : {16, 26, 42, 52, 62, 72, 82}) {
        const TVarg5PrmValue &range = ParameterTable()[first];
        // Members are checked against the first entry's range, because their own range fields are
        // 0. For example, 43's default 1.07 must lie within 42's range of 0 to 1.5.
        for (int i = first; i < first + 10; ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(ParameterTable()[i].DefaultValue, range.RangeMinimum);
            EXPECT_LE(ParameterTable()[i].DefaultValue, range.RangeMaximum);
        }
    }
}

TEST_F(ParameterTableTest, IndicesOutsideTheTableGiveAnEmptyEntry)
{
    // Zero, negative and past-the-end indices must return an all-zero entry with an empty title.
    for (int i : {0, -1, 98, 1000}) {
        SCOPED_TRACE(i);
        const TVarg5PrmValue &e = ParameterTable()[i];
        EXPECT_EQ(e.DefaultValue, 0.0f);
        EXPECT_EQ(e.RangeMinimum, 0.0f);
        EXPECT_EQ(e.RangeMaximum, 0.0f);
        EXPECT_TRUE(e.Title.isEmpty());
    }
}

// ---------------------------------------------------------------------------------------------
// Build-time values and the start-up overrides

struct BuildTimeCase {
    // No minimum field: the minima are not checked at build time.
    int index;
    float defaultValue, maximum, divisor;
    const char *title;
};

TEST_F(ParameterTableTest, BuildTimeValuesReplacedAtStartUp)
{
    // A default-constructed table holds the build-time values; ApplyStartupOverrides has not run.
    const TParameterTable table; // before the overrides
    const BuildTimeCase cases[] = {
        {4, 0.1f, 10, 1000, "Cost per kWh"},
        {5, 0.1f, 10, 1000, ""},
        {6, 0, 100, 100, ""},
        {8, 20, 1000, 10, ""},
        {9, 4, 2000, 10, ""},
        {10, 95, 100, 10, "Efficiency"},
        {12, 3000, 1000000, 1, "Drive Cost"},
        {13, 0, 100, 100, "Utility Rebate"},
        {38, 1, 2, 1000, ""},
        {39, 0.705f, 2, 1000, ""},
        {40, 0.419f, 2, 1000, ""},
        {41, 0.55f, 2, 1000, ""},
        {42, 1, 1, 10000, ""},
        {52, 1, 1, 10000, ""},
        {92, 0, 9999, 10, "Utility Incentive"},
    };
    for (const BuildTimeCase &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(table[c.index].DefaultValue, c.defaultValue);
        EXPECT_EQ(table[c.index].RangeMaximum, c.maximum);
        EXPECT_EQ(table[c.index].StepSize, c.divisor);
        EXPECT_EQ(table[c.index].Title, QString::fromLatin1(c.title));
    }
    // The bcmTessary curves: flow to the power 2.5 (damper, valve) and flow squared (vane).
    const float power25[10] = {1,       0.7683f, 0.5725f, 0.4098f, 0.2789f,
                               0.1767f, 0.1012f, 0.049f,  0.0179f, 0.0033f};
    const float square[10] = {1, 0.81f, 0.64f, 0.49f, 0.36f, 0.25f, 0.16f, 0.091f, 0.04f, 0.01f};
    // The 72 and 82 groups already default to 1 before the overrides.
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(table[42 + k].DefaultValue, power25[k]);
        EXPECT_EQ(table[62 + k].DefaultValue, power25[k]);
        EXPECT_EQ(table[52 + k].DefaultValue, square[k]);
        EXPECT_EQ(table[72 + k].DefaultValue, 1.0f);
        EXPECT_EQ(table[82 + k].DefaultValue, 1.0f);
    }
    // The entries the overrides do not touch are already in their final form.
    const std::vector<PrmRow> rows = startupTable();
    // rows is indexed by i - 1 because row k holds parameter k + 1.
    for (int i : {1, 2, 3, 7, 11, 14, 15, 16, 26, 36, 37, 72, 82, 93, 94, 95, 96, 97})
        expectRow(table[i], rows[static_cast<size_t>(i - 1)]);
}

TEST_F(ParameterTableTest, StartUpOverridesWarnExactlyTwice)
{
    // The two lines must come in this order: a maximum first, then a default.
    DebugCapture capture;
    TParameterTable table;
    table.ApplyStartupOverrides();
    EXPECT_EQ(capture.Lines(),
              (QStringList{"*** prm maximum was already set.", "*** prm default was already set."}));
    EXPECT_TRUE(capture.Others().isEmpty());
}

TEST_F(ParameterTableTest, OverridesAppliedTwiceWarnForEverySetting)
{
    TParameterTable table;
    {
        DebugCapture swallow;
        table.ApplyStartupOverrides();
    }
    DebugCapture capture;
    // Every setting now writes back its own value, so each one warns. The line counts add up: 40
    // defaults, 11 maxima, 2 divisors and 3 titles make 56.
    table.ApplyStartupOverrides();
    // 15 single settings (4 to 13), 4 CO2 defaults, 10 + 3 damper, 10 + 1 vane, 10 valve, 3 for 92.
    EXPECT_EQ(capture.Lines().size(), 56);
    EXPECT_EQ(capture.Lines().count("*** prm default was already set."), 6 + 4 + 30);
    EXPECT_EQ(capture.Lines().count("*** prm maximum was already set."), 2 + 2 + 2 + 3 + 1 + 1);
    EXPECT_EQ(capture.Lines().count("*** prm divisor was already set."), 2);
    EXPECT_EQ(capture.Lines().count("*** prm title was already set."), 3);
}

struct SetterCase {
    const char *what;
    // kind selects which setter the case calls, and which warning text it expects.
    int kind; // 0 default, 1 maximum, 2 divisor, 3 title
    int index;
    float value;
    const char *title;
    bool warns;
};

// The new value is compared exactly with the stored one. "base rate" against "Base Rate" does not
// warn, so titles compare case-sensitively, while an empty title set to empty does warn.
const SetterCase kSetters[] = {
    {"default, same", 0, 1, 24, "", true},        {"default, other", 0, 1, 23, "", false},
    {"maximum, same", 1, 37, 8760, "", true},     {"maximum, other", 1, 37, 8784, "", false},
    {"divisor, same", 2, 42, 10000, "", true},    {"divisor, other", 2, 42, 1000, "", false},
    {"title, same", 3, 4, 0, "Base Rate", true},  {"title, other case", 3, 4, 0, "base rate", false},
    {"title, empty to empty", 3, 1, 0, "", true}, {"title, other", 3, 7, 0, "Incentive", false},
};

TEST_F(ParameterTableTest, SettersWarnOnlyWhenTheValueIsAlreadyThere)
{
    for (const SetterCase &c : kSetters) {
        SCOPED_TRACE(c.what);
        // Each case starts from the start-up table, so a value set by an earlier case cannot make
        // a later one warn.
        ResetParameterTable();
        TParameterTable &table = ParameterTable();
        DebugCapture capture;
        QString text;
        switch (c.kind) {
        case 0:
            table.SetDefault(c.index, c.value);
            text = QStringLiteral("*** prm default was already set.");
            EXPECT_EQ(table[c.index].DefaultValue, c.value);
            break;
        case 1:
            table.SetMaximum(c.index, c.value);
            text = QStringLiteral("*** prm maximum was already set.");
            EXPECT_EQ(table[c.index].RangeMaximum, c.value);
            break;
        case 2:
            table.SetDivisor(c.index, c.value);
            text = QStringLiteral("*** prm divisor was already set.");
            EXPECT_EQ(table[c.index].StepSize, c.value);
            break;
        default:
            table.SetTitle(c.index, QString::fromLatin1(c.title));
            text = QStringLiteral("*** prm title was already set.");
            EXPECT_EQ(table[c.index].Title, QString::fromLatin1(c.title));
            break;
        }
        EXPECT_EQ(capture.Lines(), c.warns ? QStringList{text} : QStringList{});
    }
}

TEST_F(ParameterTableTest, GroupSettersStopAfterTheLastParameter)
{
    TParameterTable table;
    DebugCapture capture;
    // Five values from 95 reach only 95, 96 and 97; the values 10 and 11 would fall past 97, are
    // dropped, and give no warning.
    table.SetDefaults(95, {7, 8, 9, 10, 11});
    EXPECT_EQ(table[95].DefaultValue, 7.0f);
    EXPECT_EQ(table[96].DefaultValue, 8.0f);
    EXPECT_EQ(table[97].DefaultValue, 9.0f);
    table.SetMaxima(96, {100, 200, 300});
    EXPECT_EQ(table[96].RangeMaximum, 100.0f);
    EXPECT_EQ(table[97].RangeMaximum, 200.0f);
    EXPECT_TRUE(capture.Lines().isEmpty());

    // An empty list writes nothing, so 16 keeps its default of 0.
    table.SetDefaults(16, {});
    EXPECT_EQ(table[16].DefaultValue, 0.0f);
    // Two maxima starting at 43 set 43 and 44 only; 45 keeps its maximum of 0.
    table.SetMaxima(43, {1.25f, 1.25f});
    EXPECT_EQ(table[43].RangeMaximum, 1.25f);
    EXPECT_EQ(table[44].RangeMaximum, 1.25f);
    EXPECT_EQ(table[45].RangeMaximum, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Decimals

TEST(Decimals, FromDivisor)
{
    // The cases fit ceil(log10(divisor)) kept within 0 to 4. For example, 10.5 gives 2 and 100
    // gives 2, while 1e9 is capped at 4, and 0, 0.5 and -5 give 0.
    struct Case {
        double divisor;
        int decimals;
    } cases[] = {{0, 0},   {0.5, 0}, {1, 0},    {1.5, 1},  {10, 1},    {10.5, 2}, {11, 2},
                 {100, 2}, {101, 3}, {1000, 3}, {1001, 4}, {10000, 4}, {1e9, 4},  {-5, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.divisor);
        EXPECT_EQ(DecimalsForStepSize(c.divisor), c.decimals);
    }
}

TEST_F(ParameterTableTest, DecimalsOfTheTable)
{
    struct Case {
        int index, decimals;
    } cases[] = {{1, 0},  {4, 3},  {5, 3},  {6, 2},  {7, 1},  {8, 2},  {9, 1},  {10, 1}, {11, 1}, {12, 0},
                 {13, 2}, {16, 0}, {25, 0}, {26, 0}, {36, 1}, {37, 0}, {38, 3}, {41, 3}, {42, 4}, {45, 4},
                 {51, 4}, {61, 4}, {71, 4}, {81, 4}, {91, 4}, {92, 0}, {93, 1}, {97, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // The decimals come from each entry's StepSize: parameter 4 has a divisor of 1000 and so 3
        // decimals, and 42 has 10000 and so 4.
        EXPECT_EQ(ParameterTable().Decimals(c.index), c.decimals);
    }
    // Before the overrides parameter 8 had one decimal and parameter 92 one as well.
    const TParameterTable buildTime;
    // Parameter 8's build-time divisor of 10 gives 1 decimal, and parameter 92's build-time
    // divisor of 10 gives 1 as well. After start-up they have divisors of 100 and 1, giving 2 and
    // 0.
    EXPECT_EQ(buildTime.Decimals(8), 1);
    EXPECT_EQ(buildTime.Decimals(92), 1);
}

// ---------------------------------------------------------------------------------------------
// Unit conversion

struct PowerCase {
    TXebCompatibilityMode mode;
    double hp, kw;
};

// bcmTessary uses 0.7457 kW per hp and bcmKorvane 0.746. For example, 5 hp under bcmKorvane is 5 ×
// 0.746 = 3.73 kW, and negative values convert linearly.
const PowerCase kPowerCases[] = {
    {bcmTessary, 100, 74.57}, {bcmKorvane, 100, 74.6},   {bcmTessary, 1, 0.7457},
    {bcmKorvane, 1, 0.746},   {bcmTessary, 0, 0},        {bcmKorvane, 0, 0},
    {bcmKorvane, 5, 3.73},    {bcmTessary, -2, -1.4914}, {bcmKorvane, 1000, 746},
};

TEST(UnitConversion, HorsepowerAndKilowattsPerMode)
{
    EXPECT_DOUBLE_EQ(HpToKwFactor(bcmTessary), 0.7457);
    EXPECT_DOUBLE_EQ(HpToKwFactor(bcmKorvane), 0.746);
    for (const PowerCase &c : kPowerCases) {
        SCOPED_TRACE(testing::Message() << (c.mode == bcmKorvane ? "Korvane " : "Tessary ") << c.hp);
        // Each pair is checked both ways and as a round trip, all within 1e-12.
        EXPECT_NEAR(HpToKw(c.hp, c.mode), c.kw, 1e-12);
        EXPECT_NEAR(KwToHp(c.kw, c.mode), c.hp, 1e-12);
        EXPECT_NEAR(KwToHp(HpToKw(c.hp, c.mode), c.mode), c.hp, 1e-12);
    }
    EXPECT_DOUBLE_EQ(KwToHp(74.6, bcmKorvane), 100);
    // Converting back with the other mode's factor does not return 100: 74.6 / 0.7457 ≈ 100.0402.
    EXPECT_NEAR(KwToHp(74.6, bcmTessary), 100.040230655, 1e-8);
}

TEST(UnitConversion, LengthAndMass)
{
    struct Case {
        double inches, millimetres;
    } lengths[] = {{0, 0}, {1, 25.4}, {10, 254}, {0.5, 12.7}, {-2, -50.8}, {39.37007874015748, 1000}};
    for (const auto &c : lengths) {
        SCOPED_TRACE(c.inches);
        EXPECT_NEAR(InchesToMillimetres(c.inches), c.millimetres, 1e-9);
        EXPECT_NEAR(MillimetresToInches(c.millimetres), c.inches, 1e-9);
    }
    struct Mass {
        double kilograms, pounds;
    } masses[] = {
        {0, 0}, {0.45359237, 1}, {1, 2.2046226218487757}, {45.359237, 100}, {100, 220.46226218487757}};
    for (const auto &c : masses) {
        SCOPED_TRACE(c.kilograms);
        EXPECT_NEAR(KilogramsToPounds(c.kilograms), c.pounds, 1e-9);
        EXPECT_NEAR(PoundsToKilograms(c.pounds), c.kilograms, 1e-9);
    }
}

TEST(UnitConversion, GuardedDivision)
{
    struct Case {
        // The divisor is the first argument, so the result is value / divisor. A zero divisor of
        // either sign gives NaN, even when the value is also 0.
        double divisor, value, result; // NaN result: not-a-number expected
    } cases[] = {
        {2, 5, 2.5},
        {-4, 2, -0.5},
        {1, 0, 0},
        {0.5, 3, 6},
        {0, 5, std::nan("")},
        {0, 0, std::nan("")},
        {-0.0, -1, std::nan("")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " / " << c.divisor);
        const double got = GuardedDivide(c.divisor, c.value);
        // NaN never compares equal, even to itself, so those cases are checked with isnan.
        if (std::isnan(c.result))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_DOUBLE_EQ(got, c.result);
    }
}

// ---------------------------------------------------------------------------------------------
// Default motor efficiency

TEST_F(ParameterTableTest, DefaultMotorEfficiencyBounds)
{
    // The cases fit these steps: up to 5 hp gives 87.9, up to 15 gives 91.5, up to 40 gives 93.6,
    // up to 100 gives 94.5, up to 200 gives 95.2, and anything above gives 95.8. 5.0001 already
    // gives 91.5, so each upper bound belongs to the lower step.
    struct Case {
        double hp, percent;
    } cases[] = {
        {0, 87.9},     {0.5, 87.9},  {5, 87.9},     {5.0001, 91.5}, {5.1, 91.5},
        {15, 91.5},    {15.1, 93.6}, {40, 93.6},    {40.1, 94.5},   {100, 94.5},
        {100.1, 95.2}, {200, 95.2},  {200.1, 95.8}, {250, 95.8},    {1000, 95.8},
    };
    // The expected values hold only while the feature is on, as it is in the shipped state.
    ASSERT_TRUE(IsFeatureOn(Feature::DefaultMotorEfficiency));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hp);
        EXPECT_DOUBLE_EQ(DefaultMotorEfficiency(c.hp), c.percent);
    }
}

TEST_F(ParameterTableTest, DefaultMotorEfficiencyIsZeroWhenTheFeatureIsOff)
{
    // Switched off in the process-wide set, which DefaultMotorEfficiency reads.
    FeatureSet().SwitchFeatureOff(Feature::DefaultMotorEfficiency);
    for (double hp : {0.0, 5.0, 50.0, 500.0}) {
        SCOPED_TRACE(hp);
        EXPECT_EQ(DefaultMotorEfficiency(hp), 0.0);
    }
    // After the reset the feature is on again, and 50 hp, which lies above 40 and at most 100,
    // gives 94.5.
    ResetFeatureSet();
    EXPECT_DOUBLE_EQ(DefaultMotorEfficiency(50), 94.5);
}

// ---------------------------------------------------------------------------------------------
// Unit words

struct UnitWordCase {
    // One expected result for each of the six recognisers.
    const char *text;
    bool hp, inch, kg, kw, lb, mm;
};

const UnitWordCase kUnitWords[] = {
    // text            hp     inch   kg     kw     lb     mm
    {"hp", true, false, false, false, false, false},
    {"HP", true, false, false, false, false, false},
    {"Hp", true, false, false, false, false, false},
    {"horsepower", true, false, false, false, false, false},
    {"HORSEPOWER", true, false, false, false, false, false},
    {"h.p.", false, false, false, false, false, false},
    {"hp.", false, false, false, false, false, false},
    {" hp", false, false, false, false, false, false},
    {"\"", false, true, false, false, false, false},
    {"in", false, true, false, false, false, false},
    {"IN", false, true, false, false, false, false},
    {"inch", false, true, false, false, false, false},
    {"Inches", false, true, false, false, false, false},
    {"''", false, false, false, false, false, false},
    {"kg", false, false, true, false, false, false},
    {"KG", false, false, true, false, false, false},
    {"kilogram", false, false, true, false, false, false},
    {"Kilograms", false, false, true, false, false, false},
    {"kgs", false, false, false, false, false, false},
    {"kw", false, false, false, true, false, false},
    {"kW", false, false, false, true, false, false},
    {"KILOWATT", false, false, false, true, false, false},
    {"kilowatts", false, false, false, true, false, false},
    {"lb", false, false, false, false, true, false},
    {"LBS", false, false, false, false, true, false},
    {"pound", false, false, false, false, true, false},
    {"Pounds", false, false, false, false, true, false},
    {"mm", false, false, false, false, false, true},
    {"MM", false, false, false, false, false, true},
    {"millimeter", false, false, false, false, false, true},
    {"Millimeters", false, false, false, false, false, true},
    {"millimetre", false, false, false, false, false, false},
    {"", false, false, false, false, false, false},
    {"cm", false, false, false, false, false, false},
};

TEST(UnitWords, Recognition)
{
    // Every text goes through all six recognisers, so each word must be claimed by its own unit
    // alone. Punctuation, a leading space, "kgs", "millimetre" and "cm" are claimed by none, so
    // matching is of whole listed words, ignoring ASCII case.
    for (const UnitWordCase &c : kUnitWords) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(IsHorsepowerUnit(text), c.hp);
        EXPECT_EQ(IsInchUnit(text), c.inch);
        EXPECT_EQ(IsKilogramUnit(text), c.kg);
        EXPECT_EQ(IsKilowattUnit(text), c.kw);
        EXPECT_EQ(IsPoundUnit(text), c.lb);
        EXPECT_EQ(IsMillimetreUnit(text), c.mm);
    }
}

TEST(UnitWords, OnlyAsciiLettersIgnoreCase)
{
    // The Kelvin sign and the long s fold to k and s in Unicode; they are not unit words here.
    EXPECT_FALSE(IsKilogramUnit(QStringLiteral("\u212Ag")));
    EXPECT_FALSE(IsKilowattUnit(QStringLiteral("\u212Aw")));
    EXPECT_FALSE(IsPoundUnit(QStringLiteral("lb\u017F")));
    EXPECT_FALSE(IsInchUnit(QStringLiteral("\u0130n")));
}

} // namespace
