// The system editor's record transfers: a system into the editor's sections and back into
// Editor_Record, a new system's start, and the texts of a system that the lists show.
#include "TSystemEditor.h"

#include "Captions.h"
#include "EditRules.h"
#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "SystemParameterTable.h"
#include "TDriveSelectionSection.h"
#include "TDutyCycleSection.h"
#include "THoursSection.h"
#include "TIncentiveSection.h"
#include "TMotorDataSection.h"
#include "TParameterFields.h"
#include "TSystemDataSection.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QSignalBlocker>

using namespace SystemEditorParts;

// Builds Editor_Record in a fixed order: the project-wide incentive interval and utility rebate, a
// clone of system RecNo when that index is valid, the parameter table, each section's Store, and
// last the Step 2 utility name and kW/kVA choice. With an invalid RecNo nothing is cloned, so the
// values no control shows stay as the record already held them.
void TSystemEditor::Fill_Editor_Record(int RecNo)
{
    // Runs the window's Set_Fields, when one is set, before any value is read.
    if (m_setFields) m_setFields(1);
    TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    // A one-time incentive is stored as interval 1 and a yearly one as 0;
    // Transfer_Record_To_System reads any non-zero interval back as one-time.
    project.SetUtility_IncentiveRebateInterval(m_step2.IncentiveOneTime() ? 1 : 0);
    project.SetUtility_Rebate(m_state.CurrentValue(Parameter::UtilityIncentive));

    TXebEnergySystem &record = m_state.Editor_Record;
    const TXebEnergySystemAnalysis *system =
        project.IsValidSystemIndex(RecNo) ? project.GetItems(RecNo) : nullptr;
    bool ok = false;
    // Values that no control of this edition shows keep what the system holds.
    if (system) record.Clone(ok, system);

    // The table writes the fields' rounded values, and the loop then puts back the full motor
    // power and rebate. For example, a power kept as 7.4567 and shown rounded is stored as 7.4567
    // unless the user typed another number.
    StoreSystemParameters(m_state, record);
    // A value loaded or converted in full, and shown rounded, is stored in full.
    for (const TSystemParameterRow &row : SystemParameterRows())
        if (m_exactValues.count(row.Parameter))
            row.Set(record, static_cast<float>(shownValue(row.Parameter)));

    m_systemData->Store(record);
    if (IsFeatureOn(Feature::MotorVoltage)) record.SetVoltage(m_motorData->VoltageIndex());
    m_driveSelection->Store(record);
    record.SetAutoSearchChanged(AutoSearch_Changed);
    m_hours->Store(record);
    m_incentive->Store(record);
    m_dutyCycle->Store(record);

    record.SetUtility_Name(m_step2.UtilityNameText());
    record.SetKw_Kva(m_step2.KwKvaChoice());
}

// Shows system ItemIndex in the editor: the application first, then each section, Step 2's
// incentive interval, kW/kVA and utility name, and the parameter table. An index for which
// GetItems gives null changes nothing once Set_Fields has run.
void TSystemEditor::Transfer_Record_To_System(int ItemIndex)
{
    if (m_setFields) m_setFields(1);
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    const TXebEnergySystemAnalysis *system = project.GetItems(ItemIndex);
    if (!system) return;

    Set_Application_Type(system->Application_Type());
    m_driveSelection->Load(*system);
    m_dutyCycle->Load(*system);
    m_step2.SetIncentiveOneTime(project.Utility_IncentiveRebateInterval() != 0);
    m_incentive->Load(*system);
    m_step2.SetKwKvaChoice(system->Kw_Kva());
    m_systemData->Load(*system);
    m_step2.SetUtilityNameText(system->Utility_Name());
    m_motorData->Load(*system);
    m_hours->Load(*system);

    LoadSystemParameters(*system, m_state);
    m_state.SetCurrentValue(Parameter::UtilityIncentive, project.Utility_Rebate());

    // The stored AutoSearch_Changed and the full motor power and rebate come back, so a later
    // Fill_Editor_Record writes them unrounded; m_valuesInKw records the unit those numbers were
    // loaded in.
    AutoSearch_Changed = system->AutoSearchChanged();
    m_exactValues = {{Parameter::MotorPower, system->Motor_Power()},
                     {Parameter::MotorPowerRebate, system->Utility_MotorPowerRebate()}};
    m_valuesInKw = project.Power_Kw_Selected();
}

void TSystemEditor::PrepareNewSystem(int applicationType)
{
    prepareNewSystem(applicationType, false);
}

// Set_Application_Type runs before RestoreDutyCycleDefaults, so the duty-cycle defaults and the
// first flow control belong to the application now shown; quietChecks reaches only the drive
// selection's PrepareNew.
void TSystemEditor::prepareNewSystem(int applicationType, bool quietChecks)
{
    m_driveSelection->PrepareNew(quietChecks);
    SetMotorPowerRebateChoices(true, RebatePerSystem);
    m_motorData->SelectVoltageWhenNone();
    if (applicationType >= 0) Set_Application_Type(applicationType);
    RestoreDutyCycleDefaults();
    m_systemData->SelectFirstFlowControl();
}

// Resets the name, the catalog number, every bound edit's text, the alternate duty-cycle rows, the
// hours mode, AutoSearch_Changed and the full values. It then prepares quietly with the
// application kept, estimates the FLA and runs one drive search with the motor defaults applied.
void TSystemEditor::PrepareAddedSystem()
{
    m_systemData->ClearName();
    m_driveSelection->ClearCatalogNumber();
    for (const auto &[parameter, field] : m_edits.All())
        m_fields.ShowDefaultText(parameter);
    m_dutyCycle->ClearAlternates();
    m_hours->SelectHoursDaysWeeks();
    AutoSearch_Changed = false;
    m_exactValues.clear();
    m_valuesInKw = m_state.Project_Analysis.Power_Kw_Selected();
    // No search yet: the drive follows the defaults below, once.
    prepareNewSystem(-1, true);
    EstimateMotorFla();
    UpdateDriveData(false, false);
    // With an empty catalog the drive shows as not found, and UncheckWhenMissing false leaves the
    // automatic reference as it was set.
    if (m_driveSelection->CatalogEmpty()) ShowDriveFound(false, false);
}

void TSystemEditor::SetMotorPowerRebateChoices(bool oneTime, int rebatePer)
{
    m_incentive->SetChoices(oneTime, rebatePer);
}

// ---------------------------------------------------------------------------------------------
// System texts.

QString TSystemEditor::GetSystemFlowControl(int SystemIndex) const
{
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    // An invalid index gives the Bypass caption, the same text as a cooling tower. Fan and pump
    // read their flow-control name by application, and any other type gives an empty text.
    if (!project.IsValidSystemIndex(SystemIndex)) return CaptionText(TCaption::Bypass);
    const TXebEnergySystemAnalysis *system = project.GetItems(SystemIndex);
    switch (system->Application_Type()) {
    case ApplicationTypeFan:
    case ApplicationTypePump:
        return m_systemData->FlowControlText(system->Application_Type(), system->Flow_Control());
    case ApplicationTypeCoolingTower:
        return CaptionText(TCaption::Bypass);
    default:
        return QString();
    }
}

QString TSystemEditor::GetSystemVoltage(int SystemIndex) const
{
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    // An invalid index gives an empty text, here and in GetSystemMotorPowerRebatePer.
    if (!project.IsValidSystemIndex(SystemIndex)) return QString();
    return m_motorData->VoltageTextAt(project.GetItems(SystemIndex)->Voltage());
}

QString TSystemEditor::GetSystemMotorPowerRebatePer(int SystemIndex) const
{
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    if (!project.IsValidSystemIndex(SystemIndex)) return QString();
    return m_incentive->UnitText(project.GetItems(SystemIndex)->Utility_MotorPowerRebatePer());
}
