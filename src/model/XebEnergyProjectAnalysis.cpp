// The project: 250 system slots, the project-wide settings handed to each system, and the
// project totals, computed on first request like the systems' figures.
#include "XebEnergy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{

// Returned by calcPaybackTime for flow control 1 and for any flow control whose yearly saving is
// zero or negative.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Application indices start at 1, so 1..3 maps to the three rows m_baaApplication keeps for each
// application.
bool validApplication(int a)
{
    return a >= 1 && a <= 3;
}
// Flow-percent columns start at 1, so index 0 of the efficiency rows is never read or written
// here.
bool validColumn(int c)
{
    return c >= 1 && c <= FlowPercentCount;
}
// Converts a 1-based index that the caller has already range-checked into an array subscript; a
// negative int would wrap to a huge value.
size_t u(int i)
{
    return static_cast<size_t>(i);
}

// Asks for a table of the next system while this one is added up: the systems are separate objects,
// so the processor cannot foresee where the next one lies.
template <typename T> void prefetch(const T &table)
{
    constexpr size_t kCacheLine = 64;
    const char *bytes = reinterpret_cast<const char *>(&table);
    // A 200-byte table is touched at offsets 0, 64, 128 and 192, which is four prefetches. A table
    // of 64 bytes or less needs only one.
    for (size_t offset = 0; offset < sizeof(T); offset += kCacheLine)
        __builtin_prefetch(bytes + offset);
}

} // namespace

TXebEnergyProjectAnalysis::TXebEnergyProjectAnalysis() = default;

TXebEnergyProjectAnalysis::~TXebEnergyProjectAnalysis()
{
    // The slots go first, while the project they point to still exists.
    m_bsaSystemAnalysis.clear();
}

void TXebEnergyProjectAnalysis::Create(bool &Success)
{
    // Every slot is emptied and then sized to SystemSlotCount, so a second Create drops all
    // systems made before it.
    m_bcsClassState = TXebClassState::Initializing;
    m_bsaSystemAnalysis.clear();
    m_bsaSystemAnalysis.resize(SystemSlotCount);
    m_bcsClassState = TXebClassState::Initialized;
    // Only the slots in use are built now. The rest are made lazily by slotAt when GetItems or
    // SetSystemCount reaches them.
    for (int slot = 1; slot <= m_systemCount; ++slot)
        slotAt(slot);
    Success = true;
}

// Builds a slot's system the first time it is asked for and returns the same object afterwards. It
// returns nullptr and leaves the slot empty if Create or handler registration fails, so a later
// call tries again.
TXebEnergySystemAnalysis *TXebEnergyProjectAnalysis::slotAt(int slot) const
{
    std::unique_ptr<TXebEnergySystemAnalysis> &entry = m_bsaSystemAnalysis[u(slot - 1)];
    if (entry) return entry.get();
    // The new system keeps a non-const pointer back to the project, which const callers such as
    // GetItems reach too.
    auto *project = const_cast<TXebEnergyProjectAnalysis *>(this);
    auto system = std::make_unique<TXebEnergySystemAnalysis>(project);
    bool ok = false;
    system->Create(ok);
    if (ok)
        system->AddChangeEventHandler(
            ok, TXebEnergySystemChangeEvent{&TXebEnergyProjectAnalysis::ProjectChangeHandler, project});
    if (!ok) return nullptr;
    system->SetOnReset(
        TXebEnergySystemAnalysisResetEvent{&TXebEnergyProjectAnalysis::ProjectResetHandler, project});
    // The system is stored before m_slotDefaults runs. Any notification fired by the defaults can
    // then find its sender among the slots in ProjectChangeHandler.
    entry = std::move(system);
    if (m_slotDefaults) m_slotDefaults(*entry);
    return entry.get();
}

// Counts the slots that have a system. This can exceed m_systemCount, because GetItems creates
// slots beyond the count and shrinking the count keeps them.
int TXebEnergyProjectAnalysis::SlotsMade() const
{
    return static_cast<int>(std::count_if(m_bsaSystemAnalysis.begin(), m_bsaSystemAnalysis.end(),
                                          [](const auto &slot) { return slot != nullptr; }));
}

// Each setter below re-initializes every system only when its value actually changes; with no
// systems, InitializeAll returns early.
void TXebEnergyProjectAnalysis::ApplyStartupDefaults()
{
    SetCarbon_Foot_Print_Selection(0);
    SetCfp_Lbs(1.0);
    SetCompatibilityMode(bcmKorvane);
    // Row 7 of every application is set to 1.0 in all columns. Initialize hands row 7 to systems
    // whose Flow_Control is 4.
    for (int a = 1; a <= 3; ++a)
        for (int c = 1; c <= FlowPercentCount; ++c)
            SetEfficiency(a, 7, c, 1.0);
    SetKva_Conversion(0.98);
    SetL3s(true);
    SetPower_Kw_Selected(false);
    SetUtility_IncentiveRebateInterval(1);
}

void TXebEnergyProjectAnalysis::Clear(bool &Success, TXebEnergyProjectAnalysisSettings &Settings)
{
    // Nothing is checked, so Success is always true.
    Settings.Mode = 0;
    Settings.SystemIndex = 0;
    Success = true;
}

bool TXebEnergyProjectAnalysis::IsValidSystemIndex(int SystemIndex) const
{
    // The index must lie within both the fixed slot array and the number of systems in use, e.g. 5
    // fails while m_systemCount is 4.
    return SystemIndex >= 1 && SystemIndex <= SystemSlotCount && SystemIndex <= m_systemCount;
}

const TXebEnergySystemAnalysis *TXebEnergyProjectAnalysis::GetItems(int ItemIndex) const
{
    // Any slot up to the array size is accepted, even beyond m_systemCount, and creating it here
    // does not change the count.
    if (!ready() || ItemIndex < 1 || ItemIndex > static_cast<int>(m_bsaSystemAnalysis.size())) return nullptr;
    return slotAt(ItemIndex);
}

TXebEnergySystemAnalysis *TXebEnergyProjectAnalysis::GetItems(int ItemIndex)
{
    // The non-const overload reuses the const checks and lazy creation, then drops const from the
    // result.
    return const_cast<TXebEnergySystemAnalysis *>(std::as_const(*this).GetItems(ItemIndex));
}

void TXebEnergyProjectAnalysis::SetSystemCount(int Count)
{
    // Clamped, so 300 becomes SystemSlotCount and -2 becomes 0. An out-of-range request therefore
    // still changes the count.
    Count = std::max(0, std::min(SystemSlotCount, Count));
    if (Count == m_systemCount) return;
    // The sums and the change handler walk the slots in use directly: they must exist.
    if (ready())
        for (int slot = m_systemCount + 1; slot <= Count; ++slot)
            slotAt(slot);
    m_systemCount = Count;
    // Totals add up a different set of slots now.
    ResetTotals();
}

void TXebEnergyProjectAnalysis::Initialize(bool &Success, const TXebEnergyProjectAnalysisSettings &Settings)
{
    // Success stays false on every early return below.
    Success = false;
    if (!ready() || !IsValidSystemIndex(Settings.SystemIndex)) return;
    TXebEnergySystemAnalysis *system = GetItems(Settings.SystemIndex);
    // Example: Application_Type 0 and Flow_Control 2 give a = 1 and c = 5. The system then
    // receives rows 1, 2 and 5 of application 1.
    const int a = system->Application_Type() + 1;
    const int c = system->Flow_Control() + 3;
    // A Flow_Control outside 0..4 gives a row outside 3..7 and is refused without touching the
    // system.
    if (!validApplication(a) || c < 3 || c > 7) return;
    TXebEnergySystemAnalysisSettings s;
    s.Carbon_Foot_Print_Selection = m_intCo2Emissions_Selection;
    s.Cfp_Lbs = m_relCo2Emissions_Custom;
    s.Cfp_Lbs1 = m_relCo2Emissions_Coal;
    s.Cfp_Lbs2 = m_relCo2Emissions_NaturalGas;
    s.Cfp_Lbs3 = m_relCo2Emissions_Oil;
    s.CompatibilityMode = m_bcmCompatibilityMode;
    s.Kva_Conversion = m_relKvaPowerFactor;
    s.L3s = m_blnPaybackPerYear_Cumulative;
    s.Power_Kw_Selected = m_blnPower_IsInKw;
    // Rows 1 and 2 go to every system unchanged. Only the third row depends on the system's own
    // flow control.
    s.Efficiency[1] = m_baaApplication[u(a)][1];
    s.Efficiency[2] = m_baaApplication[u(a)][2];
    s.Efficiency[3] = m_baaApplication[u(a)][u(c)];
    system->Initialize(Success, s);
}

void TXebEnergyProjectAnalysis::InitializeAll(bool &Success)
{
    Success = false;
    // With no systems in use there is nothing to initialize, and Success stays false.
    if (!ready() || m_systemCount <= 0) return;
    // The totals are reset first so they never mix figures from before and after the new settings.
    ResetTotals();
    TXebEnergyProjectAnalysisSettings settings;
    for (int slot = 1; slot <= m_systemCount; ++slot) {
        settings.Mode = 0;
        settings.SystemIndex = slot;
        bool ok = false;
        Initialize(ok, settings);
        // The loop stops at the first system that cannot be initialized. Later slots keep their
        // previous settings and Success stays false.
        if (!ok) return;
    }
    Success = true;
}

void TXebEnergyProjectAnalysis::ProjectChangeHandler(void *target, TXebEnergySystem *sender,
                                                     TXebEnergySystemValue value)
{
    // These three choose the curves a system is given. Across the line replaces the own control's
    // curve by 1.0, so leaving it must bring the curve back: the editor stores the flow control
    // before the flag, and a system that only reset here would keep computing with 1.0.
    if (value != esvApplication_Type && value != esvFlow_Type && value != esvFlow_IsAcrossTheLine) return;
    // target is the project pointer registered in slotAt together with this handler.
    auto *project = static_cast<TXebEnergyProjectAnalysis *>(target);
    if (!project->ready() || project->m_systemCount <= 0) return;
    // Totals are reset even when the sender is not among the slots in use, in which case no system
    // is re-initialized.
    project->ResetTotals();
    for (int slot = 1; slot <= project->m_systemCount; ++slot) {
        // The sender is found by pointer among the slots up to m_systemCount, so a changed system
        // beyond the count is not re-initialized.
        if (project->m_bsaSystemAnalysis[u(slot - 1)].get() == sender) {
            TXebEnergyProjectAnalysisSettings settings;
            settings.SystemIndex = slot;
            bool ok = false;
            // The result is not checked. A system whose new type or control is out of range keeps
            // its previous settings.
            project->Initialize(ok, settings);
            return;
        }
    }
}

void TXebEnergyProjectAnalysis::ProjectResetHandler(void *target, TXebEnergySystemAnalysis *)
{
    // Any reset of a system's figures makes the project sums built from them stale.
    static_cast<TXebEnergyProjectAnalysis *>(target)->ResetTotals();
}

double TXebEnergyProjectAnalysis::GetEfficiency(int ApplicationIndex, int FlowControlIndex,
                                                int FlowPercentIndex) const
{
    // Out-of-range indices or an unready project give 0, which a caller cannot tell apart from a
    // stored 0.
    if (!ready() || !validApplication(ApplicationIndex) || !IsFlowControlIndex(FlowControlIndex) ||
        !validColumn(FlowPercentIndex))
        return 0;
    return m_baaApplication[u(ApplicationIndex)][u(FlowControlIndex)][u(FlowPercentIndex)];
}

void TXebEnergyProjectAnalysis::SetEfficiency(int ApplicationIndex, int FlowControlIndex,
                                              int FlowPercentIndex, double Value)
{
    // Row 2 is refused here along with invalid indices. It only changes through direct writes to
    // m_baaApplication.
    if (!ready() || !validApplication(ApplicationIndex) || !IsFlowControlIndex(FlowControlIndex) ||
        FlowControlIndex == 2 || !validColumn(FlowPercentIndex))
        return;
    double &field = m_baaApplication[u(ApplicationIndex)][u(FlowControlIndex)][u(FlowPercentIndex)];
    // Writing the same value again does not re-initialize the systems.
    if (field == Value) return;
    field = Value;
    bool ok = false;
    // Every system in use is re-initialized so its copy of the rows matches the table. The result
    // is not reported.
    InitializeAll(ok);
}

void TXebEnergyProjectAnalysis::CloneEfficiency(bool &Success, int ApplicationIndexTo, int FlowControlIndex,
                                                int ApplicationIndexFrom)
{
    Success = false;
    if (!ready() || !validApplication(ApplicationIndexTo) || !IsFlowControlIndex(FlowControlIndex) ||
        !validApplication(ApplicationIndexFrom))
        return;
    // Copying an application onto itself changes nothing but still reports success.
    if (ApplicationIndexTo != ApplicationIndexFrom)
        for (int c = 1; c <= FlowPercentCount; ++c)
            SetEfficiency(ApplicationIndexTo, FlowControlIndex, c,
                          m_baaApplication[u(ApplicationIndexFrom)][u(FlowControlIndex)][u(c)]);
    Success = true;
}

// Shared by the project-wide setters: it stores the value and re-initializes all systems only on a
// real change.
template <typename T> void TXebEnergyProjectAnalysis::setAndReinitialize(T &field, T value)
{
    if (field == value) return;
    field = value;
    bool ok = false;
    InitializeAll(ok);
}

void TXebEnergyProjectAnalysis::SetCarbon_Foot_Print_Selection(qint32 v)
{
    setAndReinitialize(m_intCo2Emissions_Selection, v);
}
void TXebEnergyProjectAnalysis::SetCfp_Lbs(double v)
{
    setAndReinitialize(m_relCo2Emissions_Custom, v);
}
void TXebEnergyProjectAnalysis::SetCfp_Lbs1(double v)
{
    setAndReinitialize(m_relCo2Emissions_Coal, v);
}
void TXebEnergyProjectAnalysis::SetCfp_Lbs2(double v)
{
    setAndReinitialize(m_relCo2Emissions_NaturalGas, v);
}
void TXebEnergyProjectAnalysis::SetCfp_Lbs3(double v)
{
    setAndReinitialize(m_relCo2Emissions_Oil, v);
}
void TXebEnergyProjectAnalysis::SetCompatibilityMode(TXebCompatibilityMode v)
{
    setAndReinitialize(m_bcmCompatibilityMode, v);
}
void TXebEnergyProjectAnalysis::SetL3s(bool v)
{
    setAndReinitialize(m_blnPaybackPerYear_Cumulative, v);
}
void TXebEnergyProjectAnalysis::SetPower_Kw_Selected(bool v)
{
    setAndReinitialize(m_blnPower_IsInKw, v);
}

void TXebEnergyProjectAnalysis::SetKva_Conversion(double v)
{
    // Zero, negative values and NaN all fail the comparison and are ignored.
    if (!(v > 0)) return;
    setAndReinitialize(m_relKvaPowerFactor, v);
}

void TXebEnergyProjectAnalysis::SetUtility_Rebate(float v)
{
    // NaN and negative rebates are ignored. The rebate only enters the project totals, so only the
    // totals are reset and no system is re-initialized.
    if (std::isnan(v) || v < 0 || m_sngUtility_IncentiveRebate == v) return;
    m_sngUtility_IncentiveRebate = v;
    ResetTotals();
}

void TXebEnergyProjectAnalysis::SetUtility_IncentiveRebateInterval(quint16 v)
{
    // Only 1 selects the one-time scheme in calcIncentive and calcRunningPayback; any other value
    // selects the yearly one.
    if (m_wrdUtility_IncentiveRebateInterval == v) return;
    m_wrdUtility_IncentiveRebateInterval = v;
    ResetTotals();
}

// ---- Totals ---------------------------------------------------------------------------------

void TXebEnergyProjectAnalysis::calculate(TXebEnergyProjectAnalysisValue v)
{
    using SControl = TXebEnergySystemAnalysisFlowControl;
    using SYear = TXebEnergySystemAnalysisPaybackYears;
    using FlowControl = TXebEnergyProjectAnalysisFlowControl;
    using Year = TXebEnergyProjectAnalysisPaybackYear;
    // Computes one project total on demand, then marks it as computed. Totals read from both flow
    // control rows use FlowControlDrive as the first row, while the payback totals start at
    // FlowControlAcrossTheLine.
    switch (v) {
    case pavFlowControl_OperatingPowerPerYearTotal:
        sumPerFlowControl<&SControl::OperatingPowerPerYear>(savFlowControl_OperatingPowerPerYear,
                                                            &FlowControl::OperatingPowerPerYearTotal);
        break;
    case pavFlowControl_SavedOperatingPowerPerYearTotal:
        sumPerFlowControl<&SControl::SavedOperatingPowerPerYear>(
            savFlowControl_SavedOperatingPowerPerYear, &FlowControl::SavedOperatingPowerPerYearTotal);
        break;
    case pavFlowControl_SavedCostPerYearTotal:
        sumPerFlowControl<&SControl::SavedCostPerYear>(savFlowControl_SavedCostPerYear,
                                                       &FlowControl::SavedCostPerYearTotal);
        break;
    case pavFlowControl_SavedOperatingCostPerYearTotal:
        sumPerFlowControl<&SControl::SavedOperatingCostPerYear>(savFlowControl_SavedOperatingCostPerYear,
                                                                &FlowControl::SavedOperatingCostPerYearTotal);
        break;
    case pavFlowControl_Co2WeightPerYearTotal:
        sumPerFlowControl<&SControl::Co2WeightPerYear>(savFlowControl_Co2WeightPerYear,
                                                       &FlowControl::Co2WeightPerYearTotal);
        break;
    case pavFlowControl_SavedCo2WeightPerYearTotal:
        sumPerFlowControl<&SControl::SavedCo2WeightPerYear>(savFlowControl_SavedCo2WeightPerYear,
                                                            &FlowControl::SavedCo2WeightPerYearTotal);
        break;
    case pavPaybackPerYear_SavedOperatingCostTotal:
        storePerYear(
            sumPerYear<&SYear::SavedOperatingCost>(savPaybackPerYear_SavedOperatingCost, FlowControlDrive),
            &Year::SavedOperatingCostTotal, FlowControlDrive);
        break;
    case pavPaybackPerYear_SavedUtilityDemandChargeTotal:
        storePerYear(sumPerYear<&SYear::SavedUtilityDemandCharge>(savPaybackPerYear_SavedUtilityDemandCharge,
                                                                  FlowControlDrive),
                     &Year::SavedUtilityDemandChargeTotal, FlowControlDrive);
        break;
    case pavPaybackPerYear_EquipmentCostTotal:
        storePerYear(sumPerYear<&SYear::EquipmentCost>(savPaybackPerYear_EquipmentCost, FlowControlDrive),
                     &Year::EquipmentCostTotal, FlowControlDrive);
        break;
    case pavPaybackPerYear_InstallationCostTotal:
        storePerYear(
            sumPerYear<&SYear::InstallationCost>(savPaybackPerYear_InstallationCost, FlowControlDrive),
            &Year::InstallationCostTotal, FlowControlDrive);
        break;
    case pavPaybackPerYear_ExpensesTotal:
        storePerYear(sumPerYear<&SYear::Expenses>(savPaybackPerYear_Expenses, FlowControlDrive),
                     &Year::ExpensesTotal, FlowControlDrive);
        break;
    case pavPaybackPerYear_SavedCostTotal:
        storePerYear(sumPerYear<&SYear::SavedCost>(savPaybackPerYear_SavedCost, FlowControlDrive),
                     &Year::SavedCostTotal, FlowControlDrive);
        break;
    case pavPaybackPerYear_UtilityIncentiveTotal:
        calcIncentive();
        break;
    case pavPaybackPerYear_UtilityRebateTotal:
        calcRebate();
        break;
    case pavPaybackPerYear_PaybackTotal:
        calcRunningPayback(sumPerYear<&SYear::Payback>(savPaybackPerYear_Payback, FlowControlAcrossTheLine),
                           &Year::PaybackTotal);
        break;
    case pavPaybackPerYear_CumulativePaybackTotal:
        calcRunningPayback(sumPerYear<&SYear::CumulativePayback>(savPaybackPerYear_CumulativePayback,
                                                                 FlowControlAcrossTheLine),
                           &Year::CumulativePaybackTotal);
        break;
    case pavFlowControl_PaybackTime:
        calcPaybackTime();
        break;
    }
    m_pavCalculatedValues.set(v);
}

// Each total is summed in one pass over the systems, and every figure of a total in the order of
// the systems, so that the sums do not depend on how the pass is arranged. A system's table is
// read directly once it is computed; a slot that cannot compute adds 0, as its getters give.
template <double TXebEnergySystemAnalysisFlowControl::*Field>
void TXebEnergyProjectAnalysis::sumPerFlowControl(TXebEnergySystemAnalysisValue id,
                                                  double TXebEnergyProjectAnalysisFlowControl::*Total)
{
    // Index 0 is unused. Slot pointers are dereferenced without a check, relying on Create and
    // SetSystemCount having built every slot in use.
    std::array<double, FlowControlCount + 1> sums{};
    for (int slot = 1; slot <= m_systemCount; ++slot) {
        TXebEnergySystemAnalysis &s = *m_bsaSystemAnalysis[u(slot - 1)];
        if (!s.ready()) {
            for (int fc = 1; fc <= FlowControlCount; ++fc)
                sums[u(fc)] += 0.0;
            continue;
        }
        // The system computes its own figure first; it is then read straight from its table.
        s.ensure(id);
        // Each figure counts once per identical system. A figure of 1200 with 3 systems adds 3600.
        const double count = s.systems();
        for (int fc = 1; fc <= FlowControlCount; ++fc)
            sums[u(fc)] += s.controlAt(fc).*Field * count;
    }
    for (int fc = 1; fc <= FlowControlCount; ++fc)
        m_bepParameters.FlowControl[u(fc)].*Total = sums[u(fc)];
}

template <TPaybackYearTable TXebEnergySystemAnalysisPaybackYears::*Field>
TXebEnergyProjectAnalysis::TYearSums TXebEnergyProjectAnalysis::sumPerYear(TXebEnergySystemAnalysisValue id,
                                                                           int firstFlowControl) const
{
    // Rows below firstFlowControl stay 0 and are ignored by storePerYear.
    TYearSums sums{};
    for (int slot = 1; slot <= m_systemCount; ++slot) {
        TXebEnergySystemAnalysis &s = *m_bsaSystemAnalysis[u(slot - 1)];
        if (!s.ready()) {
            for (int fc = firstFlowControl; fc <= FlowControlCount; ++fc)
                for (int y = 1; y <= PaybackYearCount; ++y)
                    sums[u(fc)][u(y)] += 0.0;
            continue;
        }
        // The next slot's table is prefetched before this system computes, which may take a while.
        // The last slot has no next one.
        if (slot < m_systemCount)
            prefetch(m_bsaSystemAnalysis[u(slot)]->m_bepParameters.PaybackPerYear.*Field);
        s.ensure(id);
        const double count = s.systems();
        const TPaybackYearTable &table = s.m_bepParameters.PaybackPerYear.*Field;
        for (int fc = firstFlowControl; fc <= FlowControlCount; ++fc)
            for (int y = 1; y <= PaybackYearCount; ++y)
                sums[u(fc)][u(y)] += table[u(fc)][u(y)] * count;
    }
    return sums;
}

void TXebEnergyProjectAnalysis::storePerYear(const TYearSums &sums,
                                             double TXebEnergyProjectAnalysisPaybackYear::*Total,
                                             int firstFlowControl)
{
    // Rows below firstFlowControl keep whatever the project table already holds.
    for (int fc = firstFlowControl; fc <= FlowControlCount; ++fc)
        for (int y = 1; y <= PaybackYearCount; ++y)
            m_bepParameters.FlowControl[u(fc)].PaybackPerYear[u(y)].*Total = sums[u(fc)][u(y)];
}

void TXebEnergyProjectAnalysis::calcIncentive()
{
    const double U = m_sngUtility_IncentiveRebate;
    const bool oneTime = m_wrdUtility_IncentiveRebateInterval == 1;
    // For U = 100 with interval 1, years 1, 2 and 7 get 100 and the others 0. With any other
    // interval, year 1 gets 0, year 7 gets 500 and the others 100.
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        auto &years = m_bepParameters.FlowControl[u(fc)].PaybackPerYear;
        for (int y = 1; y <= PaybackYearCount; ++y) {
            double value = 0;
            if (oneTime)
                value = (y == 1 || y == 2 || y == 7) ? U : 0.0;
            else
                value = y == 1 ? 0.0 : (y == 7 ? 5 * U : U);
            years[u(y)].UtilityIncentiveTotal = value;
        }
    }
}

// The drive itself earns no incentive: flow control 1 keeps 0.
void TXebEnergyProjectAnalysis::calcRebate()
{
    const TYearSums sums = sumPerYear<&TXebEnergySystemAnalysisPaybackYears::UtilityRebate>(
        savPaybackPerYear_UtilityRebate, FlowControlAcrossTheLine);
    // The incentive row is read below, so it is made current before the rebate is added to it.
    ensure(pavPaybackPerYear_UtilityIncentiveTotal);
    for (int fc = FlowControlAcrossTheLine; fc <= FlowControlCount; ++fc)
        for (int y = 1; y <= PaybackYearCount; ++y) {
            TXebEnergyProjectAnalysisPaybackYear &p = m_bepParameters.FlowControl[u(fc)].PaybackPerYear[u(y)];
            // Per flow control and year, this is the systems' summed rebates plus the project's
            // incentive for that year.
            p.UtilityRebateTotal = sums[u(fc)][u(y)] + p.UtilityIncentiveTotal;
        }
}

void TXebEnergyProjectAnalysis::calcRunningPayback(const TYearSums &sums,
                                                   double TXebEnergyProjectAnalysisPaybackYear::*Total)
{
    // The running incentive is built from the incentive row, so that row must be current first.
    ensure(pavPaybackPerYear_UtilityIncentiveTotal);
    const bool oneTime = m_wrdUtility_IncentiveRebateInterval == 1;
    for (int fc = FlowControlAcrossTheLine; fc <= FlowControlCount; ++fc) {
        double running = 0; // the incentive received so far
        for (int y = 1; y <= PaybackYearCount; ++y) {
            TXebEnergyProjectAnalysisPaybackYear &p = m_bepParameters.FlowControl[u(fc)].PaybackPerYear[u(y)];
            // The running incentive restarts at PaybackYearTotal and, in one-time mode, also at
            // PaybackYearFirst.
            if (y == PaybackYearTotal || (y == PaybackYearFirst && oneTime)) running = 0;
            running += p.UtilityIncentiveTotal;
            // Example: incentives of 0, 100 and 100 in three years without a restart give running
            // values of 0, 100 and 200, each added to that year's summed figure.
            p.*Total = sums[u(fc)][u(y)] + running;
        }
    }
}

void TXebEnergyProjectAnalysis::calcPaybackTime()
{
    // Row 1 has no payback time.
    m_bepParameters.FlowControl[1].PaybackTime = kInfinity;
    for (int fc = 2; fc <= FlowControlCount; ++fc) {
        const double saved = GetFlowControl_SavedCostPerYearTotal(fc);
        // Only a positive saving is passed to PaybackTime, together with the cumulative payback
        // totals of year indices 1 and 6. Otherwise the time is infinite.
        m_bepParameters.FlowControl[u(fc)].PaybackTime =
            saved > 0 ? PaybackTime(saved, GetPaybackPerYear_CumulativePaybackTotal(fc, 1),
                                    GetPaybackPerYear_CumulativePaybackTotal(fc, 6))
                      : kInfinity;
    }
}

void TXebEnergyProjectAnalysis::PaybackPerYear_PaybackTotal_AsArray(int FC, TPaybackYearArray_Single &Values)
{
    // An invalid flow control leaves Values untouched.
    if (!IsFlowControlIndex(FC)) return;
    for (int y = 1; y <= PaybackYearCount; ++y)
        Values[u(y)] = static_cast<float>(GetPaybackPerYear_PaybackTotal(FC, y));
}

TLifeCycleBasis TXebEnergyProjectAnalysis::LifeCycleBasis(int FC)
{
    TLifeCycleBasis b;
    // Invalid flow controls, including FlowControlDrive, return a default-constructed basis.
    if (!ready() || FC <= FlowControlDrive || FC > FlowControlCount) return b;
    for (int slot = 1; slot <= m_systemCount; ++slot)
        if (TXebEnergySystemAnalysis *s = slotAt(slot)) b += s->LifeCycleBasis(FC);
    // The project incentive is added once for the whole project, not once per system.
    const double incentive = m_sngUtility_IncentiveRebate;
    if (m_wrdUtility_IncentiveRebateInterval == 1)
        b.OneTimeRebates += incentive;
    else
        b.YearlyRebates += incentive;
    return b;
}
