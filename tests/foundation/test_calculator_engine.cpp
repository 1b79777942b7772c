// The calculator form's arithmetic, key by key as a user presses them.
#include "TCalculatorEngine.h"
#include "XebShared.h"

#include <gtest/gtest.h>

namespace
{

struct TKeysCase {
    const char *Keys;
    const char *Display;
};

class CalculatorKeys : public ::testing::TestWithParam<TKeysCase>
{
};

TEST_P(CalculatorKeys, ShowTheResultAfterTheKeys)
{
    SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
    TCalculatorEngine calculator;
    calculator.PressKeys(QString::fromLatin1(GetParam().Keys));
    EXPECT_EQ(calculator.Display(), QString::fromUtf8(GetParam().Display));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CalculatorKeys,
    ::testing::Values(TKeysCase{"", "0"}, TKeysCase{"007", "7"}, TKeysCase{"12+30=", "42"},
                      TKeysCase{"2+3*4=", "20"}, // left to right, as on a pocket calculator
                      TKeysCase{"9-12=", "-3"}, TKeysCase{"1/4=", "0.25"},
                      TKeysCase{"1/3=", "0.333333333333333"},
                      TKeysCase{"2+3==", "8"},    // "=" again repeats the last operation
                      TKeysCase{"2+*3=", "6"},    // a second operation key replaces the first
                      TKeysCase{"1.5.2", "1.52"}, // one separator per number
                      TKeysCase{".5+1=", "1.5"}, TKeysCase{"5/0=", "Error"}, TKeysCase{"5/0=7", "7"},
                      TKeysCase{"5/0=+", "0"}, TKeysCase{"200+10%", "20"}, TKeysCase{"50%", "0.5"},
                      TKeysCase{"12N", "-12"}, TKeysCase{"12NN", "12"}, TKeysCase{"0N", "0"},
                      TKeysCase{"123B", "12"}, TKeysCase{"7BB", "0"}, TKeysCase{"8+5E3=", "11"},
                      TKeysCase{"8+5C", "0"}, TKeysCase{"8+5C2=", "2"}, TKeysCase{"0.1+0.2=", "0.3"},
                      TKeysCase{"1234567890123456789", "123456789012345"}, // digits a double holds
                      TKeysCase{"3x", "3"},                                // unknown keys do nothing
                      TKeysCase{"6=B", "6"})); // a result is not edited digit by digit

TEST(Calculator, ShowsTheProgramsDecimalSeparator)
{
    SetNumberFormat(QLatin1Char(','), QLatin1Char('.'));
    TCalculatorEngine calculator;
    calculator.PressKeys(QStringLiteral("1/8="));
    EXPECT_EQ(calculator.Display(), QStringLiteral("0,125"));
    EXPECT_DOUBLE_EQ(calculator.Value(), 0.125);
    SetNumberFormat(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace
