// The help topics the windows ask for, and the help book's file names. A topic is a page
// "<topic>.htm" of the help book; the book's contents file lies in the program folder.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace HelpTopic
{
inline const QString Contents = QStringLiteral("HLP_CONTENTS");
inline const QString NewProject = QStringLiteral("NEW_PROJECT");
inline const QString Fallback = QStringLiteral("contents");
inline const QString ProjectInformation = QStringLiteral("Project_Information");
inline const QString ImportSystems = QStringLiteral("Import_Systems");
} // namespace HelpTopic

// The topic of the main window's "&Help" for the active step page (0..4 give "Step_1".."Step_5";
// any other index gives "contents").
QString StepHelpTopic(int pageIndex);

// Every topic a window of the program asks for.
QStringList WindowHelpTopics();

// The help book's contents file: the name without its folder, in `programFolder`, with the book's
// extension (".help") in place of any other.
QString HelpFileInProgramFolder(const QString &name, const QString &programFolder);

// The page of a topic: "<topic>.htm" in the "help" folder beside the contents file.
QString HelpTopicPage(const QString &helpFile, const QString &topic);

// The contents of a help book: its title and the topics in reading order with their titles, read
// from the contents file (a first line with the title, then "topic = title" lines; blank lines and
// lines starting with "#" are skipped). False when the file cannot be read.
struct THelpContentsEntry {
    QString Topic;
    QString Title;
};
struct THelpContents {
    QString Title;
    std::vector<THelpContentsEntry> Entries;
};
bool ReadHelpContents(const QString &helpFile, THelpContents &contents);
