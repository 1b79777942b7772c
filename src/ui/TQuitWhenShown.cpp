#include "TQuitWhenShown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

bool TQuitWhenShown::TakeOption(QStringList &parameters)
{
    return parameters.removeAll(QStringLiteral("--quit-when-shown")) > 0;
}

TQuitWhenShown::TQuitWhenShown(QWidget &window) : QObject(&window), m_window(window)
{
    // The platform window exists once the widget is shown.
    if (QWindow *handle = window.windowHandle())
        handle->installEventFilter(this);
    else
        window.installEventFilter(this);
}

bool TQuitWhenShown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::Show && m_window.windowHandle()) {
        m_window.windowHandle()->installEventFilter(this);
    } else if (watched == m_window.windowHandle() && event->type() == QEvent::Expose && !m_quitting &&
               m_window.windowHandle()->isExposed()) {
        // The window paints itself while it handles this event; the program ends right after.
        m_quitting = true;
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(watched, event);
}
