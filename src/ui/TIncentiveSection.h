// The editor's "Incentive": the motor power rebate, per unit of power or per system, one-time or
// yearly.
#pragma once

#include "TSectionPanel.h"

class QComboBox;
class QLabel;
class QRadioButton;
class TEditorEdits;
class TProjectState;
class TXebEnergySystem;

class TIncentiveSection : public TSectionPanel
{
    Q_OBJECT

  public:
    TIncentiveSection(TEditorEdits &edits, QWidget *parent);

    // The rebate units the switched-on features offer, named in the currency and power unit.
    void FillUnits(const QString &currencySymbol, const QString &powerUnitWord);
    void SetUnitTexts(const QString &currencySymbol, const QString &powerUnitWord);
    void SetParameterCaptions(const TProjectState &state);
    void HideSwitchedOffFeatures();

    // The rebate is per unit of power.
    bool RebatePerPowerUnit() const;
    // The name of a unit tag as the list shows it.
    QString UnitText(int rebatePer) const;
    // "One-time"/"Yearly" and the unit (a tag of SystemEditorParts).
    void SetChoices(bool oneTime, int rebatePer);
    void Load(const TXebEnergySystem &system);
    void Store(TXebEnergySystem &record) const;

  signals:
    // The user chose another unit.
    void unitChosen();
    void edited();

  private:
    QLabel *m_caption = nullptr;
    QComboBox *m_rebateUnit = nullptr;
    QWidget *m_interval = nullptr;
    QRadioButton *m_rebateOneTime = nullptr;
    QRadioButton *m_rebateYearly = nullptr;
};
