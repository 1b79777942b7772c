/*
 * Builds the life-cycle setup page: a section panel with a grid of four rows and a note across all
 * columns. Each row has a caption, a spin box held to the range set in TLifeCycleSettings, and
 * wrapped text naming that range. SetSettings fills the fields and remembers what it showed in
 * m_shown. Settings reads the fields back, but for each decimal field the user left alone it
 * returns the remembered value instead of the rounded one the field holds.
 */
#include "TSetupLifeCyclePage.h"

#include "TSectionPanel.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace
{
constexpr int PageMargin = 12;
constexpr int PanelGap = 8;
constexpr int RowGap = 6;
constexpr int Decimals = 2;

// Shared by the discount and escalation fields: two decimals, half-percent steps and a " %"
// suffix. The maintenance field is built by hand because it has no suffix and steps by 10.
QDoubleSpinBox *newPercent(const QString &objectName, double minimum, double maximum, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(objectName);
    box->setRange(minimum, maximum);
    box->setDecimals(Decimals);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" %"));
    return box;
}
} // namespace

TSetupLifeCyclePage::TSetupLifeCyclePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctsLifeCycle"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    page->setSpacing(PanelGap);

    m_panel = new TSectionPanel(QStringLiteral("pnlLifeCycle"), QStringLiteral("Life-Cycle Economics"), this);
    QWidget *body = m_panel->Body();
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(PanelGap);
    grid->setVerticalSpacing(RowGap);

    using S = TLifeCycleSettings;
    m_period = new QSpinBox(body);
    m_period->setObjectName(QStringLiteral("LifeCyclePeriod"));
    m_period->setRange(S::MinimumPeriod, S::MaximumPeriod);
    m_period->setSuffix(QStringLiteral(" years"));
    m_discount = newPercent(QStringLiteral("LifeCycleDiscount"), S::MinimumDiscountPercent,
                            S::MaximumDiscountPercent, body);
    m_escalation = newPercent(QStringLiteral("LifeCycleEscalation"), S::MinimumEscalationPercent,
                              S::MaximumEscalationPercent, body);
    m_maintenance = new QDoubleSpinBox(body);
    m_maintenance->setObjectName(QStringLiteral("LifeCycleMaintenance"));
    m_maintenance->setRange(S::MinimumMaintenanceSaving, S::MaximumMaintenanceSaving);
    m_maintenance->setDecimals(Decimals);
    m_maintenance->setSingleStep(10);

    // Each row names the widget it captions. That widget also becomes the label's buddy, so the
    // caption's & mnemonic moves focus to it.
    const struct {
        const char *Caption;
        QWidget *Field;
        const char *Range;
    } rows[] = {
        {"Analysis &period:", m_period, "1 to 30 years"},
        {"&Discount rate:", m_discount, "0 to 30 % a year"},
        {"Energy and demand price &escalation:", m_escalation, "-10 to 20 % a year"},
        {"Yearly &maintenance saving per system:", m_maintenance,
         "saved each year by a drive system against the present one; negative when it costs more"},
    };
    int row = 0;
    for (const auto &r : rows) {
        auto *label = new QLabel(QString::fromUtf8(r.Caption), body);
        label->setBuddy(r.Field);
        auto *range = new QLabel(QString::fromUtf8(r.Range), body);
        // Named after its field, for example LifeCyclePeriodRange.
        range->setObjectName(r.Field->objectName() + QStringLiteral("Range"));
        range->setWordWrap(true);
        grid->addWidget(label, row, 0);
        grid->addWidget(r.Field, row, 1);
        grid->addWidget(range, row, 2);
        ++row;
    }
    // Only the range column stretches, so long range texts wrap there instead of widening the
    // fields.
    grid->setColumnStretch(2, 1);
    auto *note =
        new QLabel(QStringLiteral("Step 4, the report and plenmark-cli calc show the net present value, "
                                  "internal rate of return, discounted payback, savings-to-investment "
                                  "ratio, life-cycle costs and cost of the carbon avoided over the "
                                  "analysis period."),
                   body);
    note->setObjectName(QStringLiteral("lblLifeCycleNote"));
    note->setWordWrap(true);
    grid->addWidget(note, row, 0, 1, 3);
    page->addWidget(m_panel);
    page->addStretch(1);
    // Starts from default settings so the fields and m_shown agree from the outset.
    SetSettings(TLifeCycleSettings{});
}

TLifeCycleSettings TSetupLifeCyclePage::Settings() const
{
    // Returns shown when the box still holds shown rounded to its decimals, and the box's value
    // otherwise. With 2 decimals, shown 3.456 rounds to 3.46; the box holds 3.46, the gap of 0 is
    // under 0.005, so 3.456 comes back. If the user typed 3.5, the gap of 0.04 is not under it, so
    // 3.5 comes back.
    const auto value = [](const QDoubleSpinBox *box, double shown) {
        const double scale = std::pow(10.0, box->decimals());
        const double rounded = std::round(shown * scale) / scale;
        return std::fabs(box->value() - rounded) < 0.5 / scale ? shown : box->value();
    };
    TLifeCycleSettings s;
    // Whole years: the spin box loses nothing here, so no remembered value is needed.
    s.Period = m_period->value();
    s.DiscountPercent = value(m_discount, m_shown.DiscountPercent);
    s.EscalationPercent = value(m_escalation, m_shown.EscalationPercent);
    s.MaintenanceSaving = value(m_maintenance, m_shown.MaintenanceSaving);
    return s;
}

void TSetupLifeCyclePage::SetSettings(const TLifeCycleSettings &settings)
{
    m_shown = settings;
    m_period->setValue(settings.Period);
    m_discount->setValue(settings.DiscountPercent);
    m_escalation->setValue(settings.EscalationPercent);
    m_maintenance->setValue(settings.MaintenanceSaving);
}

void TSetupLifeCyclePage::SetCurrency(const QString &currency)
{
    // An empty currency clears the prefix; "$" gives the prefix "$ ".
    m_maintenance->setPrefix(currency.isEmpty() ? QString() : currency + QLatin1Char(' '));
}
