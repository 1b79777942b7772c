// The "Carbon Footprint" page of the program setup: the fuel the saved electricity would have been
// produced from, the carbon dioxide factor of each fuel in pounds or kilograms per kWh, and the
// description of a user-defined factor.
#pragma once

#include <QWidget>

#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class TParameterEdit;
class TSectionPanel;

class TSetupCarbonPage : public QWidget
{
    Q_OBJECT

  public:
    explicit TSetupCarbonPage(QWidget *parent = nullptr);

    static constexpr int DescriptionLength = 12;

    // Cfp01..Cfp04 as 0 coal, 1 natural gas, 2 oil, 3 user defined; -1 when none.
    int Choice() const;
    void SetChoice(int mode);
    // The factor field of a parameter 38..41 (CfpLbs, CfpLbs1..3); null for any other.
    TParameterEdit *Factor(int parameter) const;
    QLineEdit *Description() const { return m_description; }
    // "lbs" or "kg" after every factor.
    void SetUnitWord(const QString &word);
    QString UnitWord() const;
    TSectionPanel *Panel() const { return m_panel; }
    QPushButton *ResetButton() const { return m_reset; }

  private:
    static constexpr int FuelCount = 4;

    TSectionPanel *m_panel = nullptr;
    QButtonGroup *m_choice = nullptr;
    std::array<TParameterEdit *, FuelCount> m_factors{}; // by fuel (coal, gas, oil, user defined)
    std::array<QLabel *, FuelCount> m_units{};
    QLineEdit *m_description = nullptr;
    QPushButton *m_reset = nullptr;
};
