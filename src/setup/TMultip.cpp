/*
 * Builds the "Program Setup" dialog: six tab pages and a footer, with field bindings and
 * feature-based hiding done once at creation. Loading and storing go through m_settings, which is
 * given this dialog as its TSetupDialogValues, so the many small getters and setters at the end
 * are how it reads and fills the page widgets. Each of Load_Opt, Load_Opt2 and Save_Opt then
 * refreshes the main window's labels. OK runs Save_Opt inside the document's ChangeSettings before
 * accepting, and ServeDocument hands the document a project-setup target plus a loader that both
 * call back into this dialog, so the destructor must take them back.
 */
#include "TMultip.h"

#include "Captions.h"
#include "EditRangeCheck.h"
#include "ParameterNumbers.h"
#include "ParameterTable.h"
#include "SettingsTable.h"
#include "TCLg.h"
#include "TMemoEdit.h"
#include "TParameterEdit.h"
#include "TProjectDocument.h"
#include "TReg.h"
#include "TSectionPanel.h"
#include "TSetupCarbonPage.h"
#include "TSetupCustomEfficiencyPage.h"
#include "TSetupDialogProjectSetup.h"
#include "TSetupEfficiencyPage.h"
#include "TSetupLifeCyclePage.h"
#include "TSetupPreferencesPage.h"
#include "TSetupReportLayoutPage.h"
#include "TSetupWindowLabels.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <initializer_list>

namespace
{
// Used for the outer margins, the spacing between tabs and footer, and the extra gap before OK.
constexpr int DialogMargin = 12;
// Spacing between the footer's buttons.
constexpr int FooterGap = 6;

const QString PreferencesPage = QStringLiteral("ctsPreferences");

// Controls a switched-off feature hides.
struct TFeatureControls {
    // Controls listed here are hidden only when this feature is not on.
    Feature feature;
    // Object names looked up with findChild over the whole dialog; a name with no match is
    // skipped.
    std::initializer_list<const char *> names;
};
// Each entry is checked on its own, so one switched-off feature hides all the names in its entry.
const TFeatureControls HiddenControls[] = {
    {Feature::AutomaticUpdateOptions, {"L50", "Url"}},
    {Feature::CumulativePaybackOption, {"L3"}},
    {Feature::CompanyLogo, {"pnlLogo"}},
};

// Curve columns of the Efficiency Setup page a switched-off feature hides.
struct TFeatureColumn {
    // Columns listed here are hidden only when this feature is off.
    Feature feature;
    // The curve type whose column on the Efficiency Setup page is hidden.
    TVarg5EfficiencyType kind;
};
const TFeatureColumn HiddenColumns[] = {
    {Feature::SingleDriveEfficiencyPanel, vetVariableSpeedDrive},
    {Feature::InletVane, vetInletVane},
    {Feature::OutletDamper, vetOutletDamper},
    {Feature::ThrottlingValve, vetThrottlingValve},
};
} // namespace

// m_settings and m_fields get the workspace and this dialog before FormCreate runs, so the page
// widgets they reach exist only once the body has run.
TMultip::TMultip(TProjectDocument &document, TReg &store, QWidget *parent)
    : QDialog(parent), m_document(document), m_state(document.Workspace()), m_store(store),
      m_settings(document.Workspace(), store, *this), m_fields(document.Workspace())
{
    FormCreate();
}

// A QPointer becomes null if the document was destroyed first, so the hooks are cleared only on a
// live document. They capture this and point into m_projectSetup, both of which die with the
// dialog.
TMultip::~TMultip()
{
    if (m_servedDocument) {
        m_servedDocument->SetSetupTarget(nullptr);
        m_servedDocument->SetStoredSettingsLoader({});
    }
}

// The project setup is created on the first call and reused after that; its callback stores
// through Save_Opt.
void TMultip::ServeDocument()
{
    if (!m_projectSetup)
        m_projectSetup = std::make_unique<TSetupDialogProjectSetup>(m_state, *this, [this] { Save_Opt(); });
    // From here the document routes an opened project's setup values through this dialog's fields.
    m_document.SetSetupTarget(m_projectSetup.get());
    m_document.SetStoredSettingsLoader([this] { Load_Opt2(); });
    // Remembered so the destructor can undo both hooks on this same document.
    m_servedDocument = &m_document;
}

// ---------------------------------------------------------------------------------------------
// Creation

void TMultip::FormCreate()
{
    setObjectName(QStringLiteral("Multip"));
    setWindowTitle(QStringLiteral("Program Setup"));
    // The store's path must be set before any Load_Opt or Save_Opt reads or writes it.
    m_store.SetPath(ProgramSettingsPath());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(DialogMargin, DialogMargin, DialogMargin, DialogMargin);
    layout->setSpacing(DialogMargin);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // The order of the addTab calls below fixes the order Next Page and Go Back walk through.
    m_preferences = new TSetupPreferencesPage(m_pages);
    m_efficiency = new TSetupEfficiencyPage(m_pages);
    m_custom = new TSetupCustomEfficiencyPage(m_pages);
    m_carbon = new TSetupCarbonPage(m_pages);
    m_report = new TSetupReportLayoutPage(m_pages);
    m_lifeCycle = new TSetupLifeCyclePage(m_pages);
    m_pages->addTab(m_preferences, QStringLiteral("Preferences"));
    m_pages->addTab(m_efficiency, QStringLiteral("Efficiency Setup"));
    m_pages->addTab(m_custom, QStringLiteral("Custom Efficiency"));
    m_pages->addTab(m_carbon, QStringLiteral("Carbon Footprint"));
    m_pages->addTab(m_report, QStringLiteral("Report Layout"));
    m_pages->addTab(m_lifeCycle, QStringLiteral("Life-Cycle Economics"));
    layout->addWidget(m_pages, 1);
    layout->addWidget(buildFooter());

    // Preference 3 starts checked; a later Load_Opt may set it otherwise.
    m_preferences->Preference(3)->setChecked(true);
    // Runs before the hiding step, while every page and field still exists to be bound.
    bindFields();
    hidePagesAndPanelsByFeature();

    connect(m_pages, &QTabWidget::currentChanged, this, &TMultip::updatePageButtons);
    connect(m_preferences->Metric(), &QRadioButton::toggled, this, &TMultip::UnitsToggled);
    connect(m_preferences, &TSetupPreferencesPage::proxyLinkActivated, this, &TMultip::UrlClick);
    QAbstractButton *userDefined = m_preferences->UserDefinedCurrencyChoice();
    // The toggled signal only reports later changes, so the next line sets the starting state by
    // hand.
    connect(userDefined, &QAbstractButton::toggled, m_preferences->CustomCurrency(), &QWidget::setEnabled);
    m_preferences->CustomCurrency()->setEnabled(userDefined->isChecked());
    connect(m_efficiency->ResetButton(), &QPushButton::clicked, this, &TMultip::bibEffcSetp_RsetClick);
    connect(m_custom->ResetButton(), &QPushButton::clicked, this, &TMultip::bibCustEffc_RsetClick);
    connect(m_carbon->ResetButton(), &QPushButton::clicked, this, &TMultip::bibCrbnFtpr_RsetClick);
    connect(m_report->ViewLogoButton(), &QPushButton::clicked, this, &TMultip::BitBtn1Click);
    connect(m_report->ClearLogoButton(), &QPushButton::clicked, this, &TMultip::BitBtn2Click);
    connect(NextButton, &QPushButton::clicked, this, &TMultip::NextButtonClick);
    connect(GoBack_Button, &QPushButton::clicked, this, &TMultip::GoBack_ButtonClick);
    connect(SelectBtn, &QPushButton::clicked, this, &TMultip::SaveButtonClick);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    // Sets Next Page and Go Back for the first tab before any currentChanged signal arrives.
    updatePageButtons();
}

QWidget *TMultip::buildFooter()
{
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("pnlFooter"));
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(FooterGap);
    lblActvProjSett = new QLabel(QStringLiteral("Active Project Settings"), footer);
    lblActvProjSett->setObjectName(QStringLiteral("lblActvProjSett"));
    QFont bold = lblActvProjSett->font();
    bold.setBold(true);
    lblActvProjSett->setFont(bold);
    // The colour that marks the values an open project keeps as its own.
    QPalette marked = lblActvProjSett->palette();
    // Uses the palette's link colour; FormShow later reads this label's colour back to mark the
    // owned groups.
    marked.setColor(QPalette::WindowText, marked.color(QPalette::Link));
    lblActvProjSett->setPalette(marked);
    // Hidden until FormShow finds that the open project owns its settings.
    lblActvProjSett->hide();
    row->addWidget(lblActvProjSett);
    row->addStretch(1);

    const auto button = [footer, row](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), footer);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Enter in any field goes to the default button, OK, rather than to
        // a focused footer button.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    GoBack_Button = button("GoBack_Button", "&Go Back");
    NextButton = button("NextButton", "&Next Page");
    row->addSpacing(DialogMargin);
    SelectBtn = button("SelectBtn", "&OK");
    SelectBtn->setDefault(true);
    Cancel_Button = button("Cancel_Button", "&Cancel");
    return footer;
}

void TMultip::bindFields()
{
    // BindEdits returns its registration error text; BindingError hands it out and it is empty
    // when every field was bound.
    m_bindingError = m_fields.BindEdits(OwnerSetupDialog, this);
    // Parameter 11 holds the drive's ten points: the fields after its 100 % field check against it too.
    for (int column = 2; column <= CurveColumnCount; ++column)
        m_efficiency->Field(vetVariableSpeedDrive, column)->SetTag(Parameter::DriveEfficiency);
    // Collects every curve field of every efficiency type, and every carbon factor field, so each
    // leaving field goes through MultipExit.
    std::vector<TParameterEdit *> fields;
    for (const TEfficiencyTypeInfo &info : EfficiencyTypes())
        for (int column = 1; column <= CurveColumnCount; ++column)
            fields.push_back(curveField(info.Type, column));
    for (int parameter = CarbonFactorFirstParameter; parameter <= CarbonFactorLastParameter; ++parameter)
        fields.push_back(m_carbon->Factor(parameter));
    // Fields with tag 0 are skipped later in MultipExit, so connecting them all does no harm.
    for (TParameterEdit *field : fields)
        connect(field, &TParameterEdit::exited, this, &TMultip::MultipExit);
}

void TMultip::hidePagesAndPanelsByFeature()
{
    // Uses IsFeatureOn here and IsFeatureOff for the columns below.
    for (const TFeatureControls &entry : HiddenControls) {
        if (IsFeatureOn(entry.feature)) continue;
        for (const char *name : entry.names)
            if (QWidget *control = findChild<QWidget *>(QString::fromLatin1(name))) control->hide();
    }
    for (const TFeatureColumn &entry : HiddenColumns)
        if (IsFeatureOff(entry.feature)) m_efficiency->SetColumnVisible(entry.kind, false);

    // The flow percentages go with the stored curves, and with the last of the flow controls.
    const int controlsOff = IsFeatureOff(Feature::InletVane) + IsFeatureOff(Feature::OutletDamper) +
                            IsFeatureOff(Feature::ThrottlingValve);
    // controlsOff > 2 means all three flow controls are off. Example: inlet vane and outlet damper
    // off gives 2, so the flow column stays unless stored curves are off.
    const bool flowHidden = IsFeatureOff(Feature::StoredCurvesAndFactors) || controlsOff > 2;
    if (flowHidden) m_efficiency->SetFlowColumnVisible(false);
    // The whole page goes only when the drive column is hidden too, leaving nothing else to show.
    if (flowHidden && !m_efficiency->IsColumnVisible(vetVariableSpeedDrive))
        m_pages->setTabVisible(m_pages->indexOf(m_efficiency), false);
    if (IsFeatureOff(Feature::CustomEfficiencyCurves))
        m_pages->setTabVisible(m_pages->indexOf(m_custom), false);
}

// ---------------------------------------------------------------------------------------------
// Loading, storing, showing

void TMultip::Load_Opt()
{
    // Load_Opt2 below differs only in calling the settings' Load_Opt2; both refresh the labels
    // afterwards.
    m_settings.Load_Opt();
    refreshWindowLabels();
}

void TMultip::Load_Opt2()
{
    m_settings.Load_Opt2();
    refreshWindowLabels();
}

void TMultip::Save_Opt()
{
    m_settings.Save_Opt();
    refreshWindowLabels();
}

// Without a window-labels object only the dialog's own currency and unit word change.
void TMultip::refreshWindowLabels()
{
    UpdateCurrency();
    UpdatePower();
    UpdateUnits();
    // The custom titles name entries of the flow-control lists.
    if (m_labels) m_labels->UpdateFlowControlNames();
}

void TMultip::UpdateCurrency()
{
    // Recomputes the currency symbol in the state first, so the life-cycle page and the window
    // labels read the new one.
    TProgramSettings::UpdateCurrency(m_state);
    m_lifeCycle->SetCurrency(m_state.Currency_Symbol);
    if (m_labels) m_labels->UpdateCurrencyLabels(m_state.Currency_Symbol);
}

void TMultip::UpdatePower()
{
    if (m_labels) m_labels->UpdatePowerLabels(GetPowerUnits());
}

void TMultip::UpdateUnits()
{
    // Dimension_Mode 1 means metric here, giving "kg" for the factor unit; any other value gives
    // "lbs".
    showFactorUnit(m_state.Dimension_Mode == 1);
    if (m_labels) m_labels->UpdatePressureLabels(GetPressureUnits());
}

// The page is chosen before the values are loaded. The result is true only when SaveButtonClick
// accepted the dialog.
bool TMultip::Execute(const QString &pageName)
{
    selectPage(pageName);
    Load_Opt();
    return exec() == QDialog::Accepted;
}

// An unknown object name answers false.
bool TMultip::IsPageVisible(const QString &pageName) const
{
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->objectName() == pageName) return m_pages->isTabVisible(i);
    return false;
}

void TMultip::selectPage(const QString &pageName)
{
    // Falls back to the first tab when the name is empty, unknown or belongs to a hidden tab. If
    // names repeat, the last visible match wins.
    int index = 0;
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->objectName() == pageName && m_pages->isTabVisible(i)) index = i;
    m_pages->setCurrentIndex(index);
    updatePageButtons();
}

void TMultip::showEvent(QShowEvent *event)
{
    // The base show runs first, then the owned-settings marking is redone on every showing.
    QDialog::showEvent(event);
    FormShow();
}

void TMultip::FormShow()
{
    const bool owned = m_state.Project_Owns_Settings;
    // The open project's ownership is read on each show, because it can change between showings.
    lblActvProjSett->setVisible(owned);
    // The groups whose values the open project keeps wear the label's colour.
    const QColor colour = owned ? lblActvProjSett->palette().color(QPalette::WindowText) : QColor();
    std::vector<TSectionPanel *> panels = m_preferences->ProjectLevelPanels();
    panels.push_back(m_carbon->Panel());
    panels.push_back(m_lifeCycle->Panel());
    panels.push_back(m_custom->Panel(1));
    panels.push_back(m_custom->Panel(2));
    for (TSectionPanel *panel : panels)
        panel->SetTitleColour(colour);
    for (TVarg5EfficiencyType kind : TSetupEfficiencyPage::Kinds()) {
        QLabel *heading = m_efficiency->Heading(kind);
        QPalette p = heading->palette();
        // Headings cannot take an empty colour, so when not owned they get the dialog's own text
        // colour.
        p.setColor(QPalette::WindowText, owned ? colour : palette().color(QPalette::WindowText));
        heading->setPalette(p);
    }
}

void TMultip::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Only a visible dialog that just lost activation counts, so hiding it or first showing it
    // does not trigger FormDeactivate.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) FormDeactivate();
}

void TMultip::FormDeactivate()
{
    // Writes each carbon factor field into the current values when focus leaves the dialog. A
    // field that does not read as a number keeps the value in force.
    for (int parameter = CarbonFactorFirstParameter; parameter <= CarbonFactorLastParameter; ++parameter)
        m_fields.SetCurrentValue(parameter,
                                 m_fields.ReadFieldAsReal(parameter, m_state.CurrentValue(parameter)), false);
}

void TMultip::SaveButtonClick()
{
    // The settings are stored inside the document's ChangeSettings, and accept() then makes
    // Execute answer true.
    m_document.ChangeSettings([this] { Save_Opt(); });
    accept();
}

// ---------------------------------------------------------------------------------------------
// Pages

int TMultip::visiblePageFrom(int index, int direction) const
{
    // Hidden tabs are stepped over. Example: six tabs with tab 1 hidden, index 0, direction +1
    // gives 2; stepping past either end gives -1.
    for (int i = index + direction; i >= 0 && i < m_pages->count(); i += direction)
        if (m_pages->isTabVisible(i)) return i;
    return -1;
}

void TMultip::updatePageButtons()
{
    // Each button is enabled only when a visible page lies in its direction.
    NextButton->setEnabled(visiblePageFrom(m_pages->currentIndex(), +1) >= 0);
    GoBack_Button->setEnabled(visiblePageFrom(m_pages->currentIndex(), -1) >= 0);
}

void TMultip::NextButtonClick()
{
    const int next = visiblePageFrom(m_pages->currentIndex(), +1);
    if (next >= 0) m_pages->setCurrentIndex(next);
}

void TMultip::GoBack_ButtonClick()
{
    const int previous = visiblePageFrom(m_pages->currentIndex(), -1);
    if (previous >= 0) m_pages->setCurrentIndex(previous);
}

// ---------------------------------------------------------------------------------------------
// Field rules

void TMultip::MultipExit(TParameterEdit *edit)
{
    // The tag is the parameter number; fields bound to no parameter carry 0 and are left alone.
    const int parameter = edit->Tag();
    if (parameter == 0) return;
    // A text that is no number counts as the parameter's default.
    if (std::isnan(TextToFloatDef(edit->text(), LocaleFormat, std::nan(""))))
        edit->setText(
            m_fields.ValueText(parameter, m_state.Prm[static_cast<size_t>(parameter)].Default_Value));
    // The range check runs on the text left after any default was put in.
    CheckEditRange(edit, m_state);
    // Every exit from a tagged field marks the project changed, even when its text is the same.
    m_state.MarkProjectChanged();
}

void TMultip::UnitsToggled(bool metric)
{
    // The unit word always follows the button, even when no conversion follows.
    showFactorUnit(metric);
    // SetMetricUnits sets the flag before checking the button, so the toggled signal it causes
    // finds them equal and does not convert values loaded in that unit a second time.
    if (metric == m_factorsInKilograms) return;
    m_factorsInKilograms = metric;
    // Only the fields change: the factors in force follow on OK.
    for (int parameter = CarbonFactorFirstParameter; parameter <= CarbonFactorLastParameter; ++parameter) {
        // A field that does not read falls back to the parameter's current value, which is then
        // converted like typed text.
        const double shown = m_fields.ReadFieldAsReal(parameter, m_state.CurrentValue(parameter));
        m_fields.ShowValue(parameter, metric ? PoundsToKilograms(shown) : KilogramsToPounds(shown));
    }
}

void TMultip::showFactorUnit(bool kilograms)
{
    m_carbon->SetUnitWord(kilograms ? QStringLiteral("kg") : QStringLiteral("lbs"));
}

void TMultip::bibEffcSetp_RsetClick()
{
    // Unlike the carbon reset, this replaces the curves in force at once, inside the document's
    // ChangeSettings.
    m_document.ChangeSettings([this] {
        for (TVarg5EfficiencyType kind : TSetupEfficiencyPage::Kinds())
            m_settings.CurveTransferFromDefaults(kind);
    });
}

void TMultip::bibCustEffc_RsetClick()
{
    m_document.ChangeSettings([this] {
        m_settings.CurveTransferFromDefaults(vetCustom1);
        m_settings.CurveTransferFromDefaults(vetCustom2);
    });
    // After the curves, both custom controls are unselected and retitled with their
    // fan-application default names.
    SetCurveSelected(vetCustom1, false);
    SetCurveSelected(vetCustom2, false);
    SetCustomTitle(1, DefaultEfficiencyTypeName(vetCustom1, ApplicationFan));
    SetCustomTitle(2, DefaultEfficiencyTypeName(vetCustom2, ApplicationFan));
}

// Only the fields change, to each parameter's default value; the factors in force follow on OK or
// when the dialog loses focus.
void TMultip::bibCrbnFtpr_RsetClick()
{
    for (int parameter = CarbonFactorFirstParameter; parameter <= CarbonFactorLastParameter; ++parameter)
        m_fields.ShowValue(parameter, m_state.Prm[static_cast<size_t>(parameter)].Default_Value);
}

void TMultip::UrlClick()
{
    // The update dialog's proxy settings page takes the state of L50 and answers its notification
    // flag for L50.
    if (!m_proxySettings) return;
    QCheckBox *check = m_preferences->UpdateCheck();
    check->setChecked(m_proxySettings(check->isChecked()));
}

void TMultip::BitBtn1Click()
{
    // The company logo dialog takes LogoFileN's text and, when the user accepts a picture there,
    // gives the chosen file back to LogoFileN and its hint.
    m_state.Logo_FileName = m_report->LogoFileName()->text();
    TCLg dialog(m_state, this);
    dialog.exec();
    // On a cancel the field keeps its text, but the state still holds what the field had.
    if (dialog.Logo_Accepted) m_report->ShowLogoFileName(m_state.Logo_FileName);
}

void TMultip::BitBtn2Click()
{
    // Clears the state and the field together, so both agree on having no logo.
    m_state.Logo_FileName.clear();
    m_report->ShowLogoFileName(QString());
}

// ---------------------------------------------------------------------------------------------
// Names and units for the main window

QString TMultip::GetEfficiencyName(TVarg5EfficiencyType kind, int application,
                                   const QString &defaultTitle) const
{
    // Only the two custom kinds look at a title; every other kind ignores defaultTitle.
    if (kind == vetCustom1 || kind == vetCustom2) {
        const QString title = CustomTitle(kind == vetCustom1 ? 1 : 2);
        // A title of only spaces counts as blank, but a usable title is returned as typed, spaces
        // and all.
        if (!title.trimmed().isEmpty()) return title;
        if (!defaultTitle.trimmed().isEmpty()) return defaultTitle;
    }
    return DefaultEfficiencyTypeName(kind, application);
}

QString TMultip::GetPowerUnits() const
{
    // Reads the power choice from the project analysis in force, not from the dialog's radio
    // buttons.
    return PowerUnitCaption(m_state.Project_Analysis.Power_Kw_Selected());
}

QString TMultip::GetPressureUnits() const
{
    return m_state.Dimension_Mode == 1 ? QStringLiteral("kPa") : QStringLiteral("ft wg");
}

// ---------------------------------------------------------------------------------------------
// TSetupDialogValues

TParameterEdit *TMultip::curveField(TVarg5EfficiencyType type, int column) const
{
    // The custom curves live on their own page; every other type is looked up on the Efficiency
    // Setup page.
    if (type == vetCustom1 || type == vetCustom2) return m_custom->Field(type, column);
    return m_efficiency->Field(type, column);
}

QString TMultip::CarbonFactorText(int parameter) const
{
    const TParameterEdit *field = m_carbon->Factor(parameter);
    // A parameter with no factor field reads as empty text, and the setter below ignores it.
    return field ? field->text() : QString();
}

void TMultip::SetCarbonFactorText(int parameter, const QString &text)
{
    if (TParameterEdit *field = m_carbon->Factor(parameter)) field->setText(text);
}

int TMultip::CarbonFootprintChoice() const
{
    return m_carbon->Choice();
}

void TMultip::SetCarbonFootprintChoice(int mode)
{
    m_carbon->SetChoice(mode);
}

QString TMultip::CarbonFootprintDescription() const
{
    return m_carbon->Description()->text();
}

void TMultip::SetCarbonFootprintDescription(const QString &text)
{
    m_carbon->Description()->setText(text);
}

int TMultip::CurrencyChoice() const
{
    return m_preferences->CurrencyChoice();
}

void TMultip::SetCurrencyChoice(int mode)
{
    m_preferences->SetCurrencyChoice(mode);
}

QString TMultip::CustomCurrencyText() const
{
    return m_preferences->CustomCurrency()->text();
}

void TMultip::SetCustomCurrencyText(const QString &text)
{
    m_preferences->CustomCurrency()->setText(text);
}

QString TMultip::CurveFieldText(TVarg5EfficiencyType type, int column) const
{
    const TParameterEdit *field = curveField(type, column);
    return field ? field->text() : QString();
}

void TMultip::SetCurveFieldText(TVarg5EfficiencyType type, int column, const QString &text)
{
    if (TParameterEdit *field = curveField(type, column)) field->setText(text);
}

bool TMultip::CurveSelected(TVarg5EfficiencyType type) const
{
    // The custom choices come from their check boxes; the three flow controls come from members no
    // widget shows; every other type answers false.
    switch (type) {
    case vetCustom1:
        return m_custom->Select(1)->isChecked();
    case vetCustom2:
        return m_custom->Select(2)->isChecked();
    case vetOutletDamper:
        return m_damperSelected;
    case vetInletVane:
        return m_inletVaneSelected;
    case vetThrottlingValve:
        return m_valveSelected;
    default:
        return false;
    }
}

void TMultip::SetCurveSelected(TVarg5EfficiencyType type, bool selected)
{
    // Types outside these five are ignored, so setting them does not change what CurveSelected
    // answers.
    switch (type) {
    case vetCustom1:
        m_custom->Select(1)->setChecked(selected);
        break;
    case vetCustom2:
        m_custom->Select(2)->setChecked(selected);
        break;
    case vetOutletDamper:
        m_damperSelected = selected;
        break;
    case vetInletVane:
        m_inletVaneSelected = selected;
        break;
    case vetThrottlingValve:
        m_valveSelected = selected;
        break;
    default:
        break;
    }
}

QString TMultip::CustomTitle(int which) const
{
    const QLineEdit *title = m_custom->Title(which);
    return title ? title->text() : QString();
}

void TMultip::SetCustomTitle(int which, const QString &title)
{
    if (QLineEdit *field = m_custom->Title(which)) field->setText(title);
}

bool TMultip::PreferenceChecked(int number) const
{
    const QCheckBox *box = m_preferences->Preference(number);
    // A missing preference number reads as unchecked.
    return box && box->isChecked();
}

void TMultip::SetPreferenceChecked(int number, bool checked)
{
    if (QCheckBox *box = m_preferences->Preference(number)) box->setChecked(checked);
}

bool TMultip::UpdateCheckChecked() const
{
    return m_preferences->UpdateCheck()->isChecked();
}

void TMultip::SetUpdateCheckChecked(bool checked)
{
    m_preferences->UpdateCheck()->setChecked(checked);
}

bool TMultip::PowerInKw() const
{
    return m_preferences->Kw()->isChecked();
}

void TMultip::SetPowerInKw(bool kw)
{
    (kw ? m_preferences->Kw() : m_preferences->Hp())->setChecked(true);
}

bool TMultip::MetricUnits() const
{
    return m_preferences->Metric()->isChecked();
}

void TMultip::SetMetricUnits(bool metric)
{
    // The factor fields hold values of the unit set here: nothing to convert.
    m_factorsInKilograms = metric;
    (metric ? m_preferences->Metric() : m_preferences->English())->setChecked(true);
    // Sets the unit word directly as well, since checking a radio button that is already checked
    // emits no toggled signal.
    showFactorUnit(metric);
}

QString TMultip::PreparedByText() const
{
    return m_report->PreparedBy()->toPlainText();
}

void TMultip::SetPreparedByText(const QString &text)
{
    m_report->PreparedBy()->setPlainText(text);
}

QString TMultip::CompanyInfoText() const
{
    return m_report->CompanyInfo()->toPlainText();
}

void TMultip::SetCompanyInfoText(const QString &text)
{
    m_report->CompanyInfo()->setPlainText(text);
}

QString TMultip::LogoFileNameText() const
{
    return m_report->LogoFileName()->text();
}

void TMultip::SetLogoFileNameText(const QString &text)
{
    // Goes through the report page's ShowLogoFileName, as the logo buttons do, rather than setting
    // the field's text directly.
    m_report->ShowLogoFileName(text);
}

TLifeCycleSettings TMultip::LifeCycleSettings() const
{
    return m_lifeCycle->Settings();
}

void TMultip::SetLifeCycleSettings(const TLifeCycleSettings &settings)
{
    m_lifeCycle->SetSettings(settings);
}
