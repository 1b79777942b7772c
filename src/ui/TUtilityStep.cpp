/*
 * Builds the utility page: a column of four grid panels (name and rate, alternate rate, demand
 * charge, rebate with its one-time/yearly choice), then a kW/kVA choice and a "Restore" button,
 * with free room beside the column. buildAmountRow files each amount edit in m_amounts under the
 * parameter number taken from the edit's name. It also collects captions and currency labels, so
 * that alignColumns can line them up across the separate panel grids. The constructor shows every
 * panel. CompleteConstruction then hides panels by feature and resets the rate caption. Only user
 * actions emit utilityEdited; the setters change the widgets quietly.
 */
#include "TUtilityStep.h"

#include "EditRangeCheck.h"
#include "KeyRules.h"
#include "PageParts.h"
#include "ParameterNumbers.h"
#include "ProjectState.h"
#include "TParameterEdit.h"
#include "TSectionPanel.h"
#include "TTypedLengthLimit.h"
#include "XebEnergyFeatures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace PageParts;

namespace
{
constexpr int UtilityNameLength = 45;
constexpr int UtilityNameWidthChars = 30;
// Serves both as the limit on typed characters and as the fixed width, in characters, of each
// amount edit.
constexpr int AmountLength = 6;
// Gaps of the page's column: between the four utility panels, before the kW/kVA choice and before
// "Restore".
constexpr int UtilityPanelGap = 40;
constexpr int KvaKwGap = 16;
constexpr int RestoreGap = 8;
// The columns of a utility panel: caption, currency, amount, further choices.
constexpr int CaptionColumn = 0;
constexpr int CurrencyColumn = 1;
constexpr int AmountColumn = 2;
constexpr int ChoiceColumn = 3;
constexpr int ColumnCount = 4;
// The page's column and the free room beside it share the width 2 : 1.
constexpr int ColumnStretch = 2;
constexpr int FreeStretch = 1;

// Each panel gets its own grid with no margins, so columns line up across panels only through
// alignColumns.
QWidget *utilityPanel(const QString &objectName, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(objectName);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(SmallGap);
    grid->setVerticalSpacing(SmallGap);
    // The fifth column (index 4) takes all spare width, so the caption, currency, amount and
    // choice columns keep their natural widths.
    grid->setColumnStretch(ColumnCount, 1);
    return panel;
}

// The static_cast relies on the panel's layout being a QGridLayout, so only panels made by
// utilityPanel may be passed.
QGridLayout *gridOf(QWidget *panel)
{
    return static_cast<QGridLayout *>(panel->layout());
}
} // namespace

TUtilityStep::TUtilityStep(const TProjectState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("pnlStp2"));
    auto *page = new QVBoxLayout(this);
    // The window gives every step page its margins and its title.
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(Gap);

    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *container = new TSectionPanel(QStringLiteral("pnlStp2_UtilRateAndInct"), QString(), this);
    auto *stack = new QVBoxLayout(container->Body());
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(UtilityPanelGap);
    QWidget *body = container->Body();

    // Utility name and rate.
    QWidget *rate = utilityPanel(QStringLiteral("pnlStp2_UtilRate"), body);
    QLabel *nameCaption = Caption(QStringLiteral("lblStp2_UtilName"), tr("&Utility:"), rate);
    m_utilityName = TextEdit(QStringLiteral("UtilityName"), UtilityNameLength, UtilityNameWidthChars, rate);
    InstallKeyRule(m_utilityName, TKeyRule::NoBrackets);
    nameCaption->setBuddy(m_utilityName);
    connect(m_utilityName, &QLineEdit::textEdited, this, &TUtilityStep::utilityEdited);
    m_captions.append(nameCaption);
    gridOf(rate)->addWidget(nameCaption, 0, CaptionColumn);
    // Spanning the free column too, the name leaves the currency column as narrow as its symbol.
    gridOf(rate)->addWidget(m_utilityName, 0, CurrencyColumn, 1, ColumnCount + 1 - CurrencyColumn,
                            Qt::AlignLeft);
    addDescription(rate, 1, QStringLiteral("lblStp2_UtilName_Desc"), tr("Name of the utility."));
    // The caption comes from the parameter table's title; CompleteConstruction sets it again from
    // the same title.
    buildAmountRow(rate, 2, QStringLiteral("A104"), rateCaptionText());
    unitLabel(rate, 2, QStringLiteral("A104"))->setText(tr("per kWh"));
    addDescription(rate, 3, QStringLiteral("lblStp2_UtilRate_Desc"),
                   tr("Rate the utility company charges for your electricity."));
    stack->addWidget(rate);

    QWidget *alternate = m_alternatePanel = utilityPanel(QStringLiteral("pnlStp2_UtilAltrRate"), body);
    buildAmountRow(alternate, 0, QStringLiteral("A105"), tr("&Alternate Rate:"));
    unitLabel(alternate, 0, QStringLiteral("A105"))->setText(tr("per kWh"));
    addDescription(
        alternate, 1, QStringLiteral("lblStp2_UtilAltrRate_Desc"),
        tr("Alternative rate, e.g, a \"night rate\", \"off-peak rate\", \"summer rate\", etc. When the "
           "utility charges a different rate at certain times of the day or year."));
    stack->addWidget(alternate);

    QWidget *demand = m_demandPanel = utilityPanel(QStringLiteral("pnlStp2_UtilDmndChrg"), body);
    buildAmountRow(demand, 0, QStringLiteral("A106"), tr("&Demand Charge:"));
    // The demand is charged per kW or per kVA, as chosen below.
    m_demandUnit = unitLabel(demand, 0, QStringLiteral("A106"));
    addDescription(
        demand, 1, QStringLiteral("lblStp2_UtilDmndChrg_Desc"),
        tr("In many industrial settings, the utility charges customers not only for the total amount "
           "of power used, but also for the maximum demand. (Average maximum power drawn over the "
           "billing period)."));
    stack->addWidget(demand);

    QWidget *rebate = m_rebatePanel = utilityPanel(QStringLiteral("pnlStp2_UtilInctRebt"), body);
    buildAmountRow(rebate, 0, QStringLiteral("A107"), tr("Utility &Rebate:"));
    auto *interval = new QHBoxLayout;
    interval->setSpacing(Gap);
    m_oneTime = new QRadioButton(tr("&One-time"), rebate);
    m_oneTime->setObjectName(QStringLiteral("Incentive01"));
    // "One-time" is the starting choice, the same one RestoreDefaults brings back.
    m_oneTime->setChecked(true);
    m_yearly = new QRadioButton(tr("&Yearly"), rebate);
    m_yearly->setObjectName(QStringLiteral("Incentive02"));
    // clicked fires only for user clicks, so SetIncentiveOneTime's setChecked never emits
    // utilityEdited.
    for (QRadioButton *button : {m_oneTime, m_yearly}) {
        connect(button, &QRadioButton::clicked, this, &TUtilityStep::utilityEdited);
        interval->addWidget(button);
    }
    gridOf(rebate)->addLayout(interval, 0, ChoiceColumn);
    m_rebateDescription = addDescription(
        rebate, 1, QStringLiteral("lblStp2_UtilInctRebt_Desc"),
        tr("Some utilities offer a one-time or yearly incentive for customers that install a drive "
           "system."));
    stack->addWidget(rebate);
    column->addWidget(container);

    // The gaps belong to the panels that follow them, so that a hidden panel takes its gap along.
    auto *kvaKwPanel = m_kvaKwPanel = new QWidget(this);
    kvaKwPanel->setObjectName(QStringLiteral("pnlStp2_KvaKw"));
    auto *kvaKwRow = new QHBoxLayout(kvaKwPanel);
    kvaKwRow->setContentsMargins(0, KvaKwGap, 0, 0);
    kvaKwRow->setSpacing(SmallGap);
    auto *kvaKwCaption = new QLabel(tr("Demand Charges and Rebates are &per:"), kvaKwPanel);
    kvaKwCaption->setObjectName(QStringLiteral("lblStp2_KvaKw"));
    m_kvaKw = new QComboBox(kvaKwPanel);
    m_kvaKw->setObjectName(QStringLiteral("KvaKw"));
    m_kvaKw->addItems({tr("kW"), tr("kVA")});
    m_kvaKw->setCurrentIndex(0);
    kvaKwCaption->setBuddy(m_kvaKw);
    // activated fires only when the user picks an item, so SetKwKvaChoice and RestoreDefaults
    // change the index without reporting an edit.
    connect(m_kvaKw, &QComboBox::activated, this, &TUtilityStep::utilityEdited);
    // currentIndexChanged fires for programmatic changes too, so the demand unit follows
    // SetKwKvaChoice as well as the user.
    connect(m_kvaKw, &QComboBox::currentIndexChanged, this, &TUtilityStep::showDemandUnit);
    // addItems already made "kW" current before this connection existed, so the unit text is set
    // here by hand: "per kW".
    showDemandUnit();
    kvaKwRow->addWidget(kvaKwCaption);
    kvaKwRow->addWidget(m_kvaKw);
    kvaKwRow->addStretch(1);
    column->addWidget(kvaKwPanel);

    auto *restorePanel = new QWidget(this);
    restorePanel->setObjectName(QStringLiteral("pnlStp2_Rstr"));
    auto *restoreRow = new QHBoxLayout(restorePanel);
    restoreRow->setContentsMargins(0, RestoreGap, 0, 0);
    auto *restore = new QPushButton(tr("Re&store"), restorePanel);
    restore->setObjectName(QStringLiteral("bibStp2_Rstr"));
    // None of RestoreDefaults' setters emit utilityEdited, so the change is announced here.
    // restoreRequested comes last, so the window acts on values that are already restored.
    connect(restore, &QPushButton::clicked, this, [this] {
        RestoreDefaults();
        emit utilityEdited();
        emit restoreRequested();
    });
    restoreRow->addWidget(restore);
    restoreRow->addStretch(1);
    column->addWidget(restorePanel);

    auto *row = new QHBoxLayout;
    row->addLayout(column, ColumnStretch);
    row->addStretch(FreeStretch);
    page->addLayout(row);
    // Pushes all content to the top of the page.
    page->addStretch(1);

    // Currency symbols go in first, because alignColumns measures the labels with their final
    // text.
    UpdateCurrencyLabels(m_state.Currency_Symbol);
    alignColumns();
}

TParameterEdit *TUtilityStep::buildAmountRow(QWidget *panel, int row, const QString &editName,
                                             const QString &labelText)
{
    QLabel *caption = Caption(QStringLiteral("lbl") + editName, labelText, panel);
    auto *currency = new QLabel(panel);
    currency->setObjectName(QStringLiteral("lbl") + editName + QStringLiteral("_Crcy"));
    currency->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *edit = new TParameterEdit(editName, panel);
    // The edit's name carries its parameter ("A104" is parameter 4); binding sets the same tag.
    const int parameter = editName.mid(2).toInt();
    edit->SetTag(parameter);
    // RestoreDefaults looks edits up with at(), so each parameter it lists must have had a row
    // built here.
    m_amounts[parameter] = edit;
    // At most six typed characters; the value the window writes may be longer ("99,999.0").
    TTypedLengthLimit::Install(edit, AmountLength);
    edit->setFixedWidth(WidthForCharacters(edit, AmountLength));
    caption->setBuddy(edit);
    connect(edit, &TParameterEdit::exited, this, &TUtilityStep::amountExited);
    // Only the rate's caption is kept, because only its text is replaced later.
    if (parameter == Parameter::UtilityRate) m_rateCaption = caption;
    m_captions.append(caption);
    m_currencyLabels.append(currency);
    QGridLayout *grid = gridOf(panel);
    grid->addWidget(caption, row, CaptionColumn);
    grid->addWidget(currency, row, CurrencyColumn);
    grid->addWidget(edit, row, AmountColumn);
    return edit;
}

QLabel *TUtilityStep::addDescription(QWidget *panel, int row, const QString &objectName, const QString &text)
{
    QLabel *note = Note(objectName, text, panel);
    // The note spans columns 1 through 4 (4 + 1 - 1 = 4 columns), so it starts under the currency
    // and amount, not under the caption.
    gridOf(panel)->addWidget(note, row, CurrencyColumn, 1, ColumnCount + 1 - CurrencyColumn);
    return note;
}

QString TUtilityStep::rateCaptionText() const
{
    return m_state.Prm[Parameter::UtilityRate].Title + QLatin1Char(':');
}

void TUtilityStep::amountExited(TParameterEdit *edit)
{
    // The range check runs before the comparison, so the comparison sees the text as it stands
    // after the check.
    CheckEditRange(edit, m_state);
    if (edit->text() != edit->EnteredText()) emit utilityEdited();
}

void TUtilityStep::alignColumns()
{
    // Captions and currency labels are aligned as two separate lists, giving each column its own
    // common width across all four panels.
    AlignCaptionWidths(m_captions);
    AlignCaptionWidths(m_currencyLabels);
}

void TUtilityStep::CompleteConstruction()
{
    m_rateCaption->setText(rateCaptionText());

    // A hidden panel drops out of the stack together with its 40-pixel gap.
    m_alternatePanel->setVisible(IsFeatureOn(Feature::AlternateRate));
    m_demandPanel->setVisible(IsFeatureOn(Feature::DemandCharge));
    // The kW/kVA basis matters while either the demand charge or its rebate is offered.
    m_kvaKwPanel->setVisible(IsFeatureOn(Feature::DemandCharge) || IsFeatureOn(Feature::DemandChargeRebate));
    m_rebatePanel->setVisible(IsFeatureOn(Feature::UtilityIncentive));
    // Without the interval choice, both buttons are hidden and "One-time" stays checked unless a
    // setter changes it.
    if (IsFeatureOff(Feature::IncentiveIntervalChoice)) {
        m_oneTime->hide();
        m_yearly->hide();
        m_rebateDescription->setText(
            tr("Some utilities offer a one-time incentive for customers that install a drive system."));
    }
    // Runs again because the rate caption's text has just changed.
    alignColumns();
}

QLabel *TUtilityStep::unitLabel(QWidget *panel, int row, const QString &editName)
{
    auto *unit = new QLabel(panel);
    unit->setObjectName(QStringLiteral("lbl") + editName + QStringLiteral("_Unit"));
    gridOf(panel)->addWidget(unit, row, ChoiceColumn);
    return unit;
}

void TUtilityStep::showDemandUnit()
{
    // Yields "per kW" or "per kVA", taken from the combo's current item.
    m_demandUnit->setText(tr("per %1").arg(m_kvaKw->currentText()));
}

void TUtilityStep::UpdateCurrencyLabels(const QString &currencySymbol)
{
    for (QLabel *label : m_currencyLabels)
        label->setText(currencySymbol);
    // Realigned because a different symbol can change the currency column's width.
    AlignCaptionWidths(m_currencyLabels);
}

void TUtilityStep::RestoreDefaults()
{
    // Each of these steps changes widgets programmatically, so none of them emits utilityEdited.
    // SetKwKvaChoice(0) still updates the demand unit through currentIndexChanged.
    SetIncentiveOneTime(true);
    SetKwKvaChoice(0);
    m_utilityName->clear();
    for (int parameter : {Parameter::AlternateRate, Parameter::DemandCharge, Parameter::UtilityIncentive,
                          Parameter::UtilityRate})
        m_amounts.at(parameter)->setText(m_state.Prm[static_cast<size_t>(parameter)].Default_Value_Text);
}

QString TUtilityStep::UtilityNameText() const
{
    return m_utilityName->text();
}

void TUtilityStep::SetUtilityNameText(const QString &text)
{
    m_utilityName->setText(text);
}

int TUtilityStep::KwKvaChoice() const
{
    return m_kvaKw->currentIndex();
}

void TUtilityStep::SetKwKvaChoice(int index)
{
    // An index outside the combo's items (for example -1 or 2) leaves the current choice as it is.
    if (index >= 0 && index < m_kvaKw->count()) m_kvaKw->setCurrentIndex(index);
}

bool TUtilityStep::IncentiveOneTime() const
{
    return m_oneTime->isChecked();
}

void TUtilityStep::SetIncentiveOneTime(bool oneTime)
{
    (oneTime ? m_oneTime : m_yearly)->setChecked(true);
}
