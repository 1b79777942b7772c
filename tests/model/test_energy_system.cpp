// The input record of a system: validating setters, notifications, clone and compare.
#include "XebEnergy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// A project context whose power unit and compatibility mode the tests set directly between calls.
struct FixedContext : TXebProjectContext {
    bool kw = false;
    TXebCompatibilityMode mode = bcmKorvane;
    bool Power_Kw_Selected() const override { return kw; }
    TXebCompatibilityMode CompatibilityMode() const override { return mode; }
};

// Records every notification a record sends.
struct Listener {
    std::vector<TXebEnergySystemValue> seen;
    static void onChange(void *target, TXebEnergySystem *, TXebEnergySystemValue v)
    {
        static_cast<Listener *>(target)->seen.push_back(v);
    }
    TXebEnergySystemChangeEvent handler() { return {&Listener::onChange, this}; }
};

// Before each test, the record is created and the listener is registered on it, so every
// notification lands in listener.seen; context is declared before system, so it exists when system
// is built with its address.
class EnergySystemTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        bool ok = false;
        system.Create(ok);
        ASSERT_TRUE(ok);
        system.AddChangeEventHandler(ok, listener.handler());
        ASSERT_TRUE(ok);
    }
    FixedContext context;
    TXebEnergySystem system{&context};
    Listener listener;
};

// The horsepower is first set to 0, so that setting 10 is a change and not an equal value that
// gets ignored; the kW then comes from the current mode's factor, 10 × 0.7457 = 7.457 in the older
// mode and 10 × 0.746 = 7.46 otherwise.
TEST_F(EnergySystemTest, HorsepowerSetsKilowattsWithTheFactorOfTheMode)
{
    struct Case {
        TXebCompatibilityMode mode;
        float kw;
    } cases[] = {{bcmTessary, 7.457f}, {bcmKorvane, 7.46f}};
    for (const Case &c : cases) {
        context.mode = c.mode;
        system.SetMtr_Hp(0);
        system.SetMtr_Hp(10);
        EXPECT_FLOAT_EQ(system.Mtr_Kw(), c.kw);
    }
}

// Setting 74.6 kW also sets the horsepower (74.6 / 0.746 = 100), yet the only identifier sent is
// the kilowatt one.
TEST_F(EnergySystemTest, KilowattsAloneNotifiesOnlyTheKilowattIdentifier)
{
    system.SetMtr_Kw(74.6f);
    EXPECT_EQ(listener.seen, std::vector<TXebEnergySystemValue>{esvMotor_PowerKw});
    EXPECT_FLOAT_EQ(system.Mtr_Hp(), 100.0f);
}

// Motor_Power reads and writes whichever unit the context selects: 100 hp reads as 74.6 once kW is
// chosen, and writing 10 then sets the kW to 10 and the hp to 10 / 0.746 ≈ 13.405.
TEST_F(EnergySystemTest, MotorPowerFollowsTheProjectUnit)
{
    system.SetMotor_Power(100);
    EXPECT_FLOAT_EQ(system.Mtr_Hp(), 100);
    context.kw = true;
    EXPECT_FLOAT_EQ(system.Motor_Power(), 74.6f);
    system.SetMotor_Power(10);
    EXPECT_FLOAT_EQ(system.Mtr_Kw(), 10);
    EXPECT_NEAR(system.Mtr_Hp(), 10 / 0.746, 1e-4);
}

// Negative and NaN values leave 0.2 in place, and writing 0.2 again is an equal value, so no
// notification is sent at all; a negative rpm reads 0 afterwards.
TEST_F(EnergySystemTest, RealSettersRefuseNegativeAndNotANumberAndIgnoreEqualValues)
{
    system.SetUtility_Rate(0.2f);
    listener.seen.clear();
    system.SetUtility_Rate(-0.1f);
    system.SetUtility_Rate(std::nanf(""));
    system.SetUtility_Rate(0.2f);
    EXPECT_FLOAT_EQ(system.Utility_Rate(), 0.2f);
    EXPECT_TRUE(listener.seen.empty());
    system.SetMotor_Rpm(-5);
    EXPECT_EQ(system.Motor_Rpm(), 0);
}

// Each row must produce exactly one notification carrying its own identifier, and the indexed
// setters notify with their value identifier, not per point.
TEST_F(EnergySystemTest, EachSetterNotifiesItsIdentifier)
{
    struct Case {
        void (*apply)(TXebEnergySystem &);
        TXebEnergySystemValue id;
    } cases[] = {
        {[](TXebEnergySystem &s) { s.SetAlternate_Rate(1); }, esvUtility_AlternateRate},
        {[](TXebEnergySystem &s) { s.SetApplication_Type(2); }, esvApplication_Type},
        {[](TXebEnergySystem &s) { s.SetBypass_Required(1); }, esvBypassRequired},
        {[](TXebEnergySystem &s) { s.SetDriveSeries(3); }, esvDriveSeries},
        {[](TXebEnergySystem &s) { s.SetDays_PerWeek(5); }, esvOperation_DaysPerWeek},
        {[](TXebEnergySystem &s) { s.SetDemand_Charge(1); }, esvUtility_DemandCharge},
        {[](TXebEnergySystem &s) { s.SetDemand_Rebate(1); }, esvUtility_DemandChargeRebate},
        {[](TXebEnergySystem &s) { s.SetDrive_MotorEfficiency(1); }, esvDrive_MotorEfficiency},
        {[](TXebEnergySystem &s) { s.SetDrive_Sell_Price(1); }, esvDrive_Price},
        {[](TXebEnergySystem &s) { s.SetFlow_Control(4); }, esvFlow_Type},
        {[](TXebEnergySystem &s) { s.SetFlow_IsAcrossTheLine(true); }, esvFlow_IsAcrossTheLine},
        {[](TXebEnergySystem &s) { s.SetHours_PerDay(8); }, esvOperation_HoursPerDay},
        {[](TXebEnergySystem &s) { s.SetHours_PerYear(8); }, esvOperation_HoursPerYear},
        {[](TXebEnergySystem &s) { s.SetHoursSelect(1); }, esvOperation_HoursSelection},
        {[](TXebEnergySystem &s) { s.SetInstallation_Cost(1); }, esvDrive_InstallationCost},
        {[](TXebEnergySystem &s) { s.SetKw_Kva(1); }, esvKwKva},
        {[](TXebEnergySystem &s) { s.SetMotor_EfficiencyLostPerRewind(1); },
         esvMotor_EfficiencyLostPerRewind},
        {[](TXebEnergySystem &s) { s.SetMotor_NumberOfTimesRewound(1); }, esvMotor_NumberOfTimesRewound},
        {[](TXebEnergySystem &s) { s.SetMotor_Price(1); }, esvMotor_Price},
        {[](TXebEnergySystem &s) { s.SetMotor_Rpm(1800); }, esvMotor_Rpm},
        {[](TXebEnergySystem &s) { s.SetMtr_Eff(90); }, esvMotor_Efficiency},
        {[](TXebEnergySystem &s) { s.SetMtr_Hp(5); }, esvMotor_PowerHp},
        {[](TXebEnergySystem &s) { s.SetSystems(2); }, esvNumberOfSystems},
        {[](TXebEnergySystem &s) { s.SetUtility_MotorPowerRebate(1); }, esvUtility_MotorPowerRebate},
        {[](TXebEnergySystem &s) { s.SetUtility_MotorPowerRebateInterval(1); },
         esvUtility_MotorPowerRebateInterval},
        {[](TXebEnergySystem &s) { s.SetUtility_MotorPowerRebatePer(1); }, esvUtility_MotorPowerRebatePer},
        {[](TXebEnergySystem &s) { s.SetUtility_Rate(1); }, esvUtility_Rate},
        {[](TXebEnergySystem &s) { s.SetWeeks_PerYear(50); }, esvOperation_WeeksPerYear},
        {[](TXebEnergySystem &s) { s.SetFlow_Percent(3, 55); }, esvFlow_Percent},
        {[](TXebEnergySystem &s) { s.SetFlow_PercentLabel(3, "Night"); }, esvFlow_PercentLabel},
        {[](TXebEnergySystem &s) { s.SetFlow_Time(3, 12); }, esvFlow_Time},
        {[](TXebEnergySystem &s) { s.SetFlow_IsPeak(3, true); }, esvFlow_IsPeak},
    };
    for (const Case &c : cases) {
        listener.seen.clear();
        c.apply(system);
        EXPECT_EQ(listener.seen, std::vector<TXebEnergySystemValue>{c.id}) << "identifier " << c.id;
    }
}

// These inputs are not used in the calculation: they are stored and can be read back, but no
// handler is told of them.
TEST_F(EnergySystemTest, ValuesOutsideTheCalculationAreStoredWithoutNotification)
{
    system.SetApplication_Description("Cooling tower 2");
    system.SetAutoSearchChanged(true);
    system.SetAutoSearchDrive(true);
    system.SetCatalog_Number("RQ8-0100");
    system.SetFla(124);
    system.SetHead(30);
    system.SetUtility_Name("City Power");
    system.SetVoltage(3);
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(system.Catalog_Number(), "RQ8-0100");
    EXPECT_EQ(system.Voltage(), 3);
}

// Duty points run from 1 to 10; a write outside that range is dropped without notice, and a read
// gives 0, false or an empty label.
TEST_F(EnergySystemTest, DutyPointIndicesOutsideOneToTenAreIgnored)
{
    system.SetFlow_Time(11, 5);
    system.SetFlow_Percent(0, 5);
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(system.GetFlow_Time(0), 0);
    EXPECT_EQ(system.GetFlow_Time(11), 0);
    EXPECT_FALSE(system.GetFlow_IsPeak(-1));
    EXPECT_TRUE(system.GetFlow_PercentLabel(12).isEmpty());
}

// Adding the same handler twice keeps one copy, so the count is the fixture's listener plus
// second, which is 2.
TEST_F(EnergySystemTest, HandlersAreKeptOnceAndCalledInRegistrationOrder)
{
    Listener second;
    bool ok = false;
    system.AddChangeEventHandler(ok, second.handler());
    system.AddChangeEventHandler(ok, second.handler());
    EXPECT_TRUE(ok);
    EXPECT_EQ(system.ChangeEventHandlerCount(), 2);

    std::vector<int> order;
    struct Tagged {
        std::vector<int> *order;
        int tag;
        static void call(void *t, TXebEnergySystem *, TXebEnergySystemValue)
        {
            auto *self = static_cast<Tagged *>(t);
            self->order->push_back(self->tag);
        }
    } a{&order, 1}, b{&order, 2};
    // Both tagged handlers see the single change in the order they were added.
    system.AddChangeEventHandler(ok, {&Tagged::call, &a});
    system.AddChangeEventHandler(ok, {&Tagged::call, &b});
    system.SetSystems(7);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    Listener never;
    // Removing a handler that was never added still reports success, while adding one with no
    // function is refused.
    system.RemoveChangeEventHandler(ok, never.handler());
    EXPECT_TRUE(ok);
    system.AddChangeEventHandler(ok, TXebEnergySystemChangeEvent{nullptr, &never});
    EXPECT_FALSE(ok);
}

// Clone copies labels, peak flags and the utility name, and IsEqual compares the labels
// case-sensitively, so Day against day differs; comparing with null sets ok false.
TEST_F(EnergySystemTest, CloneIsEqualUntilALabelChanges)
{
    system.SetMtr_Hp(75);
    system.SetFlow_PercentLabel(2, "Day");
    system.SetFlow_IsPeak(4, true);
    system.SetUtility_Name("Grid");
    TXebEnergySystem copy{&context};
    bool ok = false;
    copy.Create(ok);
    copy.Clone(ok, &system);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(copy.IsEqual(ok, &system));
    EXPECT_TRUE(ok);
    copy.SetFlow_PercentLabel(2, "day");
    EXPECT_FALSE(copy.IsEqual(ok, &system));
    copy.IsEqual(ok, nullptr);
    EXPECT_FALSE(ok);
}

// The source only has its kW set to 30, and Clone must still send esvMotor_PowerHp among its
// notifications.
TEST_F(EnergySystemTest, CloneSendsTheHorsepowerIdentifierWhenThePowerDiffers)
{
    TXebEnergySystem source{&context};
    bool ok = false;
    source.Create(ok);
    source.SetMtr_Kw(30);
    system.Clone(ok, &source);
    EXPECT_NE(std::find(listener.seen.begin(), listener.seen.end(), esvMotor_PowerHp), listener.seen.end());
}

// Clear on a record still at its defaults sends nothing; after two fields are set, it sends one
// identifier per changed field, efficiency before flow time.
TEST_F(EnergySystemTest, ClearOfAnEmptyRecordSendsNothing)
{
    bool ok = false;
    system.Clear(ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(listener.seen.empty());
    system.SetFlow_Time(1, 10);
    system.SetMtr_Eff(90);
    listener.seen.clear();
    system.Clear(ok);
    EXPECT_EQ(listener.seen, (std::vector<TXebEnergySystemValue>{esvMotor_Efficiency, esvFlow_Time}));
}

// Without Create, setters are ignored and reads give 0, Clear and AddChangeEventHandler report
// failure, and Flow_Time_AsArray leaves the caller's array as it was.
TEST(EnergySystemLifecycle, AnUncreatedRecordIgnoresEverything)
{
    TXebEnergySystem system;
    bool ok = true;
    system.SetMtr_Hp(10);
    system.SetFlow_Time(1, 10);
    EXPECT_EQ(system.Mtr_Hp(), 0);
    EXPECT_EQ(system.GetFlow_Time(1), 0);
    system.Clear(ok);
    EXPECT_FALSE(ok);
    Listener l;
    system.AddChangeEventHandler(ok, l.handler());
    EXPECT_FALSE(ok);
    TFlowPercentArray_Single values{};
    values[1] = 42;
    system.Flow_Time_AsArray(values);
    EXPECT_EQ(values[1], 42);
}

} // namespace
