/*
 * Writes one project file's setup values into the project state and its analysis. Each optional
 * value is written only when the file carries it, so an absent one keeps what is in force. The
 * units, currency and life-cycle settings are always overwritten. Curve columns and carbon factors
 * go both into the analysis and into the current parameter values.
 */
#include "TProjectStateSetup.h"

#include "ParameterNumbers.h"
#include "ProjectCurves.h"
#include "TProgramSettings.h"

void TProjectStateSetup::ApplyProjectSetup(const TProjectSetupValues &values)
{
    TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    for (const auto &curve : values.Curves) {
        const TVarg5EfficiencyType type = curve.first;
        const TCurveColumns &columns = curve.second;
        const TEfficiencyTypeInfo *info = EfficiencyTypeInfo(type);
        // An efficiency type without info has no parameters to write, so its curve is skipped
        // whole.
        if (!info) continue;
        // FillProjectCurve asks for columns 1-based while TCurveColumns is 0-based, hence column -
        // 1. The applied columns it answers are then copied into the curve's parameters, starting
        // at the type's FirstParameter.
        const TCurveColumns applied = FillProjectCurve(
            project, type, [&](int column) { return columns[static_cast<size_t>(column - 1)]; });
        for (int column = 1; column <= CurveColumnCount; ++column)
            m_state.SetCurrentValue(info->FirstParameter + column - 1,
                                    static_cast<float>(applied[static_cast<size_t>(column - 1)]));
    }
    if (values.DriveEfficiency)
        m_state.SetCurrentValue(Parameter::DriveEfficiency, static_cast<float>(*values.DriveEfficiency));
    if (values.Custom1Title) m_state.Custom1_Title = *values.Custom1Title;
    if (values.Custom2Title) m_state.Custom2_Title = *values.Custom2Title;
    if (values.Custom1Selected) m_state.Custom1_Selected = *values.Custom1Selected;
    if (values.Custom2Selected) m_state.Custom2_Selected = *values.Custom2Selected;
    project.SetPower_Kw_Selected(values.PowerInKw);
    m_state.Dimension_Mode = values.DimensionMode;
    // Only modes 1..3 pass; any other mode, for instance 7 or -1, becomes 0.
    m_state.Currency_Mode = values.CurrencyMode >= 1 && values.CurrencyMode <= 3 ? values.CurrencyMode : 0;
    m_state.Custom_Currency = values.CustomCurrency;
    // Runs after both currency fields are set, so that what it reads of the state is already the
    // file's.
    TProgramSettings::UpdateCurrency(m_state);
    m_state.LifeCycle_Settings = values.LifeCycle;
    if (values.CarbonFootprintMode) {
        const qint32 mode = *values.CarbonFootprintMode;
        project.SetCarbon_Foot_Print_Selection(mode >= 1 && mode <= 3 ? mode : 0);
    }
    if (values.CarbonFootprintTitle) m_state.Cfp_Title = *values.CarbonFootprintTitle;
    for (size_t k = 0; k < values.CarbonFactors.size(); ++k) {
        if (!values.CarbonFactors[k]) continue;
        const double factor = *values.CarbonFactors[k];
        // Slot k maps to parameter FirstCarbonFactorParameter + k. For example, k = 2 gives the
        // natural-gas factor, set through SetCfp_Lbs2, and the default branch takes the last slot.
        const int parameter = TProjectSetupValues::FirstCarbonFactorParameter + static_cast<int>(k);
        switch (parameter) {
        case Parameter::Co2UserDefined:
            project.SetCfp_Lbs(factor);
            break;
        case Parameter::Co2Coal:
            project.SetCfp_Lbs1(factor);
            break;
        case Parameter::Co2NaturalGas:
            project.SetCfp_Lbs2(factor);
            break;
        default:
            project.SetCfp_Lbs3(factor);
            break;
        }
        m_state.SetCurrentValue(parameter, static_cast<float>(factor));
    }
}
