// The system editor of Step 3 (pnlStp3_EditSyst, "System Information"): one system's name,
// application, flow control, motor, drive and installation data, drive selection, hours,
// incentive and duty cycle. Each of these is a section of its own; the editor puts them in two
// columns, wires them to the drive search and maps them to and from a system. Its edits are bound
// to parameters (A1nn); the rules it runs (range limits, duty-cycle check, record mapping) live in
// the layers below.
#pragma once

#include "DefaultCurves.h"
#include "DriveEditorValues.h"
#include "SystemEditorParts.h"
#include "TStep2Values.h"

#include <QWidget>

#include <functional>
#include <map>

class QLabel;
class TDriveDataSection;
class TDriveSelectionSection;
class TDutyCycleSection;
class THoursSection;
class TIncentiveSection;
class TMotorDataSection;
class TParameterEdit;
class TParameterFields;
class TProjectState;
class TSystemDataSection;
enum class TDriveSearchOutcome;

// The drive search reads and fills the editor through TDriveEditorValues.
class TSystemEditor : public QWidget, private TDriveEditorValues
{
    Q_OBJECT

  public:
    TSystemEditor(TProjectState &state, TParameterFields &fields, TStep2Values &step2,
                  QWidget *parent = nullptr);

    // Construction steps of the window that concern the editor: lists, label texts, custom curves,
    // empty catalog, feature hiding, flow-point label lists. Run once, after the edits were bound.
    void CompleteConstruction();
    // Set_Fields of the window (all parameter edits, the editor's and Step 2's), used before a load
    // and a store.
    void SetFieldsHandler(std::function<void(int mode)> setFields) { m_setFields = std::move(setFields); }
    // Where the flow-control lists take their names from: the setup dialog's efficiency names
    // (GetEfficiencyName of kind and application 1..3). Without one the built-in names and the
    // project's custom titles serve. UpdateFlowControlNames applies a change.
    void SetEfficiencyNames(std::function<QString(TVarg5EfficiencyType kind, int application)> names)
    {
        m_efficiencyNames = std::move(names);
    }

    void Transfer_Record_To_System(int ItemIndex);
    // The editor's start for a new project: automatic catalog reference, no bypass, the first drive
    // series and voltage, the motor power rebate one-time and per system, the application (0..2;
    // -1 keeps the one shown) with its default duty cycle and its first flow control.
    void PrepareNewSystem(int applicationType);
    // "&Add System": the editor shows a new system of the application shown, with an empty name,
    // every value at its default, the application's duty cycle and flow control, and the drive the
    // catalog finds for the defaults.
    void PrepareAddedSystem();
    // The motor power rebate's "One-time"/"Yearly" and unit as an opened project gives them.
    void SetMotorPowerRebateChoices(bool oneTime, int rebatePer);
    // The editor's values into Editor_Record, over what system RecNo holds (when it exists) for the
    // values no control shows; no system changes.
    void Fill_Editor_Record(int RecNo);
    bool CheckDutyCycle(bool Silent);
    void RestoreDutyCycleDefaults();
    void Set_Application_Type(int applicationType); // 0 fan, 1 pump, 2 cooling tower
    int ApplicationType() const;                    // tag of the selected AppType item
    // AppTypeChange as the selector's change event runs it (restores the defaults only for a user
    // change on a visible editor while the window is ready). The editor is visible only while it is
    // the shown view of the active Step 3 page, so its visibility also says that Step 3 is active.
    void AppTypeChange();
    void SetFormReady(bool ready) { m_formReady = ready; }
    void SetGraphButtonVisible(bool visible);

    // Labels that follow the setup (currency, power unit, pressure unit, flow-control names).
    void UpdateCurrencyLabels(const QString &currencySymbol);
    void UpdatePowerLabels(const QString &powerUnitWord, const QString &currencySymbol);
    void UpdatePressureLabels(const QString &pressureUnit);
    void UpdateFlowControlNames();

    // The system texts that the overview and the report show, by system index.
    QString GetSystemFlowControl(int SystemIndex) const;
    QString GetSystemVoltage(int SystemIndex) const;
    QString GetSystemMotorPowerRebatePer(int SystemIndex) const;

    // The user changed a value that the drive search or the motor defaults would overwrite
    // (AutoSearch_Changed, stored with the system).
    bool AutoSearchChanged() const override { return AutoSearch_Changed; }
    void SetAutoSearchChanged(bool changed) override { AutoSearch_Changed = changed; }
    // The motor power the drive search last worked from (remembered when a watched edit changed).
    double RememberedPower() const { return m_rememberedPower; }
    // The disclaimer under the drive selection; hidden while it is empty.
    void SetDisclaimer(const QString &text);
    // "Information", the drive-information panel and Not_Found after a search or a catalog-number
    // lookup; CatNumber is typed by hand exactly while AutoSearch is unchecked.
    void ShowDriveFound(bool Found, bool UncheckWhenMissing);
    // The motor FLA estimate for the power and voltage (a new project's start).
    void EstimateMotorFla();
    // The motor defaults unless KeepManual (the efficiency only with UpdateEfficiency), then the
    // catalog search while "Automatic catalog reference" is checked; the result is shown.
    void UpdateDriveData(bool KeepManual, bool UpdateEfficiency);
    // Looks the catalog number of a loaded system up and shows the drive found, changing nothing:
    // "Automatic catalog reference" stays as loaded and no search replaces the stored drive data.
    bool LookUpCatalogNumber();

  signals:
    // The user changed something that reaches a record (the window marks the project changed on
    // store, this only tells views to refresh).
    void edited();
    // The "Graph" button passed its duty-cycle check.
    void graphRequested();
    // "Information" was clicked for the drive found: the window shows the drive information.
    void driveInformationRequested();

  private:
    void connectSections();
    void connectExitHandlers();
    QString efficiencyName(TVarg5EfficiencyType kind, int application) const;
    void showApplicationType(int applicationType);
    // The motor power and a rebate per unit of power in the unit the project now shows.
    void followPowerUnit();
    // A value the field shows rounded to its decimals and the editor keeps in full.
    void showExactValue(int parameter, double value);
    // What a field shows: the value kept in full while the field still shows it as put there, else
    // the typed number.
    double shownValue(int parameter) const;
    // PrepareNewSystem; with `quietChecks` the drive selection's check boxes set off no search.
    void prepareNewSystem(int applicationType, bool quietChecks);

    // Exit handlers of the edits (each after the range check).
    void CheckRange(TParameterEdit *edit);
    void PowerExit(TParameterEdit *edit);
    void SearchInputExit(TParameterEdit *edit);
    void ManualValueExit(TParameterEdit *edit);
    void DutyCycleExit(TParameterEdit *edit);
    bool checkWatchedEdit(TParameterEdit *edit);
    void RebateUnitChange();
    void RestoreButtonClick();
    void DutyCycleButtonClick();
    // "Import Duty Cycle...": the points of a trend log into the rows (and the hours per year when
    // asked), as if typed; Cancel changes nothing.
    void ImportDutyCycleClick();
    void DriveDimInfoClick();

    // TDriveEditorValues over the editor's controls.
    int BypassOption() const override;
    int DriveSeriesCode() const override;
    QString VoltageText() const override;
    QString ParameterText(int index) const override;
    void SetParameterText(int index, const QString &text) override;
    QString CatalogNumberText() const override;
    void SetCatalogNumberText(const QString &text) override;
    bool AutoSearchChecked() const override;
    // Shows what a search came to: nothing when it did not run.
    void showSearchOutcome(TDriveSearchOutcome outcome);
    // The panel's identification and information of the catalog's selected drive.
    void fillDriveInformation();

    // The drive search and the motor defaults fill these: the default motor efficiency and FLA
    // estimate for the power and voltage, then a catalog search while AutoSearch is checked.
    void RefreshMotorDefaultsAndSearch(bool withEfficiency);

    TProjectState &m_state;
    TParameterFields &m_fields;
    TStep2Values &m_step2;
    std::function<void(int)> m_setFields;
    std::function<QString(TVarg5EfficiencyType, int)> m_efficiencyNames;
    bool m_formReady = false;
    int m_shownApplicationType = -1;
    bool AutoSearch_Changed = false;
    double m_rememberedPower = 0;
    // The motor power and its rebate as loaded or converted, in full, by parameter; and whether
    // the power fields' numbers are in kW.
    std::map<int, double> m_exactValues;
    bool m_valuesInKw = false;
    QString m_currencySymbol;
    QString m_powerUnitWord;
    TEditorEdits m_edits;

    TSystemDataSection *m_systemData = nullptr;
    TMotorDataSection *m_motorData = nullptr;
    TDriveDataSection *m_driveData = nullptr;
    TDriveSelectionSection *m_driveSelection = nullptr;
    QLabel *m_disclaimer = nullptr;
    TDutyCycleSection *m_dutyCycle = nullptr;
    THoursSection *m_hours = nullptr;
    TIncentiveSection *m_incentive = nullptr;
};
