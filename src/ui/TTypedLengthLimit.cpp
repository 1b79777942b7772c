/*
 * Limits what the user types into a line edit. A key filter refuses a printable key that would
 * push the text past the limit, counting the selection the key replaces. A textEdited check trims
 * a paste to the larger of the limit and the length of m_before. The limiter lives as a named
 * direct child of its edit, so Install and Limit find it again and it goes with the edit. m_before
 * follows every textChanged, the program's own writes included.
 */
#include "TTypedLengthLimit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace
{
const QString kObjectName = QStringLiteral("plenmarkTypedLength");
} // namespace

void TTypedLengthLimit::Install(QLineEdit *edit, int maxLength)
{
    if (!edit) return;
    // Only direct children with this object name are searched, so a second Install changes the one
    // existing limit instead of stacking another filter.
    auto *limit = edit->findChild<TTypedLengthLimit *>(kObjectName, Qt::FindDirectChildrenOnly);
    if (limit) {
        limit->m_maxLength = maxLength;
        return;
    }
    new TTypedLengthLimit(edit, maxLength);
}

int TTypedLengthLimit::Limit(const QLineEdit *edit)
{
    const auto *limit =
        edit ? edit->findChild<TTypedLengthLimit *>(kObjectName, Qt::FindDirectChildrenOnly) : nullptr;
    return limit ? limit->m_maxLength : 0;
}

TTypedLengthLimit::TTypedLengthLimit(QLineEdit *edit, int maxLength)
    : QObject(edit), m_edit(edit), m_maxLength(maxLength), m_before(edit->text())
{
    setObjectName(kObjectName);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, &TTypedLengthLimit::textEdited);
    // Any change, the program's too, is the text the next edit starts from.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
}

bool TTypedLengthLimit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        const bool character = !typed.isEmpty() && typed.at(0).isPrint();
        // Example: with a limit of 10, a text of 10 characters and 3 of them selected, one typed
        // character gives 10 - 3 + 1 = 8, which passes. With nothing selected it gives 11 > 10, so
        // returning true swallows the key. Keys with no printable text, such as Backspace, always
        // pass.
        if (character && m_edit->text().size() - m_edit->selectedText().size() + typed.size() > m_maxLength)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void TTypedLengthLimit::textEdited(const QString &text)
{
    // Example: with a limit of 10 and m_before holding 14 characters, allowed is 14, so an edit
    // can't grow the text but keeps its old length. With 6 characters in m_before, a paste is cut
    // to 10.
    const qsizetype allowed = std::max<qsizetype>(m_maxLength, m_before.size());
    if (text.size() > allowed) m_edit->setText(text.left(allowed));
}
