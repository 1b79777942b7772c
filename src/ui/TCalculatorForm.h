// The calculator form: a small pocket calculator beside the main window, not modal. Keys work as
// on the keypad (digits, the decimal separator, + - * /, Enter or "=" , Backspace, Delete clears
// the entry, Escape closes); Ctrl+C copies the display.
//
// Object names: CalculatorForm, CalcDisplay; buttons CalcKey_<key> with the engine's key
// ("CalcKey_7", "CalcKey_+", "CalcKey_=", "CalcKey_C").
#pragma once

#include "TCalculatorEngine.h"

#include <QDialog>

class QLineEdit;

class TCalculatorForm : public QDialog
{
    Q_OBJECT

  public:
    explicit TCalculatorForm(QWidget *parent = nullptr);
    QString DisplayText() const;
    void PressKey(QChar key);

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void refresh();

    TCalculatorEngine m_engine;
    QLineEdit *m_display;
};
