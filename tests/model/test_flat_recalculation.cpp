// The model against one plain pass over the same inputs: every figure the result pages and the
// report read must be the same double, on a fresh project and after an input of every system
// changed (so that a stale cache entry shows as well as a wrong formula).
#include "FlatRecalculation.h"
#include "VariedProject.h"

#include <gtest/gtest.h>

#include <QString>

namespace
{

using flat::u;

// The same figures, read through the model's getters.
flat::TFigures readModel(TXebEnergyProjectAnalysis &project)
{
    // Filled in the same shape as the plain pass fills its result, so compareFigures can walk both
    // structures with the same indices.
    flat::TFigures out;
    // One entry per system the project reports; with a count of zero the loop below never runs and
    // only the project totals are read.
    out.Systems.resize(u(project.SystemCount()));
    // Slots are numbered from 1 in the model but stored from position 0 in Systems, hence the slot
    // - 1 below.
    for (int slot = 1; slot <= project.SystemCount(); ++slot) {
        TXebEnergySystemAnalysis &s = *project.GetItems(slot);
        flat::TSystem &system = out.Systems[u(slot - 1)];
        system.OperatingTimePerYearTotal = s.OperatingTimePerYearTotal();
        system.Co2WeightPerPower = s.Co2WeightPerPower();
        system.EquipmentCost = s.EquipmentCost();
        // Flow controls, points and payback years keep their 1-based numbers as indices, unlike
        // the systems; a change to either numbering has to be made both here and in
        // compareFigures.
        for (int fc = 1; fc <= flat::kShownControls; ++fc) {
            flat::TControl &c = system.Controls[u(fc)];
            for (int i = 1; i <= FlowPercentCount; ++i) {
                flat::TPoint &p = c.Points[u(i)];
                p.ShaftPower = s.GetFlowPercent_ShaftPower(fc, i);
                p.OperatingPowerRequiredTotal = s.GetFlowPercent_OperatingPowerRequiredTotal(fc, i);
                p.OperatingPowerPerYearTotal = s.GetFlowPercent_OperatingPowerPerYearTotal(fc, i);
                p.OperatingCostPerYear = s.GetFlowPercent_OperatingCostPerYear(fc, i);
                p.SavedOperatingPowerPerYearTotal = s.GetFlowPercent_SavedOperatingPowerPerYearTotal(fc, i);
                p.Co2WeightPerYearTotal = s.GetFlowPercent_Co2WeightPerYearTotal(fc, i);
            }
            c.OperatingPowerPerYearTotal = s.GetFlowControl_OperatingPowerPerYearTotal(fc);
            c.SavedOperatingPowerPerYearTotal = s.GetFlowControl_SavedOperatingPowerPerYearTotal(fc);
            c.SavedOperatingCostPerYearTotal = s.GetFlowControl_SavedOperatingCostPerYearTotal(fc);
            c.SavedUtilityDemandChargePerYearTotal =
                s.GetFlowControl_SavedUtilityDemandChargePerYearTotal(fc);
            c.SavedCostPerYearTotal = s.GetFlowControl_SavedCostPerYearTotal(fc);
            c.Co2WeightPerYearTotal = s.GetFlowControl_Co2WeightPerYearTotal(fc);
            c.SavedCo2WeightPerYearTotal = s.GetFlowControl_SavedCo2WeightPerYearTotal(fc);
            c.PaybackTime = s.GetFlowControl_PaybackTime(fc);
            // Payback years run from 1 to PaybackYearCount, and the model's year number is passed
            // to the getters unchanged.
            for (int y = 1; y <= PaybackYearCount; ++y) {
                flat::TYear &year = c.Years[u(y)];
                year.EquipmentCostTotal = s.GetPaybackPerYear_EquipmentCostTotal(fc, y);
                year.InstallationCostTotal = s.GetPaybackPerYear_InstallationCostTotal(fc, y);
                year.UtilityRebateTotal = s.GetPaybackPerYear_UtilityRebateTotal(fc, y);
                year.SavedUtilityDemandChargeTotal = s.GetPaybackPerYear_SavedUtilityDemandChargeTotal(fc, y);
                year.SavedOperatingCostTotal = s.GetPaybackPerYear_SavedOperatingCostTotal(fc, y);
                year.PaybackTotal = s.GetPaybackPerYear_PaybackTotal(fc, y);
                year.ExpensesTotal = s.GetPaybackPerYear_ExpensesTotal(fc, y);
                year.CumulativePaybackTotal = s.GetPaybackPerYear_CumulativePaybackTotal(fc, y);
            }
        }
    }
    // A project control holds fewer figures than a system's control: no per-point figures and no
    // demand-charge total at the control level, though each of its years still has one.
    for (int fc = 1; fc <= flat::kShownControls; ++fc) {
        flat::TProjectControl &t = out.Project[u(fc)];
        t.OperatingPowerPerYearTotal = project.GetFlowControl_OperatingPowerPerYearTotal(fc);
        t.SavedCostPerYearTotal = project.GetFlowControl_SavedCostPerYearTotal(fc);
        t.Co2WeightPerYearTotal = project.GetFlowControl_Co2WeightPerYearTotal(fc);
        t.SavedCo2WeightPerYearTotal = project.GetFlowControl_SavedCo2WeightPerYearTotal(fc);
        t.SavedOperatingCostPerYearTotal = project.GetFlowControl_SavedOperatingCostPerYearTotal(fc);
        t.SavedOperatingPowerPerYearTotal = project.GetFlowControl_SavedOperatingPowerPerYearTotal(fc);
        t.PaybackTime = project.GetFlowControl_PaybackTime(fc);
        for (int y = 1; y <= PaybackYearCount; ++y) {
            flat::TProjectYear &sum = t.Years[u(y)];
            sum.PaybackTotal = project.GetPaybackPerYear_PaybackTotal(fc, y);
            sum.CumulativePaybackTotal = project.GetPaybackPerYear_CumulativePaybackTotal(fc, y);
            sum.EquipmentCostTotal = project.GetPaybackPerYear_EquipmentCostTotal(fc, y);
            sum.InstallationCostTotal = project.GetPaybackPerYear_InstallationCostTotal(fc, y);
            sum.UtilityRebateTotal = project.GetPaybackPerYear_UtilityRebateTotal(fc, y);
            sum.SavedOperatingCostTotal = project.GetPaybackPerYear_SavedOperatingCostTotal(fc, y);
            sum.SavedUtilityDemandChargeTotal =
                project.GetPaybackPerYear_SavedUtilityDemandChargeTotal(fc, y);
            sum.ExpensesTotal = project.GetPaybackPerYear_ExpensesTotal(fc, y);
        }
    }
    return out;
}

// Compares figure by figure, naming the first few that differ; EXPECT_EQ on doubles is exact.
class Comparison
{
  public:
    // Called once per figure, with a label saying where the figure sits; every call counts toward
    // compared(), whether or not the values match.
    void operator()(const QString &where, double model, double plain)
    {
        ++m_compared;
        // Equal, or both not a number: the same outcome of the same operations.
        if (model == plain || (std::isnan(model) && std::isnan(plain))) return;
        // Every difference is counted, but only the first kShown raise a failure message, so one
        // wrong formula repeated over thousands of figures does not flood the log. Since == treats
        // -0.0 and 0.0 as equal, a difference in the sign of zero passes.
        if (++m_differing <= kShown)
            ADD_FAILURE() << qPrintable(where) << ": model " << model << ", plain loop " << plain;
    }
    int differing() const { return m_differing; }
    int compared() const { return m_compared; }

  private:
    // The cap on failure messages applies across every compareFigures call made with the same
    // Comparison, so here it covers both passes of a test.
    static constexpr int kShown = 10;
    int m_compared = 0;
    int m_differing = 0;
};

// Walks both structures in the order readModel fills them and hands each pair to check with a
// label; apart from a size mismatch, it raises no failure of its own.
void compareFigures(const flat::TFigures &model, const flat::TFigures &plain, Comparison &check)
{
    // ASSERT_EQ returns only from compareFigures, not from the test, so a size mismatch skips this
    // comparison while the test body goes on.
    ASSERT_EQ(model.Systems.size(), plain.Systems.size());
    for (size_t k = 0; k < model.Systems.size(); ++k) {
        const flat::TSystem &m = model.Systems[k];
        const flat::TSystem &p = plain.Systems[k];
        // Labels are 1-based to match the model's slot numbers, although k counts from 0.
        const QString system = QStringLiteral("system %1").arg(k + 1);
        check(system + " OperatingTimePerYearTotal", m.OperatingTimePerYearTotal,
              p.OperatingTimePerYearTotal);
        check(system + " Co2WeightPerPower", m.Co2WeightPerPower, p.Co2WeightPerPower);
        check(system + " EquipmentCost", m.EquipmentCost, p.EquipmentCost);
        for (int fc = 1; fc <= flat::kShownControls; ++fc) {
            const flat::TControl &mc = m.Controls[u(fc)];
            const flat::TControl &pc = p.Controls[u(fc)];
            // The label ends in a space so that point, year and field names can be appended to it
            // directly.
            const QString control = system + QStringLiteral(" flow control %1 ").arg(fc);
            for (int i = 1; i <= FlowPercentCount; ++i) {
                const flat::TPoint &mp = mc.Points[u(i)];
                const flat::TPoint &pp = pc.Points[u(i)];
                const QString point = control + QStringLiteral("point %1 ").arg(i);
                check(point + "ShaftPower", mp.ShaftPower, pp.ShaftPower);
                check(point + "OperatingPowerRequiredTotal", mp.OperatingPowerRequiredTotal,
                      pp.OperatingPowerRequiredTotal);
                check(point + "OperatingPowerPerYearTotal", mp.OperatingPowerPerYearTotal,
                      pp.OperatingPowerPerYearTotal);
                check(point + "OperatingCostPerYear", mp.OperatingCostPerYear, pp.OperatingCostPerYear);
                check(point + "SavedOperatingPowerPerYearTotal", mp.SavedOperatingPowerPerYearTotal,
                      pp.SavedOperatingPowerPerYearTotal);
                check(point + "Co2WeightPerYearTotal", mp.Co2WeightPerYearTotal, pp.Co2WeightPerYearTotal);
            }
            check(control + "OperatingPowerPerYearTotal", mc.OperatingPowerPerYearTotal,
                  pc.OperatingPowerPerYearTotal);
            check(control + "SavedOperatingPowerPerYearTotal", mc.SavedOperatingPowerPerYearTotal,
                  pc.SavedOperatingPowerPerYearTotal);
            check(control + "SavedOperatingCostPerYearTotal", mc.SavedOperatingCostPerYearTotal,
                  pc.SavedOperatingCostPerYearTotal);
            check(control + "SavedUtilityDemandChargePerYearTotal", mc.SavedUtilityDemandChargePerYearTotal,
                  pc.SavedUtilityDemandChargePerYearTotal);
            check(control + "SavedCostPerYearTotal", mc.SavedCostPerYearTotal, pc.SavedCostPerYearTotal);
            check(control + "Co2WeightPerYearTotal", mc.Co2WeightPerYearTotal, pc.Co2WeightPerYearTotal);
            check(control + "SavedCo2WeightPerYearTotal", mc.SavedCo2WeightPerYearTotal,
                  pc.SavedCo2WeightPerYearTotal);
            check(control + "PaybackTime", mc.PaybackTime, pc.PaybackTime);
            for (int y = 1; y <= PaybackYearCount; ++y) {
                const flat::TYear &my = mc.Years[u(y)];
                const flat::TYear &py = pc.Years[u(y)];
                const QString year = control + QStringLiteral("year %1 ").arg(y);
                check(year + "EquipmentCostTotal", my.EquipmentCostTotal, py.EquipmentCostTotal);
                check(year + "InstallationCostTotal", my.InstallationCostTotal, py.InstallationCostTotal);
                check(year + "UtilityRebateTotal", my.UtilityRebateTotal, py.UtilityRebateTotal);
                check(year + "SavedUtilityDemandChargeTotal", my.SavedUtilityDemandChargeTotal,
                      py.SavedUtilityDemandChargeTotal);
                check(year + "SavedOperatingCostTotal", my.SavedOperatingCostTotal,
                      py.SavedOperatingCostTotal);
                check(year + "PaybackTotal", my.PaybackTotal, py.PaybackTotal);
                check(year + "ExpensesTotal", my.ExpensesTotal, py.ExpensesTotal);
                check(year + "CumulativePaybackTotal", my.CumulativePaybackTotal, py.CumulativePaybackTotal);
            }
        }
    }
    // Project-level totals are compared after all systems; their labels start with "project" so
    // they can't be confused with a system's control of the same number.
    for (int fc = 1; fc <= flat::kShownControls; ++fc) {
        const flat::TProjectControl &m = model.Project[u(fc)];
        const flat::TProjectControl &p = plain.Project[u(fc)];
        const QString control = QStringLiteral("project flow control %1 ").arg(fc);
        check(control + "OperatingPowerPerYearTotal", m.OperatingPowerPerYearTotal,
              p.OperatingPowerPerYearTotal);
        check(control + "SavedCostPerYearTotal", m.SavedCostPerYearTotal, p.SavedCostPerYearTotal);
        check(control + "Co2WeightPerYearTotal", m.Co2WeightPerYearTotal, p.Co2WeightPerYearTotal);
        check(control + "SavedCo2WeightPerYearTotal", m.SavedCo2WeightPerYearTotal,
              p.SavedCo2WeightPerYearTotal);
        check(control + "SavedOperatingCostPerYearTotal", m.SavedOperatingCostPerYearTotal,
              p.SavedOperatingCostPerYearTotal);
        check(control + "SavedOperatingPowerPerYearTotal", m.SavedOperatingPowerPerYearTotal,
              p.SavedOperatingPowerPerYearTotal);
        check(control + "PaybackTime", m.PaybackTime, p.PaybackTime);
        for (int y = 1; y <= PaybackYearCount; ++y) {
            const flat::TProjectYear &my = m.Years[u(y)];
            const flat::TProjectYear &py = p.Years[u(y)];
            const QString year = control + QStringLiteral("year %1 ").arg(y);
            check(year + "PaybackTotal", my.PaybackTotal, py.PaybackTotal);
            check(year + "CumulativePaybackTotal", my.CumulativePaybackTotal, py.CumulativePaybackTotal);
            check(year + "EquipmentCostTotal", my.EquipmentCostTotal, py.EquipmentCostTotal);
            check(year + "InstallationCostTotal", my.InstallationCostTotal, py.InstallationCostTotal);
            check(year + "UtilityRebateTotal", my.UtilityRebateTotal, py.UtilityRebateTotal);
            check(year + "SavedOperatingCostTotal", my.SavedOperatingCostTotal, py.SavedOperatingCostTotal);
            check(year + "SavedUtilityDemandChargeTotal", my.SavedUtilityDemandChargeTotal,
                  py.SavedUtilityDemandChargeTotal);
            check(year + "ExpensesTotal", my.ExpensesTotal, py.ExpensesTotal);
        }
    }
}

// One row of the parameterised test: a display name, the options handed to
// varied::makeVariedProject and whether to flip the feature switches.
struct ProjectCase {
    // Also used as the generated test name, so it must consist of letters, digits or underscores
    // and be unique among the rows.
    const char *name;
    varied::TProjectOptions options;
    // Feature switches that change a rule of the calculation, flipped from the build-time set.
    bool flipFeatures;
};

// Failure messages name the row rather than dump its bytes.
void PrintTo(const ProjectCase &row, std::ostream *os)
{
    *os << row.name;
}

// Has no state of its own; each row reaches the test through GetParam().
class FlatRecalculationTest : public ::testing::TestWithParam<ProjectCase>
{
};

// Both comparisons run on one project and share one Comparison, so a single cap on messages and a
// single final expectation cover both passes.
TEST_P(FlatRecalculationTest, EveryFigureEqualsThePlainLoopBeforeAndAfterARecalculation)
{
    // Declared first, so its lifetime spans every feature flip made below and the whole test body.
    TFeatureSetGuard keepFeatures;
    // Each of the three switches is inverted relative to its current state, so the row exercises
    // the opposite rule of each, whatever the build-time set holds.
    if (GetParam().flipFeatures)
        for (Feature f : {Feature::FullYearFor8736Hours, Feature::BypassFullDriveEfficiency,
                          Feature::EquipmentCostLessMotorPrice}) {
            if (IsFeatureOn(f))
                FeatureSet().SwitchFeatureOff(f);
            else
                FeatureSet().SwitchFeatureOn(f);
        }
    // Built only after the flips, so the project's construction and both calculations already see
    // the flipped rules.
    auto project = varied::makeVariedProject(GetParam().options);
    flat::TFigures plain;
    Comparison check;

    // The plain pass fills plain from the project's inputs; the model's own figures are read only
    // afterwards, through its getters.
    flat::calculate(*project, plain);
    compareFigures(readModel(*project), plain, check);

    // An input of every system changes, the project setting of the incentive too: the cached
    // figures must all give way to the new ones.
    for (int slot = 1; slot <= project->SystemCount(); ++slot) {
        TXebEnergySystemAnalysis &s = *project->GetItems(slot);
        // The rate and the second flow-time entry are both nudged, so cost figures and the
        // time-weighted power figures each depend on a changed input.
        s.SetUtility_Rate(s.Utility_Rate() + 0.01f);
        // The sum is an int; the cast back to quint16 turns 65535 + 1 into 0, which is still a
        // change.
        s.SetFlow_Time(2, static_cast<quint16>(s.GetFlow_Time(2) + 1));
    }
    // The project-level setting changes as well, so the project totals have a changed input of
    // their own.
    project->SetUtility_Rebate(750);
    // The same plain structure is passed again, this time for the changed inputs, before the
    // second comparison.
    flat::calculate(*project, plain);
    compareFigures(readModel(*project), plain, check);

    // Differences from both passes add up here; compared() gives the number of figures the count
    // is out of.
    EXPECT_EQ(check.differing(), 0) << "of " << check.compared() << " figures compared";
}

// Four rows: the defaults, two sets of varied options, and the defaults with the feature switches
// flipped.
INSTANTIATE_TEST_SUITE_P(Projects, FlatRecalculationTest,
                         ::testing::Values(ProjectCase{"Shipped", {}, false},
                                           ProjectCase{"KilowattsPlainPaybackYearlyIncentiveNaturalGas",
                                                       {bcmKorvane, true, false, 0, 1},
                                                       false},
                                           ProjectCase{"OtherFeatureSwitches", {}, true},
                                           ProjectCase{"OlderModel", {bcmTessary, false, true, 1, 3}, false}),
                         [](const ::testing::TestParamInfo<ProjectCase> &info) {
                             // gtest accepts only names made of letters, digits and underscores,
                             // unique within the suite; each row's name is used exactly as
                             // written.
                             return std::string(info.param.name);
                         });

} // namespace
