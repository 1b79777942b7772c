// The program setup dialog "Program Setup": preferences, units, currency, efficiency curves,
// custom curves, carbon factors, report texts and the life-cycle settings. It serves the settings load and
// store (TProgramSettings) with its fields, and the main window with the units, currency and flow-control
// names. Changes take effect and are stored on OK; a reset button or a unit switch changes its
// fields (the curve resets the curves in force too) at once.
#pragma once

#include "DefaultCurves.h"
#include "TParameterFields.h"
#include "TProgramSettings.h"
#include "TSetupDialogValues.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;
class TParameterEdit;
class TProjectDocument;
class TReg;
class TSetupCarbonPage;
class TSetupCustomEfficiencyPage;
class TSetupDialogProjectSetup;
class TSetupEfficiencyPage;
class TSetupLifeCyclePage;
class TSetupPreferencesPage;
class TSetupReportLayoutPage;
class TSetupWindowLabels;

class TMultip : public QDialog, public TSetupDialogValues
{
    Q_OBJECT

  public:
    TMultip(TProjectDocument &document, TReg &store, QWidget *parent = nullptr);
    ~TMultip() override;

    void SetWindowLabels(TSetupWindowLabels *labels) { m_labels = labels; }
    // "Use Proxy Server": the update dialog's proxy settings, given whether to check for updates;
    // answers that flag as the dialog leaves it. The setup dialog cannot reach that window itself.
    void SetProxySettingsHandler(std::function<bool(bool checkForUpdates)> handler)
    {
        m_proxySettings = std::move(handler);
    }
    // Makes the dialog the program setup of the document: an opened project's setup values go
    // through the fields and Save_Opt, and a closed project gives the stored settings back through
    // Load_Opt2. Undone when the dialog goes.
    void ServeDocument();
    // The registration error of a curve or factor field that could not be bound ("…; Num = n");
    // empty when all were.
    QString BindingError() const { return m_bindingError; }

    void Load_Opt();
    void Load_Opt2();
    void Save_Opt();
    // Opens on Preferences (or on the given page's object name, e.g. "ctsCarbonFootprint") and runs
    // modally; answers whether OK was chosen.
    bool Execute(const QString &pageName = QString());
    // Whether the features show the page of that object name.
    bool IsPageVisible(const QString &pageName) const;

    // The name of a flow control for an application 1..3. A custom control is named by its title
    // field, or when that is blank by `defaultTitle`, or else "Custom 1" / "Custom 2".
    QString GetEfficiencyName(TVarg5EfficiencyType kind, int application,
                              const QString &defaultTitle = QString()) const;
    QString GetPowerUnits() const;    // the caption of the power unit in force: "HP" or "kW"
    QString GetPressureUnits() const; // "ft wg", or "kPa" with metric units

    // The main window's labels follow the settings in force: the currency symbol (after
    // Currency_Symbol and Currency_Minor_Unit follow Currency_Mode), the power unit, the factor and
    // pressure units.
    void UpdateCurrency();
    void UpdatePower();
    void UpdateUnits();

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
    TLifeCycleSettings LifeCycleSettings() const override;
    void SetLifeCycleSettings(const TLifeCycleSettings &settings) override;

  protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    void FormCreate();
    void hidePagesAndPanelsByFeature();
    void bindFields();
    void FormShow();
    void FormDeactivate();
    void SaveButtonClick();
    void NextButtonClick();
    void GoBack_ButtonClick();
    void MultipExit(TParameterEdit *edit);
    void UnitsToggled(bool metric);
    void bibEffcSetp_RsetClick();
    void bibCustEffc_RsetClick();
    void bibCrbnFtpr_RsetClick();
    void UrlClick();
    void BitBtn1Click();
    void BitBtn2Click();

    QWidget *buildFooter();
    void selectPage(const QString &pageName);
    // The next visible page in a direction (+1, -1), or -1 when there is none.
    int visiblePageFrom(int index, int direction) const;
    void updatePageButtons();
    void showFactorUnit(bool kilograms);
    void refreshWindowLabels();
    TParameterEdit *curveField(TVarg5EfficiencyType type, int column) const;

    TProjectDocument &m_document;
    TProjectState &m_state;
    TReg &m_store;
    TSetupWindowLabels *m_labels = nullptr;
    std::function<bool(bool)> m_proxySettings;
    TProgramSettings m_settings;
    TParameterFields m_fields;
    QString m_bindingError;
    std::unique_ptr<TSetupDialogProjectSetup> m_projectSetup;
    QPointer<TProjectDocument> m_servedDocument;

    // Whether the outlet damper, inlet vane and throttling valve are offered: kept with the settings,
    // not shown.
    bool m_damperSelected = true;
    bool m_inletVaneSelected = true;
    bool m_valveSelected = true;
    // The unit the factor fields show their values in, so that a switch converts them only once.
    bool m_factorsInKilograms = false;

    QTabWidget *m_pages = nullptr;
    TSetupPreferencesPage *m_preferences = nullptr;
    TSetupEfficiencyPage *m_efficiency = nullptr;
    TSetupCustomEfficiencyPage *m_custom = nullptr;
    TSetupCarbonPage *m_carbon = nullptr;
    TSetupReportLayoutPage *m_report = nullptr;
    TSetupLifeCyclePage *m_lifeCycle = nullptr;
    QLabel *lblActvProjSett = nullptr;
    QPushButton *GoBack_Button = nullptr;
    QPushButton *NextButton = nullptr;
    QPushButton *SelectBtn = nullptr;
    QPushButton *Cancel_Button = nullptr;
};
