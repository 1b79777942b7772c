// The start-up benchmark's end point (hidden option `--quit-when-shown`): the program ends as soon
// as the main window has painted itself for the first time, after the whole start-up (splash,
// settings, catalog, setup dialog, window, the project named on the command line) has run.
#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

class TQuitWhenShown : public QObject
{
    Q_OBJECT

  public:
    // Takes `--quit-when-shown` out of the parameters; answers whether it was there.
    static bool TakeOption(QStringList &parameters);

    explicit TQuitWhenShown(QWidget &window);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget &m_window;
    bool m_quitting = false;
};
