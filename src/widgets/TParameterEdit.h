// A numeric input edit bound to a parameter of the parameter table by its Tag (the parameter
// number): right-aligned, filtered by the numeric key rule, and announcing when the user leaves it.
#pragma once

#include "KeyRules.h"

#include <QLineEdit>

class TParameterEdit : public QLineEdit
{
    Q_OBJECT

  public:
    explicit TParameterEdit(const QString &objectName, QWidget *parent = nullptr);

    int Tag() const { return m_tag; }
    void SetTag(int parameter) { m_tag = parameter; }
    // The text the edit held when it last received the focus (or when Enter was last pressed).
    QString EnteredText() const { return m_enteredText; }
    // Display-only (feature switches 14 and 17, and the field access's lock): read-only, no frame,
    // disabled, no tab stop, no hint, the parent's colour.
    void LockAsDisplay();
    bool IsLocked() const { return m_locked; }

  signals:
    // The user left the edit, or pressed Enter in it: the window runs its range check and exit
    // handler. Enter keeps the focus and the edit.
    void exited(TParameterEdit *edit);

  protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    int m_tag = 0;
    QString m_enteredText;
    bool m_locked = false;
};
