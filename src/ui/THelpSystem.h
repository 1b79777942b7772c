// The help system of one help book: its contents file, the contents read from it and the help
// window that shows its topics (made when a topic is first shown).
#pragma once

#include "HelpTopics.h"

#include <QPointer>
#include <QString>

class THelpWindow;

class THelpSystem
{
  public:
    explicit THelpSystem(const QString &helpFile);
    ~THelpSystem();
    THelpSystem(const THelpSystem &) = delete;
    THelpSystem &operator=(const THelpSystem &) = delete;

    QString HelpFile() const { return m_helpFile; }
    // Takes another book; the window, when there is one, shows it from now on.
    void SetHelpFile(const QString &helpFile);
    // Shows the topic's page in the help window and brings the window up: 1, or 0 when the book
    // has no page for the topic.
    int DisplayTopic(const QString &topic);
    THelpWindow *Window() const;

  private:
    QString m_helpFile;
    THelpContents m_contents;
    QPointer<THelpWindow> m_window;
};
