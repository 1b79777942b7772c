// The rules of the input edits below the window: the range a typed value is limited to, the
// duty-cycle check and its messages, the stored flow-control code.
#include "EditRules.h"
#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "XebShared.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Fixture that gives every test its own project state, built around a message sink of its own so
// that messages raised by the rules stay within the test.
class EditRulesTest : public ::testing::Test
{
  protected:
    TRecordingMessageSink messages;
    // Declared after the sink because members are built in declaration order, and the state is
    // constructed with a reference to it.
    TProjectState state{messages};
};

// One row of expected limits. The name becomes the generated test's name, kilowatts sets the
// project's power unit before the call, and rebatePerPowerUnit is passed straight to EditRange.
struct RangeCase {
    const char *name;
    int parameter;
    bool kilowatts;
    bool rebatePerPowerUnit;
    double minimum;
    double maximum;
};

class EditRangeTest : public EditRulesTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(EditRangeTest, LimitsFollowTheParameterAndTheProject)
{
    const RangeCase &c = GetParam();
    state.Project_Analysis.SetPower_Kw_Selected(c.kilowatts);
    // EditRange reads the power unit from the state, so SetPower_Kw_Selected has to run first for
    // the kilowatt rows to see it.
    const TEditRange range = EditRange(state, c.parameter, c.rebatePerPowerUnit);
    EXPECT_NEAR(range.Minimum, c.minimum, 1e-6);
    // The maximum gets a looser tolerance than the minimum because the kilowatt row's maximum is
    // the 1000 hp cap converted to kilowatts, which the row expects as 746 within 1e-3.
    EXPECT_NEAR(range.Maximum, c.maximum, 1e-3);
}

// The per-unit rebate cap applies only to MotorPowerRebate: DrivePrice with the flag set keeps its
// 5000000 maximum, HoursPerDay stays 1 to 24 in a kilowatt project, and parameter 0 yields an
// empty 0 to 0 range. Each row's name becomes its test name, so the names must stay unique and
// valid as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Parameters, EditRangeTest,
    ::testing::Values(RangeCase{"PowerInHorsepower", Parameter::MotorPower, false, false, 0.2, 1000},
                      RangeCase{"PowerInKilowattsIsConverted", Parameter::MotorPower, true, false, 0.2, 746},
                      RangeCase{"RebatePerPowerUnitCapped", Parameter::MotorPowerRebate, false, true, 0,
                                MaximumRebatePerPowerUnit},
                      RangeCase{"RebatePerSystemUncapped", Parameter::MotorPowerRebate, false, false, 0,
                                50000},
                      RangeCase{"CapOnlyForTheRebate", Parameter::DrivePrice, false, true, 0, 5000000},
                      RangeCase{"HoursPerDay", Parameter::HoursPerDay, true, false, 1, 24},
                      RangeCase{"UnknownParameterIsEmpty", 0, false, false, 0, 0}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

// One typed entry, read in the default point-decimal format; value and limited are the expected
// clamped number and whether clamping happened.
struct TypedCase {
    const char *name;
    int parameter;
    bool rebatePerPowerUnit;
    const char *typed;
    double value;
    bool limited;
};

class CheckEditRangeTest : public EditRulesTest, public ::testing::WithParamInterface<TypedCase>
{
};

TEST_P(CheckEditRangeTest, TypedValueIsLimitedAndShownWithTheParameterDecimals)
{
    const TypedCase &c = GetParam();
    // CheckEditRange parses the text, clamps it into the parameter's EditRange, and returns the
    // clamped value, whether it had to clamp, and the text to show in the edit.
    const TEditRangeResult result =
        CheckEditRange(state, c.parameter, QString::fromUtf8(c.typed), c.rebatePerPowerUnit);
    EXPECT_DOUBLE_EQ(result.Value, c.value);
    EXPECT_EQ(result.Limited, c.limited);
    // The shown text is rebuilt with the parameter's own decimal count, so the expectation follows
    // state.Decimals instead of a fixed number of digits.
    EXPECT_EQ(result.Text, FloatToText(c.value, 0, state.Decimals(c.parameter), LocaleFormat));
}

// Worked rows: "1200" hp clamps to 1000, and "0" hours clamps up to 1. "abc" reads as 0, which
// InstallationCost accepts unchanged. An empty entry also reads as 0, but IdenticalSystems starts
// at 1, so it is clamped. "300" as a per-unit rebate is cut to the cap of 250, while per system it
// stands.
INSTANTIATE_TEST_SUITE_P(
    Typed, CheckEditRangeTest,
    ::testing::Values(TypedCase{"AboveTheMaximum", Parameter::MotorPower, false, "1200", 1000, true},
                      TypedCase{"BelowTheMinimum", Parameter::HoursPerDay, false, "0", 1, true},
                      TypedCase{"InsideTheRange", Parameter::HoursPerDay, false, "12", 12, false},
                      TypedCase{"GroupedThousands", Parameter::DrivePrice, false, "12,500", 12500, false},
                      TypedCase{"NoNumberReadsAsZero", Parameter::InstallationCost, false, "abc", 0, false},
                      TypedCase{"NoNumberBelowTheMinimum", Parameter::IdenticalSystems, false, "", 1, true},
                      TypedCase{"RebatePerPowerUnit", Parameter::MotorPowerRebate, true, "300", 250, true},
                      TypedCase{"RebatePerSystem", Parameter::MotorPowerRebate, false, "300", 300, false}),
    [](const ::testing::TestParamInfo<TypedCase> &info) { return std::string(info.param.name); });

// One entry typed in either convention; commaLocale picks which separators SetNumberFormat
// installs before the parse.
struct ConventionCase {
    const char *name;
    bool commaLocale; // "," decimal and "." thousands
    const char *typed;
    double value;
};

class TypedInTheOtherConvention : public EditRulesTest, public ::testing::WithParamInterface<ConventionCase>
{
  protected:
    // Puts back the point-decimal, comma-grouped format after each case, so the rows that switch
    // to the comma convention do not carry it into later tests.
    void TearDown() override { SetNumberFormat(QChar('.'), QChar(',')); }
};

// Whatever format is installed, a separator of the other convention must not scale the value by a
// power of ten. In a comma locale "0.09" stays 0.09 and "1.000" reads as one thousand. In a point
// locale "0,09" is 0.09 and "12,500" is twelve thousand five hundred, as the rows below spell out.
TEST_P(TypedInTheOtherConvention, NeverChangesTheValueByAFactor)
{
    const ConventionCase &c = GetParam();
    if (c.commaLocale)
        SetNumberFormat(QChar(','), QChar('.'));
    else
        SetNumberFormat(QChar('.'), QChar(','));
    const TEditRangeResult result =
        CheckEditRange(state, Parameter::DrivePrice, QString::fromUtf8(c.typed), false);
    EXPECT_DOUBLE_EQ(result.Value, c.value);
    // The shown text is formatted in the convention installed for the case.
    EXPECT_EQ(result.Text, FloatToText(c.value, 0, state.Decimals(Parameter::DrivePrice), LocaleFormat));
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TypedInTheOtherConvention,
    ::testing::Values(ConventionCase{"PointInACommaLocale", true, "0.09", 0.09},
                      ConventionCase{"PointAfterOneDigit", true, "2.5", 2.5},
                      ConventionCase{"GroupedThousandsInACommaLocale", true, "1.000", 1000},
                      ConventionCase{"GroupedMillionsInACommaLocale", true, "1.250.000", 1250000},
                      ConventionCase{"CommaDecimalInACommaLocale", true, "0,09", 0.09},
                      ConventionCase{"CommaInAPointLocale", false, "0,09", 0.09},
                      ConventionCase{"CommaAfterOneDigit", false, "1,5", 1.5},
                      ConventionCase{"GroupedThousandsInAPointLocale", false, "12,500", 12500},
                      ConventionCase{"GroupedWithDecimalsInAPointLocale", false, "1,234.5", 1234.5}),
    [](const ::testing::TestParamInfo<ConventionCase> &info) { return std::string(info.param.name); });

// In a kilowatt project a typed 1000 means 1000 kW, which is above the cap. The clamped value is
// HpToKw of the 1000 hp limit under the project's compatibility mode, so the limit follows
// whichever conversion that mode selects.
TEST_F(EditRulesTest, PowerLimitInAKilowattProjectIsTheKilowattEquivalent)
{
    state.Project_Analysis.SetPower_Kw_Selected(true);
    const TEditRangeResult result =
        CheckEditRange(state, Parameter::MotorPower, QStringLiteral("1000"), false);
    EXPECT_TRUE(result.Limited);
    EXPECT_NEAR(result.Value, HpToKw(1000, state.Project_Analysis.CompatibilityMode()), 1e-9);
}

// Ten rows: flows, times and the "Alt." marks.
TDutyCycleRows rows(std::array<int, 10> flows, std::array<int, 10> times, std::array<bool, 10> alternate = {})
{
    // alternate defaults to all false; a shorter brace list such as {false, true} marks only the
    // rows it gives and leaves the rest false.
    TDutyCycleRows r;
    r.FlowPercent = flows;
    r.TimePercent = times;
    r.Alternate = alternate;
    return r;
}

// The fan defaults: ten distinct flows, and times that add up to exactly 100 (3+9+21+23+23+16+5).
const std::array<int, 10> FanFlows{100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
const std::array<int, 10> FanTimes{0, 3, 9, 21, 23, 23, 16, 5, 0, 0};
// Messages break their lines with a carriage return, so the expected texts do too.
const QString DuplicateMessage = QStringLiteral(
    "Duplicate Flow Percentage entered.\rPlease re-enter Flow Percentages or click Restore button.");
const QString TotalMessage99 = QStringLiteral(
    "Total Duty Cycle Percentages should equal 100%.\rPercentages entered currently equal: 99%");

// Expected result of one CheckDutyCycle run: the separate duplicate and total flags, the total as
// shown text, and the single message, which is empty when the rows pass.
struct DutyCase {
    const char *name;
    TDutyCycleRows rows;
    bool passed;
    bool duplicate;
    bool totalWrong;
    const char *totalText;
    QString message;
};

class DutyCycleCheckTest : public ::testing::TestWithParam<DutyCase>
{
};

TEST_P(DutyCycleCheckTest, FaultsAndTheirMessage)
{
    const DutyCase &c = GetParam();
    // CheckDutyCycle works on the rows alone, with no project state, which is why this suite does
    // without the fixture.
    const TDutyCycleCheck check = CheckDutyCycle(c.rows);
    EXPECT_EQ(check.Passed, c.passed);
    EXPECT_EQ(check.Duplicate, c.duplicate);
    EXPECT_EQ(check.TotalWrong, c.totalWrong);
    EXPECT_EQ(check.TotalText, QString::fromLatin1(c.totalText));
    EXPECT_EQ(check.Message, c.message);
}

// Two rows at flow 50 clash unless exactly one of them is marked Alt; when both are marked, they
// clash again. Two rows at flow 0 are no duplicate, yet their times still count, so the total
// stays 100%. Dropping one time from 5 to 4 gives 99% and a message naming it. When both faults
// occur, both flags are set but only the duplicate is told.
INSTANTIATE_TEST_SUITE_P(
    Rows, DutyCycleCheckTest,
    ::testing::Values(
        DutyCase{"FanDefaults", rows(FanFlows, FanTimes), true, false, false, "100%", QString()},
        DutyCase{"TwoRowsAtFifty", rows({50, 50, 80, 70, 60, 0, 40, 30, 20, 10}, FanTimes), false, true,
                 false, "100%", DuplicateMessage},
        DutyCase{"OneOfTheTwoIsAlternate",
                 rows({50, 50, 80, 70, 60, 0, 40, 30, 20, 10}, FanTimes, {false, true}), true, false, false,
                 "100%", QString()},
        DutyCase{"BothAlternateClash", rows({50, 50, 80, 70, 60, 0, 40, 30, 20, 10}, FanTimes, {true, true}),
                 false, true, false, "100%", DuplicateMessage},
        DutyCase{"TotalOf99", rows(FanFlows, {0, 3, 9, 21, 23, 23, 16, 4, 0, 0}), false, false, true, "99%",
                 TotalMessage99},
        DutyCase{"DuplicateAndWrongTotalTellOnlyTheDuplicate",
                 rows({50, 50, 80, 70, 60, 0, 40, 30, 20, 10}, {0, 3, 9, 21, 23, 23, 16, 4, 0, 0}), false,
                 true, true, "99%", DuplicateMessage},
        DutyCase{"RowsAtZeroFlowAreIgnored", rows({100, 0, 0, 70, 60, 50, 40, 30, 20, 10}, FanTimes), true,
                 false, false, "100%", QString()}),
    [](const ::testing::TestParamInfo<DutyCase> &info) { return std::string(info.param.name); });

// A cooling tower's stored choice becomes FlowControlChoiceNone whatever was selected, while fans
// and pumps keep their selection, None included. For each stored value here, IsAcrossTheLineChoice
// holds exactly when it is None.
TEST(StoredFlowControl, ACoolingTowerAlwaysRunsAcrossTheLine)
{
    struct Case {
        int application;
        int selected;
        int stored;
    };
    const Case cases[] = {{ApplicationTypeFan, 1, 1},
                          {ApplicationTypePump, 0, 0},
                          {ApplicationTypeFan, FlowControlChoiceNone, FlowControlChoiceNone},
                          {ApplicationTypeCoolingTower, 0, FlowControlChoiceNone},
                          {ApplicationTypeCoolingTower, 2, FlowControlChoiceNone}};
    for (const Case &c : cases) {
        EXPECT_EQ(StoredFlowControl(c.application, c.selected), c.stored)
            << c.application << "/" << c.selected;
        EXPECT_EQ(IsAcrossTheLineChoice(c.stored), c.stored == FlowControlChoiceNone);
    }
}

} // namespace
