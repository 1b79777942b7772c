/*
 * Builds the editor's Hours of Operation panel. Two radio buttons choose between a panel for hours
 * per day, days per week and weeks per year and a panel for the yearly total, and only the chosen
 * panel is visible. The number fields come from the shared TEditorEdits, so this section stores
 * only the choice, as HoursSelect 1 for the yearly total and 0 otherwise. Load and the Select
 * methods set the buttons and then call ShowChosenFields, so the panels follow at once.
 */
#include "THoursSection.h"

#include "Captions.h"
#include "ParameterNumbers.h"
#include "SystemEditorParts.h"
#include "TParameterEdit.h"
#include "XebEnergy.h"

#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace SystemEditorParts;

THoursSection::THoursSection(TEditorEdits &edits, QWidget *parent)
    : TSectionPanel(PanelName(QStringLiteral("HorsOfOper")), QStringLiteral("Hours of Operation"), parent)
{
    auto *stack = new QVBoxLayout(Body());
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(Gap);

    m_yearSelect1 = new QRadioButton(QStringLiteral("Enter operation time in hours, days and weeks"), Body());
    m_yearSelect1->setObjectName(QStringLiteral("YearSelect1"));
    m_yearSelect2 = new QRadioButton(QStringLiteral("Enter operation time in total yearly hours"), Body());
    m_yearSelect2->setObjectName(QStringLiteral("YearSelect2"));
    m_yearSelect1->setChecked(true);
    // The choices take their own width, so that only their text is clickable.
    stack->addWidget(m_yearSelect1, 0, Qt::AlignLeft);
    stack->addWidget(m_yearSelect2, 0, Qt::AlignLeft);

    m_hoursPerDayPanel = new QWidget(Body());
    m_hoursPerDayPanel->setObjectName(PanelName(QStringLiteral("HorsPerDay")));
    QFormLayout *days = FormLayout(m_hoursPerDayPanel);
    struct Row {
        const char *item;
        const char *caption;
        int parameter;
    };
    // Each row makes its field through TEditorEdits for its parameter and puts it beside a caption
    // built for that field, the "&" in the caption giving its accelerator.
    static const Row dayRows[] = {
        {"HorsPerDay", "Hours per &Day:", Parameter::HoursPerDay},
        {"DaysPerWeek", "Days per Wee&k:", Parameter::DaysPerWeek},
        {"WeekPerYear", "Weeks per Y&ear:", Parameter::WeeksPerYear},
    };
    for (const Row &r : dayRows) {
        TParameterEdit *e = edits.Make(r.parameter, m_hoursPerDayPanel);
        days->addRow(
            Caption(LabelName(QLatin1String(r.item)), QString::fromLatin1(r.caption), e, m_hoursPerDayPanel),
            e);
    }
    stack->addWidget(m_hoursPerDayPanel);

    m_hoursPerYearPanel = new QWidget(Body());
    m_hoursPerYearPanel->setObjectName(PanelName(QStringLiteral("HorsPerYear")));
    QFormLayout *year = FormLayout(m_hoursPerYearPanel);
    TParameterEdit *hoursPerYear = edits.Make(Parameter::HoursPerYear, m_hoursPerYearPanel);
    QString yearCaption = CaptionText(TCaption::HoursPerYear);
    // Every "Year" in the shared caption is marked as an accelerator, as in "Weeks per Y&ear" on
    // the other panel; since the two panels never show together, the shared key does not clash.
    yearCaption.replace(QStringLiteral("Year"), QStringLiteral("Y&ear"));
    year->addRow(
        Caption(LabelName(QStringLiteral("HorsPerYear")), yearCaption, hoursPerYear, m_hoursPerYearPanel),
        hoursPerYear);
    // The yearly panel starts hidden, matching YearSelect1 being checked.
    m_hoursPerYearPanel->hide();
    stack->addWidget(m_hoursPerYearPanel);

    // Both toggled signals refresh the panels, including when the buttons are set in code;
    // ShowChosenFields only reads the state, so the second call of a change alters nothing.
    connect(m_yearSelect1, &QRadioButton::toggled, this, &THoursSection::ShowChosenFields);
    connect(m_yearSelect2, &QRadioButton::toggled, this, &THoursSection::ShowChosenFields);
    // Edited follows clicks only, so Load and the Select methods, which set the buttons in code,
    // report no edit; a click on the button already checked still reports one.
    for (QRadioButton *choice : {m_yearSelect1, m_yearSelect2})
        connect(choice, &QRadioButton::clicked, this, &THoursSection::edited);
}

void THoursSection::ShowChosenFields()
{
    const bool total = m_yearSelect2->isChecked();
    m_hoursPerDayPanel->setVisible(!total);
    m_hoursPerYearPanel->setVisible(total);
}

void THoursSection::SelectHoursDaysWeeks()
{
    m_yearSelect1->setChecked(true);
    ShowChosenFields();
}

void THoursSection::SelectYearlyTotal()
{
    m_yearSelect2->setChecked(true);
    ShowChosenFields();
}

void THoursSection::Load(const TXebEnergySystem &system)
{
    // Any HoursSelect other than 1 shows hours, days and weeks.
    const bool totalHours = system.HoursSelect() == 1;
    m_yearSelect1->setChecked(!totalHours);
    m_yearSelect2->setChecked(totalHours);
    // Called directly, since toggled does not fire when the loaded choice is already the checked
    // one.
    ShowChosenFields();
}

void THoursSection::Store(TXebEnergySystem &record) const
{
    // Only the choice is written; the hour values belong to the shared edits.
    record.SetHoursSelect(m_yearSelect2->isChecked() ? 1 : 0);
}
