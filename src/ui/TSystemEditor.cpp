/*
 * Builds the Step 3 system editor from section panels laid out in two columns and routes their
 * events. Sections and editor share m_edits, which holds each parameter's edit, so the editor
 * reaches any field by its Parameter number. The constructor makes and wires the widgets;
 * CompleteConstruction then fills lists and captions, hides switched-off features and shows the
 * first application. Each field exit runs a range check and, for drive-search inputs, a fresh
 * search through a short-lived TDriveSearch whose outcome fills or clears the drive panel. Shown
 * power and per-power rebate follow the kW/hp choice, with exact values kept so a round trip loses
 * nothing.
 */
#include "TSystemEditor.h"

#include "Captions.h"
#include "DriveCatalog.h"
#include "EditRangeCheck.h"
#include "EditRules.h"
#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "SystemParameterTable.h"
#include "TDriveDataSection.h"
#include "TDriveInformationTexts.h"
#include "TDriveSearch.h"
#include "TDriveSelectionSection.h"
#include "TDutyCycleImportDialog.h"
#include "TDutyCycleSection.h"
#include "THoursSection.h"
#include "TIncentiveSection.h"
#include "TMotorDataSection.h"
#include "TParameterEdit.h"
#include "TParameterFields.h"
#include "TSystemDataSection.h"
#include "TaggedList.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace SystemEditorParts;

TSystemEditor::TSystemEditor(TProjectState &state, TParameterFields &fields, TStep2Values &step2,
                             QWidget *parent)
    : QWidget(parent), m_state(state), m_fields(fields), m_step2(step2),
      m_currencySymbol(state.Currency_Symbol),
      m_powerUnitWord(PowerUnitCaption(state.Project_Analysis.Power_Kw_Selected()))
{
    setObjectName(QStringLiteral("pnlStp3_EditSyst"));
    // The unit the shown values are in; followPowerUnit converts only when the project's choice
    // differs from it.
    m_valuesInKw = state.Project_Analysis.Power_Kw_Selected();

    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(ColumnGap);
    auto *left = new QVBoxLayout;
    left->setSpacing(Gap);
    auto *right = new QVBoxLayout;
    right->setSpacing(Gap);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // PressureUnitCaption gets true when Dimension_Mode is 1 and false for any other value.
    m_systemData = new TSystemDataSection(m_edits, PressureUnitCaption(m_state.Dimension_Mode == 1), this);
    left->addWidget(m_systemData);
    m_motorData = new TMotorDataSection(m_edits, m_powerUnitWord, this);
    left->addWidget(m_motorData);
    m_driveData = new TDriveDataSection(m_edits, m_currencySymbol, this);
    left->addWidget(m_driveData);
    m_driveSelection = new TDriveSelectionSection(this);
    left->addWidget(m_driveSelection);
    m_disclaimer = new QLabel(this);
    m_disclaimer->setObjectName(LabelName(QStringLiteral("Disc")));
    m_disclaimer->setWordWrap(true);
    left->addWidget(m_disclaimer);
    left->addStretch(1);

    m_dutyCycle = new TDutyCycleSection(m_edits, m_state, m_fields, this);
    right->addWidget(m_dutyCycle);
    m_hours = new THoursSection(m_edits, this);
    right->addWidget(m_hours);
    m_incentive = new TIncentiveSection(m_edits, this);
    right->addWidget(m_incentive);
    right->addStretch(1);

    // Runs after every section is made, since the handlers look up edits that the sections created
    // in m_edits.
    connectExitHandlers();
    connectSections();
}

void TSystemEditor::connectExitHandlers()
{
    using Handler = void (TSystemEditor::*)(TParameterEdit *);
    // CheckRange reports edited only when the check changed the text; the other three compare the
    // numbers instead, and on a change PowerExit and SearchInputExit rerun the search while
    // ManualValueExit only tells it.
    const std::pair<int, Handler> handlers[] = {
        {Parameter::HoursPerDay, &TSystemEditor::CheckRange},
        {Parameter::DaysPerWeek, &TSystemEditor::CheckRange},
        {Parameter::WeeksPerYear, &TSystemEditor::CheckRange},
        {Parameter::DemandChargeRebate, &TSystemEditor::CheckRange},
        {Parameter::InstallationCost, &TSystemEditor::CheckRange},
        {Parameter::IdenticalSystems, &TSystemEditor::CheckRange},
        {Parameter::MinimumHead, &TSystemEditor::CheckRange},
        {Parameter::HoursPerYear, &TSystemEditor::CheckRange},
        {Parameter::MotorPower, &TSystemEditor::PowerExit},
        {Parameter::MotorFullLoadCurrent, &TSystemEditor::SearchInputExit},
        {Parameter::RewindCount, &TSystemEditor::SearchInputExit},
        {Parameter::MotorSpeed, &TSystemEditor::SearchInputExit},
        {Parameter::RewindEfficiencyLoss, &TSystemEditor::SearchInputExit},
        {Parameter::MotorEfficiency, &TSystemEditor::ManualValueExit},
        {Parameter::DriveMotorEfficiency, &TSystemEditor::ManualValueExit},
        {Parameter::DrivePrice, &TSystemEditor::ManualValueExit},
        {Parameter::MotorPowerRebate, &TSystemEditor::ManualValueExit},
        {Parameter::MotorPrice, &TSystemEditor::ManualValueExit},
    };
    for (const auto &[parameter, handler] : handlers)
        connect(m_edits.Edit(parameter), &TParameterEdit::exited, this, handler);
    // Duty-cycle rows are numbered from 1 to FlowPercentCount, each with a percent and a time
    // edit.
    for (int r = 1; r <= FlowPercentCount; ++r) {
        connect(m_edits.Edit(Parameter::FlowPercent(r)), &TParameterEdit::exited, this,
                &TSystemEditor::DutyCycleExit);
        connect(m_edits.Edit(Parameter::FlowTime(r)), &TParameterEdit::exited, this,
                &TSystemEditor::DutyCycleExit);
    }
}

void TSystemEditor::connectSections()
{
    connect(m_systemData, &TSystemDataSection::applicationChanged, this, &TSystemEditor::AppTypeChange);
    // A voltage choice refreshes the search with efficiency and counts as an edit; other
    // search-input changes refresh without efficiency, and that section reports its own edits.
    connect(m_motorData, &TMotorDataSection::voltageChosen, this, [this] {
        RefreshMotorDefaultsAndSearch(true);
        emit edited();
    });
    connect(m_driveSelection, &TDriveSelectionSection::searchInputChanged, this,
            [this] { RefreshMotorDefaultsAndSearch(false); });
    connect(m_driveSelection, &TDriveSelectionSection::autoSearchTurnedOn, this, [this] {
        // Each use makes a fresh TDriveSearch over the editor, state and catalog; the outcome then
        // decides what the drive panel shows.
        showSearchOutcome(TDriveSearch(*this, m_state, Drive_Catalog()).AutoSearchTurnedOn());
    });
    connect(m_driveSelection, &TDriveSelectionSection::informationClicked, this,
            &TSystemEditor::DriveDimInfoClick);
    connect(m_dutyCycle, &TDutyCycleSection::restoreClicked, this, &TSystemEditor::RestoreButtonClick);
    connect(m_dutyCycle, &TDutyCycleSection::graphClicked, this, &TSystemEditor::DutyCycleButtonClick);
    connect(m_dutyCycle, &TDutyCycleSection::importClicked, this, &TSystemEditor::ImportDutyCycleClick);
    connect(m_incentive, &TIncentiveSection::unitChosen, this, &TSystemEditor::RebateUnitChange);

    connect(m_systemData, &TSystemDataSection::edited, this, &TSystemEditor::edited);
    connect(m_driveSelection, &TDriveSelectionSection::edited, this, &TSystemEditor::edited);
    connect(m_dutyCycle, &TDutyCycleSection::edited, this, &TSystemEditor::edited);
    connect(m_hours, &THoursSection::edited, this, &TSystemEditor::edited);
    connect(m_incentive, &TIncentiveSection::edited, this, &TSystemEditor::edited);
}

// ---------------------------------------------------------------------------------------------
// Construction steps after the edits were bound.

QString TSystemEditor::efficiencyName(TVarg5EfficiencyType kind, int application) const
{
    // A callback set on the editor wins; without one, the two custom curves take their captions
    // from the project state and every other kind takes the default name.
    if (m_efficiencyNames) return m_efficiencyNames(kind, application);
    if (kind == vetCustom1) return CustomCurveCaption(1, m_state);
    if (kind == vetCustom2) return CustomCurveCaption(2, m_state);
    return DefaultEfficiencyTypeName(kind, application);
}

// Order matters: lists are filled before SelectFirstItems picks first entries, and AppTypeChange
// runs after that so the rows match the selected application. AppTypeChange only reshows rows here
// unless m_formReady is set, the editor is visible and the list has focus.
void TSystemEditor::CompleteConstruction()
{
    m_systemData->FillLists(
        [this](TVarg5EfficiencyType kind, int application) { return efficiencyName(kind, application); });
    m_incentive->FillUnits(m_currencySymbol, m_powerUnitWord);

    // Captions taken from the parameter table, and the texts of the drive search.
    m_motorData->SetParameterCaptions(m_state);
    m_driveData->SetParameterCaptions(m_state);
    m_incentive->SetParameterCaptions(m_state);
    m_driveSelection->CompleteTexts();
    // An empty text also hides the disclaimer.
    SetDisclaimer(QString());

    m_driveSelection->SetCatalogEmpty(Drive_Catalog().Drives.empty());
    m_systemData->HideSwitchedOffFeatures();
    m_motorData->HideSwitchedOffFeatures();
    m_driveData->HideSwitchedOffFeatures();
    m_driveSelection->HideSwitchedOffFeatures();
    m_dutyCycle->HideSwitchedOffFeatures();
    m_incentive->HideSwitchedOffFeatures();

    m_dutyCycle->CompleteFlowLabels();
    SelectFirstItems(this);
    AppTypeChange();
    m_hours->ShowChosenFields();
}

// ---------------------------------------------------------------------------------------------
// Application type.

int TSystemEditor::ApplicationType() const
{
    return m_systemData->ApplicationType();
}

void TSystemEditor::showApplicationType(int applicationType)
{
    // Skips the refresh when the same application is already shown.
    if (applicationType == m_shownApplicationType) return;
    m_systemData->ShowApplicationRows(applicationType);
    // The wet-bulb column belongs to a cooling tower only.
    m_dutyCycle->ShowWetBulbColumn(applicationType == ApplicationTypeCoolingTower);
    m_shownApplicationType = applicationType;
}

void TSystemEditor::Set_Application_Type(int applicationType)
{
    m_systemData->SelectApplicationQuietly(applicationType);
    // Reads the selection back instead of using the argument, so the rows follow what the list
    // actually holds.
    showApplicationType(ApplicationType());
}

void TSystemEditor::AppTypeChange()
{
    showApplicationType(ApplicationType());
    // Duty-cycle defaults are replaced only for a change the user makes at the list in a ready,
    // shown form; loads and quiet selections only reshow rows.
    if (m_formReady && isVisible() && m_systemData->ApplicationListHasFocus()) RestoreDutyCycleDefaults();
}

// ---------------------------------------------------------------------------------------------
// Duty cycle.

bool TSystemEditor::CheckDutyCycle(bool Silent)
{
    return m_dutyCycle->CheckDutyCycle(Silent);
}

void TSystemEditor::RestoreDutyCycleDefaults()
{
    m_dutyCycle->RestoreDefaults(ApplicationType() + 1); // fan 1, pump 2, cooling tower 3
}

void TSystemEditor::RestoreButtonClick()
{
    RestoreDutyCycleDefaults();
    emit edited();
}

void TSystemEditor::ImportDutyCycleClick()
{
    TDutyCycleImportDialog dialog(this);
    // Cancel or an unusable result leaves the editor untouched and reports no edit.
    if (dialog.exec() != QDialog::Accepted || !dialog.Result().Usable) return;
    // As typed: the system takes the points over only when the editor is stored.
    m_dutyCycle->ShowImportedPoints(dialog.Result());
    if (dialog.SetsHoursPerYear()) {
        // The hours section is switched to the yearly total first, so the imported value lands in
        // the field that is shown.
        m_hours->SelectYearlyTotal();
        m_fields.ShowValue(Parameter::HoursPerYear, dialog.Result().HoursPerYear);
    }
    emit edited();
}

void TSystemEditor::DutyCycleButtonClick()
{
    // Not silent: an invalid duty cycle is reported to the user and no graph is requested.
    if (CheckDutyCycle(false)) emit graphRequested();
}

void TSystemEditor::SetGraphButtonVisible(bool visible)
{
    m_dutyCycle->SetGraphButtonVisible(visible);
}

// ---------------------------------------------------------------------------------------------
// Exit handlers: the range check first, then what a changed value sets off.

void TSystemEditor::CheckRange(TParameterEdit *edit)
{
    // Text is compared before and after the check, so edited goes out only when the check changed
    // what was entered.
    const QString before = edit->EnteredText();
    CheckEditRange(edit, m_state, m_incentive->RebatePerPowerUnit());
    if (edit->text() != before) emit edited();
}

bool TSystemEditor::checkWatchedEdit(TParameterEdit *edit)
{
    // Numbers are compared, not text: a blank and "0" both read as 0, so the check turning one
    // into the other is no change.
    const double before = TextToFloatDef(edit->EnteredText(), LocaleFormat, 0);
    CheckEditRange(edit, m_state, m_incentive->RebatePerPowerUnit());
    const bool changed = TextToFloatDef(edit->text(), LocaleFormat, 0) != before;
    if (changed) emit edited();
    return changed;
}

void TSystemEditor::PowerExit(TParameterEdit *edit)
{
    if (!checkWatchedEdit(edit)) return;
    // The new power is remembered before the search, which may read it.
    m_rememberedPower = TextToFloatDef(edit->text(), LocaleFormat, 0);
    showSearchOutcome(TDriveSearch(*this, m_state, Drive_Catalog()).PowerChanged());
}

void TSystemEditor::SearchInputExit(TParameterEdit *edit)
{
    if (!checkWatchedEdit(edit)) return;
    // The power is reread from the motor-power field, since the exited edit is another search
    // input.
    m_rememberedPower = m_fields.ReadFieldAsReal(Parameter::MotorPower, 0);
    showSearchOutcome(TDriveSearch(*this, m_state, Drive_Catalog()).SearchInputChanged());
}

void TSystemEditor::ManualValueExit(TParameterEdit *edit)
{
    // A manual value is only reported to the search; no outcome is shown.
    if (checkWatchedEdit(edit)) TDriveSearch(*this, m_state, Drive_Catalog()).ManualValueChanged();
}

void TSystemEditor::DutyCycleExit(TParameterEdit *edit)
{
    // The duty-cycle check runs silently on each field exit, so no message interrupts the user per
    // field.
    CheckRange(edit);
    CheckDutyCycle(true);
}

void TSystemEditor::RebateUnitChange()
{
    // The rebate's limit depends on the unit: check it again.
    ManualValueExit(m_edits.Edit(Parameter::MotorPowerRebate));
    // Emitted whether or not the rebate changed, because the chosen unit itself did.
    emit edited();
}

// ---------------------------------------------------------------------------------------------
// Drive selection.

void TSystemEditor::ShowDriveFound(bool Found, bool UncheckWhenMissing)
{
    m_driveSelection->ShowDriveFound(Found, UncheckWhenMissing);
}

void TSystemEditor::RefreshMotorDefaultsAndSearch(bool withEfficiency)
{
    // KeepManual is passed false; efficiency is updated after a voltage choice and not after other
    // search inputs.
    UpdateDriveData(false, withEfficiency);
}

void TSystemEditor::EstimateMotorFla()
{
    TDriveSearch(*this, m_state, Drive_Catalog()).EstimateMotorFla();
}

void TSystemEditor::UpdateDriveData(bool KeepManual, bool UpdateEfficiency)
{
    showSearchOutcome(
        TDriveSearch(*this, m_state, Drive_Catalog()).UpdateDriveData(KeepManual, UpdateEfficiency));
}

bool TSystemEditor::LookUpCatalogNumber()
{
    // Showing a loaded system is no edit: "Automatic catalog reference" stays as stored and nothing
    // is searched, so a catalog number and drive data typed by hand stay what the system holds. The
    // search runs only when the user changes what it depends on or turns the reference on.
    const bool found = TDriveSearch(*this, m_state, Drive_Catalog()).FindDriveByCatalogNumber();
    if (found)
        fillDriveInformation();
    else
        m_driveSelection->ClearDriveInformation();
    ShowDriveFound(found, false);
    return found;
}

void TSystemEditor::showSearchOutcome(TDriveSearchOutcome outcome)
{
    // NotSearched leaves the panel as it was; Found fills it and every other outcome clears it.
    if (outcome == TDriveSearchOutcome::NotSearched) return;
    const bool found = outcome == TDriveSearchOutcome::Found;
    if (found)
        fillDriveInformation();
    else
        m_driveSelection->ClearDriveInformation();
    ShowDriveFound(found, false);
}

void TSystemEditor::fillDriveInformation()
{
    // With no selected entry the catalog number shows empty.
    const Inverter_Rec *drive = Drive_Catalog().SelectedEntry();
    // With the duty cycle switched off the panel also carries the drive's ratings.
    QString ratings;
    // Ratings are built only with the duty cycle switched off; otherwise they stay empty.
    if (IsFeatureOff(Feature::DutyCycle)) {
        TDriveInformationTexts texts;
        texts.BuildUnits(Drive_Catalog(), m_state);
        ratings = texts.BuildInformation();
    }
    m_driveSelection->ShowDriveInformation(drive ? drive->CatalogNumber : QString(), ratings);
}

void TSystemEditor::DriveDimInfoClick()
{
    // Nothing happens without automatic reference; with "not found" shown, a message replaces the
    // information request.
    if (!m_driveSelection->AutoSearchChecked()) return;
    if (m_driveSelection->NotFoundShown()) {
        m_state.Messages().ShowMessage(QStringLiteral("Unable to find catalog number."),
                                       TMessageIcon::Information, TMessageButtons::Ok);
        return;
    }
    emit driveInformationRequested();
}

int TSystemEditor::BypassOption() const
{
    return m_driveSelection->BypassOption();
}

int TSystemEditor::DriveSeriesCode() const
{
    return m_driveSelection->DriveSeriesCode();
}

QString TSystemEditor::VoltageText() const
{
    return m_motorData->VoltageText();
}

QString TSystemEditor::ParameterText(int index) const
{
    // An unknown parameter gives an empty text, and SetParameterText ignores it.
    const TParameterEdit *field = m_edits.Edit(index);
    return field ? field->text() : QString();
}

void TSystemEditor::SetParameterText(int index, const QString &text)
{
    if (TParameterEdit *field = m_edits.Edit(index)) field->setText(text);
}

QString TSystemEditor::CatalogNumberText() const
{
    return m_driveSelection->CatalogNumberText();
}

void TSystemEditor::SetCatalogNumberText(const QString &text)
{
    m_driveSelection->SetCatalogNumberText(text);
}

bool TSystemEditor::AutoSearchChecked() const
{
    return m_driveSelection->AutoSearchChecked();
}

void TSystemEditor::SetDisclaimer(const QString &text)
{
    m_disclaimer->setText(text);
    m_disclaimer->setVisible(!text.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Labels that follow the setup.

void TSystemEditor::UpdateCurrencyLabels(const QString &currencySymbol)
{
    m_currencySymbol = currencySymbol;
    m_driveData->SetCurrencySymbol(currencySymbol);
    // Both incentive units carry the currency, so both texts are set again with the stored power
    // word.
    m_incentive->SetUnitTexts(m_currencySymbol, m_powerUnitWord);
}

void TSystemEditor::UpdatePowerLabels(const QString &powerUnitWord, const QString &currencySymbol)
{
    m_powerUnitWord = powerUnitWord;
    m_currencySymbol = currencySymbol;
    m_motorData->SetPowerUnit(powerUnitWord);
    m_incentive->SetUnitTexts(m_currencySymbol, m_powerUnitWord);

    followPowerUnit();
}

void TSystemEditor::followPowerUnit()
{
    // A display unit changes neither the motor nor money: the power and a rebate per unit of power
    // follow the unit (50 hp is 37.3 kW, 30 $/hp is 40.21 $/kW), as the document converts the
    // stored systems.
    const TXebEnergyProjectAnalysis &project = m_state.Project_Analysis;
    const bool kw = project.Power_Kw_Selected();
    // A call with no actual switch, such as a change of currency symbol, leaves the values alone.
    if (kw == m_valuesInKw) return;
    m_valuesInKw = kw;
    const TXebCompatibilityMode mode = project.CompatibilityMode();
    const double power = shownValue(Parameter::MotorPower);
    // shownValue returns the exact value while the field is untouched, so 50 hp to kW and back
    // gives 50 again, not a rounded figure.
    showExactValue(Parameter::MotorPower, kw ? HpToKw(power, mode) : KwToHp(power, mode));
    // Only a rebate per unit of power is converted; any other rebate does not depend on the unit.
    if (m_incentive->RebatePerPowerUnit())
        showExactValue(Parameter::MotorPowerRebate,
                       PerPowerUnitIn(kw, shownValue(Parameter::MotorPowerRebate), mode));
}

void TSystemEditor::showExactValue(int parameter, double value)
{
    // The unrounded value is kept so shownValue can return it while the field still shows its
    // formatted text.
    m_exactValues[parameter] = value;
    m_fields.ShowValue(parameter, value);
}

double TSystemEditor::shownValue(int parameter) const
{
    const QString shown = m_edits.Edit(parameter)->text();
    const auto exact = m_exactValues.find(parameter);
    // The exact value counts only while the field shows exactly what ValueText makes of it; once
    // the user types, say, 40, the text is parsed instead (0 if it does not parse).
    if (exact != m_exactValues.end() && shown == m_fields.ValueText(parameter, exact->second))
        return exact->second;
    return TextToFloatDef(shown, LocaleFormat, 0);
}

void TSystemEditor::UpdatePressureLabels(const QString &pressureUnit)
{
    m_systemData->SetPressureUnit(pressureUnit);
}

void TSystemEditor::UpdateFlowControlNames()
{
    // The items are renamed in place from efficiencyName, so the custom curves' captions follow
    // the project state without refilling the lists.
    m_systemData->UpdateFlowControlNames(
        [this](TVarg5EfficiencyType kind, int application) { return efficiencyName(kind, application); });
}
