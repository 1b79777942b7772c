// The key filters of the input fields: a rejected key is dropped silently. Navigation and editing
// keys (arrows, Delete, Tab, Enter, shortcuts) always pass; the rules judge the characters typed.
#pragma once

#include <QString>

class QWidget;

enum class TKeyRule {
    Any,             // every key
    Numeric,         // KeyLock: Backspace, "-", 0..9, the locale's decimal and thousands separators
    UnsignedNumeric, // curve and factor fields: Backspace, 0..9 and the two separators
    NoBrackets,      // text that reaches the project file: rejects "=", "[" and "]"
    DigitsOnly,      // Backspace and 0..9 (the zip field)
    NoBackspace      // ComboLock: selection lists reject Backspace
};

// Whether a key press with this key code and text passes the rule.
bool KeyAllowed(TKeyRule rule, int key, const QString &text);
// Filters the key presses of `widget` by the rule from now on (replacing a rule given before).
void InstallKeyRule(QWidget *widget, TKeyRule rule);
