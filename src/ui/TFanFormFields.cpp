// The main window's fields: the Step 2 values a calculation takes, the transfer between the
// parameter table and the edits the window owns, the opened project's customer data into Steps 1
// and 2, and what the layers below read from the window (TProjectWindowFields, TResultInputs) or
// write into its labels (TSetupWindowLabels).
#include "TFanForm.h"

#include "ParameterNumbers.h"
#include "TCustomerStep.h"
#include "TMultip.h"
#include "TParameterEdit.h"
#include "TProjectDocument.h"
#include "TSystemEditor.h"
#include "TUtilityStep.h"
#include "XebShared.h"

#include <QLineEdit>
#include <QScopedValueRollback>

// Each price is read from its edit through m_fields, and the parameter's current table value is
// passed along as the default. refreshResults uses this one set of inputs for every system it
// calculates.
TUtilityInputs TFanForm::UtilityInputsOfFields() const
{
    TUtilityInputs utility;
    utility.Rate =
        m_fields.ReadFieldAsSingle(Parameter::UtilityRate, m_state.CurrentValue(Parameter::UtilityRate));
    utility.AlternateRate =
        m_fields.ReadFieldAsSingle(Parameter::AlternateRate, m_state.CurrentValue(Parameter::AlternateRate));
    utility.DemandCharge =
        m_fields.ReadFieldAsSingle(Parameter::DemandCharge, m_state.CurrentValue(Parameter::DemandCharge));
    utility.IncentiveRebate = m_fields.ReadFieldAsSingle(Parameter::UtilityIncentive,
                                                         m_state.CurrentValue(Parameter::UtilityIncentive));
    utility.DemandRebate = m_fields.ReadFieldAsSingle(Parameter::DemandChargeRebate,
                                                      m_state.CurrentValue(Parameter::DemandChargeRebate));
    // These two choices come from the Step 2 widgets, not from the parameter table. Without a
    // utility step they fall back to 0 and to one-time (true).
    utility.KwKva = KwKvaChoice();
    utility.IncentiveOneTime = IncentiveRebateOneTime();
    return utility;
}

// Mode 0 copies table values into the edits and Mode 1 copies edit text back into the table; any
// other mode does nothing. Only parameters bound to the main window are touched, so edits bound to
// another owner keep their own transfer.
void TFanForm::Set_Fields(int Mode)
{
    if (Mode != 0 && Mode != 1) return;
    for (int index = 1; index <= PrmCount; ++index) {
        QLineEdit *edit = m_fields.Edit(index);
        if (!edit || m_state.PrmBinding[static_cast<size_t>(index)].Owner != OwnerMainWindow) continue;
        if (Mode == 0) {
            showFieldValue(index, edit);
        } else {
            // Text is parsed with LocaleFormat, and empty or unparsable text stores 0.
            m_fields.SetCurrentValue(index, TextToFloatDef(edit->text(), LocaleFormat, 0), false);
        }
    }
    // Once the table is written back, the Step 2 utility name is passed on to the systems as well.
    if (Mode == 1) m_document.SetUtilityNameOfSystems(UtilityNameText());
}

void TFanForm::showFieldValue(int index, QLineEdit *edit)
{
    // A display-only edit keeps its look; it only shows the value.
    auto *parameterEdit = qobject_cast<TParameterEdit *>(edit);
    // A plain QLineEdit is always enabled here. A TParameterEdit is enabled only when it is not
    // locked.
    if (!parameterEdit || !parameterEdit->IsLocked()) edit->setEnabled(true);
    m_fields.ShowCurrentValue(index);
}

void TFanForm::fillPagesFromProject()
{
    // The flag stays true for this scope and is then restored, so markChanged does not report the
    // fill as a user edit. LoadCustomerFields sets it too, so calling it alone is also covered,
    // and its nested rollback restores true here.
    const QScopedValueRollback filling(m_fillingPages, true);
    LoadCustomerFields();
    // Only a single-system project with at least one system loads system 1 now. The record must
    // reach the editor before Set_Fields(0), so that the edits show that system's values.
    if (!m_state.IsMultiSystemProject() && m_state.System_Count() >= 1) {
        Editor()->Transfer_Record_To_System(1);
        Set_Fields(0);
    }
}

void TFanForm::LoadCustomerFields()
{
    const QScopedValueRollback filling(m_fillingPages, true);
    const CustomerInfo_Rec &info = m_state.Customer_Info;
    m_customerStep->LoadCustomerFields(info);
    m_utilityStep->SetUtilityNameText(info.Utility_Name);
    // Any nonzero stored value becomes choice 1; for example, 2 shows as choice 1.
    m_utilityStep->SetKwKvaChoice(info.Kw_Kva != 0 ? 1 : 0);
    m_utilityStep->SetIncentiveOneTime(info.Utility_IncentiveRebateInterval != 0);
    // The motor-power rebate choices are kept on the window, and an editor that already exists
    // gets them at once.
    m_rebateChoicesLoaded = true;
    m_rebateOneTime = info.Utility_MotorPowerRebateInterval != 0;
    m_rebatePer = info.Utility_MotorPowerRebatePer;
    if (m_editor) m_editor->SetMotorPowerRebateChoices(m_rebateOneTime, m_rebatePer);
    // The stored customer prices go into the parameter table, one entry for each parameter listed.
    const std::pair<int, float> values[] = {{Parameter::AlternateRate, info.Alternate_Rate},
                                            {Parameter::DemandCharge, info.Demand_Charge},
                                            {Parameter::DemandChargeRebate, info.Demand_Rebate},
                                            {Parameter::UtilityIncentive, info.Utility_Rebate},
                                            {Parameter::MotorPowerRebate, info.Utility_MotorPowerRebate},
                                            {Parameter::UtilityRate, info.Utility_Rate}};
    for (const auto &[parameter, value] : values)
        m_fields.SetCurrentValue(parameter, value, true);
}

// ---------------------------------------------------------------------------------------------
// Fields the layers below read

QString TFanForm::ProjectNameText() const
{
    return m_customerStep ? m_customerStep->ProjectNameText() : QString();
}

QString TFanForm::CustomerFieldText(TCustomerField field) const
{
    return m_customerStep ? m_customerStep->CustomerFieldText(field) : QString();
}

QString TFanForm::UtilityNameText() const
{
    return m_utilityStep ? m_utilityStep->UtilityNameText() : QString();
}

// A parameter without readable text gives an empty string.
QString TFanForm::UtilityPriceText(int parameter) const
{
    return m_fields.ReadFieldText(parameter, QString());
}

int TFanForm::KwKvaChoice() const
{
    return m_utilityStep ? m_utilityStep->KwKvaChoice() : 0;
}

bool TFanForm::IncentiveRebateOneTime() const
{
    return m_utilityStep ? m_utilityStep->IncentiveOneTime() : true;
}

QString TFanForm::CarbonFactorDescription() const
{
    return m_setup.CarbonFootprintDescription();
}

void TFanForm::UpdateCurrencyLabels(const QString &currencySymbol)
{
    m_utilityStep->UpdateCurrencyLabels(currencySymbol);
    // An editor not made yet takes the labels when it is made.
    if (!m_editor) return;
    m_editor->UpdateCurrencyLabels(currencySymbol);
    // The power labels are redrawn as well, because the editor builds them from both the power
    // units and the currency symbol.
    m_editor->UpdatePowerLabels(m_setup.GetPowerUnits(), currencySymbol);
}

void TFanForm::UpdatePowerLabels(const QString &powerUnitWord)
{
    if (m_editor) m_editor->UpdatePowerLabels(powerUnitWord, m_state.Currency_Symbol);
}

void TFanForm::UpdatePressureLabels(const QString &pressureUnit)
{
    if (m_editor) m_editor->UpdatePressureLabels(pressureUnit);
}

void TFanForm::UpdateFlowControlNames()
{
    if (m_editor) m_editor->UpdateFlowControlNames();
}
