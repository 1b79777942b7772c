/*
 * Turns each kind of drive-editor change into one call of UpdateDriveData with its own pair of
 * flags. UpdateDriveData first rewrites the motor defaults through TMotorDefaults unless manual
 * values must be kept, then asks the catalog to search. The editor's auto-search-changed flag is
 * set by hand-typed values and cleared by power or search-input changes.
 */
#include "TDriveSearch.h"

#include "DriveCatalog.h"
#include "DriveEditorValues.h"
#include "TMotorDefaults.h"

TDriveSearch::TDriveSearch(TDriveEditorValues &editor, const TProjectState &state, Inv_Array &catalog)
    : m_editor(editor), m_state(state), m_catalog(catalog)
{
}

void TDriveSearch::SetDefaultMotorEfficiency()
{
    TMotorDefaults::SetDefaultMotorEfficiency(m_editor, m_state);
}

void TDriveSearch::EstimateMotorFla()
{
    TMotorDefaults::EstimateMotorFla(m_editor, m_state);
}

TDriveSearchOutcome TDriveSearch::UpdateDriveData(bool KeepManual, bool UpdateEfficiency)
{
    if (!KeepManual) {
        if (UpdateEfficiency) SetDefaultMotorEfficiency();
        EstimateMotorFla();
    }
    // This is reached after the defaults are written, so NotSearched still comes with updated
    // efficiency and FLA fields unless KeepManual was set.
    if (m_catalog.Drives.empty() || !m_editor.AutoSearchChecked()) return TDriveSearchOutcome::NotSearched;
    return AutoSearchDrive() ? TDriveSearchOutcome::Found : TDriveSearchOutcome::NotFound;
}

bool TDriveSearch::AutoSearchDrive()
{
    return m_catalog.AutoSearchDrive(m_editor, m_state);
}

bool TDriveSearch::FindDriveByCatalogNumber()
{
    return m_catalog.FindDriveByCatalogNumber(m_editor);
}

TDriveSearchOutcome TDriveSearch::PowerChanged()
{
    m_editor.SetAutoSearchChanged(false);
    return UpdateDriveData(false, true);
}

TDriveSearchOutcome TDriveSearch::VoltageChanged()
{
    return UpdateDriveData(false, true);
}

TDriveSearchOutcome TDriveSearch::DriveOptionChanged()
{
    return UpdateDriveData(false, false);
}

TDriveSearchOutcome TDriveSearch::SearchInputChanged()
{
    m_editor.SetAutoSearchChanged(false);
    return UpdateDriveData(true, true);
}

void TDriveSearch::ManualValueChanged()
{
    m_editor.SetAutoSearchChanged(true);
}

TDriveSearchOutcome TDriveSearch::AutoSearchTurnedOn()
{
    // A value typed by hand since the last power or search-input change makes KeepManual true, so
    // only the search runs.
    return UpdateDriveData(m_editor.AutoSearchChanged(), true);
}
