/*
 * A numeric edit that remembers its text on focus-in and emits exited when the user leaves it or
 * presses Enter. LockAsDisplay turns it into a read-only display once.
 */
#include "TParameterEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

TParameterEdit::TParameterEdit(const QString &objectName, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(objectName);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InstallKeyRule(this, TKeyRule::Numeric);
}

void TParameterEdit::LockAsDisplay()
{
    // A repeated call returns at once, so the display state is applied only the first time.
    if (m_locked) return;
    m_locked = true;
    setReadOnly(true);
    setFrame(false);
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QString());
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
}

void TParameterEdit::focusInEvent(QFocusEvent *event)
{
    m_enteredText = text();
    QLineEdit::focusInEvent(event);
}

void TParameterEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A pop-up (a menu of the edit itself) takes the focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason) emit exited(this);
}

void TParameterEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit exited(this);
        // The text is stored after the signal, so handlers of exited still see the pre-Enter text
        // in EnteredText.
        m_enteredText = text();
    }
}
