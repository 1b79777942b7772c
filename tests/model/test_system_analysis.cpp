// Figures of one system: the worked examples, the lookup rules, the demand rules and the cache.
#include "ModelFixtures.h"
#include "XebEnergy.h"
#include "XebEnergyFeatures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fixtures;

namespace
{

class ExampleFanTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        project = makeExampleProject();
        fan = project->GetItems(1);
    }
    std::unique_ptr<TXebEnergyProjectAnalysis> project;
    TXebEnergySystemAnalysis *fan = nullptr;
};

TEST_F(ExampleFanTest, ShaftPowerPowerRequiredAndEnergyOfTheThreeFlowControls)
{
    // Shaft power 57, 100 and 104 hp gives input kW of hp × 0.746 / 0.95 (for example 57 × 0.746 /
    // 0.95 = 44.76). Running 8760 hours gives the energy, for example 44.76 × 8760 = 392097.6 kWh.
    struct Row {
        int fc;
        double shaftHp, inputKw, energyKwh;
    } rows[] = {
        {1, 57.0, 44.76, 392097.6},
        {2, 100.0, 78.526315789, 687890.526},
        {3, 104.0, 81.667368421, 715406.147},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.fc);
        EXPECT_NEAR(fan->GetFlowPercent_ShaftPower(r.fc, 1), r.shaftHp, 1e-9);
        EXPECT_NEAR(fan->GetFlowPercent_OperatingPowerRequired(r.fc, 1), r.inputKw, 1e-6);
        EXPECT_NEAR(fan->GetFlowControl_OperatingPowerPerYear(r.fc), r.energyKwh, 1e-2);
    }
    EXPECT_EQ(fan->OperatingTimePerYear(), 8760);
    // The saving of flow control 3 is (715406.147 - 392097.6) kWh at the 0.10 rate, which is
    // 32330.85. Flow control 1 saves nothing against itself.
    EXPECT_NEAR(fan->GetFlowControl_SavedOperatingCostPerYear(3), 32330.85, 0.01);
    EXPECT_EQ(fan->GetFlowControl_SavedOperatingCostPerYear(1), 0);
}

TEST_F(ExampleFanTest, DemandSavingFromTheGuaranteedReduction)
{
    fan->SetDemand_Charge(10);
    // The reduction is 81.667368 - 44.76 = 36.907368 kW. Over 12 months at a charge of 10 it saves
    // 4428.88, and 32330.85 + 4428.88 gives the 36759.74 total.
    EXPECT_NEAR(fan->GetFlowControl_SavedPowerRequiredMinimum(3), 36.907368, 1e-5);
    EXPECT_NEAR(fan->GetFlowControl_SavedUtilityDemandChargePerYear(3), 4428.88, 0.01);
    EXPECT_NEAR(fan->GetFlowControl_SavedCostPerYear(3), 36759.74, 0.01);

    fan->SetKw_Kva(1); // per kVA: the kW reduction divided by the power factor
    EXPECT_NEAR(fan->GetFlowControl_SavedUtilityDemandChargePerYear(3), 4428.88 / 0.98, 0.01);
}

TEST_F(ExampleFanTest, PointsUsedLessThanOnePercentOfTheTimeDoNotSetTheReduction)
{
    // At 100 % flow the damper needs only 6 hp more than the drive: the smallest difference when used.
    fan->SetFlow_Percent(2, 100);
    // Point 2 does not yet have enough time to count, so point 1 still sets the minimum.
    EXPECT_NEAR(fan->GetFlowControl_SavedPowerRequiredMinimum(3), 36.907368, 1e-5);
    fan->SetFlow_Time(1, 99);
    fan->SetFlow_Time(2, 1);
    // With 1 % of the time, point 2 counts, and its 6 hp gap of 6 × 0.746 / 0.95 kW becomes the
    // smallest reduction.
    EXPECT_NEAR(fan->GetFlowControl_SavedPowerRequiredMinimum(3), 6 * 0.746 / 0.95, 1e-9);
}

TEST_F(ExampleFanTest, NoReductionWhenTheOwnControlNeedsLessThanTheDrive)
{
    // Curve 4 at 0.01 makes the own control need less than the drive. The reduction is then held
    // at 0, and so are the demand charge saving and the rebate.
    for (int c = 1; c <= 10; ++c)
        project->SetEfficiency(1, 4, c, 0.01);
    fan->SetDemand_Charge(10);
    fan->SetDemand_Rebate(5);
    EXPECT_EQ(fan->GetFlowControl_SavedPowerRequiredMinimum(3), 0);
    EXPECT_EQ(fan->GetFlowControl_SavedUtilityDemandChargePerYear(3), 0);
    EXPECT_EQ(fan->GetFlowControl_EarnedUtilityDemandChargeRebate(3), 0);
}

TEST_F(ExampleFanTest, AZeroPowerFactorMakesTheDemandFigureNotANumber)
{
    // Handing settings straight to Initialize bypasses the project's check on the power factor.
    // Per kVA, the demand figure then becomes NaN.
    TXebEnergySystemAnalysisSettings settings = fan->Settings();
    settings.Kva_Conversion = 0;
    bool ok = false;
    fan->Initialize(ok, settings);
    fan->SetKw_Kva(1);
    fan->SetDemand_Charge(10);
    EXPECT_TRUE(std::isnan(fan->GetFlowControl_SavedUtilityDemandChargePerYear(3)));
}

TEST_F(ExampleFanTest, AcrossTheLineUsesTheFirstPointAtFullFlowForAllHours)
{
    fan->SetAlternate_Rate(0.05f);
    // The across-the-line control runs its first point at 100 % flow and gives the other points no
    // time.
    EXPECT_EQ(fan->GetFlowPercent_FlowTime(2, 1), 100);
    EXPECT_EQ(fan->GetFlowPercent_FlowTime(2, 2), 0);
    const double fullPower = fan->GetFlowControl_OperatingPowerPerYear(2);
    const double normal = 0.10f, alternate = 0.05f; // the rates are stored as singles
    EXPECT_NEAR(fan->GetFlowControl_OperatingCostPerYear(2), fullPower * normal, 1e-6);

    // A point of exactly 100 % flow billed at the alternate rate puts the whole line on that rate.
    fan->SetFlow_Percent(2, 100);
    fan->SetFlow_IsPeak(2, true);
    // On the alternate rate, the whole year's energy of flow control 2 costs 0.05 per kWh.
    EXPECT_NEAR(fan->GetFlowControl_OperatingCostPerYear(2), fullPower * alternate, 1e-6);
    // Per-hour cost is the rate of the point times its input kW. Point 2 of flow control 1 is now
    // billed at the alternate rate, and point 1 of flow control 3 at the normal rate.
    EXPECT_NEAR(fan->GetFlowPercent_OperatingCostPerHour(1, 2),
                alternate * fan->GetFlowPercent_OperatingPowerRequired(1, 2), 1e-9);
    EXPECT_NEAR(fan->GetFlowPercent_OperatingCostPerHour(3, 1),
                normal * fan->GetFlowPercent_OperatingPowerRequired(3, 1), 1e-9);
}

TEST_F(ExampleFanTest, ASystemWithoutFlowControlRunsItsOwnLineAcrossTheLine)
{
    // Either order of the two inputs ends with the own control at full speed once the project
    // hands the curves over.
    fan->SetFlow_IsAcrossTheLine(true);
    // Flow control 4 makes the own control column 3 run across the line: 100 % flow and the
    // motor's full 100 hp.
    fan->SetFlow_Control(4);
    EXPECT_TRUE(fan->GetFlowControl_IsAcrossTheLine(3));
    EXPECT_FALSE(fan->GetFlowControl_IsAcrossTheLine(1));
    EXPECT_EQ(fan->GetFlowPercent_FlowPercent(3, 1), 100);
    EXPECT_NEAR(fan->GetFlowPercent_ShaftPower(3, 1), 100, 1e-9);
    // Controls without data mirror it when the system runs across the line.
    EXPECT_NEAR(fan->GetFlowControl_OperatingPowerPerYear(5), fan->GetFlowControl_OperatingPowerPerYear(3),
                1e-6);

    // Leaving across-the-line mode takes the damper curve back, and InitializeAll restores the 104
    // hp.
    fan->SetFlow_Control(1); // back to the outlet damper: the damper curve returns
    fan->SetFlow_IsAcrossTheLine(false);
    bool ok = false;
    project->InitializeAll(ok);
    EXPECT_NEAR(fan->GetFlowPercent_ShaftPower(3, 1), 104, 1e-9);
}

TEST_F(ExampleFanTest, ControlsWithoutDataSaveTheNegativeOfTheDrive)
{
    // Control 5 has no data, so its energy is 0 and its saving is 0 - 392097.6.
    EXPECT_EQ(fan->GetFlowControl_OperatingPowerPerYear(5), 0);
    EXPECT_NEAR(fan->GetFlowControl_SavedOperatingPowerPerYear(5), -392097.6, 1e-3);
}

TEST_F(ExampleFanTest, CarbonDioxideByFuel)
{
    struct Case {
        int selection;
        void (TXebEnergyProjectAnalysis::*set)(double);
        double factor;
    } cases[] = {{0, &TXebEnergyProjectAnalysis::SetCfp_Lbs1, 0.733},
                 {1, &TXebEnergyProjectAnalysis::SetCfp_Lbs2, 0.399},
                 {2, &TXebEnergyProjectAnalysis::SetCfp_Lbs3, 0.561},
                 {3, &TXebEnergyProjectAnalysis::SetCfp_Lbs, 0.5}};
    for (const Case &c : cases) {
        project->SetCarbon_Foot_Print_Selection(c.selection);
        (project.get()->*c.set)(c.factor);
        EXPECT_DOUBLE_EQ(fan->Co2WeightPerPower(), c.factor);
        EXPECT_NEAR(fan->GetFlowControl_Co2WeightPerYear(1), 392097.6 * c.factor, 1e-3);
        EXPECT_NEAR(fan->GetFlowControl_SavedCo2WeightPerYear(3), (715406.147368 - 392097.6) * c.factor,
                    1e-2);
    }
}

TEST_F(ExampleFanTest, TotalsMultiplyByTheNumberOfIdenticalSystems)
{
    const double single = fan->GetFlowControl_SavedCostPerYear(3);
    // Three identical systems triple each total, including the 8760 hours.
    fan->SetSystems(3);
    EXPECT_NEAR(fan->GetFlowControl_SavedCostPerYearTotal(3), 3 * single, 1e-6);
    EXPECT_NEAR(fan->GetFlowPercent_OperatingPowerPerYearTotal(1, 1), 3 * 392097.6, 1e-3);
    EXPECT_EQ(fan->OperatingTimePerYearTotal(), 3 * 8760);
    TFlowPercentArray_Single values{};
    fan->FlowPercent_OperatingPowerPerYearTotal_AsArray(1, values);
    EXPECT_FLOAT_EQ(values[1], static_cast<float>(3 * 392097.6));
    values[1] = -1;
    // Flow control 8 is out of range, so the array is left untouched and the -1 survives.
    fan->FlowPercent_OperatingPowerPerYearTotal_AsArray(8, values);
    EXPECT_EQ(values[1], -1);
}

TEST_F(ExampleFanTest, OutOfRangeIndicesGiveZero)
{
    // Flow controls outside 1 to 7, points outside 1 to 10, and years past 7 all give 0 or false.
    EXPECT_EQ(fan->GetFlowPercent_ShaftPower(0, 1), 0);
    EXPECT_EQ(fan->GetFlowPercent_ShaftPower(8, 1), 0);
    EXPECT_EQ(fan->GetFlowPercent_ShaftPower(1, 11), 0);
    EXPECT_EQ(fan->GetFlowControl_SavedCostPerYear(-1), 0);
    EXPECT_EQ(fan->GetPaybackPerYear_Payback(3, 8), 0);
    EXPECT_FALSE(fan->GetFlowControl_IsAcrossTheLine(8));
}

TEST_F(ExampleFanTest, MotorEfficiencyOfZeroKeepsTheEarlierFigures)
{
    const double before = fan->GetFlowPercent_OperatingPowerRequired(1, 1);
    // On an initialized system, a motor efficiency of 0 is ignored and the earlier figure stays.
    fan->SetMtr_Eff(0);
    EXPECT_DOUBLE_EQ(fan->GetFlowPercent_OperatingPowerRequired(1, 1), before);

    auto fresh = makeProject();
    makeExampleFan(*fresh->GetItems(1));
    // Set before the first InitializeAll, the same 0 leaves the power required at 0.
    fresh->GetItems(1)->SetMtr_Eff(0);
    fresh->SetSystemCount(1);
    bool ok = false;
    fresh->InitializeAll(ok);
    EXPECT_EQ(fresh->GetItems(1)->GetFlowPercent_OperatingPowerRequired(1, 1), 0);
}

TEST_F(ExampleFanTest, RewindsLowerTheMotorEfficiency)
{
    // Two rewinds losing 1 point each lower the 95 % motor efficiency to 93 %.
    fan->SetMotor_EfficiencyLostPerRewind(1);
    fan->SetMotor_NumberOfTimesRewound(2);
    EXPECT_NEAR(fan->GetFlowPercent_OperatingPowerRequired(1, 1), 57 * 0.746 / 0.93, 1e-9);
}

TEST_F(ExampleFanTest, OnlyInputsThatEnterTheCalculationEmptyTheCache)
{
    int resets = 0;
    // The callback receives the int through its void pointer and counts each time the cache is
    // emptied.
    fan->SetOnReset({[](void *t, TXebEnergySystemAnalysis *) { ++*static_cast<int *>(t); }, &resets});
    fan->GetFlowControl_SavedCostPerYear(3);
    ASSERT_TRUE(fan->IsCalculated(savFlowControl_SavedCostPerYear));
    ASSERT_TRUE(fan->IsCalculated(savFlowPercent_ShaftPower));

    // FLA and the description do not enter the figures, so the cache stays and no reset is
    // counted.
    fan->SetFla(120);
    fan->SetApplication_Description("Return fan");
    EXPECT_TRUE(fan->IsCalculated(savFlowControl_SavedCostPerYear));
    EXPECT_EQ(resets, 0);

    fan->SetUtility_Rate(0.12f);
    EXPECT_FALSE(fan->IsCalculated(savFlowControl_SavedCostPerYear));
    EXPECT_EQ(resets, 1);
    // At the new 0.12 rate, the saving is the 323308.547 kWh difference times 0.12.
    EXPECT_NEAR(fan->GetFlowControl_SavedOperatingCostPerYear(3), 323308.547 * 0.12, 0.01);
}

TEST_F(ExampleFanTest, KilowattsAloneReachTheCache)
{
    // Kilowatts write the horsepower as well; the shaft power follows it at once.
    fan->GetFlowPercent_ShaftPower(1, 1);
    // 7.46 kW is 10 hp, and the drive's first point takes 57 % of it, which is 5.7.
    fan->SetMtr_Kw(7.46f);
    EXPECT_FALSE(fan->IsCalculated(savFlowPercent_ShaftPower));
    EXPECT_NEAR(fan->GetFlowPercent_ShaftPower(1, 1), 5.7, 1e-5);
}

TEST_F(ExampleFanTest, InitializingWithTheSameSettingsKeepsTheCache)
{
    fan->GetFlowControl_SavedCostPerYear(3);
    TXebEnergySystemAnalysisSettings same = fan->Settings();
    bool ok = false;
    // Identical settings keep the cache and ok is true.
    fan->Initialize(ok, same);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(fan->IsCalculated(savFlowControl_SavedCostPerYear));
    // Across-the-line efficiencies are not compared: they are 1.0 whatever is handed over.
    same.Efficiency[2][5] = 0.3;
    // Curve 2 is forced to 1.0, so a change there keeps the cache. A change in curve 3 empties it.
    fan->Initialize(ok, same);
    EXPECT_TRUE(fan->IsCalculated(savFlowControl_SavedCostPerYear));
    EXPECT_EQ(fan->Settings().Efficiency[2][5], 1.0);
    same.Efficiency[3][5] = 0.3;
    fan->Initialize(ok, same);
    EXPECT_FALSE(fan->IsCalculated(savFlowControl_SavedCostPerYear));
}

TEST(OperatingHours, HoursPerYear)
{
    struct Case {
        // Select 0 multiplies hours per day, days and weeks, and a product of 8736 is counted as
        // 8760. Select 1 takes the yearly hours. Select 2 gives 10 × 5 × 52 = 2600.
        quint16 select, perYear, perDay, days, weeks;
        double hours;
    } cases[] = {
        {0, 0, 24, 7, 52, 8760}, // 8736 counts as a full year
        {0, 0, 24, 7, 51, 8568},    {0, 0, 8, 5, 50, 2000},
        {1, 4000, 24, 7, 52, 4000}, {2, 4000, 10, 5, 52, 2600},
    };
    for (const Case &c : cases) {
        auto project = makeExampleProject();
        TXebEnergySystemAnalysis *fan = project->GetItems(1);
        fan->SetHoursSelect(c.select);
        fan->SetHours_PerYear(c.perYear);
        fan->SetHours_PerDay(c.perDay);
        fan->SetDays_PerWeek(c.days);
        fan->SetWeeks_PerYear(c.weeks);
        EXPECT_EQ(fan->OperatingTimePerYear(), c.hours);
    }
}

// ---- Efficiency lookup in both models ---------------------------------------------------------

struct LookupCase {
    TXebCompatibilityMode mode;
    quint16 flow;
    double expected; // on the outlet damper curve
};

class EfficiencyLookupTest : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(EfficiencyLookupTest, OwnControlColumn)
{
    const LookupCase c = GetParam();
    auto project = makeExampleProject();
    project->SetCompatibilityMode(c.mode);
    TXebEnergySystemAnalysis *fan = project->GetItems(1);
    fan->SetFlow_Percent(1, c.flow);
    EXPECT_NEAR(fan->GetFlowPercent_Efficiency(3, 1), c.expected, 1e-12);
}

// Korvane averages the two neighbouring columns for a flow between steps, so 45 % gives (0.80 +
// 0.87) / 2, while Tessary takes 0.87. A flow of 0 reads 0.56 in both models.
INSTANTIATE_TEST_SUITE_P(Models, EfficiencyLookupTest,
                         ::testing::Values(LookupCase{bcmKorvane, 80, 1.04},
                                           LookupCase{bcmKorvane, 45, (0.80 + 0.87) / 2},
                                           LookupCase{bcmKorvane, 5, 0.52}, LookupCase{bcmKorvane, 100, 1.11},
                                           LookupCase{bcmKorvane, 10, 0.56}, LookupCase{bcmKorvane, 0, 0.56},
                                           LookupCase{bcmKorvane, 95, (1.11 + 1.07) / 2},
                                           LookupCase{bcmTessary, 45, 0.87}, LookupCase{bcmTessary, 80, 1.04},
                                           LookupCase{bcmTessary, 1, 0.56}, LookupCase{bcmTessary, 0, 0.56}));

TEST(EfficiencyLookup, ZeroFlowHasNoShaftPower)
{
    auto project = makeExampleProject();
    TXebEnergySystemAnalysis *fan = project->GetItems(1);
    // With 0 % flow, neither the drive nor the own control needs shaft power.
    fan->SetFlow_Percent(1, 0);
    EXPECT_EQ(fan->GetFlowPercent_ShaftPower(1, 1), 0);
    EXPECT_EQ(fan->GetFlowPercent_ShaftPower(3, 1), 0);
}

TEST(EfficiencyLookup, BypassDriveAtFullFlowOnlyWithItsFeature)
{
    auto project = makeExampleProject();
    TXebEnergySystemAnalysis *fan = project->GetItems(1);
    fan->SetFlow_Percent(1, 100);
    fan->SetBypass_Required(1);
    // At 100 % flow with a bypass, the drive uses its 1.05 curve value. With the feature on, it
    // uses 1.0.
    EXPECT_DOUBLE_EQ(fan->GetFlowPercent_Efficiency(1, 1), 1.05);
    const TFeatureSetGuard features;
    FeatureSet().SwitchFeatureOn(Feature::BypassFullDriveEfficiency);
    EXPECT_DOUBLE_EQ(fan->GetFlowPercent_Efficiency(1, 1), 1.0);
}

TEST(TessaryModel, CubeLawWithDriveEfficiencyInPercent)
{
    auto project = makeProject();
    project->SetCompatibilityMode(bcmTessary);
    const double damper[10] = {1, 0.7683, 0.5725, 0.4098, 0.2789, 0.1767, 0.1012, 0.049, 0.0179, 0.0033};
    for (int c = 1; c <= 10; ++c) {
        // In this model the drive curve is in percent (97), and the damper curve holds fractions
        // of full power.
        project->SetEfficiency(1, 1, c, 97);
        project->SetEfficiency(1, 4, c, damper[c - 1]);
    }
    makeExampleFan(*project->GetItems(1));
    project->SetSystemCount(1);
    bool ok = false;
    project->InitializeAll(ok);
    TXebEnergySystemAnalysis *fan = project->GetItems(1);
    // The 100 hp motor is 74.57 kW. The drive follows the cube law, 100 × 0.8³ = 51.2 hp, and its
    // input is 51.2 × 0.7457 / (0.95 × 0.97) = 41.432 kW.
    EXPECT_NEAR(fan->Mtr_Kw(), 74.57, 1e-4);
    EXPECT_NEAR(fan->GetFlowPercent_ShaftPower(1, 1), 51.2, 1e-9);
    EXPECT_NEAR(fan->GetFlowPercent_OperatingPowerRequired(1, 1), 51.2 * 0.7457 / (0.95 * 0.97), 1e-9);
    EXPECT_NEAR(fan->GetFlowPercent_OperatingPowerRequired(1, 1), 41.432, 1e-3);
    EXPECT_NEAR(fan->GetFlowPercent_ShaftPower(3, 1), 89.432, 1e-3);
    // A drive motor efficiency of 90 replaces the 0.95 in the input power.
    fan->SetDrive_MotorEfficiency(90);
    EXPECT_NEAR(fan->GetFlowPercent_OperatingPowerRequired(1, 1), 51.2 * 0.7457 / (0.90 * 0.97), 1e-9);
    EXPECT_NEAR(fan->GetFlowControl_SavedCo2WeightPerYear(3),
                fan->GetFlowControl_Co2WeightPerYear(3) - fan->GetFlowControl_Co2WeightPerYear(1), 1e-6);
}

TEST(AnalysisLifecycle, AnUninitializedAnalysisAnswersZero)
{
    TXebEnergySystemAnalysis system;
    // Before Create, every figure is 0 and no control runs across the line. After Create, flow
    // control 2 does.
    EXPECT_EQ(system.GetFlowPercent_ShaftPower(1, 1), 0);
    EXPECT_FALSE(system.GetFlowControl_IsAcrossTheLine(2));
    bool ok = false;
    system.Create(ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(system.GetFlowControl_IsAcrossTheLine(2));
    TXebEnergySystemAnalysisSettings cleared;
    cleared.Cfp_Lbs = 5;
    // Clear empties the settings passed to it: Cfp_Lbs becomes 0 and the mode becomes Tessary.
    TXebEnergySystemAnalysis::Clear(ok, cleared);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cleared.Cfp_Lbs, 0);
    EXPECT_EQ(cleared.CompatibilityMode, bcmTessary);
}

} // namespace
