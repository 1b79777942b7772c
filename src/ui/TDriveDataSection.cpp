/*
 * Builds the "Drive and Installation Data" section from a fixed row table. Each row becomes a
 * flow-layout member that holds an edit made by TEditorEdits, a currency unit label where the row
 * asks for one, and a caption. The constructor records each member in m_members in table order, so
 * MemberRows[i] and m_members[i] always describe the same row. Later calls walk m_members: to fill
 * the empty captions from the project state, to hide rows whose feature is off, and to retext the
 * currency labels.
 */
#include "TDriveDataSection.h"

#include "ParameterNumbers.h"
#include "SystemEditorParts.h"
#include "TFlowLayout.h"
#include "TParameterEdit.h"
#include "XebEnergyFeatures.h"

#include <QLabel>

using namespace SystemEditorParts;

namespace
{
// One row of the section: its item name, a fixed caption (or none), the parameter its edit is
// bound to, and whether a currency unit label follows the edit.
struct TMemberRow {
    const char *item;
    const char *caption; // empty: the parameter's title, set at construction
    int parameter;
    bool currency;
};
// The order here is the on-screen order and also the index order of m_members.
const TMemberRow MemberRows[] = {
    {"DrivPric", "", Parameter::DrivePrice, true},
    {"DrivInstCost", "Install &Cost:", Parameter::InstallationCost, true},
    {"UtilDmndChrgRebt", "", Parameter::DemandChargeRebate, true},
    {"NumbOfSyst", "# &Systems:", Parameter::IdenticalSystems, false},
    {"MotrPric", "", Parameter::MotorPrice, true},
};
// Members that a switched-off feature hides.
const std::pair<int, Feature> Switchable[] = {
    {Parameter::MotorPrice, Feature::MotorPrice},
    {Parameter::IdenticalSystems, Feature::IdenticalSystems},
    {Parameter::DemandChargeRebate, Feature::DemandChargeRebate},
};
} // namespace

TDriveDataSection::TDriveDataSection(TEditorEdits &edits, const QString &currencySymbol, QWidget *parent)
    : TSectionPanel(PanelName(QStringLiteral("DrivData")), QStringLiteral("Drive and Installation Data"),
                    parent)
{
    QWidget *body = Body();
    auto *flow = new TFlowLayout(body, Gap, Gap);
    // m_members grows in MemberRows order, one entry per row; SetParameterCaptions depends on that
    // pairing by index.
    for (const TMemberRow &m : MemberRows) {
        const QString item = QString::fromLatin1(m.item);
        QLabel *unit = nullptr;
        // Only currency rows get a unit label; "# &Systems:" passes a null unit and adds nothing
        // to m_currencyUnits.
        if (m.currency) {
            unit = UnitLabel(item, currencySymbol, body);
            m_currencyUnits.push_back(unit);
        }
        QLabel *caption = nullptr;
        QWidget *panel = FlowMember(item, QString::fromLatin1(m.caption), edits.Make(m.parameter, body), unit,
                                    body, &caption);
        flow->addWidget(panel);
        m_members.push_back({m.parameter, panel, caption});
    }
}

void TDriveDataSection::SetParameterCaptions(const TProjectState &state)
{
    // Rows with a fixed caption such as "Install &Cost:" are skipped; the three with an empty
    // caption take the parameter's title from the state.
    for (size_t i = 0; i < m_members.size(); ++i)
        if (*MemberRows[i].caption == '\0')
            SetParameterCaption(m_members[i].Caption, state, m_members[i].Parameter);
}

void TDriveDataSection::HideSwitchedOffFeatures()
{
    // Only hides: for each feature that is off, every member bound to its parameter is hidden, and
    // a feature that is on never shows a row again.
    for (const auto &[parameter, feature] : Switchable) {
        if (IsFeatureOn(feature)) continue;
        for (const TMember &member : m_members)
            if (member.Parameter == parameter) SetRowVisible(member.Panel, false);
    }
}

void TDriveDataSection::SetCurrencySymbol(const QString &currencySymbol)
{
    // Only the labels made for currency rows change; "# &Systems:" keeps no unit.
    for (QLabel *unit : m_currencyUnits)
        unit->setText(currencySymbol);
}
