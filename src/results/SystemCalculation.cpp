/*
 * Pushes the Step 2 utility inputs into the project state and runs one system's energy estimation,
 * and offers a restorer that undoes those writes. UtilityInputsFromCustomerInfo maps a
 * CustomerInfo_Rec to TUtilityInputs. Calculate_Single_System writes the inputs into parameter
 * values, the project's rebate and its interval, and for Project_Type 1 also into the chosen
 * system, then runs UpdateEnergyResults. A TUtilityInputsRestorer snapshots the same values when
 * built and writes them back when destroyed, so it must be created before the first calculation
 * whose writes it should undo.
 */
#include "SystemCalculation.h"

#include "ParameterNumbers.h"
#include "ProjectState.h"

TUtilityInputs UtilityInputsFromCustomerInfo(const CustomerInfo_Rec &info)
{
    TUtilityInputs inputs;
    inputs.Rate = info.Utility_Rate;
    inputs.AlternateRate = info.Alternate_Rate;
    inputs.DemandCharge = info.Demand_Charge;
    inputs.IncentiveRebate = info.Utility_Rebate;
    inputs.DemandRebate = info.Demand_Rebate;
    // Any nonzero Kw_Kva becomes 1, so KwKva holds only 0 or 1.
    inputs.KwKva = info.Kw_Kva != 0 ? 1 : 0;
    // Any nonzero interval counts as a one-time incentive; Calculate_Single_System writes it back
    // as 1 or 0.
    inputs.IncentiveOneTime = info.Utility_IncentiveRebateInterval != 0;
    return inputs;
}

bool Calculate_Single_System(TProjectState &state, TEnergyEstimation &estimation, int ItemIndex, int Mode,
                             const TUtilityInputs &utility)
{
    TXebEnergyProjectAnalysis &project = state.Project_Analysis;
    // The utility rebate and its interval live on the project; a single-system project's editor
    // store sets them as well, so they are set for both kinds.
    state.SetCurrentValue(Parameter::UtilityIncentive, utility.IncentiveRebate);
    project.SetUtility_IncentiveRebateInterval(utility.IncentiveOneTime ? 1 : 0);
    project.SetUtility_Rebate(utility.IncentiveRebate);
    if (state.Project_Type == 1) {
        state.SetCurrentValue(Parameter::AlternateRate, utility.AlternateRate);
        state.SetCurrentValue(Parameter::DemandCharge, utility.DemandCharge);
        state.SetCurrentValue(Parameter::DemandChargeRebate, utility.DemandRebate);
        state.SetCurrentValue(Parameter::UtilityRate, utility.Rate);
        // An invalid index skips the system's rates, but the calculation below still runs.
        if (project.IsValidSystemIndex(ItemIndex)) {
            TXebEnergySystemAnalysis &system = *project.GetItems(ItemIndex);
            system.SetAlternate_Rate(utility.AlternateRate);
            system.SetDemand_Charge(utility.DemandCharge);
            system.SetDemand_Rebate(utility.DemandRebate);
            system.SetKw_Kva(utility.KwKva);
            system.SetUtility_Rate(utility.Rate);
        }
    }
    TXebEnergyProjectAnalysisSettings settings;
    bool ok = false;
    // Clear fills the settings with their defaults before Mode and SystemIndex are set; the value
    // left in ok is not looked at.
    TXebEnergyProjectAnalysis::Clear(ok, settings);
    settings.Mode = Mode;
    settings.SystemIndex = ItemIndex;
    // The answer is UpdateEnergyResults' own, with the system's flow control compared against the
    // drive.
    return estimation.UpdateEnergyResults(settings, FlowControlOwn);
}

namespace
{
// The parameters Calculate_Single_System sets from the Step 2 values.
constexpr int UtilityParameters[] = {Parameter::UtilityIncentive, Parameter::AlternateRate,
                                     Parameter::DemandCharge, Parameter::DemandChargeRebate,
                                     Parameter::UtilityRate};
} // namespace

TUtilityInputsRestorer::TUtilityInputsRestorer(TProjectState &state) : m_state(state)
{
    // Values are saved in UtilityParameters order; a parameter that Calculate_Single_System starts
    // writing must be added to that list or it will not be restored.
    for (int parameter : UtilityParameters)
        m_values.emplace_back(parameter, state.CurrentValue(parameter));
    const TXebEnergyProjectAnalysis &project = state.Project_Analysis;
    m_incentiveRebate = project.Utility_Rebate();
    m_incentiveInterval = project.Utility_IncentiveRebateInterval();
    // Systems are numbered 1 .. System_Count; a number GetItems gives no system for still gets a
    // slot of zeros, so slot k always belongs to system k + 1.
    for (int i = 1; i <= state.System_Count(); ++i) {
        TSystemRates rates;
        if (const TXebEnergySystemAnalysis *system = project.GetItems(i)) {
            rates.AlternateRate = system->Alternate_Rate();
            rates.DemandCharge = system->Demand_Charge();
            rates.DemandRebate = system->Demand_Rebate();
            rates.KwKva = system->Kw_Kva();
            rates.Rate = system->Utility_Rate();
        }
        m_systems.push_back(rates);
    }
}

TUtilityInputsRestorer::~TUtilityInputsRestorer()
{
    // The interval is set before the rebate, the same order Calculate_Single_System uses.
    for (const auto &[parameter, value] : m_values)
        m_state.SetCurrentValue(parameter, value);
    TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    project.SetUtility_IncentiveRebateInterval(m_incentiveInterval);
    project.SetUtility_Rebate(m_incentiveRebate);
    for (size_t k = 0; k < m_systems.size(); ++k) {
        // Systems gone since the snapshot are skipped; systems beyond the snapshot's count are
        // left unchanged.
        TXebEnergySystemAnalysis *system = project.GetItems(static_cast<int>(k) + 1);
        if (!system) continue;
        const TSystemRates &rates = m_systems[k];
        system->SetAlternate_Rate(rates.AlternateRate);
        system->SetDemand_Charge(rates.DemandCharge);
        system->SetDemand_Rebate(rates.DemandRebate);
        system->SetKw_Kva(rates.KwKva);
        system->SetUtility_Rate(rates.Rate);
    }
}
