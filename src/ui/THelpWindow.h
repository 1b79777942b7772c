// The program's help viewer: the contents of the help book on the left, the topic page on the
// right, back and forward through the pages seen, and a search that keeps in the contents only
// the topics whose text holds the words typed. Links to web pages open in the desktop's browser.
//
// Object names: HelpContents (list), HelpBrowser (page), HelpBack, HelpForward, HelpHome,
// HelpSearch.
#pragma once

#include "HelpTopics.h"

#include <QHash>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;

class THelpWindow : public QWidget
{
    Q_OBJECT

  public:
    explicit THelpWindow(QWidget *parent = nullptr);

    // The book to show: its contents file and what was read from it.
    void SetBook(const QString &helpFile, const THelpContents &contents);
    // Shows a topic's page; false when the book has no such page.
    bool ShowTopic(const QString &topic);
    // The topic of the page shown, or empty.
    QString CurrentTopic() const;
    // Keeps in the contents only the topics whose page holds every word of `words`.
    void Search(const QString &words);
    QListWidget *Contents() const { return m_contents; }
    QTextBrowser *Browser() const { return m_browser; }

  private:
    void showPage(const QUrl &url);
    void linkClicked(const QUrl &url);
    void selectInContents(const QString &topic);
    static QString topicOf(const QUrl &url);
    QString pageText(const QString &topic);

    QString m_helpFile;
    QString m_homeTopic;
    QListWidget *m_contents;
    QTextBrowser *m_browser;
    QToolButton *m_back;
    QToolButton *m_forward;
    QToolButton *m_home;
    QLineEdit *m_search;
    QHash<QString, QString> m_pageTexts; // plain text of each topic, for the search
};
