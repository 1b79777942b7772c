/*
 * Builds the system editor's rows and fields, naming each widget after one item name. PanelName
 * and LabelName add fixed prefixes, RowPanel and FlowMember make panels named for the item, and
 * unit labels take the item name with "_Unit". SetRowVisible shows or hides a row whether it
 * stands in a form layout or on its own. TEditorEdits creates the parameter edits, sized to
 * EditChars characters, and keeps each one under its parameter number so Edit can find it later.
 */
#include "SystemEditorParts.h"

#include "KeyRules.h"
#include "ProjectState.h"
#include "TParameterEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
// Characters an edit shows: values up to 5 000 000 with grouping and decimals.
constexpr int EditChars = 9;
} // namespace

namespace SystemEditorParts
{
QString PanelName(const QString &item)
{
    return QStringLiteral("pnlStp3_EditSyst_") + item;
}

QString LabelName(const QString &item)
{
    return QStringLiteral("lblStp3_EditSyst_") + item;
}

int WidthForCharacters(const QWidget *widget, int chars)
{
    // The frame and the text margins of an edit come on top of the characters.
    constexpr int EditPadding = 14;
    // For example, 9 zeros of 7 pixels each give 63 + 14 = 77 pixels: a fixed padding, with no
    // extra character and no style frame.
    return widget->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + EditPadding;
}

QLabel *Caption(const QString &objectName, const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (buddy) label->setBuddy(buddy);
    return label;
}

QFormLayout *FormLayout(QWidget *body)
{
    auto *form = new QFormLayout(body);
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(ColumnGap);
    form->setVerticalSpacing(Gap);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Fields keep their size hint and rows never wrap, so the fixed-width edits stay beside their
    // captions.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

QComboBox *SelectionList(const QString &objectName, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    InstallKeyRule(list, TKeyRule::NoBackspace);
    return list;
}

QWidget *RowPanel(const QString &item, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(PanelName(item));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Gap);
    return panel;
}

QLabel *UnitLabel(const QString &item, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(LabelName(item + QStringLiteral("_Unit")));
    return label;
}

// Puts the caption above a row made of the field and the unit. Either may be null, and each one
// given is reparented into the new panel. The caption is handed back through captionOut when that
// is not null.
QWidget *FlowMember(const QString &item, const QString &text, QWidget *field, QLabel *unit, QWidget *parent,
                    QLabel **captionOut)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(PanelName(item));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(CaptionGap);
    auto *label = new QLabel(text, panel);
    label->setObjectName(LabelName(item));
    column->addWidget(label);
    auto *row = new QHBoxLayout;
    row->setSpacing(Gap);
    if (field) {
        field->setParent(panel);
        label->setBuddy(field);
        row->addWidget(field);
    }
    if (unit) {
        unit->setParent(panel);
        row->addWidget(unit);
    }
    // The stretch keeps the field and the unit at the left end of the row.
    row->addStretch(1);
    column->addLayout(row);
    if (captionOut) *captionOut = label;
    return panel;
}

void SetRowVisible(QWidget *panel, bool visible)
{
    auto *form =
        panel->parentWidget() ? qobject_cast<QFormLayout *>(panel->parentWidget()->layout()) : nullptr;
    // A panel that is a row of its parent's form is hidden through the form, so the row's label
    // goes with it; otherwise only the panel itself is hidden.
    if (form && form->indexOf(panel) >= 0)
        form->setRowVisible(panel, visible);
    else
        panel->setVisible(visible);
}

void SetParameterCaption(QLabel *caption, const TProjectState &state, int parameter)
{
    // parameter indexes state.Prm directly, so it must be in range; a colon follows the title.
    caption->setText(state.Prm[static_cast<size_t>(parameter)].Title + QLatin1Char(':'));
}
} // namespace SystemEditorParts

TParameterEdit *TEditorEdits::Make(int parameter, QWidget *parent)
{
    // The object name is "A1" followed by the parameter as two digits; for example, parameter 7
    // gives "A107".
    auto *edit = new TParameterEdit(QStringLiteral("A1%1").arg(parameter, 2, 10, QLatin1Char('0')), parent);
    edit->setFixedWidth(SystemEditorParts::WidthForCharacters(edit, EditChars));
    // A second Make for the same parameter replaces the stored pointer.
    m_edits[parameter] = edit;
    return edit;
}

TParameterEdit *TEditorEdits::Edit(int parameter) const
{
    const auto found = m_edits.find(parameter);
    // Null when no edit was made for that parameter.
    return found != m_edits.end() ? found->second : nullptr;
}
