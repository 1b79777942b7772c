// The money side of a system: investment, rebates, the five years and the payback time.
#include "ModelFixtures.h"
#include "XebEnergy.h"
#include "XebEnergyFeatures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fixtures;

namespace
{

// Year 2 of the cumulative payback, 11759.74, is -25000 plus this figure, and the payback time
// 0.680 is 25000 divided by it.
constexpr double kSaved = 36759.74; // own control, per year, with a demand charge of 10

class PaybackTest : public ::testing::Test
{
  protected:
    // Every test starts from the first system of the example project with 25000 invested (drive
    // 20000 plus installation 5000) and no motor power rebate, so every payback column starts from
    // -25000.
    void SetUp() override
    {
        project = makeExampleProject();
        fan = project->GetItems(1);
        fan->SetDemand_Charge(10);
        fan->SetDrive_Sell_Price(20000);
        fan->SetInstallation_Cost(5000);
        fan->SetUtility_MotorPowerRebate(0);
    }
    std::unique_ptr<TXebEnergyProjectAnalysis> project;
    TXebEnergySystemAnalysis *fan = nullptr;
};

TEST_F(PaybackTest, CumulativePaybackAndPaybackTime)
{
    // Index 0 is unused so that years index directly. Column 1 is the investment, years 2 to 6
    // each add 36759.74 (for example -25000 + 36759.74 = 11759.74), and column 7 equals year 6.
    const double expected[8] = {0, -25000, 11759.74, 48519.48, 85279.22, 122038.96, 158798.69, 158798.69};
    for (int y = 1; y <= 7; ++y) {
        EXPECT_NEAR(fan->GetPaybackPerYear_CumulativePayback(3, y), expected[y], 0.02) << "year " << y;
        // The project's L3s setting is on from the start, so the plain payback column shows the
        // same running sum as the cumulative one.
        EXPECT_NEAR(fan->GetPaybackPerYear_Payback(3, y), expected[y], 0.02) << "year " << y;
    }
    EXPECT_NEAR(fan->GetFlowControl_PaybackTime(3), 25000 / kSaved, 1e-6);
    EXPECT_NEAR(fan->GetFlowControl_PaybackTime(3), 0.680, 5e-4);
    // Flow control 1 saves nothing against itself, so its payback time is infinite and its payback
    // columns stay 0.
    EXPECT_TRUE(std::isinf(fan->GetFlowControl_PaybackTime(1)));
    EXPECT_EQ(fan->GetPaybackPerYear_Payback(1, 3), 0);
    // Expenses show 25000 in the total column 7 but 0 in a running year such as 3.
    EXPECT_EQ(fan->GetPaybackPerYear_Expenses(3, 7), 25000);
    EXPECT_EQ(fan->GetPaybackPerYear_Expenses(3, 3), 0);
}

TEST_F(PaybackTest, PlainPaybackPerYearWhenNotCumulative)
{
    // With L3s off, each running year shows only its own saving, while the cumulative column and
    // column 7 still reach 158798.69.
    project->SetL3s(false);
    for (int y = 3; y <= 6; ++y)
        EXPECT_NEAR(fan->GetPaybackPerYear_Payback(3, y), kSaved, 0.01);
    EXPECT_NEAR(fan->GetPaybackPerYear_CumulativePayback(3, 6), 158798.69, 0.02);
    EXPECT_NEAR(fan->GetPaybackPerYear_Payback(3, 7), 158798.69, 0.02);
}

TEST_F(PaybackTest, OneTimeMotorPowerRebateStandsInTheInvestmentColumnAndTheFirstYear)
{
    fan->SetUtility_MotorPowerRebatePer(1);
    fan->SetUtility_MotorPowerRebateInterval(1);
    fan->SetUtility_MotorPowerRebate(1000);
    fan->SetDemand_Rebate(5);
    // D is the demand rebate earned: the guaranteed reduction of 36.907368 kW times the demand
    // rebate of 5.
    const double D = fan->GetFlowControl_EarnedUtilityDemandChargeRebate(3);
    EXPECT_NEAR(D, 36.907368 * 5, 1e-4);
    // The one-time 1000 stands in column 1, year 2 carries D plus the 1000, years 3 to 6 carry
    // nothing, and column 7 holds D + 1000.
    const double rebate[8] = {0, 1000, D + 1000, 0, 0, 0, 0, D + 1000};
    for (int y = 1; y <= 7; ++y)
        EXPECT_NEAR(fan->GetPaybackPerYear_UtilityRebate(3, y), rebate[y], 1e-9) << "year " << y;
    const double S = fan->GetFlowControl_SavedCostPerYear(3);
    // Savings over column 7 add five years of S, the demand rebate once, and 2000 of motor power
    // rebate.
    EXPECT_NEAR(fan->GetPaybackPerYear_Savings(3, 7), 5 * S + D + 2000, 1e-6);
}

TEST_F(PaybackTest, YearlyRebatePerUnitOfMotorPower)
{
    fan->SetUtility_MotorPowerRebatePer(0);
    fan->SetUtility_MotorPowerRebateInterval(0);
    fan->SetUtility_MotorPowerRebate(10);
    // With Per 0 the rebate counts units of motor power: 10 times the 100 hp motor gives 1000.
    EXPECT_NEAR(fan->UtilityMotorPowerRebate(), 1000, 1e-9);
    EXPECT_EQ(fan->GetPaybackPerYear_UtilityRebate(3, 1), 0);
    for (int y = 3; y <= 6; ++y)
        EXPECT_NEAR(fan->GetPaybackPerYear_UtilityRebate(3, y), 1000, 1e-9);
    // Column 1 gets nothing, and column 7 adds five yearly payments of 1000.
    EXPECT_NEAR(fan->GetPaybackPerYear_UtilityRebate(3, 7), 5000, 1e-9);
    // In kW the rebate counts kilowatts.
    project->SetPower_Kw_Selected(true);
    // The same motor counted as 74.6 kW gives 10 × 74.6 = 746.
    EXPECT_NEAR(fan->UtilityMotorPowerRebate(), 746, 1e-3);
}

TEST_F(PaybackTest, PaybackTimeRules)
{
    // Each case rewrites the drive price, the installation cost, a one-time rebate and the count
    // of identical systems. With 0 systems the time is infinite. A cost that is not recovered
    // within five years gives 6. A rebate above a zero cost gives 0. Two systems scale the
    // investment and the saving alike, so the time stays 25000 / kSaved.
    struct Case {
        const char *name;
        float drivePrice, installation, rebate;
        quint16 systems;
        double expected;
    } cases[] = {
        {"no identical systems", 20000, 5000, 0, 0, std::numeric_limits<double>::infinity()},
        {"never within five years", 1000000, 0, 0, 1, 6},
        {"pays for itself at once", 0, 0, 500, 1, 0},
        {"two systems", 20000, 5000, 0, 2, 25000 / kSaved},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fan->SetDrive_Sell_Price(c.drivePrice);
        fan->SetInstallation_Cost(c.installation);
        fan->SetUtility_MotorPowerRebatePer(1);
        fan->SetUtility_MotorPowerRebateInterval(1);
        fan->SetUtility_MotorPowerRebate(c.rebate);
        fan->SetSystems(c.systems);
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(fan->GetFlowControl_PaybackTime(3)));
        else
            EXPECT_NEAR(fan->GetFlowControl_PaybackTime(3), c.expected, 1e-6);
    }
    // With no identical systems the totals are 0 instead of being scaled.
    fan->SetSystems(0);
    EXPECT_EQ(fan->GetPaybackPerYear_CumulativePaybackTotal(3, 6), 0);
    EXPECT_EQ(fan->GetFlowControl_SavedCostPerYearTotal(3), 0);
}

// EquipmentCost is the drive price alone until the feature is on; then it becomes 20000 - 3000 =
// 17000. The guard puts the feature set back when the test ends.
TEST_F(PaybackTest, EquipmentCostLessTheMotorPriceOnlyWithItsFeature)
{
    fan->SetMotor_Price(3000);
    EXPECT_EQ(fan->EquipmentCost(), 20000);
    const TFeatureSetGuard features;
    FeatureSet().SwitchFeatureOn(Feature::EquipmentCostLessMotorPrice);
    fan->SetDrive_Sell_Price(20001); // any input change recomputes
    fan->SetDrive_Sell_Price(20000);
    EXPECT_EQ(fan->EquipmentCost(), 17000);
}

TEST_F(PaybackTest, PaybackArrayHoldsTheSevenYears)
{
    // The array holds the payback columns as singles: index 1 is the investment -25000, and index
    // 6 is the running sum 158798.69.
    TPaybackYearArray_Single values{};
    fan->PaybackPerYear_PaybackTotal_AsArray(3, values);
    EXPECT_FLOAT_EQ(values[1], -25000);
    EXPECT_NEAR(values[6], 158798.69, 0.02);
}

} // namespace
