#include "THelpSystem.h"

#include "THelpWindow.h"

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
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return 1;
}
