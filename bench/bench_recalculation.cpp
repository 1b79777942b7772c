// Recalculating a full project of 250 varied systems, and reading the same figures from the cache,
// against one plain loop that computes those figures without any cache (BM_ModelAgainstTheFlatLoop
// gives the ratios, measured in the same run).
#include "FlatRecalculation.h"
#include "VariedProject.h"
#include "XebEnergy.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{

std::unique_ptr<TXebEnergyProjectAnalysis> makeProject()
{
    return varied::makeVariedProject();
}

// Each measured step is a function of its own, never inlined, so that a profiler run
// (bench/callgrind_recalculation.sh) gives its cost per call directly.
#define BENCH_STEP __attribute__((noinline))

// Every figure the result pages and the report read: flow controls 1 to 3, every point and year,
// and the project totals.

BENCH_STEP double readEverything(TXebEnergyProjectAnalysis &project)
{
    double sum = 0;
    for (int slot = 1; slot <= project.SystemCount(); ++slot) {
        TXebEnergySystemAnalysis &s = *project.GetItems(slot);
        sum += s.OperatingTimePerYearTotal() + s.Co2WeightPerPower() + s.EquipmentCost();
        for (int fc = 1; fc <= 3; ++fc) {
            for (int i = 1; i <= FlowPercentCount; ++i)
                sum += s.GetFlowPercent_ShaftPower(fc, i) +
                       s.GetFlowPercent_OperatingPowerRequiredTotal(fc, i) +
                       s.GetFlowPercent_OperatingPowerPerYearTotal(fc, i) +
                       s.GetFlowPercent_OperatingCostPerYear(fc, i) +
                       s.GetFlowPercent_SavedOperatingPowerPerYearTotal(fc, i) +
                       s.GetFlowPercent_Co2WeightPerYearTotal(fc, i);
            sum += s.GetFlowControl_OperatingPowerPerYearTotal(fc) +
                   s.GetFlowControl_SavedOperatingPowerPerYearTotal(fc) +
                   s.GetFlowControl_SavedOperatingCostPerYearTotal(fc) +
                   s.GetFlowControl_SavedUtilityDemandChargePerYearTotal(fc) +
                   s.GetFlowControl_SavedCostPerYearTotal(fc) + s.GetFlowControl_Co2WeightPerYearTotal(fc) +
                   s.GetFlowControl_SavedCo2WeightPerYearTotal(fc) + s.GetFlowControl_PaybackTime(fc);
            for (int y = 1; y <= PaybackYearCount; ++y)
                sum += s.GetPaybackPerYear_EquipmentCostTotal(fc, y) +
                       s.GetPaybackPerYear_InstallationCostTotal(fc, y) +
                       s.GetPaybackPerYear_UtilityRebateTotal(fc, y) +
                       s.GetPaybackPerYear_SavedUtilityDemandChargeTotal(fc, y) +
                       s.GetPaybackPerYear_SavedOperatingCostTotal(fc, y) +
                       s.GetPaybackPerYear_PaybackTotal(fc, y) + s.GetPaybackPerYear_ExpensesTotal(fc, y) +
                       s.GetPaybackPerYear_CumulativePaybackTotal(fc, y);
        }
    }
    for (int fc = 1; fc <= 3; ++fc) {
        sum += project.GetFlowControl_OperatingPowerPerYearTotal(fc) +
               project.GetFlowControl_SavedCostPerYearTotal(fc) +
               project.GetFlowControl_Co2WeightPerYearTotal(fc) +
               project.GetFlowControl_SavedCo2WeightPerYearTotal(fc) +
               project.GetFlowControl_SavedOperatingCostPerYearTotal(fc) +
               project.GetFlowControl_SavedOperatingPowerPerYearTotal(fc) +
               project.GetFlowControl_PaybackTime(fc);
        for (int y = 1; y <= PaybackYearCount; ++y)
            sum += project.GetPaybackPerYear_PaybackTotal(fc, y) +
                   project.GetPaybackPerYear_CumulativePaybackTotal(fc, y) +
                   project.GetPaybackPerYear_EquipmentCostTotal(fc, y) +
                   project.GetPaybackPerYear_InstallationCostTotal(fc, y) +
                   project.GetPaybackPerYear_UtilityRebateTotal(fc, y) +
                   project.GetPaybackPerYear_SavedOperatingCostTotal(fc, y) +
                   project.GetPaybackPerYear_SavedUtilityDemandChargeTotal(fc, y) +
                   project.GetPaybackPerYear_ExpensesTotal(fc, y);
    }
    return sum;
}

BENCH_STEP double recalculate(TXebEnergyProjectAnalysis &project, float rate)
{
    for (int slot = 1; slot <= SystemSlotCount; ++slot)
        project.GetItems(slot)->SetUtility_Rate(rate);
    return readEverything(project);
}

BENCH_STEP double readFromCache(TXebEnergyProjectAnalysis &project)
{
    return readEverything(project);
}

BENCH_STEP double reinitialize(TXebEnergyProjectAnalysis &project, double powerFactor)
{
    project.SetKva_Conversion(powerFactor);
    return readEverything(project);
}

// The same figures from one plain pass over the inputs; each system's figures are handed over
// once, as the model's are read once.
BENCH_STEP void flatLoop(const TXebEnergyProjectAnalysis &project,
                         flat::ByControl<flat::TProjectControl> &totals)
{
    flat::calculate(project, totals,
                    [](int, const flat::TSystem &system) { benchmark::DoNotOptimize(system); });
}

void BM_RecalculateAfterAnInputChangeInEverySystem(benchmark::State &state)
{
    auto project = makeProject();
    float rate = 0.10f;
    for (auto _ : state) {
        rate = rate == 0.10f ? 0.11f : 0.10f;
        benchmark::DoNotOptimize(recalculate(*project, rate));
    }
}
BENCHMARK(BM_RecalculateAfterAnInputChangeInEverySystem)->Unit(benchmark::kMicrosecond);

void BM_ReadEveryFigureFromTheCache(benchmark::State &state)
{
    auto project = makeProject();
    readEverything(*project);
    for (auto _ : state)
        benchmark::DoNotOptimize(readFromCache(*project));
}
BENCHMARK(BM_ReadEveryFigureFromTheCache)->Unit(benchmark::kMicrosecond);

void BM_ReinitializeAllAfterAProjectSetting(benchmark::State &state)
{
    auto project = makeProject();
    double factor = 0.98;
    for (auto _ : state) {
        factor = factor == 0.98 ? 0.95 : 0.98;
        benchmark::DoNotOptimize(reinitialize(*project, factor));
    }
}
BENCHMARK(BM_ReinitializeAllAfterAProjectSetting)->Unit(benchmark::kMicrosecond);

// The yardstick: the same figures from one plain pass over the inputs, flow controls 1 to 3.
void BM_FlatLoopOverTheSameSystems(benchmark::State &state)
{
    auto project = makeProject();
    flat::ByControl<flat::TProjectControl> totals;
    for (auto _ : state) {
        flatLoop(*project, totals);
        benchmark::DoNotOptimize(totals);
    }
}
BENCHMARK(BM_FlatLoopOverTheSameSystems)->Unit(benchmark::kMicrosecond);

// The model and the yardstick in turns, each step timed on its own, so that both meet the same load
// of a busy machine. The counters are the model's time over the plain loop's: a recalculation after
// an input of every system changed, and the same figures read again from the cache.
void BM_ModelAgainstTheFlatLoop(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    auto project = makeProject();
    flat::ByControl<flat::TProjectControl> totals;
    Clock::duration recalculation{}, cachedRead{}, plain{};
    float rate = 0.10f;
    for (auto _ : state) {
        rate = rate == 0.10f ? 0.11f : 0.10f;
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(recalculate(*project, rate));
        const Clock::time_point recalculated = Clock::now();
        benchmark::DoNotOptimize(readFromCache(*project));
        const Clock::time_point read = Clock::now();
        flatLoop(*project, totals);
        benchmark::DoNotOptimize(totals);
        const Clock::time_point end = Clock::now();
        recalculation += recalculated - start;
        cachedRead += read - recalculated;
        plain += end - read;
    }
    const double flatLoopTime = static_cast<double>(plain.count());
    if (flatLoopTime > 0) {
        state.counters["recalculation/flat"] = static_cast<double>(recalculation.count()) / flatLoopTime;
        state.counters["cached_read/flat"] = static_cast<double>(cachedRead.count()) / flatLoopTime;
    }
}
BENCHMARK(BM_ModelAgainstTheFlatLoop)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
