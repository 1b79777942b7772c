// The system editor of Step 3 (pnlStp3_EditSyst, "System Information"): one system's name,
// application, flow control, motor, drive and installation data, drive selection, hours,
// incentive and duty cycle. Its edits are bound to parameters (A1nn); the rules it runs (range
// limits, duty-cycle check, record mapping) live in the layers below.
#pragma once

#include "TStep2Values.h"

#include <QWidget>

#include <functional>

class TParameterFields;
class TProjectState;

class TSystemEditor : public QWidget
{
    Q_OBJECT

  public:
    TSystemEditor(TProjectState &state, TParameterFields &fields, TStep2Values &step2, QWidget *parent = nullptr);

    // Construction steps of the window that concern the editor: lists, label texts, custom curves,
    // empty catalog, feature hiding, flow-point label lists. Run once, after the edits were bound.
    void CompleteConstruction();
    // Set_Fields of the window (all parameter edits, the editor's and Step 2's), used before a load
    // and a store.
    void SetFieldsHandler(std::function<void(int mode)> setFields) { m_setFields = std::move(setFields); }

    void Transfer_Record_To_System(int ItemIndex);
    void Update_Record_System(int RecNo);
    bool CheckDutyCycle(bool Silent);
    void RestoreDutyCycleDefaults();
    void Set_Application_Type(int applicationType); // 0 fan, 1 pump, 2 cooling tower
    int ApplicationType() const;                     // tag of the selected AppType item
    // AppTypeChange as the selector's change event runs it (restores the defaults only for a user
    // change on a visible editor while the window is ready).
    void AppTypeChange();
    void SetFormReady(bool ready) { m_formReady = ready; }
    void SetGraphButtonVisible(bool visible);

    // Labels that follow the setup (currency, power unit, pressure unit, flow-control names).
    void UpdateCurrencyLabels(const QString &currencySymbol);
    void UpdatePowerLabels(const QString &powerUnitWord, const QString &currencySymbol);
    void UpdatePressureLabels(const QString &pressureUnit);
    void UpdateFlowControlNames();

    // The window's system texts (Part of the overview and the report): by system index.
    QString GetSystemFlowControl(int SystemIndex) const;
    QString GetSystemVoltage(int SystemIndex) const;
    QString GetSystemMotorPowerRebatePer(int SystemIndex) const;

  signals:
    // The user changed something that reaches a record (the window marks the project changed on
    // store, this only tells views to refresh).
    void edited();
    // The "Graph" button passed its duty-cycle check.
    void graphRequested();

  private:
    TProjectState &m_state;
    TParameterFields &m_fields;
    TStep2Values &m_step2;
    std::function<void(int)> m_setFields;
    bool m_formReady = false;
};
