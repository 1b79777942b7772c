/*
 * Builds and runs the editor's System Data panel: a name field, the application list, a fan and a
 * pump flow-control list sharing one row, and a pump's minimum-head row. The constructor lays out
 * the widgets, FillLists adds items as the features allow, and HideSwitchedOffFeatures and
 * ShowApplicationRows decide which rows and which list show. Both flow-control lists exist at
 * once; the selected application picks the one Store reads, while Load picks by the record's
 * application. User changes go out as edited, and a change of application as applicationChanged
 * unless it was selected quietly.
 */
#include "TSystemDataSection.h"

#include "EditRules.h"
#include "KeyRules.h"
#include "ParameterNumbers.h"
#include "SystemEditorParts.h"
#include "TParameterEdit.h"
#include "TTypedLengthLimit.h"
#include "TaggedList.h"
#include "XebEnergy.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace SystemEditorParts;

namespace
{
constexpr int NameChars = 28;

// Adds one list's fixed items, each tagged with a code and named through the callback: a pump
// always gets none and throttling valve (tag 0), a fan gets inlet vane (tag 0) and outlet damper
// (tag 1) only with their features. FillLists appends the custom curves as tags 2 and 3.
void fillFlowControlList(QComboBox *list, int application, const TSystemDataSection::TEfficiencyNames &names)
{
    if (application == ApplicationFan) {
        AddTaggedItem(list, names(vetNone, ApplicationFan), FlowControlChoiceNone);
        if (IsFeatureOn(Feature::InletVane)) AddTaggedItem(list, names(vetInletVane, ApplicationFan), 0);
        if (IsFeatureOn(Feature::OutletDamper))
            AddTaggedItem(list, names(vetOutletDamper, ApplicationFan), 1);
    } else {
        AddTaggedItem(list, names(vetNone, ApplicationPump), FlowControlChoiceNone);
        AddTaggedItem(list, names(vetThrottlingValve, ApplicationPump), 0);
    }
}
} // namespace

TSystemDataSection::TSystemDataSection(TEditorEdits &edits, const QString &pressureUnit, QWidget *parent)
    : TSectionPanel(PanelName(QStringLiteral("SystData")), QStringLiteral("System Data"), parent)
{
    QFormLayout *form = FormLayout(Body());

    auto *namePanel = RowPanel(QStringLiteral("SystIden"), Body());
    m_systemName = new QLineEdit(namePanel);
    m_systemName->setObjectName(QStringLiteral("SystemIndentification"));
    TTypedLengthLimit::Install(m_systemName, TextLength);
    m_systemName->setMinimumWidth(WidthForCharacters(m_systemName, NameChars));
    InstallKeyRule(m_systemName, TKeyRule::NoBrackets);
    namePanel->layout()->addWidget(m_systemName);
    form->addRow(
        Caption(LabelName(QStringLiteral("SystIden")), QStringLiteral("&Name:"), m_systemName, Body()),
        namePanel);

    m_applicationRow = RowPanel(QStringLiteral("ApplType"), Body());
    m_appType = SelectionList(QStringLiteral("AppType"), m_applicationRow);
    m_applicationRow->layout()->addWidget(m_appType);
    // The cast takes RowPanel's layout to be a QHBoxLayout; the stretch keeps the list at its own
    // width on the row's left.
    static_cast<QHBoxLayout *>(m_applicationRow->layout())->addStretch(1);
    form->addRow(Caption(LabelName(QStringLiteral("ApplType")), QStringLiteral("T&ype:"), m_appType, Body()),
                 m_applicationRow);

    m_flowControlRow = RowPanel(QStringLiteral("FlowType"), Body());
    m_fanFlowControl = SelectionList(QStringLiteral("FanFlowControl"), m_flowControlRow);
    // Both lists share one row; ShowApplicationRows shows one of them at a time and points the
    // caption's buddy at it.
    m_pumpFlowControl = SelectionList(QStringLiteral("PumpFlowControl"), m_flowControlRow);
    m_flowControlRow->layout()->addWidget(m_fanFlowControl);
    m_flowControlRow->layout()->addWidget(m_pumpFlowControl);
    static_cast<QHBoxLayout *>(m_flowControlRow->layout())->addStretch(1);
    // The fan list is the caption's first buddy; ShowApplicationRows moves it to the pump list for
    // a pump.
    m_flowControlCaption = Caption(QStringLiteral("FlowControlLabel"), QStringLiteral("&Flow Control:"),
                                   m_fanFlowControl, Body());
    form->addRow(m_flowControlCaption, m_flowControlRow);

    m_minimumHeadRow = RowPanel(QStringLiteral("FlowMiniHead"), Body());
    // The head field comes from the shared edits under Parameter::MinimumHead, so the editor
    // reaches it by that number and its exit handler is wired there.
    TParameterEdit *head = edits.Make(Parameter::MinimumHead, m_minimumHeadRow);
    m_pressureUnit = UnitLabel(QStringLiteral("FlowMiniHead"), pressureUnit, m_minimumHeadRow);
    m_minimumHeadRow->layout()->addWidget(head);
    m_minimumHeadRow->layout()->addWidget(m_pressureUnit);
    static_cast<QHBoxLayout *>(m_minimumHeadRow->layout())->addStretch(1);
    form->addRow(
        Caption(LabelName(QStringLiteral("FlowMiniHead")), QStringLiteral("&Minimum Head:"), head, Body()),
        m_minimumHeadRow);

    // currentIndexChanged fires on programmatic changes too, which is why SelectApplicationQuietly
    // blocks signals; activated and textEdited fire only on user action, so edited reports user
    // changes alone.
    connect(m_appType, &QComboBox::currentIndexChanged, this, &TSystemDataSection::applicationChanged);
    for (QComboBox *list : {m_appType, m_fanFlowControl, m_pumpFlowControl})
        connect(list, &QComboBox::activated, this, &TSystemDataSection::edited);
    connect(m_systemName, &QLineEdit::textEdited, this, &TSystemDataSection::edited);
}

void TSystemDataSection::FillLists(const TEfficiencyNames &names)
{
    // An item whose feature is off is not offered.
    if (IsFeatureOn(Feature::FanApplication))
        AddTaggedItem(m_appType, QStringLiteral("Fan"), ApplicationTypeFan);
    if (IsFeatureOn(Feature::PumpApplication))
        AddTaggedItem(m_appType, QStringLiteral("Pump"), ApplicationTypePump);
    if (IsFeatureOn(Feature::CoolingTowerApplication))
        AddTaggedItem(m_appType, QStringLiteral("Cooling Tower"), ApplicationTypeCoolingTower);
    fillFlowControlList(m_fanFlowControl, ApplicationFan, names);
    fillFlowControlList(m_pumpFlowControl, ApplicationPump, names);
    if (IsFeatureOn(Feature::CustomEfficiencyCurves)) {
        for (QComboBox *list : {m_fanFlowControl, m_pumpFlowControl}) {
            // The name callback gets the ApplicationFan/ApplicationPump code, a different set of
            // constants from the ApplicationType tags held by m_appType.
            const int application = list == m_fanFlowControl ? ApplicationFan : ApplicationPump;
            AddTaggedItem(list, names(vetCustom1, application), 2);
            AddTaggedItem(list, names(vetCustom2, application), 3);
        }
    }
}

void TSystemDataSection::UpdateFlowControlNames(const TEfficiencyNames &names)
{
    for (QComboBox *list : {m_fanFlowControl, m_pumpFlowControl}) {
        const int application = list == m_fanFlowControl ? ApplicationFan : ApplicationPump;
        for (int i = 0; i < list->count(); ++i) {
            TVarg5EfficiencyType kind = vetNone;
            // Each tag is mapped back to its efficiency kind and the item renamed in place; an
            // item whose tag maps to no kind keeps its text.
            if (FlowControlEfficiencyType(application, list->itemData(i).toInt(), kind))
                list->setItemText(i, names(kind, application));
        }
    }
}

void TSystemDataSection::HideSwitchedOffFeatures()
{
    // ShowApplicationRows checks FlowControlChoice and MinimumHead again before showing rows, so
    // an application change does not bring hidden rows back; it never touches the application row.
    const std::pair<Feature, QWidget *> rows[] = {
        {Feature::ApplicationChoice, m_applicationRow},
        {Feature::FlowControlChoice, m_flowControlRow},
        {Feature::MinimumHead, m_minimumHeadRow},
    };
    for (const auto &[feature, row] : rows)
        if (IsFeatureOff(feature)) SetRowVisible(row, false);
}

void TSystemDataSection::SetPressureUnit(const QString &unit)
{
    m_pressureUnit->setText(unit);
}

int TSystemDataSection::ApplicationType() const
{
    return SelectedTag(m_appType, ApplicationTypeFan);
}

bool TSystemDataSection::ApplicationListHasFocus() const
{
    return m_appType->hasFocus();
}

void TSystemDataSection::SelectApplicationQuietly(int applicationType)
{
    // A load or a new project is no user change: the selector's event stays quiet.
    const QSignalBlocker quiet(m_appType);
    // The blocker holds until return, so no signal from the list goes out and the rows are not
    // refreshed; Set_Application_Type refreshes them itself.
    SelectByTag(m_appType, applicationType);
}

void TSystemDataSection::ShowApplicationRows(int applicationType)
{
    // All flow-control and head rows are hidden first and then the application's own rows shown,
    // so a cooling tower, or any other tag, ends with neither row.
    m_fanFlowControl->hide();
    m_pumpFlowControl->hide();
    SetRowVisible(m_flowControlRow, false);
    SetRowVisible(m_minimumHeadRow, false);
    const bool flowControl = IsFeatureOn(Feature::FlowControlChoice);
    switch (applicationType) {
    case ApplicationTypeFan:
        // The list is shown even with FlowControlChoice off, but its row then stays hidden.
        m_fanFlowControl->show();
        m_flowControlCaption->setBuddy(m_fanFlowControl);
        if (flowControl) SetRowVisible(m_flowControlRow, true);
        break;
    case ApplicationTypePump:
        if (flowControl) SetRowVisible(m_flowControlRow, true);
        m_pumpFlowControl->show();
        m_flowControlCaption->setBuddy(m_pumpFlowControl);
        if (IsFeatureOn(Feature::MinimumHead)) SetRowVisible(m_minimumHeadRow, true);
        break;
    default:
        break;
    }
}

void TSystemDataSection::SelectFirstFlowControl()
{
    // Selects the item tagged 0 (inlet vane for a fan, throttling valve for a pump), not the none
    // item; a cooling tower selects nothing.
    if (ApplicationType() == ApplicationTypeFan) SelectByTag(m_fanFlowControl, 0);
    if (ApplicationType() == ApplicationTypePump) SelectByTag(m_pumpFlowControl, 0);
}

QComboBox *TSystemDataSection::flowControlList(int applicationType) const
{
    switch (applicationType) {
    case ApplicationTypeFan:
        return m_fanFlowControl;
    case ApplicationTypePump:
        return m_pumpFlowControl;
    default:
        // A cooling tower, like any other tag, has no flow-control list.
        return nullptr;
    }
}

QString TSystemDataSection::FlowControlText(int applicationType, int flowControl) const
{
    const QComboBox *list = flowControlList(applicationType);
    // An application without a list gives an empty text.
    return list ? TextByTag(list, flowControl) : QString();
}

void TSystemDataSection::Load(const TXebEnergySystem &system)
{
    // A cooling tower has no flow control to choose: its record stores none.
    if (QComboBox *list = flowControlList(system.Application_Type()))
        SelectByTag(list, system.Flow_Control());
    m_systemName->setText(system.Application_Description());
}

void TSystemDataSection::Store(TXebEnergySystem &record) const
{
    record.SetApplication_Description(m_systemName->text());
    const int application = ApplicationType();
    record.SetApplication_Type(application);
    // Any application other than a pump, a cooling tower included, reads the fan list.
    QComboBox *flowList = application == ApplicationTypePump ? m_pumpFlowControl : m_fanFlowControl;
    // With nothing selected the tag falls back to 0; StoredFlowControl turns the list's tag into
    // the stored code, and across-the-line is derived from that stored code, not from the tag.
    const int flowControl = StoredFlowControl(application, SelectedTag(flowList, 0));
    record.SetFlow_Control(flowControl);
    record.SetFlow_IsAcrossTheLine(IsAcrossTheLineChoice(flowControl));
}

void TSystemDataSection::ClearName()
{
    m_systemName->clear();
}
