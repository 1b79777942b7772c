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
    inputs.KwKva = info.Kw_Kva != 0 ? 1 : 0;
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
    TXebEnergyProjectAnalysis::Clear(ok, settings);
    settings.Mode = Mode;
    settings.SystemIndex = ItemIndex;
    return estimation.UpdateEnergyResults(settings, FlowControlOwn);
}
