/*
 * Filters the key presses of a widget by a rule of its own. InstallKeyRule puts one event filter
 * on a widget, or changes the rule of the one already there. The filter passes shortcuts on, lets
 * KeyAllowed decide every other key press and swallows the ones it refuses.
 */
#include "KeyRules.h"

#include "XebShared.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace
{

bool isSeparator(QChar c)
{
    return c == NumberFormat().DecimalSeparator || c == NumberFormat().ThousandSeparator;
}

bool charactersAllowed(TKeyRule rule, const QString &text)
{
    for (QChar c : text) {
        switch (rule) {
        case TKeyRule::Numeric:
            // The unicode check keeps digits to ASCII 0–9, since isDigit alone also accepts digits
            // of other scripts. The separators come from NumberFormat() at each call.
            if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('-') && !isSeparator(c)) return false;
            break;
        case TKeyRule::UnsignedNumeric:
            if (!(c.isDigit() && c.unicode() < 128) && !isSeparator(c)) return false;
            break;
        case TKeyRule::DigitsOnly:
            if (!(c.isDigit() && c.unicode() < 128)) return false;
            break;
        case TKeyRule::NoBrackets:
            if (c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']')) return false;
            break;
        case TKeyRule::Any:
        case TKeyRule::NoBackspace:
            break;
        }
    }
    return true;
}

// One filter object per widget, found again by its object name when the rule changes.
class TKeyRuleFilter : public QObject
{
  public:
    TKeyRuleFilter(TKeyRule rule, QObject *parent) : QObject(parent), m_rule(rule)
    {
        setObjectName(QStringLiteral("plenmarkKeyRule"));
    }
    void SetRule(TKeyRule rule) { m_rule = rule; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Shortcuts (copy, paste, select all) are not typed characters.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                return QObject::eventFilter(watched, event);
            // Returning true swallows the key press, so the widget never sees it.
            if (!KeyAllowed(m_rule, key->key(), key->text())) return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TKeyRule m_rule;
};

} // namespace

bool KeyAllowed(TKeyRule rule, int key, const QString &text)
{
    // Backspace is decided first, so every rule but NoBackspace lets it through, the ones that
    // check characters included.
    if (key == Qt::Key_Backspace) return rule != TKeyRule::NoBackspace;
    if (rule == TKeyRule::Any || rule == TKeyRule::NoBackspace) return true;
    // Keys that type nothing (arrows, Delete, Tab, Enter, function keys) pass.
    if (text.isEmpty() || !text.at(0).isPrint()) return true;
    return charactersAllowed(rule, text);
}

void InstallKeyRule(QWidget *widget, TKeyRule rule)
{
    if (!widget) return;
    // Only direct children are searched, so the filter of a child widget is never taken for this
    // widget's own.
    auto *filter =
        widget->findChild<TKeyRuleFilter *>(QStringLiteral("plenmarkKeyRule"), Qt::FindDirectChildrenOnly);
    if (filter) {
        filter->SetRule(rule);
        return;
    }
    // The filter is a child of the widget, so Qt deletes it together with the widget.
    widget->installEventFilter(new TKeyRuleFilter(rule, widget));
}
