// A system that goes across the line and comes back (flow control "none" and back to its own
// control, or to and from a cooling tower) must compute with the curve of the control it has now,
// whatever order its inputs arrive in: the editor's Clone sets the flow control before the flag,
// single setters may come in either order. The reference is always a project given the same
// inputs from the start.
#include "ModelFixtures.h"
#include "XebEnergy.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace fixtures;

namespace
{

constexpr int kFan = 0;
constexpr int kPump = 1;
constexpr int kCoolingTower = 2;
constexpr int kFlowControlNone = 4; // listed as bypass; the editor sets across the line with it
constexpr int kTestedSlot = 2;      // slot 1 holds a neighbour that never changes
constexpr int kApplications = 3;
constexpr int kNoFlowControlCurve = 7;

struct Inputs {
    qint32 application;
    qint32 flowControl;
    bool acrossTheLine;
};

std::ostream &operator<<(std::ostream &os, const Inputs &in)
{
    return os << "application " << in.application << ", flow control " << in.flowControl
              << (in.acrossTheLine ? ", across the line" : "");
}

struct Transition {
    const char *name;
    Inputs own;  // where the system starts and where it returns
    Inputs none; // what it runs as in between
};

const Transition kTransitions[] = {
    {"FanInletVane", {kFan, 0, false}, {kFan, kFlowControlNone, true}},
    {"FanOutletDamper", {kFan, 1, false}, {kFan, kFlowControlNone, true}},
    {"FanCustomCurve1", {kFan, 2, false}, {kFan, kFlowControlNone, true}},
    {"FanCustomCurve2", {kFan, 3, false}, {kFan, kFlowControlNone, true}},
    {"PumpThrottlingValve", {kPump, 0, false}, {kPump, kFlowControlNone, true}},
    {"PumpToCoolingTower", {kPump, 0, false}, {kCoolingTower, kFlowControlNone, true}},
    {"FanToCoolingTower", {kFan, 1, false}, {kCoolingTower, kFlowControlNone, true}},
    // The flag alone, as a project file may hold it next to a flow control of its own.
    {"FanFlagAlone", {kFan, 0, false}, {kFan, 0, true}},
};

enum class Route { Clone, ControlThenFlag, FlagThenControl };
const Route kRoutes[] = {Route::Clone, Route::ControlThenFlag, Route::FlagThenControl};

const char *routeName(Route r)
{
    switch (r) {
    case Route::Clone:
        return "Clone";
    case Route::ControlThenFlag:
        return "ControlThenFlag";
    case Route::FlagThenControl:
        return "FlagThenControl";
    }
    return "";
}

// Every curve of every application distinct, so that a system computing with the wrong one shows.
std::unique_ptr<TXebEnergyProjectAnalysis> makeProjectWithEveryCurve()
{
    auto project = makeProject();
    for (int a = 1; a <= kApplications; ++a)
        for (int fc : {FlowControlDrive, 3, 4, 5, 6})
            for (int c = 1; c <= FlowPercentCount; ++c) {
                const double base = fc == FlowControlDrive ? kFanDrive[static_cast<size_t>(c - 1)]
                                                           : kOutletDamper[static_cast<size_t>(c - 1)];
                project->SetEfficiency(a, fc, c, base * (1.0 + 0.03 * fc + 0.1 * a));
            }
    return project;
}

void applyDirectly(TXebEnergySystem &s, const Inputs &in)
{
    s.SetApplication_Type(in.application);
    s.SetFlow_Control(in.flowControl);
    s.SetFlow_IsAcrossTheLine(in.acrossTheLine);
}

// The neighbour in slot 1 and the system under test in slot 2, given their inputs before the
// project initializes them.
std::unique_ptr<TXebEnergyProjectAnalysis> makeFreshProject(const Inputs &in)
{
    auto project = makeProjectWithEveryCurve();
    makeExampleFan(*project->GetItems(1));
    makeExampleFan(*project->GetItems(kTestedSlot));
    applyDirectly(*project->GetItems(kTestedSlot), in);
    project->SetSystemCount(kTestedSlot);
    bool ok = false;
    project->InitializeAll(ok);
    EXPECT_TRUE(ok);
    return project;
}

void change(TXebEnergyProjectAnalysis &project, const Inputs &to, Route route)
{
    TXebEnergySystemAnalysis &slot = *project.GetItems(kTestedSlot);
    bool ok = false;
    switch (route) {
    case Route::Clone: {
        // As the editor stores a system: a record of its own, copied into the slot whole.
        TXebEnergySystem editor(&project);
        editor.Create(ok);
        editor.Clone(ok, &slot);
        applyDirectly(editor, to);
        slot.Clone(ok, &editor);
        ASSERT_TRUE(ok);
        break;
    }
    case Route::ControlThenFlag:
        applyDirectly(slot, to);
        break;
    case Route::FlagThenControl:
        slot.SetFlow_IsAcrossTheLine(to.acrossTheLine);
        slot.SetFlow_Control(to.flowControl);
        slot.SetApplication_Type(to.application);
        break;
    }
}

// The system's figures and the project totals that the results pages show.
std::vector<double> figures(TXebEnergyProjectAnalysis &project)
{
    std::vector<double> out = allFigures(*project.GetItems(kTestedSlot));
    for (int fc = FlowControlDrive; fc <= FlowControlOwn; ++fc) {
        out.push_back(project.GetFlowControl_OperatingPowerPerYearTotal(fc));
        out.push_back(project.GetFlowControl_SavedCostPerYearTotal(fc));
        out.push_back(project.GetFlowControl_PaybackTime(fc));
        for (int y = 1; y <= PaybackYearCount; ++y)
            out.push_back(project.GetPaybackPerYear_CumulativePaybackTotal(fc, y));
    }
    return out;
}

// Failure messages name the row rather than dump its bytes.
void PrintTo(const Transition &t, std::ostream *os)
{
    *os << t.name;
}
void PrintTo(Route r, std::ostream *os)
{
    *os << routeName(r);
}

class AcrossTheLineTest : public ::testing::TestWithParam<std::tuple<Transition, Route>>
{
};

TEST_P(AcrossTheLineTest, FiguresAreThoseOfAFreshProjectThereAndBack)
{
    const auto &[transition, route] = GetParam();
    auto project = makeFreshProject(transition.own);
    figures(*project); // every table computed, so that a kept one would show

    change(*project, transition.none, route);
    EXPECT_EQ(figures(*project), figures(*makeFreshProject(transition.none))) << "to " << transition.none;

    change(*project, transition.own, route);
    EXPECT_EQ(figures(*project), figures(*makeFreshProject(transition.own))) << "back to " << transition.own;
}

INSTANTIATE_TEST_SUITE_P(EveryRoute, AcrossTheLineTest,
                         ::testing::Combine(::testing::ValuesIn(kTransitions), ::testing::ValuesIn(kRoutes)),
                         [](const ::testing::TestParamInfo<std::tuple<Transition, Route>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    routeName(std::get<1>(info.param));
                         });

// The fault as a user saw it: the inlet vane's shaft power back at its curve, not at full power.
TEST(AcrossTheLine, LeavingItByCloneBringsTheOwnCurveBack)
{
    auto project = makeFreshProject({kFan, kFlowControlNone, true});
    TXebEnergySystemAnalysis &fan = *project->GetItems(kTestedSlot);
    ASSERT_EQ(fan.GetFlowPercent_ShaftPower(FlowControlOwn, 1), 100.0);

    change(*project, {kFan, 0, false}, Route::Clone);

    // 80 % flow reads the inlet vane's 80 % column exactly.
    constexpr int kColumn80 = 3;
    EXPECT_EQ(fan.GetFlowPercent_ShaftPower(FlowControlOwn, 1),
              100.0 * project->GetEfficiency(1, 3, kColumn80));
    EXPECT_FALSE(fan.GetFlowControl_IsAcrossTheLine(FlowControlOwn));
    EXPECT_EQ(fan.Settings().Efficiency[kNoFlowControlCurve][1], 0.0) << "flow controls 4 to 7 hold no curve";
}

} // namespace
