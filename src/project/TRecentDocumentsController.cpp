/*
 * Keeps the recent-projects and recent-folders lists and a current-folder list of at most one
 * entry, and keeps the first two in an INI file between runs. Loading parses the whole file into
 * sections of raw lines and fills each list from its section. Saving reads the file again,
 * replaces only the two sections and writes everything back, so other sections survive. Each
 * change ends with OnChanged, so the galleries refresh.
 */
#include "TRecentDocumentsController.h"

#include "PlenmarkVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace
{

const QString kDocumentsSection = QStringLiteral("RecentDocuments");
const QString kPathsSection = QStringLiteral("RecentPaths");

// An INI file as sections of raw lines; lines before the first section have an empty name.
struct IniSection {
    QString Name;
    QStringList Lines;
};
using IniFile = std::vector<IniSection>;

// Answers an empty IniFile when the file cannot be opened. Otherwise the first section is the
// unnamed one, even when empty, so lines before any header have a home.
IniFile readIni(const QString &fileName)
{
    IniFile ini;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return ini;
    QString text = QString::fromUtf8(file.readAll());
    // A UTF-8 byte-order mark decodes to U+FEFF and would otherwise stick to the first line.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ini.push_back({QString(), {}});
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // A header is any trimmed line in brackets, and its name is trimmed too, so "[ RecentPaths
        // ]" names RecentPaths. Other lines are kept untrimmed.
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
            ini.push_back({trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
        else
            ini.back().Lines << line;
    }
    return ini;
}

const IniSection *findSection(const IniFile &ini, const QString &name)
{
    for (const IniSection &s : ini)
        if (!s.Name.isEmpty() && s.Name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

// The value of the first line "key=value" of the section, blanks and enclosing quotes removed.
bool readValue(const IniSection &section, const QString &key, QString &value)
{
    for (const QString &line : section.Lines) {
        const int equals = static_cast<int>(line.indexOf(QLatin1Char('=')));
        // A line without '=', or with '=' first, has no key and is skipped. Keys match without
        // regard to case, and only the first match counts.
        if (equals <= 0 || line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0) continue;
        value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return true;
    }
    return false;
}

int keyCount(const IniSection &section)
{
    int count = 0;
    for (const QString &line : section.Lines)
        if (line.indexOf(QLatin1Char('=')) > 0) ++count;
    return count;
}

void loadSection(const IniFile &ini, const QString &name, TRecentList &list)
{
    list.Clear();
    const IniSection *section = findSection(ini, name);
    if (!section) return;
    QString text;
    bool ok = false;
    // A missing or non-numeric Count leaves ok false and so gives an empty list.
    int count = readValue(*section, QStringLiteral("Count"), text) ? text.toInt(&ok) : 0;
    if (!ok || count < 0) count = 0;
    // A damaged Count cannot ask for more entries than the section holds.
    count = std::min(count, keyCount(*section));
    // Reads from the highest index down because Put puts each path on top. With entries 0=a and
    // 1=b, the reads go b then a, leaving a first as it was written. The item just put is
    // therefore at index 0, where its pin flag goes. An entry with a missing key or an empty path
    // is skipped.
    for (int i = count - 1; i >= 0; --i) {
        QString path;
        if (!readValue(*section, QString::number(i), path) || list.Put(path) < 0) continue;
        QString pinned;
        bool pinnedOk = false;
        const bool isPinned = readValue(*section, QString::number(i) + QStringLiteral("Pinned"), pinned) &&
                              pinned.toInt(&pinnedOk) != 0;
        // Pinned only for a value that parses as a non-zero integer; "yes" or a missing key leaves
        // the item unpinned.
        list.SetPinned(0, isPinned && pinnedOk);
    }
}

QStringList sectionLines(const TRecentList &list)
{
    QStringList lines;
    // Writes the list in its current order, which loadSection's reverse reading restores; the path
    // comes from Hint, the item's full path.
    lines << QStringLiteral("Count=%1").arg(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        const TRecentItem &item = list.Items()[static_cast<size_t>(i)];
        lines << QStringLiteral("%1=%2").arg(i).arg(item.Hint);
        lines << QStringLiteral("%1Pinned=%2").arg(i).arg(item.Pinned ? 1 : 0);
    }
    return lines;
}

void replaceSection(IniFile &ini, const QString &name, const QStringList &lines)
{
    for (IniSection &s : ini) {
        if (!s.Name.isEmpty() && s.Name.compare(name, Qt::CaseInsensitive) == 0) {
            s.Name = name;
            s.Lines = lines;
            return;
        }
    }
    ini.push_back({name, lines});
}

} // namespace

// The arguments are the lists' image indices: the document list shows 0 and both folder lists show
// 1.
TRecentDocumentsController::TRecentDocumentsController()
    : FCurrentFolder(1), FRecentDocuments(0), FRecentPaths(1)
{
}

const TRecentList &TRecentDocumentsController::List(TRecentListKind kind) const
{
    switch (kind) {
    case TRecentListKind::Paths:
        return FRecentPaths;
    case TRecentListKind::CurrentFolder:
        return FCurrentFolder;
    default:
        return FRecentDocuments;
    }
}

void TRecentDocumentsController::changed() const
{
    if (OnChanged) OnChanged();
}

void TRecentDocumentsController::Add(const QString &fileName)
{
    if (fileName.isEmpty()) return;
    // An empty name changes nothing and announces nothing. Otherwise OnChanged runs even when the
    // file has no folder, whose empty path Put refuses.
    FRecentDocuments.Put(fileName);
    FRecentPaths.Put(RecentFolderOf(fileName));
    changed();
}

void TRecentDocumentsController::SetCurrentFileName(const QString &fileName)
{
    // Cleared first so the list holds at most one folder; a name without a folder leaves it empty.
    FCurrentFolder.Clear();
    FCurrentFolder.Put(RecentFolderOf(fileName));
    changed();
}

bool TRecentDocumentsController::SetPinned(TRecentListKind kind, int index, bool pinned)
{
    TRecentList &list = kind == TRecentListKind::Paths           ? FRecentPaths
                        : kind == TRecentListKind::CurrentFolder ? FCurrentFolder
                                                                 : FRecentDocuments;
    if (!list.SetPinned(index, pinned)) return false;
    changed();
    return true;
}

void TRecentDocumentsController::LoadFromIniFile(const QString &fileName)
{
    const IniFile ini = readIni(fileName);
    loadSection(ini, kDocumentsSection, FRecentDocuments);
    loadSection(ini, kPathsSection, FRecentPaths);
    // OnChanged runs even when the file was missing and both lists ended empty.
    changed();
}

bool TRecentDocumentsController::SaveToIniFile(const QString &fileName) const
{
    // Starts from the file as it is now, so sections other than the two survive the rewrite.
    IniFile ini = readIni(fileName);
    replaceSection(ini, kDocumentsSection, sectionLines(FRecentDocuments));
    replaceSection(ini, kPathsSection, sectionLines(FRecentPaths));
    QString text;
    for (const IniSection &s : ini) {
        if (!s.Name.isEmpty())
            text += QLatin1Char('[') + s.Name + QStringLiteral("]\n");
        else if (s.Lines.join(QString()).trimmed().isEmpty())
            continue;
        QStringList lines = s.Lines;
        // Trailing blank lines are dropped and one blank line is written after each section, so
        // repeated saves do not pile up blank lines.
        while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
            lines.removeLast();
        for (const QString &line : lines)
            text += line + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    return file.commit();
}

QString TRecentDocumentsController::IniFileName(const QString &tempFolder)
{
    return tempFolder + QStringLiteral("/PLMKDRV_Recent.ini");
}

QString TRecentDocumentsController::StoredFileName()
{
    return IniFileName(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

void TRecentDocumentsController::LoadStored(const QString &tempFolder)
{
    const QString stored = StoredFileName();
    LoadFromIniFile(QFileInfo::exists(stored) ? stored : IniFileName(tempFolder));
}

bool TRecentDocumentsController::SaveStored() const
{
    const QString fileName = StoredFileName();
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) return false;
    return SaveToIniFile(fileName);
}

TBackstageLinks TRecentDocumentsController::SetLinks()
{
    TBackstageLinks about;
    about.ProgramName = QStringLiteral("Korvane Plenmark - Industrial");
    about.Version = QString::fromLatin1(PlenmarkVersion);
    about.Links = {
        {QStringLiteral("Visit us on the web"), QStringLiteral("https://www.korvane.com/")},
        {QStringLiteral("Korvane Industrial Products"),
         QStringLiteral("https://www.korvane.com/industrial-products")},
        {QStringLiteral("Korvane Software Tools"), QStringLiteral("https://www.korvane.com/software-tools")},
    };
    return about;
}
