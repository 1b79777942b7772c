// The project: curves per application, settings handed to the systems, and the totals.
#include "ModelFixtures.h"
#include "ProjectCurves.h"
#include "XebEnergy.h"
#include "XebEnergyFeatures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fixtures;

namespace
{

TEST(ProjectAnalysis, StartupDefaults)
{
    // A bare project starts with no systems, and curve 7 reads 1.0 in every column for all three
    // applications.
    auto project = makeProject();
    EXPECT_EQ(project->CompatibilityMode(), bcmKorvane);
    EXPECT_EQ(project->Kva_Conversion(), 0.98);
    EXPECT_TRUE(project->L3s());
    EXPECT_FALSE(project->Power_Kw_Selected());
    EXPECT_EQ(project->Cfp_Lbs(), 1.0);
    EXPECT_EQ(project->Utility_IncentiveRebateInterval(), 1);
    for (int a = 1; a <= 3; ++a)
        for (int c = 1; c <= 10; ++c)
            EXPECT_EQ(project->GetEfficiency(a, 7, c), 1.0);
    EXPECT_EQ(project->SystemCount(), 0);
}

TEST(ProjectAnalysis, EfficiencyIndicesAndTheAcrossTheLineCurve)
{
    auto project = makeProject();
    // A value written to curve 2 is not kept: the curve still reads 0 afterwards.
    project->SetEfficiency(1, 2, 1, 0.5);
    EXPECT_EQ(project->GetEfficiency(1, 2, 1), 0);
    // Applications run from 1 to 3, curves from 1 to 7 and columns from 1 to 10. Writes outside
    // these ranges are ignored, and reads outside them give 0.
    project->SetEfficiency(4, 1, 1, 0.5);
    EXPECT_EQ(project->GetEfficiency(0, 1, 1), 0);
    EXPECT_EQ(project->GetEfficiency(1, 8, 1), 0);
    EXPECT_EQ(project->GetEfficiency(1, 1, 11), 0);

    bool ok = false;
    // ok reports whether the clone happened. After this call, column 3 of curve 4 for application
    // 2 reads 1.04. The same call with 4 as the last argument reports failure.
    project->CloneEfficiency(ok, 2, 4, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(project->GetEfficiency(2, 4, 3), 1.04);
    project->CloneEfficiency(ok, 2, 4, 4);
    EXPECT_FALSE(ok);
}

TEST(ProjectAnalysis, PowerFactorMustBePositive)
{
    auto project = makeProject();
    // Zero, negative and NaN power factors are each rejected, so the default 0.98 remains. Only
    // the positive 0.9 is taken.
    project->SetKva_Conversion(0);
    project->SetKva_Conversion(-1);
    project->SetKva_Conversion(std::nan(""));
    EXPECT_EQ(project->Kva_Conversion(), 0.98);
    project->SetKva_Conversion(0.9);
    EXPECT_EQ(project->Kva_Conversion(), 0.9);
}

TEST(ProjectAnalysis, ACarbonFactorReinitializesOnlyWhenItChanges)
{
    auto project = makeExampleProject();
    TXebEnergySystemAnalysis *fan = project->GetItems(1);
    // The first read fills the cache. Writing the same factor again leaves that cached CO2 figure
    // in place.
    project->SetCfp_Lbs2(0.4);
    fan->GetFlowControl_Co2WeightPerYear(1);
    project->SetCfp_Lbs2(0.4);
    EXPECT_TRUE(fan->IsCalculated(savFlowControl_Co2WeightPerYear));

    const double coal = fan->GetFlowControl_Co2WeightPerYear(1);
    // A different factor empties the cache. The recomputed figure does not change, because the
    // current selection reads a different factor.
    project->SetCfp_Lbs2(0.45);
    EXPECT_FALSE(fan->IsCalculated(savFlowControl_Co2WeightPerYear));
    EXPECT_EQ(fan->GetFlowControl_Co2WeightPerYear(1), coal); // selection is coal
    // Selection 1 reads Cfp_Lbs2, so the 392097.6 kWh of flow control 1 is multiplied by 0.45.
    project->SetCarbon_Foot_Print_Selection(1);
    EXPECT_NEAR(fan->GetFlowControl_Co2WeightPerYear(1), 392097.6 * 0.45, 1e-3);
}

TEST(ProjectAnalysis, SlotsBeyondTheCountExistButDoNotCount)
{
    auto project = makeProject();
    // All three slots hold the same example fan, but SystemCount 2 lets only slots 1 and 2 count.
    for (int slot = 1; slot <= 3; ++slot)
        makeExampleFan(*project->GetItems(slot));
    project->SetSystemCount(2);
    bool ok = false;
    project->InitializeAll(ok);
    ASSERT_TRUE(ok);
    // Slots 1 to 250 exist whatever the count; slots 0 and 251 return null. Validity and totals
    // follow the count, so the energy total is 2 × 392097.6.
    EXPECT_NE(project->GetItems(3), nullptr);
    EXPECT_NE(project->GetItems(250), nullptr);
    EXPECT_EQ(project->GetItems(251), nullptr);
    EXPECT_EQ(project->GetItems(0), nullptr);
    EXPECT_FALSE(project->IsValidSystemIndex(3));
    EXPECT_TRUE(project->IsValidSystemIndex(2));
    EXPECT_NEAR(project->GetFlowControl_OperatingPowerPerYearTotal(1), 2 * 392097.6, 1e-3);
    EXPECT_NEAR(project->GetFlowControl_SavedOperatingCostPerYearTotal(3),
                2 * project->GetItems(1)->GetFlowControl_SavedOperatingCostPerYear(3), 1e-6);
}

TEST(ProjectAnalysis, ChangingTheFlowControlReinitializesThatSystemWithItsCurve)
{
    auto project = makeExampleProject();
    // Curve 3 of application 1 is set to 0.5, but the fan keeps its earlier curve and reads 100 hp
    // × 1.04 = 104 until its own input changes.
    for (int c = 1; c <= 10; ++c)
        project->SetEfficiency(1, 3, c, 0.5); // inlet vane
    TXebEnergySystemAnalysis *fan = project->GetItems(1);
    EXPECT_NEAR(fan->GetFlowPercent_ShaftPower(3, 1), 104, 1e-9);
    // Changing the flow control to 0 makes the project reinitialize this fan with curve 3, giving
    // 100 × 0.5 = 50.
    fan->SetFlow_Control(0);
    EXPECT_NEAR(fan->GetFlowPercent_ShaftPower(3, 1), 50, 1e-9);
    fan->SetApplication_Type(1); // a pump has no curves yet
    EXPECT_EQ(fan->GetFlowPercent_ShaftPower(3, 1), 0);
}

TEST(ProjectAnalysis, ASystemInputResetsOnlyThatSystemAndTheTotals)
{
    auto project = makeProject();
    makeExampleFan(*project->GetItems(1));
    makeExampleFan(*project->GetItems(2));
    project->SetSystemCount(2);
    bool ok = false;
    project->InitializeAll(ok);
    // Reading the total fills both the project cache and each system's cache.
    project->GetFlowControl_SavedCostPerYearTotal(3);
    ASSERT_TRUE(project->IsCalculated(pavFlowControl_SavedCostPerYearTotal));
    // An input of system 1 empties that system's cache and the project totals, while system 2
    // keeps its cached saving.
    project->GetItems(1)->SetUtility_Rate(0.2f);
    EXPECT_FALSE(project->IsCalculated(pavFlowControl_SavedCostPerYearTotal));
    EXPECT_FALSE(project->GetItems(1)->IsCalculated(savFlowControl_SavedCostPerYear));
    EXPECT_TRUE(project->GetItems(2)->IsCalculated(savFlowControl_SavedCostPerYear));
}

TEST(ProjectAnalysis, UtilityIncentiveByInterval)
{
    struct Case {
        quint16 interval;
        double years[8];
    } cases[] = {{1, {0, 500, 500, 0, 0, 0, 0, 500}}, {0, {0, 0, 500, 500, 500, 500, 500, 2500}}};
    for (const Case &c : cases) {
        auto project = makeExampleProject();
        project->SetUtility_Rebate(500);
        project->SetUtility_IncentiveRebateInterval(c.interval);
        for (int y = 1; y <= 7; ++y) {
            EXPECT_EQ(project->GetPaybackPerYear_UtilityIncentiveTotal(3, y), c.years[y]) << "year " << y;
            // Flow control 1 gets no incentive under either interval.
            EXPECT_EQ(project->GetPaybackPerYear_UtilityIncentiveTotal(1, y), 0);
        }
    }
}

TEST(ProjectAnalysis, IncentiveRunsThroughTheCumulativeTotals)
{
    for (quint16 interval : {quint16(1), quint16(0)}) {
        auto project = makeExampleProject();
        TXebEnergySystemAnalysis *fan = project->GetItems(1);
        fan->SetDrive_Sell_Price(20000);
        project->SetUtility_Rebate(500);
        project->SetUtility_IncentiveRebateInterval(interval);
        // A one-time incentive lifts every column of the running sum by 500. A yearly one adds 500
        // more each year from year 2, reaching 5 × 500 = 2500.
        const double oneTime[8] = {0, 500, 500, 500, 500, 500, 500, 500};
        const double yearly[8] = {0, 0, 500, 1000, 1500, 2000, 2500, 2500};
        for (int y = 1; y <= 7; ++y) {
            const double added = interval == 1 ? oneTime[y] : yearly[y];
            EXPECT_NEAR(project->GetPaybackPerYear_CumulativePaybackTotal(3, y),
                        fan->GetPaybackPerYear_CumulativePaybackTotal(3, y) + added, 1e-6);
            EXPECT_NEAR(project->GetPaybackPerYear_PaybackTotal(3, y),
                        fan->GetPaybackPerYear_PaybackTotal(3, y) + added, 1e-6);
            // The project's rebate total is the system rebate total plus the project incentive for
            // that year.
            EXPECT_NEAR(project->GetPaybackPerYear_UtilityRebateTotal(3, y),
                        fan->GetPaybackPerYear_UtilityRebateTotal(3, y) +
                            project->GetPaybackPerYear_UtilityIncentiveTotal(3, y),
                        1e-9);
        }
    }
}

TEST(ProjectAnalysis, ProjectPaybackTime)
{
    auto project = makeExampleProject();
    TXebEnergySystemAnalysis *fan = project->GetItems(1);
    fan->SetDemand_Charge(10);
    fan->SetDrive_Sell_Price(20000);
    fan->SetInstallation_Cost(5000);
    // With one system and no project incentive, the project payback time equals the system's. Flow
    // control 1 still never pays back.
    EXPECT_NEAR(project->GetFlowControl_PaybackTime(3), fan->GetFlowControl_PaybackTime(3), 1e-12);
    EXPECT_TRUE(std::isinf(project->GetFlowControl_PaybackTime(1)));
    // Year 1 expenses are the 20000 drive plus 5000 installation, and column 7 of the saved cost
    // holds five yearly savings.
    EXPECT_NEAR(project->GetPaybackPerYear_ExpensesTotal(3, 1), 25000, 1e-9);
    EXPECT_NEAR(project->GetPaybackPerYear_EquipmentCostTotal(3, 7), 20000, 1e-9);
    EXPECT_NEAR(project->GetPaybackPerYear_SavedCostTotal(3, 7), 5 * fan->GetFlowControl_SavedCostPerYear(3),
                1e-6);
    // A project incentive is cached with the totals and dropped when it changes.
    project->SetUtility_Rebate(1000);
    // The 1000 incentive lowers the project payback time below the system's.
    EXPECT_LT(project->GetFlowControl_PaybackTime(3), fan->GetFlowControl_PaybackTime(3));
    // A negative incentive is rejected and the 1000 stays.
    project->SetUtility_Rebate(-5);
    EXPECT_EQ(project->Utility_Rebate(), 1000);
}

TEST(ProjectAnalysis, AnEmptyProjectHasZeroTotalsAndNeverPaysBack)
{
    auto project = makeProject();
    bool ok = true;
    // InitializeAll reports failure when there are no systems. Every total is then 0, and every
    // flow control's payback time is infinite.
    project->InitializeAll(ok);
    EXPECT_FALSE(ok);
    for (int fc = 1; fc <= 7; ++fc) {
        EXPECT_EQ(project->GetFlowControl_SavedCostPerYearTotal(fc), 0);
        EXPECT_EQ(project->GetFlowControl_Co2WeightPerYearTotal(fc), 0);
        EXPECT_TRUE(std::isinf(project->GetFlowControl_PaybackTime(fc)));
    }
}

TEST(ProjectAnalysis, AnInvalidApplicationStopsInitializeAll)
{
    auto project = makeProject();
    makeExampleFan(*project->GetItems(1));
    makeExampleFan(*project->GetItems(2));
    // Application type 5 is invalid, so InitializeAll fails at slot 1 and reports false through
    // ok.
    project->GetItems(1)->SetApplication_Type(5);
    project->SetSystemCount(2);
    bool ok = true;
    project->InitializeAll(ok);
    EXPECT_FALSE(ok);
    // Slot 2 never received the project's curves.
    EXPECT_EQ(project->GetItems(2)->Settings().Efficiency[1][3], 0);
}

TEST(ProjectCurves, BuiltInDriveCurvesPerApplication)
{
    auto project = makeProject();
    // With built-in curves on, the 97 from the source is ignored. The drive curve gets fixed
    // values that depend on the application: 1.05 and 0.78 in columns 1 and 2 for application 2,
    // and 0.73 in column 2 for applications 1 and 3.
    FillProjectCurve(*project, vetVariableSpeedDrive, [](int) { return 97.0; });
    EXPECT_EQ(project->GetEfficiency(2, 1, 1), 1.05);
    EXPECT_EQ(project->GetEfficiency(2, 1, 2), 0.78);
    EXPECT_EQ(project->GetEfficiency(1, 1, 2), 0.73);
    EXPECT_EQ(project->GetEfficiency(3, 1, 2), 0.73);
}

TEST(ProjectCurves, ACurveOfOneApplicationIsCopiedToTheOthers)
{
    auto project = makeProject();
    // The custom curve fills curve 5 of applications 1 and 2 with column / 10, and application 3
    // stays 0. The returned values are zero-based, so index 4 holds column 5, which is 0.5.
    const auto values = FillProjectCurve(*project, vetCustom1, [](int column) { return column / 10.0; });
    EXPECT_EQ(values[4], 0.5);
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(project->GetEfficiency(1, 5, c), c / 10.0);
        EXPECT_EQ(project->GetEfficiency(2, 5, c), c / 10.0);
        EXPECT_EQ(project->GetEfficiency(3, 5, c), 0);
    }
    // The throttling valve fills curve 3 of application 2 only.
    FillProjectCurve(*project, vetThrottlingValve, [](int) { return 0.7; });
    EXPECT_EQ(project->GetEfficiency(2, 3, 1), 0.7);
    EXPECT_EQ(project->GetEfficiency(1, 3, 1), 0);
    // Filling with vetNone leaves curve 7 at its 1.0.
    FillProjectCurve(*project, vetNone, [](int) { return 0.2; });
    EXPECT_EQ(project->GetEfficiency(1, 7, 1), 1.0);
}

TEST(ProjectCurves, WithoutBuiltInCurvesTheDriveTakesTheSource)
{
    const TFeatureSetGuard features;
    // With built-in curves switched off, the drive curve takes the source value 97 for every
    // application, including application 3.
    FeatureSet().SwitchFeatureOff(Feature::BuiltInDriveCurves);
    auto project = makeProject();
    FillProjectCurve(*project, vetVariableSpeedDrive, [](int) { return 97.0; });
    EXPECT_EQ(project->GetEfficiency(3, 1, 4), 97.0);
}

} // namespace
