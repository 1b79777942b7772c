/*
 * Copies a project's setup values into the setup dialog's fields, with numbers turned into locale
 * texts using the project state's decimals per parameter. It then runs the store callback, if one
 * was given, so that the dialog's values take effect. Optional values left unset keep whatever the
 * dialog held.
 */
#include "TSetupDialogProjectSetup.h"

void TSetupDialogProjectSetup::ApplyProjectSetup(const TProjectSetupValues &values)
{
    // Curve types without efficiency info are skipped; every column of a type is formatted with
    // that type's first parameter's decimals.
    for (const auto &[type, columns] : values.Curves) {
        const TEfficiencyTypeInfo *info = EfficiencyTypeInfo(type);
        if (!info) continue;
        // Columns are 1-based in the dialog: column 1 takes columns[0].
        for (int column = 1; column <= CurveColumnCount; ++column)
            m_dialog.SetCurveFieldText(
                type, column, localeText(columns[static_cast<size_t>(column - 1)], info->FirstParameter));
    }
    // Parameter 11 is bound to the drive's 100 % field.
    if (values.DriveEfficiency)
        m_dialog.SetCurveFieldText(vetVariableSpeedDrive, 1, localeText(*values.DriveEfficiency, 11));
    if (values.Custom1Title) m_dialog.SetCustomTitle(1, *values.Custom1Title);
    if (values.Custom2Title) m_dialog.SetCustomTitle(2, *values.Custom2Title);
    if (values.Custom1Selected) m_dialog.SetCurveSelected(vetCustom1, *values.Custom1Selected);
    if (values.Custom2Selected) m_dialog.SetCurveSelected(vetCustom2, *values.Custom2Selected);
    m_dialog.SetPowerInKw(values.PowerInKw);
    // Only DimensionMode 1 means metric; any other value sets English units.
    m_dialog.SetMetricUnits(values.DimensionMode == 1);
    // Modes outside 1..3 fall back to 0: 2 stays 2, while 5 becomes 0.
    m_dialog.SetCurrencyChoice(values.CurrencyMode >= 1 && values.CurrencyMode <= 3 ? values.CurrencyMode
                                                                                    : 0);
    m_dialog.SetCustomCurrencyText(values.CustomCurrency);
    m_dialog.SetLifeCycleSettings(values.LifeCycle);
    if (values.CarbonFootprintMode) {
        const qint32 mode = *values.CarbonFootprintMode;
        m_dialog.SetCarbonFootprintChoice(mode >= 1 && mode <= 3 ? mode : 0);
    }
    if (values.CarbonFootprintTitle) m_dialog.SetCarbonFootprintDescription(*values.CarbonFootprintTitle);
    for (size_t k = 0; k < values.CarbonFactors.size(); ++k) {
        if (!values.CarbonFactors[k]) continue;
        // Factor k maps to the parameter k past FirstCarbonFactorParameter.
        const int parameter = TProjectSetupValues::FirstCarbonFactorParameter + static_cast<int>(k);
        m_dialog.SetCarbonFactorText(parameter, localeText(*values.CarbonFactors[k], parameter));
    }
    // The store runs last, after every field has been set; an empty callback is skipped.
    if (m_store) m_store();
}

QString TSetupDialogProjectSetup::localeText(double value, int parameter) const
{
    return FloatToText(value, 0, m_state.Decimals(parameter), LocaleFormat);
}
