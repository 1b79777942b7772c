/*
 * Runs the calculator as a small state machine over a text entry, an accumulator and a pending
 * operation. Press handles one key at a time. Operation keys and '=' fold the entry into the
 * accumulator through applyPending, which records the operation and operand for a repeated '='.
 * showValue writes results back into the entry in invariant form. A non-finite result sets the
 * error state, which the next key clears before doing anything else.
 */
#include "TCalculatorEngine.h"

#include "XebShared.h"

#include <QRegularExpression>

#include <cmath>

namespace
{
// The digits a double holds reliably.
constexpr int SignificantDigits = 15;
// Counts digits only; a sign and the point are not counted.
constexpr int MaximumEntryDigits = 15;

bool isOperation(QChar key)
{
    return key == QLatin1Char('+') || key == QLatin1Char('-') || key == QLatin1Char('*') ||
           key == QLatin1Char('/');
}
} // namespace

double TCalculatorEngine::currentValue() const
{
    bool ok = false;
    const double value = m_entry.toDouble(&ok);
    return ok ? value : 0;
}

void TCalculatorEngine::showValue(double value)
{
    if (!std::isfinite(value)) {
        m_error = true;
        m_entry = QStringLiteral("0");
        return;
    }
    if (value == 0) value = 0; // no "-0"
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3 rather than
    // 0.30000000000000004.
    m_entry = QString::number(value, 'g', SignificantDigits);
}

void TCalculatorEngine::applyPending()
{
    const double operand = currentValue();
    // With nothing pending the result is the entry itself, so the call only rewrites it, turning
    // "5." into "5".
    double result = operand;
    if (m_pending == QLatin1Char('+'))
        result = m_accumulator + operand;
    else if (m_pending == QLatin1Char('-'))
        result = m_accumulator - operand;
    else if (m_pending == QLatin1Char('*'))
        result = m_accumulator * operand;
    else if (m_pending == QLatin1Char('/'))
        result = operand == 0 ? std::nan("") : m_accumulator / operand;
    if (!m_pending.isNull()) {
        m_lastOperation = m_pending;
        m_lastOperand = operand;
    }
    showValue(result);
    // After an error the accumulator restarts at 0, so no non-finite value carries into the next
    // calculation.
    m_accumulator = m_error ? 0 : result;
    m_pending = QChar();
}

bool TCalculatorEngine::Press(QChar key)
{
    if (m_error) {
        // Any key after an error starts afresh; a digit also starts the new entry.
        m_error = false;
        m_entry = QStringLiteral("0");
        m_accumulator = 0;
        m_pending = QChar();
        m_lastOperation = QChar();
        m_entering = false;
        // A digit or point then goes on below as the first key of the new entry; any other key is
        // used up by the reset.
        if (!key.isDigit() && key != QLatin1Char('.')) return true;
    }
    if (key.isDigit()) {
        if (!m_entering) {
            m_entry = QStringLiteral("0");
            m_entering = true;
        }
        const int digits = m_entry.count(QRegularExpression(QStringLiteral("[0-9]")));
        if (digits >= MaximumEntryDigits) return true;
        // A lone zero is replaced, keeping its minus sign, so "0" then "7" gives "7", not "07".
        if (m_entry == QLatin1String("0"))
            m_entry = key;
        else if (m_entry == QLatin1String("-0"))
            m_entry = QLatin1Char('-') + key;
        else
            m_entry += key;
        return true;
    }
    if (key == QLatin1Char('.')) {
        if (!m_entering) {
            m_entry = QStringLiteral("0");
            m_entering = true;
        }
        if (!m_entry.contains(QLatin1Char('.'))) m_entry += QLatin1Char('.');
        return true;
    }
    if (isOperation(key)) {
        // A second operation key in a row only changes the operation.
        if (m_entering || m_pending.isNull()) applyPending();
        // After a division by zero the new operation is not kept.
        if (m_error) return true;
        // "5+-" leaves '-' pending on 5, because the second operation key skips applyPending.
        m_pending = key;
        m_entering = false;
        m_lastOperation = QChar();
        return true;
    }
    if (key == QLatin1Char('=')) {
        if (!m_pending.isNull()) {
            applyPending();
        } else if (!m_lastOperation.isNull()) {
            // Repeated '=': "2+3=" gives 5, and a second '=' takes 5 as the accumulator and 3
            // again as the operand, giving 8.
            m_pending = m_lastOperation;
            m_accumulator = currentValue();
            const double repeat = m_lastOperand;
            m_entry = QString::number(repeat, 'g', SignificantDigits);
            applyPending();
        }
        m_entering = false;
        return true;
    }
    if (key == QLatin1Char('%')) {
        const double value = currentValue();
        // With an operation pending, the entry becomes that percent of the accumulator: "200+10%"
        // shows 20, and '=' then gives 220.
        showValue(m_pending.isNull() ? value / 100 : m_accumulator * value / 100);
        m_entering = false;
        return true;
    }
    if (key == QLatin1Char('N')) {
        // Toggles the sign of whatever the entry shows, results included; a plain "0" stays
        // unsigned.
        if (m_entry.startsWith(QLatin1Char('-')))
            m_entry.remove(0, 1);
        else if (m_entry != QLatin1String("0"))
            m_entry.prepend(QLatin1Char('-'));
        return true;
    }
    if (key == QLatin1Char('B')) {
        // Backspace works only while typing, so a shown result cannot be shortened.
        if (!m_entering) return true;
        m_entry.chop(1);
        if (m_entry.isEmpty() || m_entry == QLatin1String("-")) m_entry = QStringLiteral("0");
        return true;
    }
    if (key == QLatin1Char('E')) {
        // Clear entry keeps the accumulator and the pending operation.
        m_entry = QStringLiteral("0");
        m_entering = false;
        return true;
    }
    // Assigning a default-constructed engine puts every member back to its initialiser.
    if (key == QLatin1Char('C')) {
        *this = TCalculatorEngine();
        return true;
    }
    return false;
}

void TCalculatorEngine::PressKeys(const QString &keys)
{
    for (QChar key : keys)
        Press(key);
}

QString TCalculatorEngine::Display() const
{
    if (m_error) return QStringLiteral("Error");
    QString text = m_entry;
    // The separator is swapped only for display; m_entry keeps ".".
    text.replace(QLatin1Char('.'), NumberFormat().DecimalSeparator);
    return text;
}
