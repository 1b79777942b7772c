// The fields of the program setup dialog that the settings load and store read and write. The
// dialog implements it; the command line and tests implement it without a window.
//
// Setting a field here is never a user action: setting the units does not convert the factor
// fields, and no field handler marks the project changed.
#pragma once

#include "DefaultCurves.h"
#include "LifeCycle.h"

#include <QString>

class TSetupDialogValues
{
  public:
    virtual ~TSetupDialogValues() = default;

    // Carbon Footprint page. Factor fields by parameter: 38 CfpLbs (user defined), 39 CfpLbs1
    // (coal), 40 CfpLbs2 (natural gas), 41 CfpLbs3 (oil); texts in the user's locale.
    virtual QString CarbonFactorText(int parameter) const = 0;
    virtual void SetCarbonFactorText(int parameter, const QString &text) = 0;
    // Cfp01..Cfp04 as 0 coal, 1 natural gas, 2 oil, 3 user defined; -1 when none is chosen.
    virtual int CarbonFootprintChoice() const = 0;
    virtual void SetCarbonFootprintChoice(int mode) = 0;
    virtual QString CarbonFootprintDescription() const = 0; // CfpDes
    virtual void SetCarbonFootprintDescription(const QString &text) = 0;

    // Currency: Cur001..Cur004 as 0 euro, 1 dollar, 2 pound sterling, 3 user defined; -1 when none.
    virtual int CurrencyChoice() const = 0;
    virtual void SetCurrencyChoice(int mode) = 0;
    virtual QString CustomCurrencyText() const = 0; // CurrCustom
    virtual void SetCustomCurrencyText(const QString &text) = 0;

    // Curve fields (VfdE, DE, IvE, VaE, C1E, C2E), column 1..10 for 100 % ... 10 % flow; texts in
    // the user's locale.
    virtual QString CurveFieldText(TVarg5EfficiencyType type, int column) const = 0;
    virtual void SetCurveFieldText(TVarg5EfficiencyType type, int column, const QString &text) = 0;
    // Whether a flow control is offered: vetCustom1, vetCustom2 (Cust1Select, Cust2Select),
    // vetOutletDamper, vetInletVane, vetThrottlingValve.
    virtual bool CurveSelected(TVarg5EfficiencyType type) const = 0;
    virtual void SetCurveSelected(TVarg5EfficiencyType type, bool selected) = 0;
    // CustomTitle1 (which = 1), CustomTitle2 (which = 2).
    virtual QString CustomTitle(int which) const = 0;
    virtual void SetCustomTitle(int which, const QString &title) = 0;

    // Preferences page: check boxes L1..L4 (number 1..4) and L50 "Check for updates".
    virtual bool PreferenceChecked(int number) const = 0;
    virtual void SetPreferenceChecked(int number, bool checked) = 0;
    virtual bool UpdateCheckChecked() const = 0;
    virtual void SetUpdateCheckChecked(bool checked) = 0;
    // Kw (true) or Hp; Metric (true) or English.
    virtual bool PowerInKw() const = 0;
    virtual void SetPowerInKw(bool kw) = 0;
    virtual bool MetricUnits() const = 0;
    virtual void SetMetricUnits(bool metric) = 0;

    // Report Layout page: memos PrBy and CompanyInfo (lines separated by "\n") and LogoFileN.
    virtual QString PreparedByText() const = 0;
    virtual void SetPreparedByText(const QString &text) = 0;
    virtual QString CompanyInfoText() const = 0;
    virtual void SetCompanyInfoText(const QString &text) = 0;
    virtual QString LogoFileNameText() const = 0;
    virtual void SetLogoFileNameText(const QString &text) = 0;

    // Life-Cycle Economics page: the four settings as the fields hold them (within their ranges).
    virtual TLifeCycleSettings LifeCycleSettings() const = 0;
    virtual void SetLifeCycleSettings(const TLifeCycleSettings &settings) = 0;
};
