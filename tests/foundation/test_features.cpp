// The feature switches: the shipped configuration (the shipped state of every
// switch), the implications and the warnings of redundant switches.
#include "FoundationTestSupport.h"
#include "XebEnergyFeatures.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{

// On and Off are plain bools, named so that the table rows below read like the catalogue's State
// column.
constexpr bool On = true;
constexpr bool Off = false;

// One expected state per switch number. The check compares both IsFeatureOn and IsFeatureOff with
// it, so every row also pins that the two queries give opposite answers for that number.
struct StateRow {
    int number;
    bool on;
};

// The "State" column of the feature catalogue; numbers without a row govern nothing and are on.
const StateRow kShippedStates[] = {
    {0, Off},  {1, On},   {2, On},   {3, Off},  {4, On},   {5, Off}, {6, On},  {7, Off},  {8, Off},
    {9, On},   {10, Off}, {11, On},  {12, On},  {13, Off}, {14, On}, {15, On}, {16, On},  {17, On},
    {18, On},  {19, Off}, {20, Off}, {21, Off}, {22, Off}, {23, On}, {24, On}, {25, On},  {26, On},
    {27, On},  {28, On},  {29, On},  {30, On},  {31, On},  {32, On}, {33, On}, {34, On},  {35, Off},
    {36, Off}, {37, Off}, {38, On},  {39, On},  {40, On},  {41, On}, {42, On}, {43, Off}, {44, Off},
    {45, On},  {46, On},  {47, On},  {48, On},  {49, On},  {50, On}, {51, On}, {52, On},  {53, On},
    {54, On},  {55, On},  {60, On},
};

// The build-time set before the start-up changes: exactly these own bits are set.
const int kBuildTimeOff[] = {0,  3,  4,  5,  6,  9,  10, 13, 16, 19, 20, 21,
                             22, 23, 24, 25, 33, 36, 37, 40, 41, 42, 43, 48};

// Checks the given set against every row. It works on any set, so the same table serves the
// process-wide FeatureSet(), a fresh set after ApplyStartupConfiguration and a set after
// ResetFeatureSet.
void expectShipped(const TXebFeatureSet &set)
{
    for (const StateRow &row : kShippedStates) {
        SCOPED_TRACE(testing::Message() << "feature " << row.number);
        EXPECT_EQ(set.IsFeatureOn(row.number), row.on);
        EXPECT_EQ(set.IsFeatureOff(row.number), !row.on);
    }
}

// A set with every switch on (the warnings of the switching are swallowed).
TXebFeatureSet allOn()
{
    // The capture must exist before the loop starts, because switches that are already on at
    // construction warn when they are switched on again.
    DebugCapture swallow;
    TXebFeatureSet set;
    // Every number from 0 up to FeatureCount - 1 is switched on, dependents included. Feature 8
    // still reads off afterwards because 9 is on, which ImplicationsFromAnAllOnSet relies on.
    for (int n = 0; n < TXebFeatureSet::FeatureCount; ++n)
        set.SwitchFeatureOn(n);
    return set;
}

// TearDown puts the process-wide feature set back to its shipped state. Without it, a test that
// switches FeatureSet() would change what the next test sees. Tests that only use a local
// TXebFeatureSet leave that set untouched.
class FeatureTest : public ::testing::Test
{
  protected:
    void TearDown() override { ResetFeatureSet(); }
};

TEST_F(FeatureTest, ShippedConfigurationOfTheProcess)
{
    // 57 rows means 0 to 55 (56 numbers) plus 60. The count catches a row dropped or duplicated,
    // which the loops below would not notice.
    ASSERT_EQ(sizeof kShippedStates / sizeof kShippedStates[0], 57u);
    // The free functions IsFeatureOn and IsFeatureOff are checked against the same rows as
    // FeatureSet(), so both ways of asking must agree.
    expectShipped(FeatureSet());
    for (const StateRow &row : kShippedStates) {
        SCOPED_TRACE(testing::Message() << "feature " << row.number);
        EXPECT_EQ(IsFeatureOn(row.number), row.on);
        EXPECT_EQ(IsFeatureOff(row.number), !row.on);
    }
}

TEST_F(FeatureTest, NumbersOutsideTheSetAreNeverOff)
{
    // Every number here must read on and never off: numbers past the table (56, 63, 64, 100, 255,
    // 1000), the negative -1, and 60, which is in the table as on.
    for (int n : {56, 60, 63, 64, 100, 255, 1000, -1}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(IsFeatureOff(n));
        EXPECT_TRUE(IsFeatureOn(n));
    }
}

TEST_F(FeatureTest, BuildTimeSetBeforeTheStartUpChanges)
{
    // A default-constructed set is the build-time state, before any start-up change. It is const
    // so that nothing below can switch it.
    const TXebFeatureSet set;
    for (int n = 0; n < TXebFeatureSet::FeatureCount; ++n) {
        // Linear search of the 24 listed numbers. A number is listed exactly when its own bit is
        // set at build time.
        bool listed = false;
        for (int off : kBuildTimeOff)
            listed = listed || off == n;
        // Features with implications may be off although their own bit is clear.
        bool implied = false;
        // The dependents of the implications (7, 13, 14, 17, 18, 29, 39, 44, 46), plus 8, which
        // follows 9. An unlisted one may read off through its cause, so it is not required to be
        // on. For example, 44 is unlisted but off through 43, while 13 is listed and is checked as
        // off.
        switch (n) {
        case 7:
        case 18:
        case 29:
        case 39:
        case 13:
        case 14:
        case 17:
        case 44:
        case 46:
        case 8:
            implied = true;
            break;
        default:
            break;
        }
        SCOPED_TRACE(testing::Message() << "feature " << n);
        // Listed means the feature must read off. Unlisted and not implied means it must read on.
        // Unlisted and implied is left unchecked here, and the two implied cases that matter are
        // checked after the loop.
        if (listed) {
            EXPECT_TRUE(set.IsFeatureOff(n));
        } else if (!implied) {
            EXPECT_TRUE(set.IsFeatureOn(n));
        }
    }
    // Build time: 9 is off, so 8 is on; 43 is off, so 44 is off.
    EXPECT_TRUE(set.IsFeatureOn(Feature::SingleDriveEfficiencyPanel));
    EXPECT_TRUE(set.IsFeatureOff(Feature::IncentiveIntervalChoice));
}

TEST_F(FeatureTest, StartUpChangesGiveTheShippedStatesWithoutWarnings)
{
    // The capture is opened before the set is built and changed, so any warning from the whole
    // start-up path is caught. Every start-up change must flip a switch from its build-time state,
    // so none may warn.
    DebugCapture capture;
    TXebFeatureSet set;
    set.ApplyStartupConfiguration();
    expectShipped(set);
    EXPECT_TRUE(capture.Lines().isEmpty()) << capture.Lines().join('|').toStdString();
}

TEST_F(FeatureTest, StartUpChangesRepeatedWarnOncePerSwitch)
{
    // The first application brings the set to its shipped state outside any capture. The second
    // runs inside the capture, where every change finds its switch already in the target state and
    // warns once.
    TXebFeatureSet set;
    set.ApplyStartupConfiguration();
    DebugCapture capture;
    set.ApplyStartupConfiguration();
    // On 4, 6; off 7; on 9, 16, 23, 24, 25, 33; off 35; on 40, 41, 42, 48.
    QStringList expected;
    // The list is compared in order, so the warnings must follow the order of the start-up
    // changes: 2 on, 1 off, 6 on, 1 off, 4 on, which is 14 lines. The "on" ones are exactly the
    // build-time-off numbers that ship on; 7 and 35 are switched off.
    for (int i = 0; i < 2; ++i)
        expected << "*** feature was already enabled.";
    expected << "*** feature was already disabled.";
    for (int i = 0; i < 6; ++i)
        expected << "*** feature was already enabled.";
    expected << "*** feature was already disabled.";
    for (int i = 0; i < 4; ++i)
        expected << "*** feature was already enabled.";
    EXPECT_EQ(capture.Lines(), expected);
    expectShipped(set);
}

TEST_F(FeatureTest, SpecEdgeCases)
{
    // The process-wide set, which is in its shipped state after start-up and after each TearDown.
    const TXebFeatureSet &set = FeatureSet();
    // 8: own bit clear, but off because 9 is on.
    EXPECT_TRUE(set.IsFeatureOff(Feature::SingleDriveEfficiencyPanel));
    // 9 is on in the shipped state; that is what keeps 8 off although its own bit is clear.
    EXPECT_TRUE(set.IsFeatureOn(Feature::BuiltInDriveCurves));
    // 44: off because 43 is off.
    EXPECT_TRUE(set.IsFeatureOff(Feature::IncentiveIntervalChoice));
    // 60 has a row in the shipped table as on, so it must not read off.
    EXPECT_FALSE(set.IsFeatureOff(60));
}

// One implication: switching `cause` to `causeOn` makes exactly the `affected` features off, starting
// from a set in which every switch is on (except 8, which is off while 9 is on).
struct ImplicationCase {
    int cause;
    bool causeOn;
    // The features that become off besides the cause itself. The list is empty for 9, because
    // switching 9 off makes 8 come on rather than making anything off.
    std::initializer_list<int> affected;
};

// 18 and 29 appear under both 15 and 12, and 39 under both 15 and 32, so a feature can have two
// causes. ImplicationNeedsOnlyOneOfItsSwitches uses this.
const ImplicationCase kImplications[] = {
    {15, Off, {7, 18, 29, 39}},
    {11, Off, {13, 14, 17}},
    {12, Off, {18, 29}},
    {32, Off, {39}},
    {43, Off, {44}},
    {45, Off, {46}},
    {9, Off, {}}, // 9 off lifts the implication on 8
};

TEST_F(FeatureTest, ImplicationsFromAnAllOnSet)
{
    // Built once and copied for each case, so every case starts from the same all-on state.
    const TXebFeatureSet base = allOn();
    for (int n = 0; n < TXebFeatureSet::FeatureCount; ++n) {
        SCOPED_TRACE(n);
        // In the all-on set only 8 reads off: switching it on does not override 9 being on.
        EXPECT_EQ(base.IsFeatureOn(n), n != 8);
    }
    for (const ImplicationCase &c : kImplications) {
        SCOPED_TRACE(testing::Message() << "switch " << c.cause);
        // A copy, so switching the cause does not change base for the later cases.
        TXebFeatureSet set = base;
        if (c.causeOn)
            set.SwitchFeatureOn(c.cause);
        else
            set.SwitchFeatureOff(c.cause);
        for (int n = 0; n < TXebFeatureSet::FeatureCount; ++n) {
            // A feature is expected off if it is the cause or appears in the affected list.
            bool expectedOff = n == c.cause;
            for (int a : c.affected)
                expectedOff = expectedOff || a == n;
            // Feature 8's expectation follows 9 instead of the list. In the {9, Off} case, 9 reads
            // off, so expectedOff is false and 8 must read on. In every other case 9 stays on and
            // 8 must read off.
            if (n == 8) expectedOff = set.IsFeatureOn(Feature::BuiltInDriveCurves);
            SCOPED_TRACE(testing::Message() << "feature " << n);
            EXPECT_EQ(set.IsFeatureOff(n), expectedOff);
        }
    }
}

TEST_F(FeatureTest, ImplicationNeedsOnlyOneOfItsSwitches)
{
    // The causes of each dependent. Three dependents have two causes, and each cause is tried on
    // its own.
    struct Case {
        int feature;
        std::initializer_list<int> causes;
    } cases[] = {
        {7, {15}},      {13, {11}},     {14, {11}}, {17, {11}}, {18, {12, 15}},
        {29, {12, 15}}, {39, {32, 15}}, {44, {43}}, {46, {45}},
    };
    for (const Case &c : cases) {
        for (int cause : c.causes) {
            SCOPED_TRACE(testing::Message() << "feature " << c.feature << " cause " << cause);
            // A fresh all-on set for each cause, so every other cause stays on. This shows that
            // one cause switched off is enough to turn the feature off.
            TXebFeatureSet set = allOn();
            ASSERT_TRUE(set.IsFeatureOn(c.feature));
            set.SwitchFeatureOff(cause);
            EXPECT_TRUE(set.IsFeatureOff(c.feature));
            // Switching the cause back on restores the feature. Its off state came only from the
            // cause, never from a stored change to its own bit.
            set.SwitchFeatureOn(cause);
            EXPECT_TRUE(set.IsFeatureOn(c.feature)); // the feature's own bit was never touched
        }
    }
}

TEST_F(FeatureTest, FeatureEightFollowsNine)
{
    // In the all-on set, 8 reads off only because 9 is on.
    TXebFeatureSet set = allOn();
    EXPECT_TRUE(set.IsFeatureOff(Feature::SingleDriveEfficiencyPanel));
    // With 9 off the implication is lifted, and 8 reads on from its own bit, which allOn set.
    set.SwitchFeatureOff(Feature::BuiltInDriveCurves);
    EXPECT_TRUE(set.IsFeatureOn(Feature::SingleDriveEfficiencyPanel));
    // Once 9 is off, 8 follows its own switch in both directions like any other feature.
    set.SwitchFeatureOff(Feature::SingleDriveEfficiencyPanel);
    EXPECT_TRUE(set.IsFeatureOff(Feature::SingleDriveEfficiencyPanel));
    set.SwitchFeatureOn(Feature::SingleDriveEfficiencyPanel);
    EXPECT_TRUE(set.IsFeatureOn(Feature::SingleDriveEfficiencyPanel));
}

TEST_F(FeatureTest, ImplicationsAreNotTransitiveAndOneWay)
{
    // One set, in which every dependent is switched off in turn.
    TXebFeatureSet set = allOn();
    // A dependent switched off leaves its cause alone.
    for (int dependent : {7, 13, 14, 17, 18, 29, 39, 44, 46}) {
        set.SwitchFeatureOff(dependent);
    }
    // No cause, 9 included, may change when its dependents are switched off: implications only run
    // from cause to dependent.
    for (int cause : {9, 11, 12, 15, 32, 43, 45}) {
        SCOPED_TRACE(cause);
        EXPECT_TRUE(set.IsFeatureOn(cause));
    }
    // Unrelated switches are not affected by a cause.
    TXebFeatureSet other = allOn();
    other.SwitchFeatureOff(Feature::FlowControlChoice);
    // The causes 11, 12, 32, 43 and 45, their dependents 13, 14, 17, 44 and 46, and 16 must all
    // still read on after that single switch.
    for (int n : {11, 12, 13, 14, 16, 17, 32, 43, 44, 45, 46}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(other.IsFeatureOn(n));
    }
}

// switchOn selects SwitchFeatureOn or SwitchFeatureOff. warns says whether exactly one warning
// line is expected. onAfterwards is the expected IsFeatureOn result. In the rows, a warning
// depends on the state the feature reads before the switch, implications included: switching 8 on
// while it is off through 9 is silent, while switching it off warns.
struct WarningCase {
    const char *what;
    bool switchOn;
    int number;
    bool warns;
    bool onAfterwards;
};

// Starting from the shipped configuration.
const WarningCase kWarnings[] = {
    {"on, already on", true, 1, true, true},
    {"on, off by own bit", true, 0, false, true},
    {"on, off through 9 (own bit clear)", true, 8, false, false},
    {"on, off through 43 (own bit clear)", true, 44, false, false},
    {"on, 43 off by own bit", true, 43, false, true},
    {"off, already off", false, 0, true, false},
    {"off, on", false, 1, false, false},
    {"off, off through 9 only", false, 8, true, false},
    {"off, off through 43 only", false, 44, true, false},
    {"on, beyond the set", true, 60, true, true},
    {"off, beyond the set", false, 60, false, true},
    {"on, 55", true, 55, true, true},
    {"off, 55", false, 55, false, false},
};

TEST_F(FeatureTest, RedundantSwitchesWarnOnTheDebugChannel)
{
    for (const WarningCase &c : kWarnings) {
        SCOPED_TRACE(c.what);
        // Each case starts from the shipped state, so the switching done by earlier cases does not
        // leak in.
        ResetFeatureSet();
        DebugCapture capture;
        if (c.switchOn)
            FeatureSet().SwitchFeatureOn(c.number);
        else
            FeatureSet().SwitchFeatureOff(c.number);
        const QString text = c.switchOn ? QStringLiteral("*** feature was already enabled.")
                                        : QStringLiteral("*** feature was already disabled.");
        // Compared as a whole list: a case must give exactly one warning line or none at all.
        EXPECT_EQ(capture.Lines(), c.warns ? QStringList{text} : QStringList{});
        // The capture's other output must stay empty, so the warning is the only thing written.
        EXPECT_TRUE(capture.Others().isEmpty());
        // The free IsFeatureOn reads the same process-wide set that was just switched.
        EXPECT_EQ(IsFeatureOn(c.number), c.onAfterwards);
    }
}

TEST_F(FeatureTest, SwitchingOffAnImpliedFeatureSetsItsOwnBit)
{
    // 44 is off through 43; switching it off warns and sets its bit, so it stays off when 43 comes on.
    {
        // The capture's scope ends before 43 is switched on, so only the warning from switching 44
        // off is counted.
        DebugCapture capture;
        FeatureSet().SwitchFeatureOff(Feature::IncentiveIntervalChoice);
        // One warning, because 44 already reads off through 43.
        EXPECT_EQ(capture.Lines().size(), 1);
    }
    // UtilityIncentive comes on, yet 44 stays off: the earlier SwitchFeatureOff set 44's own bit.
    FeatureSet().SwitchFeatureOn(Feature::UtilityIncentive);
    EXPECT_TRUE(IsFeatureOn(Feature::UtilityIncentive));
    EXPECT_TRUE(IsFeatureOff(Feature::IncentiveIntervalChoice));

    // The control case: without the earlier SwitchFeatureOff, switching the same cause on makes 44
    // read on. So the difference above comes only from the own bit.
    ResetFeatureSet();
    FeatureSet().SwitchFeatureOn(Feature::UtilityIncentive);
    EXPECT_TRUE(IsFeatureOn(Feature::IncentiveIntervalChoice));
}

TEST_F(FeatureTest, ResetRestoresTheShippedConfiguration)
{
    {
        // Swallows the warnings from switching off features that are already off.
        DebugCapture swallow;
        for (int n = 0; n < TXebFeatureSet::FeatureCount; ++n)
            FeatureSet().SwitchFeatureOff(n);
    }
    // Shows the loop did change a feature that ships on, so that the check after the reset
    // actually tests something.
    EXPECT_TRUE(IsFeatureOff(Feature::ApplicationChoice));
    // The reset must undo every own bit the loop set, not only the features the implications made
    // off.
    ResetFeatureSet();
    expectShipped(FeatureSet());
}

} // namespace
