// The "Preferences" page of the program setup: the preference check boxes with the proxy link, the
// power unit, the measurement units and the currency.
#pragma once

#include <QWidget>

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QAbstractButton;
class QRadioButton;
class TSectionPanel;

class TSetupPreferencesPage : public QWidget
{
    Q_OBJECT

  public:
    explicit TSetupPreferencesPage(QWidget *parent = nullptr);

    // L1..L4 by number.
    QCheckBox *Preference(int number) const;
    QCheckBox *UpdateCheck() const { return m_updateCheck; }
    QLabel *ProxyLink() const { return m_proxyLink; }
    QRadioButton *Kw() const { return m_kw; }
    QRadioButton *Hp() const { return m_hp; }
    QRadioButton *Metric() const { return m_metric; }
    QRadioButton *English() const { return m_english; }
    // Cur001..Cur004 as 0 euro, 1 dollar, 2 pound sterling, 3 user defined; -1 when none.
    int CurrencyChoice() const;
    void SetCurrencyChoice(int mode);
    QLineEdit *CustomCurrency() const { return m_customCurrency; }
    // The user-defined currency's choice (Cur004).
    QAbstractButton *UserDefinedCurrencyChoice() const;
    // The groups a project keeps its own values of: power units, measurement units, currency.
    std::vector<TSectionPanel *> ProjectLevelPanels() const;

    static constexpr int UserDefinedCurrency = 3;
    static constexpr int CustomCurrencyLength = 3;

  signals:
    void proxyLinkActivated();

  private:
    QWidget *buildOptions();
    TSectionPanel *buildPowerUnits();
    TSectionPanel *buildMeasurementUnits();
    TSectionPanel *buildCurrency();

    std::array<QCheckBox *, 4> m_preferences{};
    QCheckBox *m_updateCheck = nullptr;
    QLabel *m_proxyLink = nullptr;
    TSectionPanel *m_powerPanel = nullptr;
    QRadioButton *m_kw = nullptr;
    QRadioButton *m_hp = nullptr;
    TSectionPanel *m_unitsPanel = nullptr;
    QRadioButton *m_metric = nullptr;
    QRadioButton *m_english = nullptr;
    TSectionPanel *m_currencyPanel = nullptr;
    QButtonGroup *m_currency = nullptr;
    QLineEdit *m_customCurrency = nullptr;
};
