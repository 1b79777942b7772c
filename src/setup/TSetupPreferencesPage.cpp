/*
 * Builds the preferences setup page in two columns: general options and power units on the left,
 * currency and measurement units on the right, each a section panel made by its own build method.
 * The build methods store their widgets in members, which the accessors hand out. The numbered
 * option boxes are reached through Preference(number), and the currency radios through a button
 * group whose ids are their modes. The only signal wiring here forwards the proxy link's
 * activation. ProjectLevelPanels lists the power, measurement and currency panels and leaves out
 * the general panel.
 */
#include "TSetupPreferencesPage.h"

#include "KeyRules.h"
#include "SetupHelpers.h"
#include "TSectionPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
constexpr int PageMargin = 12;
constexpr int PanelGap = 8;
constexpr int RowGap = 6;
constexpr int LinkIndent = 24; // under the text of the check box above it

// Gives a panel's body a margin-free vertical layout with RowGap spacing; the layout is installed
// on, and owned by, the body.
QVBoxLayout *bodyColumn(TSectionPanel *panel)
{
    auto *column = new QVBoxLayout(panel->Body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(RowGap);
    return column;
}
} // namespace

TSetupPreferencesPage::TSetupPreferencesPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctsPreferences"));
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    columns->setSpacing(PanelGap);

    auto *left = new QVBoxLayout;
    left->setSpacing(PanelGap);
    left->addWidget(buildOptions());
    left->addWidget(buildPowerUnits());
    left->addStretch(1);
    columns->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(PanelGap);
    right->addWidget(buildCurrency());
    right->addWidget(buildMeasurementUnits());
    right->addStretch(1);
    columns->addLayout(right, 1);
}

QWidget *TSetupPreferencesPage::buildOptions()
{
    auto *panel = new TSectionPanel(QStringLiteral("pnlPrefOptions"), QStringLiteral("General"), this);
    QVBoxLayout *column = bodyColumn(panel);
    const char *const captions[] = {"&Welcome message", "Project &introduction screen",
                                    "Display &payback values per year cumulative",
                                    "&Automatic power unit selection kW / MW"};
    // number starts at 1, so box n is named Ln and stored at n - 1, the slot Preference(n) reads.
    for (int number = 1; number <= static_cast<int>(m_preferences.size()); ++number) {
        auto *box = new QCheckBox(QString::fromUtf8(captions[number - 1]), panel->Body());
        box->setObjectName(QStringLiteral("L%1").arg(number));
        column->addWidget(box);
        m_preferences[static_cast<size_t>(number - 1)] = box;
    }
    // The welcome message is kept as a setting (the report's "To:" block) but not offered.
    Preference(1)->hide();

    // Kept apart from the numbered boxes, so Preference does not reach it.
    m_updateCheck = new QCheckBox(QStringLiteral("Check for &updates"), panel->Body());
    m_updateCheck->setObjectName(QStringLiteral("L50"));
    column->addWidget(m_updateCheck);
    m_proxyLink = new QLabel(QStringLiteral("<a href=\"#proxy\">Use Proxy Server</a>"), panel->Body());
    m_proxyLink->setObjectName(QStringLiteral("Url"));
    m_proxyLink->setTextFormat(Qt::RichText);
    m_proxyLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Tab can reach the link, and keyboard link access lets it be activated without a mouse.
    m_proxyLink->setFocusPolicy(Qt::TabFocus);
    m_proxyLink->setContentsMargins(LinkIndent, 0, 0, 0);
    // Activating the link passes its href, "#proxy", on to proxyLinkActivated.
    connect(m_proxyLink, &QLabel::linkActivated, this, &TSetupPreferencesPage::proxyLinkActivated);
    column->addWidget(m_proxyLink);
    return panel;
}

TSectionPanel *TSetupPreferencesPage::buildPowerUnits()
{
    m_powerPanel = new TSectionPanel(QStringLiteral("pnlPowerUnits"), QStringLiteral("Power Units"), this);
    QVBoxLayout *column = bodyColumn(m_powerPanel);
    m_kw = new QRadioButton(QStringLiteral("&kW"), m_powerPanel->Body());
    m_kw->setObjectName(QStringLiteral("Kw"));
    m_hp = new QRadioButton(QStringLiteral("&HP"), m_powerPanel->Body());
    m_hp->setObjectName(QStringLiteral("Hp"));
    // The two power buttons share the panel body, so Qt's auto-exclusion keeps only one checked;
    // HP is the starting choice.
    m_hp->setChecked(true);
    column->addWidget(m_kw);
    column->addWidget(m_hp);
    return m_powerPanel;
}

TSectionPanel *TSetupPreferencesPage::buildMeasurementUnits()
{
    m_unitsPanel = new TSectionPanel(QStringLiteral("pnlMeasUnits"),
                                     QStringLiteral("Measurement / Weight / Pressure Units"), this);
    QVBoxLayout *column = bodyColumn(m_unitsPanel);
    m_metric = new QRadioButton(QStringLiteral("&Metric Units (cm, m, kg, ton, Pa)"), m_unitsPanel->Body());
    m_metric->setObjectName(QStringLiteral("Metric"));
    m_english = new QRadioButton(QStringLiteral("Imperial / &English Units (inch, ft, lb, ton, in.wg)"),
                                 m_unitsPanel->Body());
    m_english->setObjectName(QStringLiteral("English"));
    // Metric and English exclude each other within their own body, apart from the power buttons;
    // English starts checked.
    m_english->setChecked(true);
    column->addWidget(m_metric);
    column->addWidget(m_english);
    return m_unitsPanel;
}

TSectionPanel *TSetupPreferencesPage::buildCurrency()
{
    m_currencyPanel = new TSectionPanel(QStringLiteral("pnlCurrency"), QStringLiteral("Currency"), this);
    QWidget *body = m_currencyPanel->Body();
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(RowGap);
    grid->setVerticalSpacing(RowGap);
    m_currency = new QButtonGroup(this);
    const char *const captions[] = {"€, Eu&ro", "$, &Dollar", "£, Pound &Sterling",
                                    "User de&fined currency:"};
    // mode is the button id, the grid row and one less than the number in the object name, so
    // CurrencyChoice returns the row of the checked button.
    for (int mode = 0; mode <= UserDefinedCurrency; ++mode) {
        auto *button = new QRadioButton(QString::fromUtf8(captions[mode]), body);
        button->setObjectName(QStringLiteral("Cur00%1").arg(mode + 1));
        m_currency->addButton(button, mode);
        grid->addWidget(button, mode, 0);
    }
    m_customCurrency = new QLineEdit(body);
    m_customCurrency->setObjectName(QStringLiteral("CurrCustom"));
    m_customCurrency->setMaxLength(CustomCurrencyLength);
    // Project files keep the currency in a section of its own: no section marks in it.
    InstallKeyRule(m_customCurrency, TKeyRule::NoBrackets);
    // Wide enough for three "W" characters plus 2 × PanelGap = 16 pixels, to go with the "(Max 3)"
    // hint beside it.
    m_customCurrency->setFixedWidth(m_customCurrency->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) +
                                    2 * PanelGap);
    auto *maximum = new QLabel(QStringLiteral("(Max 3)"), body);
    maximum->setObjectName(QStringLiteral("lblCurrCustomMax"));
    // Placed on the user-defined row, to the right of its radio button, with the hint after it.
    grid->addWidget(m_customCurrency, UserDefinedCurrency, 1);
    grid->addWidget(maximum, UserDefinedCurrency, 2);
    // The empty column 3 takes the spare width so the currency widgets stay at the left.
    grid->setColumnStretch(3, 1);
    return m_currencyPanel;
}

QCheckBox *TSetupPreferencesPage::Preference(int number) const
{
    // Numbers outside 1 to the count of boxes give null.
    if (number < 1 || number > static_cast<int>(m_preferences.size())) return nullptr;
    return m_preferences[static_cast<size_t>(number - 1)];
}

int TSetupPreferencesPage::CurrencyChoice() const
{
    return CheckedChoice(*m_currency);
}

void TSetupPreferencesPage::SetCurrencyChoice(int mode)
{
    SetCheckedChoice(*m_currency, mode);
}

QAbstractButton *TSetupPreferencesPage::UserDefinedCurrencyChoice() const
{
    // The button added with id UserDefinedCurrency, the last row of the group.
    return m_currency->button(UserDefinedCurrency);
}

std::vector<TSectionPanel *> TSetupPreferencesPage::ProjectLevelPanels() const
{
    return {m_powerPanel, m_unitsPanel, m_currencyPanel};
}
