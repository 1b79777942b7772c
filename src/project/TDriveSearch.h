// The editor's drive search: motor defaults, the automatic catalog reference and the catalog-number
// lookup, with the rules of what each change in the editor sets off. The window and the command
// line run it over their own TDriveEditorValues.
#pragma once

class Inv_Array;
class TDriveEditorValues;
class TProjectState;

enum class TDriveSearchOutcome {
    NotSearched, // empty catalog or automatic reference off
    Found,
    NotFound
};

class TDriveSearch
{
  public:
    TDriveSearch(TDriveEditorValues &editor, const TProjectState &state, Inv_Array &catalog);

    void SetDefaultMotorEfficiency();
    void EstimateMotorFla();
    // Unless KeepManual the motor defaults first (the efficiency only with UpdateEfficiency), then the
    // catalog search while there are drives and the automatic reference is checked.
    TDriveSearchOutcome UpdateDriveData(bool KeepManual, bool UpdateEfficiency);
    // The search alone: the found drive's values and catalog number go into the editor, the catalog
    // number is emptied when nothing matches.
    bool AutoSearchDrive();
    // The typed catalog number, trimmed and without regard to case.
    bool FindDriveByCatalogNumber();

    // What the editor's changes set off.
    // The power or the voltage changed: the user's values give way to the defaults.
    TDriveSearchOutcome PowerChanged();
    TDriveSearchOutcome VoltageChanged();
    // Bypass or drive series: new defaults, the efficiency stays.
    TDriveSearchOutcome DriveOptionChanged();
    // FLA, RPM, times rewound or efficiency lost per rewind: they are search input, so search only.
    TDriveSearchOutcome SearchInputChanged();
    // Motor efficiency, drive motor efficiency, drive price, rebate or motor price typed by hand.
    void ManualValueChanged();
    // The automatic reference turned on: with manual values only the search runs.
    TDriveSearchOutcome AutoSearchTurnedOn();

  private:
    TDriveEditorValues &m_editor;
    const TProjectState &m_state;
    Inv_Array &m_catalog;
};
