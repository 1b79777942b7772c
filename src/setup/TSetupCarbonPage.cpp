/*
 * Builds the carbon-footprint setup page: a section panel whose grid has one row per entry of
 * Fuels, then a description row, two notes and a Reset button. Each Fuels row holds a radio
 * button, a numeric factor field, a unit label and a per-kWh label. The index into Fuels is also
 * the button id, the grid row and the index into m_factors and m_units, so Choice, Factor and the
 * unit labels all follow the table's order.
 */
#include "TSetupCarbonPage.h"

#include "KeyRules.h"
#include "ParameterNumbers.h"
#include "SetupHelpers.h"
#include "TParameterEdit.h"
#include "TSectionPanel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
constexpr int PageMargin = 12;
constexpr int PanelGap = 8;
constexpr int RowGap = 6;

// One row of the fuel grid: the radio caption with its & mnemonic, the parameter number that
// Factor matches, and the object name given to the factor field.
struct TFuel {
    const char *Caption;
    int Parameter;
    const char *FieldName;
};
// In the order of the carbon-footprint mode.
const TFuel Fuels[] = {
    {"Coa&l", Parameter::Co2Coal, "CfpLbs1"},
    {"Na&tural Gas", Parameter::Co2NaturalGas, "CfpLbs2"},
    {"O&il", Parameter::Co2Oil, "CfpLbs3"},
    {"&User Defined", Parameter::Co2UserDefined, "CfpLbs"},
};

// Grid columns from left to right. Nothing is placed in SpareColumn, which takes all extra width
// so the other columns keep their natural size.
enum GridColumn { ChoiceColumn, FactorColumn, UnitColumn, PerKwhColumn, SpareColumn };
} // namespace

TSetupCarbonPage::TSetupCarbonPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctsCarbonFootprint"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    page->setSpacing(PanelGap);

    m_panel = new TSectionPanel(
        QStringLiteral("pnlCarbon"),
        QStringLiteral("Calculate Carbon Dioxide (CO2) savings based on electricity produced from:"), this);
    QWidget *body = m_panel->Body();
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(RowGap);
    grid->setVerticalSpacing(RowGap);
    m_choice = new QButtonGroup(this);
    // mode is the row, the button id and the array index at once; for oil, mode 2 gives row 2,
    // button id 2 and the name Cfp03.
    for (int mode = 0; mode < FuelCount; ++mode) {
        const TFuel &fuel = Fuels[mode];
        auto *button = new QRadioButton(QString::fromLatin1(fuel.Caption), body);
        button->setObjectName(QStringLiteral("Cfp0%1").arg(mode + 1));
        m_choice->addButton(button, mode);
        TParameterEdit *factor = NewNumberField(QString::fromLatin1(fuel.FieldName), body);
        auto *unit = new QLabel(QStringLiteral("lbs"), body);
        unit->setObjectName(QStringLiteral("lblCfpUnit%1").arg(mode + 1));
        auto *perKwh = new QLabel(QStringLiteral("of CO2 produced per kWh"), body);
        grid->addWidget(button, mode, ChoiceColumn);
        grid->addWidget(factor, mode, FactorColumn);
        grid->addWidget(unit, mode, UnitColumn);
        grid->addWidget(perKwh, mode, PerKwhColumn);
        // Stored by mode, so Factor can turn the matching Fuels index straight into a field.
        m_factors[static_cast<size_t>(mode)] = factor;
        m_units[static_cast<size_t>(mode)] = unit;
    }
    m_description = new QLineEdit(body);
    m_description->setObjectName(QStringLiteral("CfpDes"));
    m_description->setMaxLength(DescriptionLength);
    // The description is kept in project files, whose sections these characters would break.
    InstallKeyRule(m_description, TKeyRule::NoBrackets);
    auto *descriptionLabel = new QLabel(QStringLiteral("&Description:"), body);
    descriptionLabel->setBuddy(m_description);
    descriptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Row FuelCount is the first row under the fuel rows.
    grid->addWidget(descriptionLabel, FuelCount, ChoiceColumn);
    // Spans UnitColumn - FactorColumn + 1 = 2 columns, across the factor fields and their unit
    // labels.
    grid->addWidget(m_description, FuelCount, FactorColumn, 1, UnitColumn - FactorColumn + 1);
    grid->setColumnStretch(SpareColumn, 1);
    page->addWidget(m_panel);

    const char *const notes[] = {
        "Carbon emissions default conversion data is based on fuel type in Lbs of CO2 "
        "for USA.",
        "Weight unit based on selection in preferences."};
    // The count 2 matches the two entries of notes.
    for (int n = 0; n < 2; ++n) {
        auto *label = new QLabel(QString::fromLatin1(notes[n]), this);
        label->setObjectName(QStringLiteral("lblCfpNote%1").arg(n + 1));
        label->setWordWrap(true);
        page->addWidget(label);
    }
    page->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_reset = new QPushButton(QStringLiteral("&Reset"), this);
    m_reset->setObjectName(QStringLiteral("bibCrbnFtpr_Rset"));
    // Not auto-default, so taking focus does not make this button the default that Enter would
    // press.
    m_reset->setAutoDefault(false);
    buttons->addWidget(m_reset);
    page->addLayout(buttons);
}

int TSetupCarbonPage::Choice() const
{
    return CheckedChoice(*m_choice);
}

void TSetupCarbonPage::SetChoice(int mode)
{
    SetCheckedChoice(*m_choice, mode);
}

TParameterEdit *TSetupCarbonPage::Factor(int parameter) const
{
    // A linear search of Fuels for the parameter number; the found index picks the field from
    // m_factors, and no match falls through to null.
    for (int fuel = 0; fuel < FuelCount; ++fuel)
        if (Fuels[fuel].Parameter == parameter) return m_factors[static_cast<size_t>(fuel)];
    return nullptr;
}

// Every unit label gets the same word, which is what lets UnitWord read only the first one.
void TSetupCarbonPage::SetUnitWord(const QString &word)
{
    for (QLabel *unit : m_units)
        unit->setText(word);
}

QString TSetupCarbonPage::UnitWord() const
{
    // Reads "lbs", the text set at construction, until SetUnitWord is called.
    return m_units[0]->text();
}
