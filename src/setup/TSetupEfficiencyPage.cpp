/*
 * Builds the efficiency setup page as one grid. Row 0 holds the headings and rows 1 to
 * CurveColumnCount hold the curve points: grid column 0 has the flow labels, and grid columns 1 to
 * 4 have a numeric field per point for each kind in Kinds(). Kinds() fixes the order of the grid
 * columns, of m_columns and of columnIndex, so the accessors turn a kind into an index the same
 * way. A kind not listed gets null, false or no effect. Curve columns and the flow column can be
 * shown or hidden after construction.
 */
#include "TSetupEfficiencyPage.h"

#include "SetupHelpers.h"
#include "TParameterEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr int PageMargin = 12;
constexpr int ColumnGap = 8;
constexpr int RowGap = 6;
constexpr int FlowColumn = 0;
constexpr int HeadingRow = 0;

// Kinds outside the page fall to the default and get an empty heading.
QString headingText(TVarg5EfficiencyType kind)
{
    switch (kind) {
    case vetVariableSpeedDrive:
        return QStringLiteral("drive / Inverter");
    case vetOutletDamper:
        return QStringLiteral("Outlet Damper");
    case vetInletVane:
        return QStringLiteral("Inlet Vane");
    case vetThrottlingValve:
        return QStringLiteral("Throttling Valve");
    default:
        return QString();
    }
}

// Bold, and aligned right and to the bottom of its cell so it sits just above the first row of its
// column.
QLabel *newHeading(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *heading = new QLabel(text, parent);
    heading->setObjectName(objectName);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    return heading;
}
} // namespace

// A function-local static, built once on first call, so every caller sees the same array.
const std::array<TVarg5EfficiencyType, 4> &TSetupEfficiencyPage::Kinds()
{
    static const std::array<TVarg5EfficiencyType, 4> kinds = {vetVariableSpeedDrive, vetOutletDamper,
                                                              vetInletVane, vetThrottlingValve};
    return kinds;
}

TSetupEfficiencyPage::TSetupEfficiencyPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctsEfficiencySetup"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    page->setSpacing(ColumnGap);

    auto *grid = new QGridLayout;
    // Twice ColumnGap: 16 pixels between the curve columns.
    grid->setHorizontalSpacing(ColumnGap * 2);
    grid->setVerticalSpacing(RowGap);
    m_flowHeading = newHeading(QStringLiteral("lblEffcSetp_Flow"), QStringLiteral("Flow"), this);
    grid->addWidget(m_flowHeading, HeadingRow, FlowColumn);
    for (int column = 1; column <= CurveColumnCount; ++column) {
        auto *label = new QLabel(FlowPercentText(column), this);
        // Named after the flow percentage of the row rather than its column number.
        label->setObjectName(QStringLiteral("lblEffcSetp_Flow%1").arg(FlowPercentOfColumn(column)));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, HeadingRow + column, FlowColumn);
        m_flowLabels[static_cast<size_t>(column - 1)] = label;
    }
    // Column by column, so that Tab runs down one curve before the next.
    for (size_t k = 0; k < Kinds().size(); ++k) {
        const TEfficiencyTypeInfo &info = *EfficiencyTypeInfo(Kinds()[k]);
        TColumn &c = m_columns[k];
        // Grid column 0 is the flow column, so kind k goes to column k + 1; the inlet vane, k = 2,
        // lands in column 3.
        const int gridColumn = FlowColumn + 1 + static_cast<int>(k);
        // Uses the kind's field-name pattern without its number placeholder, so each heading is
        // named after its own column of fields.
        c.Heading = newHeading(QStringLiteral("lbl") +
                                   QString::fromLatin1(info.SetupFieldPattern).remove(QStringLiteral("%d")),
                               headingText(info.Type), this);
        grid->addWidget(c.Heading, HeadingRow, gridColumn);
        for (int column = 1; column <= CurveColumnCount; ++column) {
            TParameterEdit *field = NewNumberField(CurveFieldName(info, column), this);
            grid->addWidget(field, HeadingRow + column, gridColumn);
            c.Fields[static_cast<size_t>(column - 1)] = field;
        }
    }
    page->addLayout(grid);
    page->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_reset = new QPushButton(QStringLiteral("&Reset"), this);
    m_reset->setObjectName(QStringLiteral("bibEffcSetp_Rset"));
    m_reset->setAutoDefault(false);
    buttons->addWidget(m_reset);
    page->addLayout(buttons);
}

// A linear search over Kinds(); the position found is the index into m_columns.
int TSetupEfficiencyPage::columnIndex(TVarg5EfficiencyType kind)
{
    for (size_t k = 0; k < Kinds().size(); ++k)
        if (Kinds()[k] == kind) return static_cast<int>(k);
    return -1;
}

TParameterEdit *TSetupEfficiencyPage::Field(TVarg5EfficiencyType kind, int column) const
{
    const int k = columnIndex(kind);
    if (k < 0 || column < 1 || column > CurveColumnCount) return nullptr;
    return m_columns[static_cast<size_t>(k)].Fields[static_cast<size_t>(column - 1)];
}

QLabel *TSetupEfficiencyPage::Heading(TVarg5EfficiencyType kind) const
{
    const int k = columnIndex(kind);
    return k < 0 ? nullptr : m_columns[static_cast<size_t>(k)].Heading;
}

void TSetupEfficiencyPage::SetColumnVisible(TVarg5EfficiencyType kind, bool visible)
{
    const int k = columnIndex(kind);
    if (k < 0) return;
    TColumn &c = m_columns[static_cast<size_t>(k)];
    // Kept apart from the widgets, so IsColumnVisible reports the chosen state even while the page
    // itself is hidden and the widgets' isVisible would be false.
    c.Visible = visible;
    c.Heading->setVisible(visible);
    for (TParameterEdit *field : c.Fields)
        field->setVisible(visible);
}

bool TSetupEfficiencyPage::IsColumnVisible(TVarg5EfficiencyType kind) const
{
    const int k = columnIndex(kind);
    return k >= 0 && m_columns[static_cast<size_t>(k)].Visible;
}

void TSetupEfficiencyPage::SetFlowColumnVisible(bool visible)
{
    // No flag is kept for the flow column; only its widgets are shown or hidden.
    m_flowHeading->setVisible(visible);
    for (QLabel *label : m_flowLabels)
        label->setVisible(visible);
}
