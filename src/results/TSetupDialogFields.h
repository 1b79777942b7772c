// The setup dialog's fields as plain values, for loading the stored settings without a window.
#pragma once

#include "TSetupDialogValues.h"

#include <QMap>
#include <QString>

// Each getter returns what its paired setter last stored, kept in a member or in a map, so
// settings can be loaded and read back without building the dialog.
class TSetupDialogFields : public TSetupDialogValues
{
  public:
    // QMap::value gives a default value for a missing key, so a factor that was never set reads as
    // an empty string.
    QString CarbonFactorText(int parameter) const override { return m_factors.value(parameter); }
    void SetCarbonFactorText(int parameter, const QString &text) override { m_factors[parameter] = text; }
    // Starts at -1, the id a button group reports when no button is checked, so an unset choice
    // reads as no choice.
    int CarbonFootprintChoice() const override { return m_carbonChoice; }
    void SetCarbonFootprintChoice(int mode) override { m_carbonChoice = mode; }
    QString CarbonFootprintDescription() const override { return m_carbonDescription; }
    void SetCarbonFootprintDescription(const QString &text) override { m_carbonDescription = text; }

    int CurrencyChoice() const override { return m_currencyChoice; }
    void SetCurrencyChoice(int mode) override { m_currencyChoice = mode; }
    QString CustomCurrencyText() const override { return m_customCurrency; }
    void SetCustomCurrencyText(const QString &text) override { m_customCurrency = text; }

    QString CurveFieldText(TVarg5EfficiencyType type, int column) const override
    {
        return m_curves.value(key(type, column));
    }
    void SetCurveFieldText(TVarg5EfficiencyType type, int column, const QString &text) override
    {
        m_curves[key(type, column)] = text;
    }
    // A curve kind that was never set reads as not selected.
    bool CurveSelected(TVarg5EfficiencyType type) const override { return m_selected.value(type); }
    void SetCurveSelected(TVarg5EfficiencyType type, bool selected) override { m_selected[type] = selected; }
    QString CustomTitle(int which) const override { return m_titles.value(which); }
    void SetCustomTitle(int which, const QString &title) override { m_titles[which] = title; }

    // A preference number that was never set reads as unchecked.
    bool PreferenceChecked(int number) const override { return m_preferences.value(number); }
    void SetPreferenceChecked(int number, bool checked) override { m_preferences[number] = checked; }
    bool UpdateCheckChecked() const override { return m_updateCheck; }
    void SetUpdateCheckChecked(bool checked) override { m_updateCheck = checked; }
    bool PowerInKw() const override { return m_powerInKw; }
    void SetPowerInKw(bool kw) override { m_powerInKw = kw; }
    bool MetricUnits() const override { return m_metric; }
    void SetMetricUnits(bool metric) override { m_metric = metric; }

    QString PreparedByText() const override { return m_preparedBy; }
    void SetPreparedByText(const QString &text) override { m_preparedBy = text; }
    QString CompanyInfoText() const override { return m_companyInfo; }
    void SetCompanyInfoText(const QString &text) override { m_companyInfo = text; }
    QString LogoFileNameText() const override { return m_logoFileName; }
    void SetLogoFileNameText(const QString &text) override { m_logoFileName = text; }

  private:
    // Packs the kind and the column into one map key, for example kind 2 and column 5 give 205.
    // Keys stay distinct only while the column is below 100.
    static int key(TVarg5EfficiencyType type, int column) { return static_cast<int>(type) * 100 + column; }

    QMap<int, QString> m_factors;
    int m_carbonChoice = -1;
    QString m_carbonDescription;
    int m_currencyChoice = -1;
    QString m_customCurrency;
    // Keyed by key(), so one map holds the curve fields of every efficiency kind.
    QMap<int, QString> m_curves;
    QMap<int, bool> m_selected;
    QMap<int, QString> m_titles;
    QMap<int, bool> m_preferences;
    // These flags start unchecked until the stored settings are written in.
    bool m_updateCheck = false;
    bool m_powerInKw = false;
    bool m_metric = false;
    QString m_preparedBy;
    QString m_companyInfo;
    QString m_logoFileName;
};
