// Step 2 "Utility Information": the utility's name (UtilityName), rate (A104), alternate rate
// (A105), demand charge (A106), utility rebate (A107) with "One-time"/"Yearly" (Incentive01,
// Incentive02), "Demand Charges and Rebates are per:" (KvaKw) and "Restore" (bibStp2_Rstr).
#pragma once

#include "TStep2Values.h"

#include <QWidget>

class TProjectState;

class TUtilityStep : public QWidget, public TStep2Values
{
    Q_OBJECT

  public:
    explicit TUtilityStep(TProjectState &state, QWidget *parent = nullptr);

    // Feature hiding and the label texts that come from the parameter table; run once after the
    // edits were bound.
    void CompleteConstruction();
    void UpdateCurrencyLabels(const QString &currencySymbol);

    QString UtilityNameText() const override;
    void SetUtilityNameText(const QString &text) override;
    int KwKvaChoice() const override;
    void SetKwKvaChoice(int index) override;
    bool IncentiveOneTime() const override;
    void SetIncentiveOneTime(bool oneTime) override;

  signals:
    void utilityEdited();    // a user change of a field (UtilityNameChange and the others)
    void restoreRequested(); // bibStp2_RstrClick

  private:
    TProjectState &m_state;
};
