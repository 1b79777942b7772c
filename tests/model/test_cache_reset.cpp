// Which inputs of a system empty its cached results. One row per setter of the input record: an
// input that enters the calculation must reset (or its figures go stale), one that does not must
// keep the cache (or every keystroke in the editor recalculates).
#include "ModelFixtures.h"
#include "XebEnergy.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace fixtures;

namespace
{

constexpr int kCacheIdentifiers = savPaybackPerYear_CumulativePayback + 1;

// Reads one figure of every cache identifier, so that the whole cache is filled.
void fillCache(TXebEnergySystemAnalysis &s)
{
    s.OperatingTimePerYear();
    s.Co2WeightPerPower();
    s.EquipmentCost();
    s.InstallationCost();
    s.UtilityMotorPowerRebate();
    s.GetFlowPercent_Co2WeightPerYear(3, 1);
    s.GetFlowPercent_SavedOperatingPowerPerYear(3, 1);
    s.GetFlowPercent_OperatingCostPerYear(3, 1);
    s.GetFlowControl_EarnedUtilityDemandChargeRebate(3);
    s.GetFlowControl_SavedOperatingPowerPerYear(3);
    s.GetFlowControl_SavedCo2WeightPerYear(3);
    s.GetFlowControl_Co2WeightPerYear(3);
    s.GetFlowControl_PaybackTime(3);
    for (auto read : {&TXebEnergySystemAnalysis::GetPaybackPerYear_CumulativePayback,
                      &TXebEnergySystemAnalysis::GetPaybackPerYear_EquipmentCost,
                      &TXebEnergySystemAnalysis::GetPaybackPerYear_Expenses,
                      &TXebEnergySystemAnalysis::GetPaybackPerYear_InstallationCost,
                      &TXebEnergySystemAnalysis::GetPaybackPerYear_Payback,
                      &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedCost,
                      &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedOperatingCost,
                      &TXebEnergySystemAnalysis::GetPaybackPerYear_SavedUtilityDemandCharge,
                      &TXebEnergySystemAnalysis::GetPaybackPerYear_Savings,
                      &TXebEnergySystemAnalysis::GetPaybackPerYear_UtilityRebate})
        (s.*read)(3, 2);
}

int calculatedCount(const TXebEnergySystemAnalysis &s)
{
    int count = 0;
    for (int v = 0; v < kCacheIdentifiers; ++v)
        count += s.IsCalculated(static_cast<TXebEnergySystemAnalysisValue>(v)) ? 1 : 0;
    return count;
}

struct InputCase {
    const char *setter;
    std::function<void(TXebEnergySystem &)> change; // to a value the example fan does not have
    bool resetsAlone;                               // a system on its own: its own change handler decides
    bool resetsInProject; // a project slot: the project re-initializes on application and flow control
};

// The project is in hp, so Motor_Power writes the horsepower. Across the line re-initializes a
// project slot like a change of flow control, so its curves are those of a fresh project; a system
// on its own only resets, its curves are its caller's to hand again.
const InputCase kInputs[] = {
    {"SetAlternate_Rate", [](TXebEnergySystem &s) { s.SetAlternate_Rate(0.07f); }, true, true},
    {"SetApplication_Description", [](TXebEnergySystem &s) { s.SetApplication_Description("Return fan"); },
     false, false},
    {"SetApplication_Type", [](TXebEnergySystem &s) { s.SetApplication_Type(1); }, false, true},
    {"SetAutoSearchChanged", [](TXebEnergySystem &s) { s.SetAutoSearchChanged(true); }, false, false},
    {"SetAutoSearchDrive", [](TXebEnergySystem &s) { s.SetAutoSearchDrive(true); }, false, false},
    {"SetBypass_Required", [](TXebEnergySystem &s) { s.SetBypass_Required(1); }, true, true},
    {"SetCatalog_Number", [](TXebEnergySystem &s) { s.SetCatalog_Number("RQ800-4040"); }, false, false},
    {"SetDays_PerWeek", [](TXebEnergySystem &s) { s.SetDays_PerWeek(5); }, true, true},
    {"SetDemand_Charge", [](TXebEnergySystem &s) { s.SetDemand_Charge(10); }, true, true},
    {"SetDemand_Rebate", [](TXebEnergySystem &s) { s.SetDemand_Rebate(2); }, true, true},
    {"SetDrive_MotorEfficiency", [](TXebEnergySystem &s) { s.SetDrive_MotorEfficiency(93); }, true, true},
    {"SetDrive_Sell_Price", [](TXebEnergySystem &s) { s.SetDrive_Sell_Price(20000); }, true, true},
    {"SetDriveSeries", [](TXebEnergySystem &s) { s.SetDriveSeries(3); }, true, true},
    {"SetFla", [](TXebEnergySystem &s) { s.SetFla(120); }, false, false},
    {"SetFlow_Control", [](TXebEnergySystem &s) { s.SetFlow_Control(0); }, false, true},
    {"SetFlow_IsAcrossTheLine", [](TXebEnergySystem &s) { s.SetFlow_IsAcrossTheLine(true); }, true, true},
    {"SetHead", [](TXebEnergySystem &s) { s.SetHead(30); }, false, false},
    {"SetHours_PerDay", [](TXebEnergySystem &s) { s.SetHours_PerDay(20); }, true, true},
    {"SetHours_PerYear", [](TXebEnergySystem &s) { s.SetHours_PerYear(4000); }, true, true},
    {"SetHoursSelect", [](TXebEnergySystem &s) { s.SetHoursSelect(1); }, true, true},
    {"SetInstallation_Cost", [](TXebEnergySystem &s) { s.SetInstallation_Cost(5000); }, true, true},
    {"SetKw_Kva", [](TXebEnergySystem &s) { s.SetKw_Kva(1); }, true, true},
    {"SetMotor_EfficiencyLostPerRewind", [](TXebEnergySystem &s) { s.SetMotor_EfficiencyLostPerRewind(1); },
     true, true},
    {"SetMotor_NumberOfTimesRewound", [](TXebEnergySystem &s) { s.SetMotor_NumberOfTimesRewound(2); }, true,
     true},
    {"SetMotor_Power", [](TXebEnergySystem &s) { s.SetMotor_Power(50); }, true, true},
    {"SetMotor_Price", [](TXebEnergySystem &s) { s.SetMotor_Price(3000); }, true, true},
    {"SetMotor_Rpm", [](TXebEnergySystem &s) { s.SetMotor_Rpm(1800); }, false, false},
    {"SetMtr_Eff", [](TXebEnergySystem &s) { s.SetMtr_Eff(93); }, true, true},
    {"SetMtr_Hp", [](TXebEnergySystem &s) { s.SetMtr_Hp(50); }, true, true},
    {"SetMtr_Kw", [](TXebEnergySystem &s) { s.SetMtr_Kw(50); }, true, true},
    {"SetSystems", [](TXebEnergySystem &s) { s.SetSystems(3); }, true, true},
    {"SetUtility_MotorPowerRebate", [](TXebEnergySystem &s) { s.SetUtility_MotorPowerRebate(1000); }, true,
     true},
    {"SetUtility_MotorPowerRebateInterval",
     [](TXebEnergySystem &s) { s.SetUtility_MotorPowerRebateInterval(1); }, true, true},
    {"SetUtility_MotorPowerRebatePer", [](TXebEnergySystem &s) { s.SetUtility_MotorPowerRebatePer(1); }, true,
     true},
    {"SetUtility_Name", [](TXebEnergySystem &s) { s.SetUtility_Name("Riverside Power"); }, false, false},
    {"SetUtility_Rate", [](TXebEnergySystem &s) { s.SetUtility_Rate(0.12f); }, true, true},
    {"SetVoltage", [](TXebEnergySystem &s) { s.SetVoltage(3); }, false, false},
    {"SetWeeks_PerYear", [](TXebEnergySystem &s) { s.SetWeeks_PerYear(50); }, true, true},
    {"SetFlow_Percent", [](TXebEnergySystem &s) { s.SetFlow_Percent(2, 60); }, true, true},
    {"SetFlow_PercentLabel", [](TXebEnergySystem &s) { s.SetFlow_PercentLabel(2, "Night"); }, false, false},
    {"SetFlow_Time", [](TXebEnergySystem &s) { s.SetFlow_Time(2, 10); }, true, true},
    {"SetFlow_IsPeak", [](TXebEnergySystem &s) { s.SetFlow_IsPeak(1, true); }, true, true},
};

// Failure messages name the row rather than dump its bytes.
void PrintTo(const InputCase &row, std::ostream *os)
{
    *os << row.setter;
}

class CacheResetTest : public ::testing::TestWithParam<InputCase>
{
};

TEST_P(CacheResetTest, OnItsOwn)
{
    const InputCase &row = GetParam();
    auto project = makeExampleProject();
    TXebEnergySystemAnalysis alone;
    bool ok = false;
    alone.Create(ok);
    makeExampleFan(alone);
    alone.Initialize(ok, project->GetItems(1)->Settings());
    ASSERT_TRUE(ok);
    int resets = 0;
    alone.SetOnReset(
        {[](void *count, TXebEnergySystemAnalysis *) { ++*static_cast<int *>(count); }, &resets});
    TXebEnergySystem before;
    before.Create(ok);
    before.Clone(ok, &alone);
    fillCache(alone);
    ASSERT_EQ(calculatedCount(alone), kCacheIdentifiers);

    row.change(alone);

    ASSERT_FALSE(alone.IsEqual(ok, &before)) << "the row must change the input";
    EXPECT_EQ(resets, row.resetsAlone ? 1 : 0);
    EXPECT_EQ(calculatedCount(alone), row.resetsAlone ? 0 : kCacheIdentifiers);
}

TEST_P(CacheResetTest, InAProjectAndTheFiguresAreThoseOfTheNewInputs)
{
    const InputCase &row = GetParam();
    auto project = makeExampleProject();
    TXebEnergySystemAnalysis &fan = *project->GetItems(1);
    fillCache(fan);
    project->GetFlowControl_PaybackTime(3);
    const std::vector<double> before = allFigures(fan);
    ASSERT_EQ(calculatedCount(fan), kCacheIdentifiers);
    ASSERT_TRUE(project->IsCalculated(pavFlowControl_PaybackTime));

    row.change(fan);

    EXPECT_EQ(calculatedCount(fan), row.resetsInProject ? 0 : kCacheIdentifiers);
    EXPECT_EQ(project->IsCalculated(pavFlowControl_PaybackTime), !row.resetsInProject);
    const std::vector<double> after = allFigures(fan);
    if (!row.resetsInProject) {
        EXPECT_EQ(after, before);
    }
    // Whether the cache was kept or computed anew, it holds what a project given these inputs
    // from the start computes: an input left out of the resetting ones shows here.
    auto fresh = makeProject();
    makeExampleFan(*fresh->GetItems(1));
    row.change(*fresh->GetItems(1));
    fresh->SetSystemCount(1);
    bool ok = false;
    fresh->InitializeAll(ok);
    EXPECT_EQ(after, allFigures(*fresh->GetItems(1)));
}

// The editor in a kW project: a system typed as 294.37 hp holds 219.60002 kW; the editor shows
// 219.60, and storing it back writes 219.6 kW with the very same horsepower. Only the kilowatts
// change, and the rebate per kW must follow them.
TEST(CacheResetKilowatts, TheEditorStoringKilowattsAloneGivesTheFiguresOfAFreshProject)
{
    constexpr float kTypedHp = 294.37f;
    constexpr float kTypedKw = 219.6f;
    constexpr float kRebatePerKw = 10;
    const auto givePower = [&](TXebEnergySystem &s) {
        s.SetMtr_Hp(kTypedHp);
        s.SetUtility_MotorPowerRebatePer(0);
        s.SetUtility_MotorPowerRebate(kRebatePerKw);
    };
    auto project = makeExampleProject();
    project->SetPower_Kw_Selected(true);
    TXebEnergySystemAnalysis &fan = *project->GetItems(1);
    givePower(fan);
    fillCache(fan);

    TXebEnergySystem editor(project.get());
    bool ok = false;
    editor.Create(ok);
    editor.Clone(ok, &fan);
    editor.SetMotor_Power(kTypedKw);
    ASSERT_EQ(editor.Mtr_Hp(), fan.Mtr_Hp()) << "the pair this test needs: same hp, other kW";
    ASSERT_NE(editor.Mtr_Kw(), fan.Mtr_Kw());
    fan.Clone(ok, &editor);

    auto fresh = makeProject();
    fresh->SetPower_Kw_Selected(true);
    TXebEnergySystemAnalysis &freshFan = *fresh->GetItems(1);
    makeExampleFan(freshFan);
    givePower(freshFan);
    freshFan.SetMotor_Power(kTypedKw);
    fresh->SetSystemCount(1);
    fresh->InitializeAll(ok);
    EXPECT_EQ(fan.UtilityMotorPowerRebate(), static_cast<double>(kRebatePerKw) * kTypedKw);
    EXPECT_EQ(allFigures(fan), allFigures(freshFan));
}

INSTANTIATE_TEST_SUITE_P(EverySetter, CacheResetTest, ::testing::ValuesIn(kInputs),
                         [](const ::testing::TestParamInfo<InputCase> &info) {
                             return std::string(info.param.setter);
                         });

} // namespace
