// Keyboard and screen-reader access, given to every window in one pass instead of control by
// control: each control the keyboard reaches gets an accessible name (its own name is kept), and
// the Tab key follows the reading order of the window or page, top to bottom, left to right.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The name a screen reader says for `control`: its accessible name when it has one, else the text
// of the label naming it (the label whose buddy it is, its form row's label, or the label just left
// of it, else just above it), else its own caption (a button's text, a group's title), else its
// tool tip or placeholder text. Empty when there is none of these.
QString DerivedAccessibleName(const QWidget *control);

// Names every control under `root` (and `root` itself) that the keyboard reaches and that has no
// accessible name yet.
void NameControls(QWidget *root);

// Sets the Tab order of the controls under `root` that the keyboard reaches and are shown: rows
// from top to bottom (controls side by side form a row), each row from left to right. Text boxes
// pass Tab on instead of typing it.
void OrderTabsByReading(QWidget *root);

// Both passes for every window and every page of a tab or stack as it is shown; installed once on
// the application.
class TAccessibilityPass : public QObject
{
  public:
    static void Install();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    using QObject::QObject;
};
