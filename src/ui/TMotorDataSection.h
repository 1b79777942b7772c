// The editor's "Motor Data": efficiencies, power, voltage, full-load current, speed and rewinds.
#pragma once

#include "TSectionPanel.h"

class QComboBox;
class QLabel;
class TEditorEdits;
class TProjectState;
class TXebEnergySystem;

class TMotorDataSection : public TSectionPanel
{
    Q_OBJECT

  public:
    TMotorDataSection(TEditorEdits &edits, const QString &powerUnitWord, QWidget *parent);

    // The efficiencies' captions from the parameter table.
    void SetParameterCaptions(const TProjectState &state);
    void HideSwitchedOffFeatures();
    void SetPowerUnit(const QString &powerUnitWord);

    // The voltage chosen ("" with none) and its place in the list.
    QString VoltageText() const;
    int VoltageIndex() const;
    QString VoltageTextAt(int index) const;
    // Selects the first voltage when none is.
    void SelectVoltageWhenNone();
    void Load(const TXebEnergySystem &system);

  signals:
    // The user chose a voltage.
    void voltageChosen();

  private:
    QLabel *m_powerUnit = nullptr;
    QComboBox *m_voltage = nullptr;
    QLabel *m_motorEfficiencyCaption = nullptr;
    QLabel *m_driveMotorEfficiencyCaption = nullptr;
    QWidget *m_driveMotorEfficiency = nullptr;
    QWidget *m_voltageMember = nullptr;
    QWidget *m_fullLoadCurrent = nullptr;
    QWidget *m_speed = nullptr;
    QWidget *m_rewindCount = nullptr;
    QWidget *m_rewindLoss = nullptr;
};
