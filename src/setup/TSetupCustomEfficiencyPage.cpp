/*
 * Builds the custom-efficiency setup page from two identical panels side by side, one per custom
 * control, each with a title edit, a check box and one numeric field per curve column.
 * buildControl(which) fills m_controls[which - 1] and returns its panel, so the constructor must
 * call it for 1 and 2 before any accessor is used. The accessors by number go through control(),
 * which turns 1 or 2 into that slot and anything else into null.
 */
#include "TSetupCustomEfficiencyPage.h"

#include "KeyRules.h"
#include "SetupHelpers.h"
#include "TParameterEdit.h"
#include "TSectionPanel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr int PageMargin = 12;
constexpr int PanelGap = 8;
constexpr int RowGap = 6;

// Any which other than 1 gives vetCustom2; the constructor passes only 1 and 2.
TVarg5EfficiencyType kindOf(int which)
{
    return which == 1 ? vetCustom1 : vetCustom2;
}
} // namespace

TSetupCustomEfficiencyPage::TSetupCustomEfficiencyPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctsCustomEfficiency"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    page->setSpacing(PanelGap);

    auto *panels = new QHBoxLayout;
    panels->setSpacing(PanelGap);
    // Equal stretch keeps both panels the same width.
    panels->addWidget(buildControl(1), 1);
    panels->addWidget(buildControl(2), 1);
    page->addLayout(panels);
    page->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_reset = new QPushButton(QStringLiteral("&Reset"), this);
    m_reset->setObjectName(QStringLiteral("bibCustEffc_Rset"));
    m_reset->setAutoDefault(false);
    buttons->addWidget(m_reset);
    page->addLayout(buttons);
}

TSectionPanel *TSetupCustomEfficiencyPage::buildControl(int which)
{
    TControl &c = m_controls[static_cast<size_t>(which - 1)];
    const QString number = QString::number(which);
    c.Panel = new TSectionPanel(QStringLiteral("pnlCustomControl") + number,
                                QStringLiteral("Custom Control ") + number, this);
    QWidget *body = c.Panel->Body();
    auto *form = new QFormLayout(body);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(PanelGap);
    form->setVerticalSpacing(RowGap);

    c.Title = new QLineEdit(body);
    c.Title->setObjectName(QStringLiteral("CustomTitle") + number);
    c.Title->setMaxLength(TitleLength);
    // The title is kept in project files, whose sections these characters would break.
    InstallKeyRule(c.Title, TKeyRule::NoBrackets);
    // The two panels use different mnemonic letters so their Alt keys do not clash; the check box
    // below does the same.
    auto *titleLabel = new QLabel(which == 1 ? QStringLiteral("&Title:") : QStringLiteral("T&itle:"), body);
    titleLabel->setBuddy(c.Title);
    form->addRow(titleLabel, c.Title);

    c.Select = new QCheckBox(
        which == 1 ? QStringLiteral("&Use as flow control") : QStringLiteral("U&se as flow control"), body);
    c.Select->setObjectName(QStringLiteral("Cust%1Select").arg(which));
    // An empty label puts the check box in the field column, under the title edit.
    form->addRow(QString(), c.Select);

    const TEfficiencyTypeInfo &info = *EfficiencyTypeInfo(kindOf(which));
    // Each row is labelled FlowPercentText(column) and its field is stored at column - 1, so
    // Field(kind, 1) returns the first row.
    for (int column = 1; column <= CurveColumnCount; ++column) {
        TParameterEdit *field = NewNumberField(CurveFieldName(info, column), body);
        form->addRow(FlowPercentText(column), field);
        c.Fields[static_cast<size_t>(column - 1)] = field;
    }
    return c.Panel;
}

const TSetupCustomEfficiencyPage::TControl *TSetupCustomEfficiencyPage::control(int which) const
{
    // For example which = 0 or 3 gives null instead of reading outside the array.
    if (which < 1 || which > static_cast<int>(m_controls.size())) return nullptr;
    return &m_controls[static_cast<size_t>(which - 1)];
}

TParameterEdit *TSetupCustomEfficiencyPage::Field(TVarg5EfficiencyType kind, int column) const
{
    if ((kind != vetCustom1 && kind != vetCustom2) || column < 1 || column > CurveColumnCount) return nullptr;
    // kind is already checked to be one of the two custom kinds, so control() gets 1 or 2 and
    // cannot return null here.
    return control(kind == vetCustom1 ? 1 : 2)->Fields[static_cast<size_t>(column - 1)];
}

QLineEdit *TSetupCustomEfficiencyPage::Title(int which) const
{
    const TControl *c = control(which);
    return c ? c->Title : nullptr;
}

QCheckBox *TSetupCustomEfficiencyPage::Select(int which) const
{
    const TControl *c = control(which);
    return c ? c->Select : nullptr;
}

TSectionPanel *TSetupCustomEfficiencyPage::Panel(int which) const
{
    const TControl *c = control(which);
    return c ? c->Panel : nullptr;
}
