// The settings logic of the program setup dialog: loading the stored settings into the project
// state, the project analysis and the dialog's fields in groups, and storing the dialog's values.
//
// Project-level settings (carbon, currency, curves, power unit, units) are taken into force but not
// written while a project owns the settings; Full load gives them back to the store.
#pragma once

#include "ProjectState.h"
#include "SettingsTable.h"
#include "TReg.h"
#include "TSetupDialogValues.h"

class TProgramSettings
{
  public:
    TProgramSettings(TProjectState &state, TReg &store, TSetupDialogValues &dialog);

    // Setup load (the dialog is opened): preferences and report texts; carbon, currency, curves,
    // power and units only while no project owns the settings.
    void Load_Opt();
    // Full load (main window start, project closed, failed open): clears Project_Owns_Settings and
    // loads every group.
    void Load_Opt2();
    // Store (OK, and the end of an applied project read): takes every dialog value into force and
    // writes it; marks the project changed when a value that shapes its figures or texts changed.
    void Save_Opt();

    void LoadCarbon();
    void LoadCurrency();
    void LoadCurves();
    void LoadPreferences();
    void LoadPower();
    void LoadReportTexts();
    void LoadUnits();
    // The life-cycle settings: the stored defaults (a value missing or out of its range gives the
    // built-in default) while no project owns the settings, otherwise the project's into the fields.
    void LoadLifeCycle();

    // A curve point or carbon factor: the stored value while feature 35 is on and it is readable
    // (and not -1); otherwise the parameter's default, which is then written back unless a project
    // owns the settings.
    double ReadDecimalSetting(const QString &section, const QString &name, int parameter);

    // The reset of a curve: its parameters' defaults into the efficiency table and the parameters
    // at once, then into its fields.
    void CurveTransferFromDefaults(TVarg5EfficiencyType type);

    // Currency_Symbol and Currency_Minor_Unit from Currency_Mode (and Custom_Currency).
    static void UpdateCurrency(TProjectState &state);

  private:
    void storeCarbon();
    void storeCurrency();
    void storeCurves();
    void storePreferences();
    void storePower();
    void storeReportTexts();
    void storeUnits();
    void storeLifeCycle();

    double carbonFactor(int parameter) const;
    void setCarbonFactor(int parameter, double value);
    // A curve taken from the store or the fields into the efficiency table and the parameters.
    void takeCurve(const TEfficiencyTypeInfo &info, const TCurveColumns &values);
    // The value of a point in force, for a field that cannot be read.
    double pointInForce(const TEfficiencyTypeInfo &info, int column) const;
    // The fields of a curve show the points taken.
    void showCurve(const TEfficiencyTypeInfo &info, const TCurveColumns &values);
    QString localeText(double value, int parameter) const;
    // The stored form of a decimal field: its text in the invariant form, or the value taken into
    // force when the text is not a number.
    QString storedDecimalText(const QString &fieldText, double value, int parameter) const;
    bool owns() const { return m_state.Project_Owns_Settings; }

    TProjectState &m_state;
    TReg &m_store;
    TSetupDialogValues &m_dialog;
};
