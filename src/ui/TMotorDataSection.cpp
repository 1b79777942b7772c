/*
 * Builds the editor's Motor Data section as a flow of captioned parameter edits with unit labels,
 * plus a voltage list whose selected index is the value loaded from the system. Rows that features
 * can switch off, the caption labels and the power unit label are kept in members, so later calls
 * can hide rows, relabel captions or change the unit without rebuilding the section. Build the
 * section first, then call the others. Load and SelectVoltageWhenNone set the list directly, and
 * only a user's choice raises voltageChosen.
 */
#include "TMotorDataSection.h"

#include "Captions.h"
#include "ParameterNumbers.h"
#include "SystemEditorParts.h"
#include "TFlowLayout.h"
#include "TParameterEdit.h"
#include "TaggedList.h"
#include "XebEnergy.h"
#include "XebEnergyFeatures.h"

#include <QComboBox>
#include <QLabel>

using namespace SystemEditorParts;

namespace
{
// The list's items are added in this order, and Load takes the system's voltage as an index into
// them, so reordering or inserting entries changes which text a stored index shows.
const char *const Voltages[] = {"208", "230", "240", "460", "480", "575"};
} // namespace

TMotorDataSection::TMotorDataSection(TEditorEdits &edits, const QString &powerUnitWord, QWidget *parent)
    : TSectionPanel(PanelName(QStringLiteral("MotrData")), QStringLiteral("Motor Data"), parent)
{
    QWidget *body = Body();
    auto *flow = new TFlowLayout(body, Gap, Gap);

    // The same unit text serves both efficiency rows and the rewind-loss row.
    const QString percent = CaptionText(TCaption::PercentUnit);
    // The caption label's address goes to FlowMember; SetParameterCaptions later hands that member
    // to SetParameterCaption.
    flow->addWidget(
        FlowMember(QStringLiteral("MotrEffc"), QString(), edits.Make(Parameter::MotorEfficiency, body),
                   UnitLabel(QStringLiteral("MotrEffc"), percent, body), body, &m_motorEfficiencyCaption));
    // Kept so HideSwitchedOffFeatures can hide the whole row, not just the edit.
    m_driveMotorEfficiency = FlowMember(
        QStringLiteral("DrivMotrEffc"), QString(), edits.Make(Parameter::DriveMotorEfficiency, body),
        UnitLabel(QStringLiteral("DrivMotrEffc"), percent, body), body, &m_driveMotorEfficiencyCaption);
    flow->addWidget(m_driveMotorEfficiency);
    // Kept so SetPowerUnit can change the word after construction.
    m_powerUnit = UnitLabel(QStringLiteral("MotrPowr"), powerUnitWord, body);
    flow->addWidget(FlowMember(QStringLiteral("MotrPowr"), QStringLiteral("&Power:"),
                               edits.Make(Parameter::MotorPower, body), m_powerUnit, body));

    // Filled in array order, so item index n is Voltages[n].
    m_voltage = SelectionList(QStringLiteral("VoltageClass"), body);
    for (const char *volts : Voltages)
        m_voltage->addItem(QString::fromLatin1(volts));
    m_voltageMember =
        FlowMember(QStringLiteral("MotrVltg"), QStringLiteral("&Voltage:"), m_voltage, nullptr, body);
    flow->addWidget(m_voltageMember);

    m_fullLoadCurrent = FlowMember(QStringLiteral("MotrFla"), QStringLiteral("FL&A:"),
                                   edits.Make(Parameter::MotorFullLoadCurrent, body),
                                   UnitLabel(QStringLiteral("MotrFla"), QStringLiteral("A"), body), body);
    flow->addWidget(m_fullLoadCurrent);
    m_speed = FlowMember(QStringLiteral("MotrRpm"), QStringLiteral("&RPM:"),
                         edits.Make(Parameter::MotorSpeed, body), nullptr, body);
    flow->addWidget(m_speed);
    m_rewindCount = FlowMember(QStringLiteral("MotrNumbOfTimeRwnd"), QStringLiteral("Times Re&wound:"),
                               edits.Make(Parameter::RewindCount, body), nullptr, body);
    flow->addWidget(m_rewindCount);
    m_rewindLoss = FlowMember(QStringLiteral("MotrEffcLostPerRwnd"), QStringLiteral("Eff. &Lost/Rewind:"),
                              edits.Make(Parameter::RewindEfficiencyLoss, body),
                              UnitLabel(QStringLiteral("MotrEffcLostPerRwnd"), percent, body), body);
    flow->addWidget(m_rewindLoss);

    // activated fires only on a user's choice, even when it reselects the current item.
    // setCurrentIndex in Load does not trigger it.
    connect(m_voltage, &QComboBox::activated, this, &TMotorDataSection::voltageChosen);
}

void TMotorDataSection::SetParameterCaptions(const TProjectState &state)
{
    SetParameterCaption(m_driveMotorEfficiencyCaption, state, Parameter::DriveMotorEfficiency);
    SetParameterCaption(m_motorEfficiencyCaption, state, Parameter::MotorEfficiency);
}

void TMotorDataSection::HideSwitchedOffFeatures()
{
    // Each feature switch is paired with its row. Motor efficiency and power are not listed, so
    // they stay visible whatever the features are.
    const std::pair<Feature, QWidget *> members[] = {
        {Feature::DriveMotorEfficiency, m_driveMotorEfficiency},
        {Feature::RewindEfficiencyLoss, m_rewindLoss},
        {Feature::RewindCount, m_rewindCount},
        {Feature::MotorSpeed, m_speed},
        {Feature::MotorFullLoadCurrent, m_fullLoadCurrent},
        {Feature::MotorVoltage, m_voltageMember},
    };
    // Rows are only ever hidden here. A row whose feature is on keeps whatever visibility it
    // already had.
    for (const auto &[feature, member] : members)
        if (IsFeatureOff(feature)) SetRowVisible(member, false);
}

void TMotorDataSection::SetPowerUnit(const QString &powerUnitWord)
{
    m_powerUnit->setText(powerUnitWord);
}

QString TMotorDataSection::VoltageText() const
{
    // With nothing selected (index -1) the result is an empty string.
    return m_voltage->currentIndex() < 0 ? QString() : m_voltage->currentText();
}

int TMotorDataSection::VoltageIndex() const
{
    return m_voltage->currentIndex();
}

QString TMotorDataSection::VoltageTextAt(int index) const
{
    return TextByIndex(m_voltage, index);
}

void TMotorDataSection::SelectVoltageWhenNone()
{
    // A selection that already exists is left alone. Only an empty selection becomes the first
    // entry.
    if (m_voltage->currentIndex() < 0) SelectByIndex(m_voltage, 0);
}

void TMotorDataSection::Load(const TXebEnergySystem &system)
{
    const int voltage = system.Voltage();
    // Out-of-range values clear the selection instead of being clamped. A voltage of 3 selects
    // "460", while 6 or -2 gives index -1, so VoltageText returns "".
    m_voltage->setCurrentIndex(voltage >= 0 && voltage < m_voltage->count() ? voltage : -1);
}
