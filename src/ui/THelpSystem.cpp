#include "THelpSystem.h"

#include "ScreenFit.h"
#include "THelpWindow.h"

#include <QApplication>

THelpSystem::THelpSystem(const QString &helpFile)
{
    SetHelpFile(helpFile);
}

THelpSystem::~THelpSystem()
{
    delete m_window;
}

void THelpSystem::SetHelpFile(const QString &helpFile)
{
    m_helpFile = helpFile;
    m_contents = THelpContents();
    ReadHelpContents(helpFile, m_contents);
    if (m_window) m_window->SetBook(m_helpFile, m_contents);
}

THelpWindow *THelpSystem::Window() const
{
    return m_window;
}

int THelpSystem::DisplayTopic(const QString &topic)
{
    if (!m_window) {
        m_window = new THelpWindow;
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_window->SetBook(m_helpFile, m_contents);
    }
    if (!m_window->ShowTopic(topic)) return 0;
    // Opened over the window that asked for help, whole on that window's screen (placed once shown,
    // when its frame is known).
    const bool opening = !m_window->isVisible();
    const QWidget *owner = QApplication::activeWindow();
    m_window->show();
    if (opening) PlaceOverOwner(m_window, owner);
    m_window->raise();
    m_window->activateWindow();
    return 1;
}
