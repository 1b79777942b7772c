// Recalculating a full project of 250 varied systems, and reading the same figures from the cache.
#include "DefaultCurves.h"
#include "ParameterTable.h"
#include "ProjectCurves.h"
#include "XebEnergy.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<TXebEnergyProjectAnalysis> makeProject()
{
    auto project = std::make_unique<TXebEnergyProjectAnalysis>();
    bool ok = false;
    project->Create(ok);
    project->ApplyStartupDefaults();
    for (const TEfficiencyTypeInfo &info : EfficiencyTypes())
        FillProjectCurve(*project, info.Type, [&](int column) {
            return static_cast<double>(ParameterTable()[info.FirstParameter + (info.FirstParameter == 11 ? 0 : column - 1)].DefaultValue);
        });
    project->SetCfp_Lbs1(0.733);
    for (int slot = 1; slot <= SystemSlotCount; ++slot) {
        TXebEnergySystemAnalysis &s = *project->GetItems(slot);
        const int application = slot % 3;
        s.SetApplication_Type(application);
        s.SetFlow_Control(application == 2 ? 4 : (slot % 2));
        s.SetFlow_IsAcrossTheLine(application == 2);
        s.SetMtr_Hp(static_cast<float>(5 + (slot * 7) % 400));
        s.SetMtr_Eff(static_cast<float>(DefaultMotorEfficiency(s.Mtr_Hp())));
        s.SetHours_PerDay(static_cast<quint16>(8 + slot % 17));
        s.SetDays_PerWeek(static_cast<quint16>(5 + slot % 3));
        s.SetWeeks_PerYear(52);
        s.SetUtility_Rate(0.08f + 0.001f * (slot % 20));
        s.SetAlternate_Rate(0.05f);
        s.SetDemand_Charge(static_cast<float>(slot % 15));
        s.SetDemand_Rebate(2);
        s.SetKw_Kva(slot % 4 == 0 ? 1 : 0);
        s.SetDrive_Sell_Price(static_cast<float>(2000 + 150 * (slot % 90)));
        s.SetInstallation_Cost(1500);
        s.SetUtility_MotorPowerRebate(static_cast<float>(slot % 5 * 10));
        s.SetUtility_MotorPowerRebatePer(slot % 2);
        s.SetUtility_MotorPowerRebateInterval(static_cast<quint16>(slot % 3 == 0 ? 0 : 1));
        s.SetSystems(static_cast<quint16>(1 + slot % 4));
        const auto &flow = DefaultDutyCycleFlow(application + 1);
        const auto &time = DefaultDutyCycleTime(application + 1);
        for (int i = 1; i <= 10; ++i) {
            s.SetFlow_Percent(i, static_cast<quint16>(flow[static_cast<size_t>(i - 1)]));
            s.SetFlow_Time(i, static_cast<quint16>(time[static_cast<size_t>(i - 1)]));
            s.SetFlow_IsPeak(i, (i + slot) % 4 == 0);
        }
    }
    project->SetSystemCount(SystemSlotCount);
    project->SetUtility_Rebate(500);
    project->InitializeAll(ok);
    return project;
}

// Every figure the result pages and the report read: flow controls 1 to 3, every point and year,
// and the project totals.
double readEverything(TXebEnergyProjectAnalysis &project)
{
    double sum = 0;
    for (int slot = 1; slot <= project.SystemCount(); ++slot) {
        TXebEnergySystemAnalysis &s = *project.GetItems(slot);
        sum += s.OperatingTimePerYearTotal() + s.Co2WeightPerPower() + s.EquipmentCost();
        for (int fc = 1; fc <= 3; ++fc) {
            for (int i = 1; i <= FlowPercentCount; ++i)
                sum += s.GetFlowPercent_ShaftPower(fc, i) + s.GetFlowPercent_OperatingPowerRequiredTotal(fc, i) +
                       s.GetFlowPercent_OperatingPowerPerYearTotal(fc, i) +
                       s.GetFlowPercent_OperatingCostPerYear(fc, i) +
                       s.GetFlowPercent_SavedOperatingPowerPerYearTotal(fc, i) +
                       s.GetFlowPercent_Co2WeightPerYearTotal(fc, i);
            sum += s.GetFlowControl_OperatingPowerPerYearTotal(fc) + s.GetFlowControl_SavedOperatingPowerPerYearTotal(fc) +
                   s.GetFlowControl_SavedOperatingCostPerYearTotal(fc) +
                   s.GetFlowControl_SavedUtilityDemandChargePerYearTotal(fc) + s.GetFlowControl_SavedCostPerYearTotal(fc) +
                   s.GetFlowControl_Co2WeightPerYearTotal(fc) + s.GetFlowControl_SavedCo2WeightPerYearTotal(fc) +
                   s.GetFlowControl_PaybackTime(fc);
            for (int y = 1; y <= PaybackYearCount; ++y)
                sum += s.GetPaybackPerYear_EquipmentCostTotal(fc, y) + s.GetPaybackPerYear_InstallationCostTotal(fc, y) +
                       s.GetPaybackPerYear_UtilityRebateTotal(fc, y) +
                       s.GetPaybackPerYear_SavedUtilityDemandChargeTotal(fc, y) +
                       s.GetPaybackPerYear_SavedOperatingCostTotal(fc, y) + s.GetPaybackPerYear_PaybackTotal(fc, y) +
                       s.GetPaybackPerYear_ExpensesTotal(fc, y) + s.GetPaybackPerYear_CumulativePaybackTotal(fc, y);
        }
    }
    for (int fc = 1; fc <= 3; ++fc) {
        sum += project.GetFlowControl_OperatingPowerPerYearTotal(fc) + project.GetFlowControl_SavedCostPerYearTotal(fc) +
               project.GetFlowControl_Co2WeightPerYearTotal(fc) + project.GetFlowControl_SavedCo2WeightPerYearTotal(fc) +
               project.GetFlowControl_SavedOperatingCostPerYearTotal(fc) +
               project.GetFlowControl_SavedOperatingPowerPerYearTotal(fc) + project.GetFlowControl_PaybackTime(fc);
        for (int y = 1; y <= PaybackYearCount; ++y)
            sum += project.GetPaybackPerYear_PaybackTotal(fc, y) + project.GetPaybackPerYear_CumulativePaybackTotal(fc, y) +
                   project.GetPaybackPerYear_EquipmentCostTotal(fc, y) +
                   project.GetPaybackPerYear_InstallationCostTotal(fc, y) +
                   project.GetPaybackPerYear_UtilityRebateTotal(fc, y) +
                   project.GetPaybackPerYear_SavedOperatingCostTotal(fc, y) +
                   project.GetPaybackPerYear_SavedUtilityDemandChargeTotal(fc, y) +
                   project.GetPaybackPerYear_ExpensesTotal(fc, y);
    }
    return sum;
}

void BM_RecalculateAfterAnInputChangeInEverySystem(benchmark::State &state)
{
    auto project = makeProject();
    float rate = 0.10f;
    for (auto _ : state) {
        rate = rate == 0.10f ? 0.11f : 0.10f;
        for (int slot = 1; slot <= SystemSlotCount; ++slot)
            project->GetItems(slot)->SetUtility_Rate(rate);
        benchmark::DoNotOptimize(readEverything(*project));
    }
}
BENCHMARK(BM_RecalculateAfterAnInputChangeInEverySystem)->Unit(benchmark::kMicrosecond);

void BM_ReadEveryFigureFromTheCache(benchmark::State &state)
{
    auto project = makeProject();
    readEverything(*project);
    for (auto _ : state)
        benchmark::DoNotOptimize(readEverything(*project));
}
BENCHMARK(BM_ReadEveryFigureFromTheCache)->Unit(benchmark::kMicrosecond);

void BM_ReinitializeAllAfterAProjectSetting(benchmark::State &state)
{
    auto project = makeProject();
    double factor = 0.98;
    for (auto _ : state) {
        factor = factor == 0.98 ? 0.95 : 0.98;
        project->SetKva_Conversion(factor);
        benchmark::DoNotOptimize(readEverything(*project));
    }
}
BENCHMARK(BM_ReinitializeAllAfterAProjectSetting)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
