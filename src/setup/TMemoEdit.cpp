#include "TMemoEdit.h"

#include <QTextCursor>

TMemoEdit::TMemoEdit(const QString &objectName, int maxLength, QWidget *parent)
    : QPlainTextEdit(parent), m_maxLength(maxLength)
{
    setObjectName(objectName);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TMemoEdit::limitText);
}

void TMemoEdit::limitText()
{
    const int excess = toPlainText().length() - m_maxLength;
    if (excess <= 0) return;
    QTextCursor cursor = textCursor();
    // What was just typed or pasted lies before the cursor; a text set as a whole is cut at its end.
    if (cursor.position() < excess) cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, excess);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}
