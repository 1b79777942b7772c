/*
 * Factory functions that make the labels and edits of the step pages with their object name,
 * alignment and font already set, and width helpers for them. WidthForCharacters turns a count of
 * characters into pixels for an edit or a label. TextEdit uses it for fixed-width edits, and
 * AlignCaptionWidths gives captions in separate panels one common width. The factories only create
 * and return the widget; the parent passed in owns it.
 */
#include "PageParts.h"

#include "TTypedLengthLimit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace PageParts
{

namespace
{
// Headings are this much larger than the system font.
constexpr double HeadingScale = 1.4;
} // namespace

QLabel *Heading(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setBold(true);
    // With the 1.4 scale, a 9-point system font becomes a 12.6-point heading.
    font.setPointSizeF(font.pointSizeF() * HeadingScale);
    label->setFont(font);
    return label;
}

QLabel *Caption(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel *Note(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel *Value(const QString &objectName, QWidget *parent, bool rightAligned)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // Names such as "<No Name>: 003" are text, never markup.
    label->setTextFormat(Qt::PlainText);
    // The value can be selected and copied with the mouse; no keyboard interaction flag is set.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLineEdit *TextEdit(const QString &objectName, int maxLength, int widthChars, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    TTypedLengthLimit::Install(edit, maxLength);
    // A widthChars of 0 or less leaves the width to the layout.
    if (widthChars > 0) edit->setFixedWidth(WidthForCharacters(edit, widthChars));
    return edit;
}

int WidthForCharacters(const QWidget *widget, int chars)
{
    // Digits, and one more for the cursor and a wide letter.
    const QFontMetrics metrics(widget->font());
    // Measures one character more than asked: for 9 characters, the advance of ten zeros.
    const int text = metrics.horizontalAdvance(QString(chars + 1, QLatin1Char('0')));
    auto *edit = qobject_cast<const QLineEdit *>(widget);
    // A label, or any widget that is not a line edit, gets the text width alone.
    if (!edit) return text;
    // The inner margins and the frame of the edit come on top, as QLineEdit::sizeHint adds them.
    constexpr int innerMargin = 2;
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QMargins margins = edit->textMargins();
    const QSize content(text + 2 * innerMargin + margins.left() + margins.right(), metrics.height());
    // The style adds its frame around the content size, so the width follows the style in use.
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, edit).width();
}

void AlignCaptionWidths(const QList<QLabel *> &captions)
{
    int widest = 0;
    for (QLabel *caption : captions) {
        caption->setMinimumWidth(0);
        widest = std::max(widest, caption->sizeHint().width());
    }
    // Every caption gets the widest hint; for example, hints of 60, 84 and 72 pixels give all
    // three a minimum of 84.
    for (QLabel *caption : captions)
        caption->setMinimumWidth(widest);
}

} // namespace PageParts
