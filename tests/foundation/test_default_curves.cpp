// Default duty cycles, built-in drive curves, the motor voltage list and the
// efficiency-type table.
#include "DefaultCurves.h"
#include "FoundationTestSupport.h"
#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{

// ---------------------------------------------------------------------------------------------
// Duty cycles

struct DutyCycleCase {
    // Application constant whose defaults are looked up; SCOPED_TRACE prints it so a failing row
    // can be told apart.
    int application;
    // Expected flow percentages in the order DefaultDutyCycleFlow returns them: fan and pump count
    // down from 100, the cooling tower counts up from 10.
    std::array<int, 10> flow;
    // Expected share of time at each flow, by position; each row sums to 100, e.g. fan
    // 3+9+21+23+23+16+5 = 100.
    std::array<int, 10> time;
};

// The cooling tower rows are the fan rows reversed, both flow and time, so each flow value gets
// the same time share as in the fan cycle.
const DutyCycleCase kDutyCycles[] = {
    {ApplicationFan, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {0, 3, 9, 21, 23, 23, 16, 5, 0, 0}},
    {ApplicationPump, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {2, 9, 21, 24, 21, 14, 6, 3, 0, 0}},
    {ApplicationCoolingTower, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {0, 0, 5, 16, 23, 23, 21, 9, 3, 0}},
};

// EXPECT_EQ compares whole std::array values, so a single wrong element fails the row.
TEST(DutyCycles, PerApplication)
{
    for (const DutyCycleCase &c : kDutyCycles) {
        SCOPED_TRACE(c.application);
        EXPECT_EQ(DefaultDutyCycleFlow(c.application), c.flow);
        EXPECT_EQ(DefaultDutyCycleTime(c.application), c.time);
    }
}

// Checks properties that must hold whatever the table says: shares total exactly 100, each share
// lies in 0-100 and each flow in 10-100.
TEST(DutyCycles, TimeSharesAddUpToOneHundred)
{
    for (int application : {ApplicationFan, ApplicationPump, ApplicationCoolingTower}) {
        SCOPED_TRACE(application);
        const auto &time = DefaultDutyCycleTime(application);
        EXPECT_EQ(std::accumulate(time.begin(), time.end(), 0), 100);
        for (int share : time) {
            EXPECT_GE(share, 0);
            EXPECT_LE(share, 100);
        }
        for (int flow : DefaultDutyCycleFlow(application)) {
            EXPECT_GE(flow, 10);
            EXPECT_LE(flow, 100);
        }
    }
}

// Only entries 16 and 26 of ParameterTable() are read; their bounds are applied to all ten time
// shares and all ten flows.
TEST(DutyCycles, FitTheRangeOfTheDutyPointParameters)
{
    // The time shares go into parameters 16-25, the flows into 26-35 (range of 16 and 26).
    for (int application : {ApplicationFan, ApplicationPump, ApplicationCoolingTower}) {
        SCOPED_TRACE(application);
        for (int k = 0; k < 10; ++k) {
            EXPECT_GE(DefaultDutyCycleTime(application)[static_cast<size_t>(k)],
                      ParameterTable()[16].RangeMinimum);
            EXPECT_LE(DefaultDutyCycleTime(application)[static_cast<size_t>(k)],
                      ParameterTable()[16].RangeMaximum);
            EXPECT_GE(DefaultDutyCycleFlow(application)[static_cast<size_t>(k)],
                      ParameterTable()[26].RangeMinimum);
            EXPECT_LE(DefaultDutyCycleFlow(application)[static_cast<size_t>(k)],
                      ParameterTable()[26].RangeMaximum);
        }
    }
}

// Values that are not one of the three application constants, including 0, negatives and large
// numbers, give the fan defaults rather than an empty array.
TEST(DutyCycles, AnyOtherApplicationGivesTheFanCycle)
{
    for (int application : {0, 4, -1, 99}) {
        SCOPED_TRACE(application);
        EXPECT_EQ(DefaultDutyCycleFlow(application), DefaultDutyCycleFlow(ApplicationFan));
        EXPECT_EQ(DefaultDutyCycleTime(application), DefaultDutyCycleTime(ApplicationFan));
    }
}

// ---------------------------------------------------------------------------------------------
// Drive curves

struct DriveCurveCase {
    int application;
    TCurveColumns values;
};

// The cooling tower and the two fallback values share the fan curve; the pump curve differs only
// at positions 1, 3 and 4 (0.78, 0.41, 0.30 instead of 0.73, 0.44, 0.32).
const DriveCurveCase kDriveCurves[] = {
    {ApplicationFan, {1.05, 0.73, 0.57, 0.44, 0.32, 0.21, 0.14, 0.08, 0.05, 0.03}},
    {ApplicationPump, {1.05, 0.78, 0.57, 0.41, 0.30, 0.21, 0.14, 0.08, 0.05, 0.03}},
    {ApplicationCoolingTower, {1.05, 0.73, 0.57, 0.44, 0.32, 0.21, 0.14, 0.08, 0.05, 0.03}},
    {0, {1.05, 0.73, 0.57, 0.44, 0.32, 0.21, 0.14, 0.08, 0.05, 0.03}}, // any other value: fan
    {4, {1.05, 0.73, 0.57, 0.44, 0.32, 0.21, 0.14, 0.08, 0.05, 0.03}},
};

TEST(DriveCurves, PerApplication)
{
    for (const DriveCurveCase &c : kDriveCurves) {
        SCOPED_TRACE(c.application);
        EXPECT_EQ(BuiltInDriveCurve(c.application), c.values);
    }
    // The pump curve starts 1.05, 0.78 and not with the fan values.
    EXPECT_EQ(BuiltInDriveCurve(ApplicationPump)[0], 1.05);
    EXPECT_EQ(BuiltInDriveCurve(ApplicationPump)[1], 0.78);
    // Catches the pump row being set to the fan row, which the per-row comparison above would miss
    // if both the table and the code changed together.
    EXPECT_NE(BuiltInDriveCurve(ApplicationPump), BuiltInDriveCurve(ApplicationFan));
}

TEST(DriveCurves, FallWithFlow)
{
    for (int application : {ApplicationFan, ApplicationPump, ApplicationCoolingTower}) {
        SCOPED_TRACE(application);
        const TCurveColumns &curve = BuiltInDriveCurve(application);
        // Starts at 1 so curve[k - 1] is always in range; EXPECT_LT demands strictly falling
        // values, so two equal neighbours fail.
        for (size_t k = 1; k < curve.size(); ++k)
            EXPECT_LT(curve[k], curve[k - 1]);
    }
}

// ---------------------------------------------------------------------------------------------
// Motor voltages

TEST(MotorVoltages, List)
{
    const std::array<int, 6> expected = {208, 230, 240, 460, 480, 575};
    EXPECT_EQ(MotorVoltages(), expected);
    struct Case {
        int position, volts;
    } cases[] = {{0, 208}, {1, 230}, {2, 240}, {3, 460}, {4, 480}, {5, 575}, {6, 0}, {-1, 0}, {100, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(MotorVoltageAt(c.position), c.volts);
    }
}

// ---------------------------------------------------------------------------------------------
// Efficiency types

struct EfficiencyTypeCase {
    TVarg5EfficiencyType type;
    int value;
    int curve;
    int firstParameter; // 0: none
    std::array<int, 3> applications;
    // KeyBase and SetupFieldPattern differ in letter case for some types (IVE against IvE%d), so
    // both are checked separately.
    const char *keyBase;
    const char *setupPattern;
    const char *fanName;
    const char *pumpName;
    const char *towerName;
};

// Rows are in enumerator order 0-6; vetNone is the only type whose default name depends on the
// application, with "Bypass Valve" for pumps.
const EfficiencyTypeCase kEfficiencyTypes[] = {
    {vetCustom1,
     0,
     5,
     72,
     {ApplicationFan, ApplicationPump, 0},
     "C1E",
     "C1E%d",
     "Custom 1",
     "Custom 1",
     "Custom 1"},
    {vetCustom2,
     1,
     6,
     82,
     {ApplicationFan, ApplicationPump, 0},
     "C2E",
     "C2E%d",
     "Custom 2",
     "Custom 2",
     "Custom 2"},
    {vetInletVane,
     2,
     3,
     52,
     {ApplicationFan, 0, 0},
     "IVE",
     "IvE%d",
     "Inlet Guide Vane",
     "Inlet Guide Vane",
     "Inlet Guide Vane"},
    {vetNone, 3, 7, 0, {0, 0, 0}, "", "", "Bypass Damper", "Bypass Valve", "Bypass Damper"},
    {vetOutletDamper,
     4,
     4,
     42,
     {ApplicationFan, 0, 0},
     "DE",
     "DE%d",
     "Outlet Damper (Ride the Fan Curve)",
     "Outlet Damper (Ride the Fan Curve)",
     "Outlet Damper (Ride the Fan Curve)"},
    {vetThrottlingValve,
     5,
     3,
     62,
     {ApplicationPump, 0, 0},
     "VAE",
     "VaE%d",
     "Discharge Valve",
     "Discharge Valve",
     "Discharge Valve"},
    {vetVariableSpeedDrive,
     6,
     1,
     11,
     {ApplicationFan, ApplicationPump, ApplicationCoolingTower},
     "VFDE",
     "VfdE%d",
     "Drive",
     "Drive",
     "Drive"},
};

TEST(EfficiencyTypes, Table)
{
    for (const EfficiencyTypeCase &c : kEfficiencyTypes) {
        SCOPED_TRACE(c.value);
        // Pins the integer behind each enumerator, which the row order and the value 7 used below
        // rely on.
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        EXPECT_EQ(EfficiencyTypeCurve(c.type), c.curve);
        EXPECT_EQ(DefaultEfficiencyTypeName(c.type, ApplicationFan), QString::fromLatin1(c.fanName));
        EXPECT_EQ(DefaultEfficiencyTypeName(c.type, ApplicationPump), QString::fromLatin1(c.pumpName));
        EXPECT_EQ(DefaultEfficiencyTypeName(c.type, ApplicationCoolingTower),
                  QString::fromLatin1(c.towerName));
        const TEfficiencyTypeInfo *info = EfficiencyTypeInfo(c.type);
        // A firstParameter of 0 marks the type that has no info entry; continue skips the member
        // checks that would dereference nullptr.
        if (c.firstParameter == 0) {
            EXPECT_EQ(info, nullptr); // vetNone fills no curve
            continue;
        }
        // ASSERT ends the test here, so the following lines never read through a null pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Type, c.type);
        EXPECT_EQ(info->Curve, c.curve);
        EXPECT_EQ(info->FirstParameter, c.firstParameter);
        EXPECT_EQ(info->Applications, c.applications);
        // EXPECT_STREQ compares the characters of the C strings, not their addresses.
        EXPECT_STREQ(info->KeyBase, c.keyBase);
        EXPECT_STREQ(info->SetupFieldPattern, c.setupPattern);
    }
}

TEST(EfficiencyTypes, OrderOfTheCurveFillingTypes)
{
    // EfficiencyTypes() lists the six curve-filling types, drive first and the two custom types
    // last; vetNone is not among them.
    const auto &types = EfficiencyTypes();
    const TVarg5EfficiencyType expected[6] = {vetVariableSpeedDrive, vetOutletDamper, vetInletVane,
                                              vetThrottlingValve,    vetCustom1,      vetCustom2};
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(types[i].Type, expected[i]);
    }
}

TEST(EfficiencyTypes, ValuesOutsideTheEnumeration)
{
    // 7 is one past the largest enumerator, vetVariableSpeedDrive (6).
    const auto outside = static_cast<TVarg5EfficiencyType>(7);
    EXPECT_EQ(EfficiencyTypeInfo(outside), nullptr);
    EXPECT_EQ(EfficiencyTypeCurve(outside), 0);
    EXPECT_TRUE(DefaultEfficiencyTypeName(outside, ApplicationFan).isEmpty());
}

TEST(EfficiencyTypes, CurveParametersFollowTheTable)
{
    // Each ten-point curve's parameters are a group of the parameter table with a four-decimal divisor.
    for (const TEfficiencyTypeInfo &info : EfficiencyTypes()) {
        // The drive entry is skipped; the only check on its first parameter, 11, is the default of
        // 97 at the end of this test.
        if (info.Type == vetVariableSpeedDrive) continue;
        SCOPED_TRACE(info.KeyBase);
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(ParameterTable().Decimals(info.FirstParameter + k), 4);
        // A positive upper bound means the curve parameter can hold a non-zero value.
        EXPECT_GT(ParameterTable()[info.FirstParameter].RangeMaximum, 0.0f);
    }
    EXPECT_EQ(ParameterTable()[11].DefaultValue, 97.0f);
}

// Flow-control choice of a system (0-based) -> efficiency type; curve = choice + 3.
struct FlowControlCase {
    int application;
    int choice;
    bool valid;
    TVarg5EfficiencyType type;
};

// Pumps reject choice 1, cooling towers accept only choice 4, and any application value other than
// the three constants rejects every choice.
const FlowControlCase kFlowControls[] = {
    {ApplicationFan, 0, true, vetInletVane},
    {ApplicationFan, 1, true, vetOutletDamper},
    {ApplicationFan, 2, true, vetCustom1},
    {ApplicationFan, 3, true, vetCustom2},
    {ApplicationFan, 4, true, vetNone},
    {ApplicationFan, 5, false, vetNone},
    {ApplicationFan, -1, false, vetNone},
    {ApplicationPump, 0, true, vetThrottlingValve},
    {ApplicationPump, 1, false, vetNone},
    {ApplicationPump, 2, true, vetCustom1},
    {ApplicationPump, 3, true, vetCustom2},
    {ApplicationPump, 4, true, vetNone},
    {ApplicationCoolingTower, 0, false, vetNone},
    {ApplicationCoolingTower, 4, true, vetNone},
    {0, 0, false, vetNone},
    {4, 4, false, vetNone},
};

TEST(EfficiencyTypes, FlowControlChoices)
{
    for (const FlowControlCase &c : kFlowControls) {
        SCOPED_TRACE(testing::Message() << "application " << c.application << " choice " << c.choice);
        // Seeded with a type that no valid row expects, so a rejected call that still wrote the
        // output would be noticed.
        TVarg5EfficiencyType type = vetVariableSpeedDrive;
        EXPECT_EQ(FlowControlEfficiencyType(c.application, c.choice, type), c.valid);
        if (c.valid) {
            EXPECT_EQ(type, c.type);
            // FlowControlCurve takes only the choice, so the same choice must map to the same
            // curve for every application that accepts it.
            EXPECT_EQ(FlowControlCurve(c.choice), EfficiencyTypeCurve(type));
        } else {
            EXPECT_EQ(type, vetVariableSpeedDrive); // untouched
        }
    }
}

} // namespace
