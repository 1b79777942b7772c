// The editor's "System Data": the system's name, its application, the flow control of a fan or a
// pump and a pump's minimum head.
#pragma once

#include "DefaultCurves.h"
#include "TSectionPanel.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class TEditorEdits;
class TXebEnergySystem;

class TSystemDataSection : public TSectionPanel
{
    Q_OBJECT

  public:
    // The flow-control lists take their names from `names` (kind, application 1..3).
    using TEfficiencyNames = std::function<QString(TVarg5EfficiencyType kind, int application)>;

    TSystemDataSection(TEditorEdits &edits, const QString &pressureUnit, QWidget *parent);

    // The application and flow-control lists as the switched-on features offer them.
    void FillLists(const TEfficiencyNames &names);
    void UpdateFlowControlNames(const TEfficiencyNames &names);
    void HideSwitchedOffFeatures();
    void SetPressureUnit(const QString &unit);

    int ApplicationType() const; // tag of the selected item, a fan without one
    // The user is at the application list (a change there is the user's).
    bool ApplicationListHasFocus() const;
    // Selects an application without the selector's change event.
    void SelectApplicationQuietly(int applicationType);
    // The rows that the application shows: a fan's or a pump's flow control, a pump's minimum head.
    void ShowApplicationRows(int applicationType);
    // The first flow control of the application shown.
    void SelectFirstFlowControl();
    // The flow control's name of a system of the application.
    QString FlowControlText(int applicationType, int flowControl) const;

    void Load(const TXebEnergySystem &system);
    void Store(TXebEnergySystem &record) const;
    void ClearName();

  signals:
    // The application selected changed (not while it is selected quietly).
    void applicationChanged();
    void edited();

  private:
    QComboBox *flowControlList(int applicationType) const;

    QLineEdit *m_systemName = nullptr;
    QComboBox *m_appType = nullptr;
    QComboBox *m_fanFlowControl = nullptr;
    QComboBox *m_pumpFlowControl = nullptr;
    QWidget *m_applicationRow = nullptr;
    QWidget *m_flowControlRow = nullptr;
    QLabel *m_flowControlCaption = nullptr;
    QWidget *m_minimumHeadRow = nullptr;
    QLabel *m_pressureUnit = nullptr;
};
