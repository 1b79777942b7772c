// The program setup dialog "Program Setup": preferences, units, currency, efficiency curves,
// custom curves, carbon factors and report texts. It serves the settings load and store
// (TProgramSettings) with its fields, and the main window with the units, currency and flow-control
// names. Changes take effect and are stored on OK.
#pragma once

#include "DefaultCurves.h"
#include "TSetupDialogValues.h"

#include <QDialog>

class TProjectDocument;
class TReg;
class TSetupWindowLabels;

class TMultip : public QDialog, public TSetupDialogValues
{
    Q_OBJECT

  public:
    TMultip(TProjectDocument &document, TReg &store, QWidget *parent = nullptr);
    ~TMultip() override;

    void SetWindowLabels(TSetupWindowLabels *labels) { m_labels = labels; }

    void Load_Opt();
    void Load_Opt2();
    void Save_Opt();
    // Opens on Preferences (or on the given page's object name, e.g. "ctsCarbonFootprint") and runs
    // modally; answers whether OK was chosen.
    bool Execute(const QString &pageName = QString());

    QString GetEfficiencyName(TVarg5EfficiencyType kind, int application) const;
    QString GetPowerUnits() const; // the caption of the selected power unit: "HP" or "kW"
    QString GetPressureUnits() const; // "ft wg", or "kPa" with metric units

    // TSetupDialogValues
    QString CarbonFactorText(int parameter) const override;
    void SetCarbonFactorText(int parameter, const QString &text) override;
    int CarbonFootprintChoice() const override;
    void SetCarbonFootprintChoice(int mode) override;
    QString CarbonFootprintDescription() const override;
    void SetCarbonFootprintDescription(const QString &text) override;
    int CurrencyChoice() const override;
    void SetCurrencyChoice(int mode) override;
    QString CustomCurrencyText() const override;
    void SetCustomCurrencyText(const QString &text) override;
    QString CurveFieldText(TVarg5EfficiencyType type, int column) const override;
    void SetCurveFieldText(TVarg5EfficiencyType type, int column, const QString &text) override;
    bool CurveSelected(TVarg5EfficiencyType type) const override;
    void SetCurveSelected(TVarg5EfficiencyType type, bool selected) override;
    QString CustomTitle(int which) const override;
    void SetCustomTitle(int which, const QString &title) override;
    bool PreferenceChecked(int number) const override;
    void SetPreferenceChecked(int number, bool checked) override;
    bool UpdateCheckChecked() const override;
    void SetUpdateCheckChecked(bool checked) override;
    bool PowerInKw() const override;
    void SetPowerInKw(bool kw) override;
    bool MetricUnits() const override;
    void SetMetricUnits(bool metric) override;
    QString PreparedByText() const override;
    void SetPreparedByText(const QString &text) override;
    QString CompanyInfoText() const override;
    void SetCompanyInfoText(const QString &text) override;
    QString LogoFileNameText() const override;
    void SetLogoFileNameText(const QString &text) override;

  private:
    TProjectDocument &m_document;
    TReg &m_store;
    TSetupWindowLabels *m_labels = nullptr;
};
