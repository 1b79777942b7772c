/*
 * Maps step pages and windows to help topic names and locates the help book. The contents file
 * takes only the base of the given name and lies in the program folder. Topic pages lie in a
 * "help" folder beside that file. ReadHelpContents parses the file into a title and topic/title
 * pairs.
 */
#include "HelpTopics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace
{
constexpr int StepPageCount = 5;
const QString HelpFileExtension = QStringLiteral(".help");
const QString TopicFolder = QStringLiteral("help");
const QString TopicExtension = QStringLiteral(".htm");
} // namespace

QString StepHelpTopic(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= StepPageCount) return HelpTopic::Fallback;
    return QStringLiteral("Step_%1").arg(pageIndex + 1);
}

QStringList WindowHelpTopics()
{
    // Five fixed topics, then Step_1..Step_5, give ten topics.
    QStringList topics{HelpTopic::Contents, HelpTopic::NewProject, HelpTopic::Fallback,
                       HelpTopic::ProjectInformation, HelpTopic::ImportSystems};
    for (int page = 0; page < StepPageCount; ++page)
        topics << StepHelpTopic(page);
    return topics;
}

QString HelpFileInProgramFolder(const QString &name, const QString &programFolder)
{
    // Only the name counts: a folder given with it is dropped, and so is its extension. A name
    // may come with a folder of another system, separated by backslashes.
    const QString baseName =
        QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    // "C:\docs\Book.chm" gives "Book", then "<programFolder>/Book.help"; only the last extension
    // goes, so "a.b.chm" keeps "a.b".
    if (baseName.isEmpty()) return QString();
    return QDir(programFolder).filePath(baseName + HelpFileExtension);
}

QString HelpTopicPage(const QString &helpFile, const QString &topic)
{
    // For "x/Book.help" and "Step_1" this gives "x/help/Step_1.htm".
    return QFileInfo(helpFile).dir().filePath(TopicFolder + QLatin1Char('/') + topic + TopicExtension);
}

bool ReadHelpContents(const QString &helpFile, THelpContents &contents)
{
    QFile file(helpFile);
    // An unreadable file leaves `contents` untouched.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    THelpContents read;
    bool titleRead = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // The first line that is not blank or a comment is the title, even if it holds "=".
        if (!titleRead) {
            read.Title = line;
            titleRead = true;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // Lines without "=", or starting with it, are skipped.
        if (equals <= 0) continue;
        read.Entries.push_back({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    // `contents` is replaced only once the whole file has been read.
    contents = std::move(read);
    return true;
}
