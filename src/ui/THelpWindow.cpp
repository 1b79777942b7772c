/*
 * Builds the help viewer: a tool bar with back, forward and contents buttons and a search field,
 * above a splitter that holds the contents list and a text browser. SetBook fills the list from a
 * book's contents and resets the history, the search and the page-text cache. ShowTopic and the
 * list turn a topic into its page file and show it, and the browser's sourceChanged keeps the list
 * selection and the window title in step with the page shown. Search filters the list by reading
 * each topic's page once into m_pageTexts and matching every typed word.
 */
#include "THelpWindow.h"

#include "TShellLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
constexpr int ContentsWidth = 240;
constexpr int PageWidth = 720;
constexpr int WindowHeight = 640;
const QString HelpWindowTitle = QStringLiteral("Korvane Plenmark - Help");

// Makes an auto-raised tool button whose tooltip is the caption without its "&" mnemonic, followed
// by the shortcut in the platform's notation in parentheses, e.g. "C&ontents" gives "Contents" and
// then its Alt+Home shortcut.
QToolButton *toolButton(const QString &name, const QString &text, QStyle::StandardPixmap icon,
                        const QKeySequence &key, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setShortcut(key);
    button->setToolTip(QStringLiteral("%1 (%2)").arg(QString(text).remove(QLatin1Char('&')),
                                                     key.toString(QKeySequence::NativeText)));
    button->setAutoRaise(true);
    return button;
}
} // namespace

THelpWindow::THelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(HelpWindowTitle);

    m_back = toolButton(QStringLiteral("HelpBack"), QStringLiteral("&Back"), QStyle::SP_ArrowBack,
                        QKeySequence::Back, this);
    m_forward = toolButton(QStringLiteral("HelpForward"), QStringLiteral("&Forward"), QStyle::SP_ArrowForward,
                           QKeySequence::Forward, this);
    m_home = toolButton(QStringLiteral("HelpHome"), QStringLiteral("C&ontents"), QStyle::SP_DirHomeIcon,
                        QKeySequence(Qt::ALT | Qt::Key_Home), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("HelpSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search the help"));
    m_search->setClearButtonEnabled(true);
    // The standard Find key moves the focus to the search field and selects its text, so typing
    // replaces the previous search.
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, m_search, [this] {
        m_search->setFocus();
        m_search->selectAll();
    });

    m_contents = new QListWidget(this);
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // The browser does not follow links itself; anchorClicked goes to linkClicked, which keeps
    // local pages inside the viewer and hands web and mail links to the desktop.
    m_browser->setOpenLinks(false);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(4);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(m_home);
    bar->addStretch(1);
    bar->addWidget(m_search, 1);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("HelpSplitter"));
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ContentsWidth, PageWidth});
    splitter->setChildrenCollapsible(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    column->addLayout(bar);
    column->addWidget(splitter, 1);
    resize(ContentsWidth + PageWidth + 24, WindowHeight);

    // Back and forward start disabled and then follow the browser's history signals, so each is
    // enabled only when there is a page to go to.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    // Contents goes back to the book's first entry, as SetBook set it; with an empty book
    // ShowTopic refuses the empty topic and nothing happens.
    connect(m_home, &QToolButton::clicked, this, [this] { ShowTopic(m_homeTopic); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &THelpWindow::linkClicked);
    // The page's address comes with the signal: the browser may still answer the previous one.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
        selectInContents(topicOf(url));
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? HelpWindowTitle : title + QStringLiteral(" - ") + HelpWindowTitle);
    });
    // Both activation and a single click open the entry's topic, which is kept in the item's
    // UserRole data.
    connect(m_contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { ShowTopic(item->data(Qt::UserRole).toString()); });
    connect(m_contents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ShowTopic(item->data(Qt::UserRole).toString()); });
    // Typing filters the contents at once; Search is also public, so callers can set the words
    // from outside.
    connect(m_search, &QLineEdit::textChanged, this, &THelpWindow::Search);
}

// Replaces the book: drops the page texts cached from the previous book and adds one item per
// entry, named by its title or by its topic when the title is empty. It also clears the browser
// history and the search, so back and forward cannot lead into the old book; the page already
// shown stays until another topic is shown.
void THelpWindow::SetBook(const QString &helpFile, const THelpContents &contents)
{
    m_helpFile = helpFile;
    m_pageTexts.clear();
    m_contents->clear();
    m_homeTopic = contents.Entries.empty() ? QString() : contents.Entries.front().Topic;
    for (const THelpContentsEntry &entry : contents.Entries) {
        auto *item = new QListWidgetItem(entry.Title.isEmpty() ? entry.Topic : entry.Title, m_contents);
        item->setData(Qt::UserRole, entry.Topic);
        item->setToolTip(entry.Topic);
    }
    m_browser->clearHistory();
    m_search->clear();
}

bool THelpWindow::ShowTopic(const QString &topic)
{
    // An empty topic, no book, or a topic whose page file does not exist gives false without
    // changing the page, which is how THelpSystem answers 0 for it.
    if (topic.isEmpty() || m_helpFile.isEmpty()) return false;
    const QString page = HelpTopicPage(m_helpFile, topic);
    if (!QFileInfo(page).isFile()) return false;
    showPage(QUrl::fromLocalFile(page));
    return true;
}

void THelpWindow::showPage(const QUrl &url)
{
    // A link with a fragment inside the page already shown only scrolls to that anchor instead of
    // setting the source again.
    const QUrl page = url.adjusted(QUrl::RemoveFragment);
    if (m_browser->source().adjusted(QUrl::RemoveFragment) == page && url.hasFragment()) {
        m_browser->scrollToAnchor(url.fragment());
        return;
    }
    m_browser->setSource(url);
}

void THelpWindow::linkClicked(const QUrl &url)
{
    // Relative links are resolved against the page shown. An existing local file opens in the
    // viewer; http, https and mailto links go to ShellOpen fully encoded; any other link, such as
    // a missing local page, is ignored.
    const QUrl target = m_browser->source().resolved(url);
    if (target.isLocalFile() && QFileInfo(target.toLocalFile()).isFile()) {
        showPage(target);
        return;
    }
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
        url.scheme() == QLatin1String("mailto"))
        ShellOpen(url.toString(QUrl::FullyEncoded));
}

// A page's topic is its file name without the last extension, e.g. "motors.v2.htm" gives
// "motors.v2"; a URL that is not a local file gives an empty topic.
QString THelpWindow::topicOf(const QUrl &url)
{
    if (!url.isLocalFile()) return QString();
    return QFileInfo(url.toLocalFile()).completeBaseName();
}

QString THelpWindow::CurrentTopic() const
{
    return topicOf(m_browser->source());
}

// Selects the first item with this topic; when no item has it, as with a page reached by a link,
// the selection is cleared instead of staying on the previous topic.
void THelpWindow::selectInContents(const QString &topic)
{
    for (int row = 0; row < m_contents->count(); ++row) {
        QListWidgetItem *item = m_contents->item(row);
        if (item->data(Qt::UserRole).toString() == topic) {
            m_contents->setCurrentItem(item);
            return;
        }
    }
    m_contents->clearSelection();
}

// Reads each topic's page once and turns its HTML into plain text through a QTextDocument, so
// markup never matches a search word, then caches the result. A page that cannot be opened caches
// an empty text and is not read again until SetBook clears the cache.
QString THelpWindow::pageText(const QString &topic)
{
    auto found = m_pageTexts.constFind(topic);
    if (found != m_pageTexts.constEnd()) return *found;
    QString text;
    QFile file(HelpTopicPage(m_helpFile, topic));
    if (file.open(QIODevice::ReadOnly)) {
        QTextDocument document;
        document.setHtml(QString::fromUtf8(file.readAll()));
        text = document.toPlainText();
    }
    m_pageTexts.insert(topic, text);
    return text;
}

void THelpWindow::Search(const QString &words)
{
    // When the call comes from outside, the field takes the words with its signals blocked, so
    // textChanged does not run Search a second time.
    if (m_search->text() != words) {
        const QSignalBlocker blocker(m_search);
        m_search->setText(words);
    }
    // The words are split on whitespace after simplified(); an empty search has no words, so every
    // item matches and the whole list shows again.
    const QStringList parts = words.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int row = 0; row < m_contents->count(); ++row) {
        QListWidgetItem *item = m_contents->item(row);
        // An item matches when each word appears, ignoring case, in its title or its page text;
        // e.g. "fan motor" needs "fan" and "motor" anywhere, not the two words together.
        const QString text = item->text() + QLatin1Char('\n') + pageText(item->data(Qt::UserRole).toString());
        bool match = true;
        for (const QString &word : parts)
            match = match && text.contains(word, Qt::CaseInsensitive);
        item->setHidden(!match);
    }
}
