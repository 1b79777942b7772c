// The setup dialog's fields as plain values: loading the stored settings without a window (the
// command line), and a stand-in for the dialog in tests.
#pragma once

#include "TSetupDialogValues.h"

#include <QMap>
#include <QString>

// Holds every field in public members that the overrides read and write directly, with no checking
// or conversion; a field never set reads as QMap's default value: empty text or false.
class TSetupDialogFields : public TSetupDialogValues
{
  public:
    // An unset parameter gives an empty text.
    QString CarbonFactorText(int parameter) const override { return factors.value(parameter); }
    void SetCarbonFactorText(int parameter, const QString &text) override { factors[parameter] = text; }
    int CarbonFootprintChoice() const override { return carbonChoice; }
    void SetCarbonFootprintChoice(int mode) override { carbonChoice = mode; }
    QString CarbonFootprintDescription() const override { return carbonDescription; }
    void SetCarbonFootprintDescription(const QString &text) override { carbonDescription = text; }

    int CurrencyChoice() const override { return currencyChoice; }
    void SetCurrencyChoice(int mode) override { currencyChoice = mode; }
    QString CustomCurrencyText() const override { return customCurrency; }
    void SetCustomCurrencyText(const QString &text) override { customCurrency = text; }

    QString CurveFieldText(TVarg5EfficiencyType type, int column) const override
    {
        return curves.value(curveKey(type, column));
    }
    void SetCurveFieldText(TVarg5EfficiencyType type, int column, const QString &text) override
    {
        curves[curveKey(type, column)] = text;
    }
    // A type never set reads as not selected.
    bool CurveSelected(TVarg5EfficiencyType type) const override { return selected.value(type); }
    void SetCurveSelected(TVarg5EfficiencyType type, bool value) override { selected[type] = value; }
    QString CustomTitle(int which) const override { return titles.value(which); }
    void SetCustomTitle(int which, const QString &title) override { titles[which] = title; }

    bool PreferenceChecked(int number) const override { return preferences.value(number); }
    void SetPreferenceChecked(int number, bool checked) override { preferences[number] = checked; }
    bool UpdateCheckChecked() const override { return updateCheck; }
    void SetUpdateCheckChecked(bool checked) override { updateCheck = checked; }
    bool PowerInKw() const override { return kw; }
    void SetPowerInKw(bool value) override { kw = value; }
    bool MetricUnits() const override { return metric; }
    void SetMetricUnits(bool value) override { metric = value; }

    QString PreparedByText() const override { return preparedBy; }
    void SetPreparedByText(const QString &text) override { preparedBy = text; }
    QString CompanyInfoText() const override { return companyInfo; }
    void SetCompanyInfoText(const QString &text) override { companyInfo = text; }
    QString LogoFileNameText() const override { return logo; }
    void SetLogoFileNameText(const QString &text) override { logo = text; }
    TLifeCycleSettings LifeCycleSettings() const override { return lifeCycle; }
    void SetLifeCycleSettings(const TLifeCycleSettings &settings) override { lifeCycle = settings; }

    // Packs type and column into one map key: a type with value 2 and column 7 gives 207; keys
    // stay distinct while columns are below 100, as the 1..10 range is.
    static int curveKey(TVarg5EfficiencyType type, int column)
    {
        return static_cast<int>(type) * 100 + column;
    }

    QMap<int, QString> factors; // by parameter number
    // Matches the interface's -1 for no choice until a setter runs.
    int carbonChoice = -1;      // -1: no choice made
    QString carbonDescription;
    // Same -1 for no currency chosen.
    int currencyChoice = -1;
    QString customCurrency;
    QMap<int, QString> curves; // by curveKey
    QMap<int, bool> selected;  // by efficiency type
    // Keys are `which`, 1 or 2.
    QMap<int, QString> titles; // custom curve 1 and 2
    // Keys are the check box numbers 1..4.
    QMap<int, bool> preferences;
    bool updateCheck = false;
    bool kw = false;
    bool metric = false;
    QString preparedBy;
    QString companyInfo;
    QString logo;
    // Default-constructed until SetLifeCycleSettings runs.
    TLifeCycleSettings lifeCycle;
};
