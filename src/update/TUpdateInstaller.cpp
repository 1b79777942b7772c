/*
 * Puts checked downloads from a staging folder into the program folder as one step. Begin() makes
 * the staging folder, the client downloads into StagingPath(i) and reports each checked file with
 * AddChecked(). Install() validates every target first, then moves each installed file aside into
 * the staging folder, renames the staged file into place and, on the first failure, undoes all
 * earlier steps through rollBack(). Discard() deletes the staging folder, which also holds the
 * backups of replaced files, so it runs only after a full install or when the downloads are
 * dropped.
 */
#include "TUpdateInstaller.h"

#include "UpdateFileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// The base permissions of a file that had no predecessor: owner may read and write, everyone else
// may read.
const QFileDevice::Permissions PlainFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
const QFileDevice::Permissions ExecuteBits =
    QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// The folders between `folder` and the file at `target` that do not exist yet, outermost first.
QStringList missingFolders(const QString &folder, const QString &target)
{
    QStringList missing;
    QString path = QFileInfo(target).path();
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Walks up from the target's folder until it finds one that exists or reaches the program
    // folder; both are cleaned absolute paths, so comparing lengths is enough. Example: folder
    // /opt/p and target /opt/p/a/b/f, with only /opt/p/a present, gives [/opt/p/a/b].
    while (path.size() > root.size() && !QFileInfo::exists(path)) {
        missing.prepend(path);
        path = QFileInfo(path).path();
    }
    return missing;
}

} // namespace

TUpdateInstaller::TUpdateInstaller(const QString &programFolder) : m_programFolder(programFolder)
{
}

TUpdateInstaller::~TUpdateInstaller() = default;

bool TUpdateInstaller::Begin()
{
    Discard();
    // QTemporaryDir gives the XXXXXX a unique value and by default removes the folder with
    // everything in it when destroyed, which is what Discard() relies on.
    m_staging = std::make_unique<QTemporaryDir>(m_programFolder + QStringLiteral("/.update-XXXXXX"));
    if (!m_staging->isValid()) {
        m_staging.reset();
        return false;
    }
    return true;
}

QString TUpdateInstaller::StagingPath(int index) const
{
    if (!m_staging) return QString();
    // Staged files are named by their index, not by their target name, so no name from the server
    // is used inside the staging folder.
    return m_staging->filePath(QStringLiteral("file-%1").arg(index));
}

void TUpdateInstaller::AddChecked(int index, const QString &name, bool executable)
{
    m_checked.push_back({index, name, executable});
}

bool TUpdateInstaller::Install(QString &error)
{
    if (!m_staging) {
        error = QStringLiteral("nothing is staged");
        return false;
    }
    // Every name is checked before the first file is touched.
    std::vector<QString> targets;
    for (const TChecked &file : m_checked) {
        const QString target = UpdateTargetInFolder(m_programFolder, file.Name);
        if (target.isEmpty()) {
            error = QStringLiteral("%1 lies outside the program folder").arg(file.Name);
            return false;
        }
        targets.push_back(target);
    }

    std::vector<TReplaced> replaced;
    QStringList createdFolders;
    for (size_t i = 0; i < m_checked.size(); ++i) {
        const TChecked &file = m_checked[i];
        const QString &target = targets[i];
        const QStringList missing = missingFolders(m_programFolder, target);
        bool ok = true;
        for (const QString &folder : missing) {
            ok = QDir().mkdir(folder);
            if (!ok) break;
            createdFolders << folder;
        }
        QFileDevice::Permissions permissions = PlainFile;
        TReplaced step{target, QString()};
        const QFileInfo installed(target);
        // isSymLink also catches a link whose target is missing, which exists() reports as absent;
        // such a link is moved aside too. A link keeps PlainFile as its base instead of the
        // permissions of what it points to.
        if (ok && (installed.exists() || installed.isSymLink())) {
            if (!installed.isSymLink()) permissions = QFile::permissions(target);
            step.Backup = m_staging->filePath(QStringLiteral("backup-%1").arg(i));
            ok = QFile::rename(target, step.Backup);
        }
        if (ok) {
            // The executable flag from the signed list alone sets or clears the execute bits; the
            // other bits of the replaced file carry over.
            permissions = file.Executable ? (permissions | ExecuteBits) : (permissions & ~ExecuteBits);
            ok = QFile::rename(StagingPath(file.Index), target);
            if (ok) {
                replaced.push_back(step);
                QFile::setPermissions(target, permissions);
            } else if (!step.Backup.isEmpty()) {
                QFile::rename(step.Backup, target);
            }
        }
        if (!ok) {
            error = QStringLiteral("%1 could not be replaced").arg(file.Name);
            rollBack(replaced, createdFolders);
            return false;
        }
    }
    // After success this also deletes the backups of the replaced files.
    Discard();
    return true;
}

void TUpdateInstaller::rollBack(const std::vector<TReplaced> &replaced, const QStringList &createdFolders)
{
    // Undone newest first. A file that had no backup is simply removed. Folders come last,
    // innermost first; rmdir removes only empty folders, so a folder that still holds other files
    // stays.
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
        QFile::remove(it->Target);
        if (!it->Backup.isEmpty()) QFile::rename(it->Backup, it->Target);
    }
    for (auto it = createdFolders.crbegin(); it != createdFolders.crend(); ++it)
        QDir().rmdir(*it);
}

void TUpdateInstaller::Discard()
{
    m_staging.reset();
    m_checked.clear();
}
