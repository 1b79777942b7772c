// The pocket calculator behind the calculator form: an entry, a pending operation and the display
// text, driven key by key. Numbers show with the program's decimal separator; a division by zero
// shows "Error" until the next key clears it.
#pragma once

#include <QChar>
#include <QString>

class TCalculatorEngine
{
  public:
    // Keys: '0'..'9', '.' (the decimal separator), '+', '-', '*', '/', '=', '%' (percent of the
    // first operand, or hundredths alone), 'N' (change sign), 'B' (backspace), 'E' (clear entry),
    // 'C' (clear all). Other keys are ignored; the answer says whether the key was taken.
    bool Press(QChar key);
    // Presses each key of `keys` in turn.
    void PressKeys(const QString &keys);
    QString Display() const;
    double Value() const { return m_error ? 0 : currentValue(); }
    bool HasError() const { return m_error; }

  private:
    double currentValue() const;
    void showValue(double value);
    void applyPending();

    QString m_entry = QStringLiteral("0"); // invariant form, "." as separator
    bool m_entering = false;               // the next digit starts a new entry when false
    double m_accumulator = 0;
    QChar m_pending;
    double m_lastOperand = 0; // repeated "=" repeats the last operation
    QChar m_lastOperation;
    bool m_error = false;
};
