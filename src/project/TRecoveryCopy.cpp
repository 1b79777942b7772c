#include "TRecoveryCopy.h"

#include "ProjectFileFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace
{

const QString CopySuffix = QLatin1Char('.') + QLatin1String(ProjectFile::Extension);
const QString OriginSuffix = QStringLiteral(".origin");
const QString LockSuffix = QStringLiteral(".lock");
// A side file holds two names; anything much larger is no side file of ours.
constexpr qint64 MaxOriginFileSize = 64 * 1024;

QString withoutSuffix(const QString &copyFile)
{
    return copyFile.endsWith(CopySuffix) ? copyFile.left(copyFile.size() - CopySuffix.size()) : copyFile;
}

// Unbuffered, so that a short write shows in the count written (see WriteProjectFile).
bool writeWhole(const QString &fileName, const QByteArray &data)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(data) != data.size() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

// A program that is still running holds the lock of its copy; the lock of a program that was
// killed or crashed is stale and taken over here, then let go.
bool heldByRunningProgram(const QString &copyFile)
{
    QLockFile lock(RecoveryLockFile(copyFile));
    lock.setStaleLockTime(0); // only a lock whose program is gone is stale, however old it is
    if (!lock.tryLock(0)) return true;
    lock.unlock();
    return false;
}

// The side file's names; a side file that is missing or damaged leaves them empty, so that the
// copy is offered as a project never saved rather than lost.
void readOrigin(TRecoveryCopy &copy)
{
    QFile file(RecoveryOriginFile(copy.CopyFile));
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxOriginFileSize) return;
    const QJsonObject origin = QJsonDocument::fromJson(file.readAll()).object();
    copy.ProjectFile = origin.value(QStringLiteral("projectFile")).toString();
    copy.ProjectName = origin.value(QStringLiteral("projectName")).toString();
}

} // namespace

QString TRecoveryCopy::DisplayName() const
{
    if (!ProjectName.trimmed().isEmpty()) return ProjectName;
    if (!ProjectFile.isEmpty()) return QFileInfo(ProjectFile).fileName();
    return QStringLiteral("an unnamed project");
}

bool TRecoveryCopy::NewerThanProject() const
{
    if (ProjectFile.isEmpty()) return true;
    const QFileInfo project(ProjectFile);
    return !project.exists() || Written > project.lastModified();
}

QString DefaultRecoveryFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("recovery"));
}

QString RecoveryOriginFile(const QString &copyFile)
{
    return withoutSuffix(copyFile) + OriginSuffix;
}

QString RecoveryLockFile(const QString &copyFile)
{
    return withoutSuffix(copyFile) + LockSuffix;
}

std::vector<TRecoveryCopy> FindRecoveryCopies(const QString &folder)
{
    std::vector<TRecoveryCopy> copies;
    if (folder.isEmpty()) return copies;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList({QLatin1Char('*') + CopySuffix, QLatin1Char('*') + OriginSuffix},
                          QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.filePath();
        if (path.endsWith(OriginSuffix)) {
            // The side file is written before its copy and removed after it: alone, it is left over.
            const QString copyFile = path.left(path.size() - OriginSuffix.size()) + CopySuffix;
            if (!QFileInfo::exists(copyFile) && !heldByRunningProgram(copyFile)) QFile::remove(path);
            continue;
        }
        if (heldByRunningProgram(path)) continue;
        TRecoveryCopy copy;
        copy.CopyFile = path;
        copy.Written = entry.lastModified();
        readOrigin(copy);
        copies.push_back(copy);
    }
    return copies;
}

bool WriteRecoveryCopy(const QString &copyFile, const QByteArray &data, const QString &projectFile,
                       const QString &projectName)
{
    QJsonObject origin;
    origin.insert(QStringLiteral("projectFile"), projectFile);
    origin.insert(QStringLiteral("projectName"), projectName);
    // The side file changes seldom: written only then, it costs no second wait for the disk.
    const QByteArray originData = QJsonDocument(origin).toJson();
    const QString originFile = RecoveryOriginFile(copyFile);
    QFile written(originFile);
    const bool sameOrigin = written.open(QIODevice::ReadOnly) && written.size() == originData.size() &&
                            written.readAll() == originData;
    written.close();
    return (sameOrigin || writeWhole(originFile, originData)) && writeWhole(copyFile, data);
}

void RemoveRecoveryCopy(const QString &copyFile)
{
    QFile::remove(copyFile);
    QFile::remove(RecoveryOriginFile(copyFile));
}
