/*
 * Builds the editor's "Incentive" section: one form row holds the rebate amount edit and a unit
 * list, and a second row holds the "One-time"/"Yearly" radio buttons. FillUnits adds only the unit
 * items whose features are switched on and then names them, so it has to run before SetChoices or
 * Load can select a unit by its tag. Load and Store move the unit tag and the interval between a
 * system record and the controls. User choices reach the editor through the section's unitChosen
 * and edited signals.
 */
#include "TIncentiveSection.h"

#include "Captions.h"
#include "ParameterNumbers.h"
#include "SystemEditorParts.h"
#include "TParameterEdit.h"
#include "TaggedList.h"
#include "XebEnergy.h"
#include "XebEnergyFeatures.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

using namespace SystemEditorParts;

TIncentiveSection::TIncentiveSection(TEditorEdits &edits, QWidget *parent)
    : TSectionPanel(PanelName(QStringLiteral("Inct")), QStringLiteral("Incentive"), parent)
{
    QWidget *body = Body();
    QFormLayout *form = FormLayout(body);

    // The amount edit comes from the shared edits, so its value is handled there; this section
    // keeps only the unit and the interval.
    auto *rebate = RowPanel(QStringLiteral("UtilMotrPowrRebt"), body);
    TParameterEdit *amount = edits.Make(Parameter::MotorPowerRebate, rebate);
    m_rebateUnit = SelectionList(QStringLiteral("cboStp3_EditSyst_UtilMotrPowrRebt_Unit"), rebate);
    rebate->layout()->addWidget(amount);
    rebate->layout()->addWidget(m_rebateUnit);
    // The cast relies on RowPanel giving the row a horizontal layout; the stretch keeps the edit
    // and the list together at the left.
    static_cast<QHBoxLayout *>(rebate->layout())->addStretch(1);
    // The caption starts with no text; SetParameterCaptions fills it in from the project state.
    m_caption = Caption(LabelName(QStringLiteral("UtilMotrPowrRebt")), QString(), amount, body);
    form->addRow(m_caption, rebate);

    m_interval = RowPanel(QStringLiteral("UtilMotrPowrRebtIntr"), body);
    m_rebateOneTime = new QRadioButton(CaptionText(TCaption::OneTime), m_interval);
    m_rebateOneTime->setObjectName(QStringLiteral("rdoStp3_EditSyst_UtilMotrPowrRebtIntr_OneTime"));
    m_rebateYearly = new QRadioButton(CaptionText(TCaption::Yearly), m_interval);
    m_rebateYearly->setObjectName(QStringLiteral("rdoStp3_EditSyst_UtilMotrPowrRebtIntr_Yrly"));
    // One-time is the choice until Load or SetChoices sets another.
    m_rebateOneTime->setChecked(true);
    m_interval->layout()->addWidget(m_rebateOneTime);
    m_interval->layout()->addWidget(m_rebateYearly);
    static_cast<QHBoxLayout *>(m_interval->layout())->addStretch(1);
    // An empty label puts the radio buttons under the rebate field, in the field column.
    form->addRow(QString(), m_interval);

    // activated and clicked fire only on user action, so SetChoices and Load change the controls
    // without emitting unitChosen or edited.
    connect(m_rebateUnit, &QComboBox::activated, this, &TIncentiveSection::unitChosen);
    for (QRadioButton *choice : {m_rebateOneTime, m_rebateYearly})
        connect(choice, &QRadioButton::clicked, this, &TIncentiveSection::edited);
}

void TIncentiveSection::FillUnits(const QString &currencySymbol, const QString &powerUnitWord)
{
    // Items are added with empty text, the per-power item first. With both features off the list
    // stays empty. Each call appends, so calling it twice adds the items again.
    if (IsFeatureOn(Feature::MotorPowerRebatePerPower))
        AddTaggedItem(m_rebateUnit, QString(), SystemEditorParts::RebatePerPowerUnit);
    if (IsFeatureOn(Feature::MotorPowerRebatePerSystem))
        AddTaggedItem(m_rebateUnit, QString(), SystemEditorParts::RebatePerSystem);
    SetUnitTexts(currencySymbol, powerUnitWord);
}

void TIncentiveSection::SetUnitTexts(const QString &currencySymbol, const QString &powerUnitWord)
{
    // For example, "$" and "hp" give "$/hp"; the per-system text puts the currency before the
    // PerSystem caption in the same way.
    const QString perPower = currencySymbol + QLatin1Char('/') + powerUnitWord;
    const QString perSystem = currencySymbol + QLatin1Char('/') + CaptionText(TCaption::PerSystem);
    // A unit whose feature is off has no item, so its index is below zero and it is skipped.
    if (const int i = IndexOfTag(m_rebateUnit, SystemEditorParts::RebatePerPowerUnit); i >= 0)
        m_rebateUnit->setItemText(i, perPower);
    if (const int i = IndexOfTag(m_rebateUnit, SystemEditorParts::RebatePerSystem); i >= 0)
        m_rebateUnit->setItemText(i, perSystem);
}

void TIncentiveSection::SetParameterCaptions(const TProjectState &state)
{
    SetParameterCaption(m_caption, state, Parameter::MotorPowerRebate);
}

void TIncentiveSection::HideSwitchedOffFeatures()
{
    // With the rebate switched off the whole section is hidden, interval row included.
    if (IsFeatureOff(Feature::MotorPowerRebate)) SetRowVisible(this, false);
    if (IsFeatureOff(Feature::MotorPowerRebateIntervalChoice)) SetRowVisible(m_interval, false);
}

bool TIncentiveSection::RebatePerPowerUnit() const
{
    // The fallback here is -1, while Store uses 0 when no unit is selected.
    return SelectedTag(m_rebateUnit, -1) == SystemEditorParts::RebatePerPowerUnit;
}

QString TIncentiveSection::UnitText(int rebatePer) const
{
    return TextByTag(m_rebateUnit, rebatePer);
}

void TIncentiveSection::SetChoices(bool oneTime, int rebatePer)
{
    m_rebateOneTime->setChecked(oneTime);
    // Both buttons are set explicitly, so the pair is always consistent whichever one was checked
    // before.
    m_rebateYearly->setChecked(!oneTime);
    SelectByTag(m_rebateUnit, rebatePer);
}

void TIncentiveSection::Load(const TXebEnergySystem &system)
{
    // Any nonzero interval reads as one-time, matching Store, which writes 1 for one-time and 0
    // for yearly.
    SetChoices(system.Utility_MotorPowerRebateInterval() != 0, system.Utility_MotorPowerRebatePer());
}

void TIncentiveSection::Store(TXebEnergySystem &record) const
{
    record.SetUtility_MotorPowerRebatePer(SelectedTag(m_rebateUnit, 0));
    record.SetUtility_MotorPowerRebateInterval(m_rebateOneTime->isChecked() ? 1 : 0);
}
