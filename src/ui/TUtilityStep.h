// Step 2 "Utility Information": the utility's name (UtilityName), rate (A104), alternate rate
// (A105), demand charge (A106), utility rebate (A107) with "One-time"/"Yearly" (Incentive01,
// Incentive02), "Demand Charges and Rebates are per:" (KvaKw) and "Restore" (bibStp2_Rstr).
#pragma once

#include "TStep2Values.h"

#include <QList>
#include <QWidget>

#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TParameterEdit;
class TProjectState;

class TUtilityStep : public QWidget, public TStep2Values
{
    Q_OBJECT

  public:
    explicit TUtilityStep(const TProjectState &state, QWidget *parent = nullptr);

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

    // "Restore" on this page: "One-time", "kW", no utility name and the default texts of the rate,
    // alternate rate, demand charge and utility rebate.
    void RestoreDefaults();

  signals:
    void utilityEdited(); // a user change of a field (UtilityNameChange and the others)
    // bibStp2_RstrClick, after RestoreDefaults: the window restores the editor's demand-charge
    // rebate too.
    void restoreRequested();

  private:
    // The caption, currency and amount edit of a parameter ("A104" is parameter 4) in a row.
    TParameterEdit *buildAmountRow(QWidget *panel, int row, const QString &editName,
                                   const QString &labelText);
    QLabel *addDescription(QWidget *panel, int row, const QString &objectName, const QString &text);
    void amountExited(TParameterEdit *edit);
    QString rateCaptionText() const; // the title of parameter 4 and ":"
    void alignColumns();
    // The unit a rate is per, after its amount.
    QLabel *unitLabel(QWidget *panel, int row, const QString &editName);
    void showDemandUnit();

    const TProjectState &m_state;
    QLineEdit *m_utilityName = nullptr;
    QComboBox *m_kvaKw = nullptr;
    QLabel *m_demandUnit = nullptr;
    QRadioButton *m_oneTime = nullptr;
    QRadioButton *m_yearly = nullptr;
    QLabel *m_rateCaption = nullptr;
    QWidget *m_alternatePanel = nullptr;
    QWidget *m_demandPanel = nullptr;
    QWidget *m_kvaKwPanel = nullptr;
    QWidget *m_rebatePanel = nullptr;
    QLabel *m_rebateDescription = nullptr;
    // The amount edits by parameter number.
    std::map<int, TParameterEdit *> m_amounts;
    QList<QLabel *> m_captions;
    QList<QLabel *> m_currencyLabels;
};
