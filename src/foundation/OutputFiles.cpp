/*
 * Writes output files through a staging folder beside each target. OutputFileTarget resolves links
 * and vets the name, TOutputFiles::Add reserves a staged path inside one QTemporaryDir per target
 * folder, Write fills that path, and Commit syncs every staged file before renaming any of them
 * into place. The staging folders belong to the TOutputFiles object and, by QTemporaryDir's
 * default, are removed when it is destroyed, so Add, Write and Commit must all run while it lives.
 * Folders that killed runs left behind are swept the first time an object stages into a folder,
 * and AppendOutputFile writes in place, cutting the file back on failure.
 */
#include "OutputFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Links that lead on to further links end somewhere; a loop of links is refused.
constexpr int MaximumLinks = 40;
// A younger staging folder may belong to an output still under way in another program.
constexpr qint64 StaleStagingAgeSeconds = 60;
// A staging folder's name is this prefix plus the six characters QTemporaryDir puts in place of
// XXXXXX; isStagingName checks both parts.
const char StagingPrefix[] = ".plenmark-output-";
constexpr int StagingSuffixLength = 6;

// Always false, so callers can write return fail(...); the text is dropped when no error pointer
// is given.
bool fail(QString *error, const QString &text)
{
    if (error) *error = text;
    return false;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The kind of an existing name without following a final link; false when nothing is there.
bool linkStatus(const QString &path, struct stat &status)
{
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool isStagingName(const QString &name)
{
    const QLatin1String prefix(StagingPrefix);
    // Exact length plus ASCII letters or digits after the prefix, so a folder whose name merely
    // starts with the prefix is left alone.
    if (name.size() != prefix.size() + StagingSuffixLength || !name.startsWith(prefix)) return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i)
        if (!name.at(i).isLetterOrNumber() || name.at(i).unicode() > 0x7f) return false;
    return true;
}

// Staging folders that killed outputs left in `folder`: folders of ours (never a link) that no
// output can still be writing.
void removeStaleStaging(const QString &folder)
{
    QDirIterator entries(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (!isStagingName(entries.fileName())) continue;
        struct stat status {
        };
        // lstat checks again that the entry is a real folder, not a link, and that it is owned by
        // this user before anything in it is deleted.
        if (!linkStatus(path, status) || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) continue;
        // A folder modified within the last StaleStagingAgeSeconds is skipped, because another
        // output may still be filling it.
        if (QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) < StaleStagingAgeSeconds)
            continue;
        QDir(path).removeRecursively();
    }
}

bool syncFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(error, file.errorString());
    // The file was written through another handle; fsync on this one pushes its data to the disk
    // before Commit renames it.
    if (::fsync(file.handle()) != 0) return fail(error, systemError(errno));
    return true;
}

bool writeWhole(QFile &file, const QByteArray &data, QString *error)
{
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 written = file.write(data.constData() + done, data.size() - done);
        // A write returning zero or less with no error set is reported as a full disk; partial
        // writes simply repeat the loop until every byte is out.
        if (written <= 0)
            return fail(error, file.error() != QFileDevice::NoError ? file.errorString()
                                                                    : QStringLiteral("The disk is full."));
        done += written;
    }
    return true;
}

} // namespace

QString OutputStagingPrefix()
{
    return QLatin1String(StagingPrefix);
}

bool OutputFileTarget(const QString &fileName, QString *target, QString *error, bool folderMayBeMade)
{
    if (fileName.isEmpty()) return fail(error, QStringLiteral("No file name was given."));
    QString path = QFileInfo(fileName).absoluteFilePath();
    struct stat status {
    };
    // Each pass replaces the path by its link's target, so a chain of links ends at the first name
    // that is not a link; after 40 links have been followed, a further link is refused as a loop.
    for (int links = 0; linkStatus(path, status) && S_ISLNK(status.st_mode); ++links) {
        if (links == MaximumLinks)
            return fail(error, QStringLiteral("%1: too many symbolic links.").arg(fileName));
        const QString next = QFile::symLinkTarget(path);
        if (next.isEmpty()) return fail(error, QStringLiteral("%1: the link cannot be read.").arg(fileName));
        path = QFileInfo(next).absoluteFilePath();
    }
    // An existing name at the end of the chain must be a regular file; a name that does not exist
    // is allowed and becomes a new file.
    if (linkStatus(path, status)) {
        if (S_ISDIR(status.st_mode))
            return fail(error, QStringLiteral("%1 is a folder, not a file.").arg(path));
        if (!S_ISREG(status.st_mode))
            return fail(error, QStringLiteral("%1 is not a regular file (a device, a pipe or a socket): it "
                                              "is not replaced.")
                                   .arg(path));
    }
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir()) {
        if (folder.exists()) return fail(error, QStringLiteral("%1 is not a folder.").arg(folder.filePath()));
        // With folderMayBeMade the missing folder's parent must exist, since Commit makes only
        // that one level with mkdir.
        if (!folderMayBeMade || !QFileInfo(folder.absolutePath()).isDir())
            return fail(error, QStringLiteral("The folder %1 does not exist.").arg(folder.filePath()));
    }
    if (target) *target = path;
    return true;
}

TOutputFiles::TOutputFiles() = default;

TOutputFiles::~TOutputFiles() = default;

QString TOutputFiles::stagingFolder(const QString &folder, QString *error)
{
    // Files going to the same folder share one staging folder, found by a linear search over the
    // folders this object has staged into.
    for (const auto &[name, dir] : m_staging)
        if (name == folder) return dir->path();
    // Reached only on the first use of a folder by this object, so the sweep runs once per folder.
    removeStaleStaging(folder);
    auto dir = std::make_unique<QTemporaryDir>(folder + QLatin1Char('/') + QLatin1String(StagingPrefix) +
                                               QStringLiteral("XXXXXX"));
    if (!dir->isValid()) {
        fail(error, QStringLiteral("No file can be made in %1: %2").arg(folder, dir->errorString()));
        return {};
    }
    const QString path = dir->path();
    m_staging.emplace_back(folder, std::move(dir));
    return path;
}

int TOutputFiles::Add(const QString &fileName, QString *error, bool folderMayBeMade)
{
    TFile file;
    file.Name = fileName;
    if (!OutputFileTarget(fileName, &file.Target, error, folderMayBeMade)) return -1;
    // Staged in the nearest folder that exists, so that the move into place is a rename.
    QString folder = QFileInfo(file.Target).absolutePath();
    // When the target folder is yet to be made, its parent, which OutputFileTarget required to
    // exist, holds the staging folder.
    if (!QFileInfo(folder).isDir()) folder = QFileInfo(folder).absolutePath();
    const QString staging = stagingFolder(folder, error);
    if (staging.isEmpty()) return -1;
    // Staged files are named by their index in m_files, so names never clash inside one staging
    // folder.
    file.Staged = staging + QLatin1Char('/') + QString::number(m_files.size());
    m_files.push_back(file);
    return static_cast<int>(m_files.size()) - 1;
}

QString TOutputFiles::StagedName(int file) const
{
    // An index out of range gives an empty name, which makes Write fail when it opens the file.
    return file >= 0 && file < static_cast<int>(m_files.size()) ? m_files[static_cast<size_t>(file)].Staged
                                                                : QString();
}

bool TOutputFiles::Write(int file, const QByteArray &data, QString *error)
{
    QFile staged(StagedName(file));
    // Unbuffered: every short write shows at once, none is left for a flush at close to lose.
    if (!staged.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(error, staged.errorString());
    if (!writeWhole(staged, data, error)) return false;
    staged.close();
    // Checked after close as well, so an error reported only when the file is closed still fails
    // the write.
    if (staged.error() != QFileDevice::NoError) return fail(error, staged.errorString());
    return true;
}

bool TOutputFiles::Commit(QString *error)
{
    // First pass only checks and syncs, so a missing or unsynced staged file fails before any
    // target is touched.
    for (const TFile &file : m_files) {
        if (!QFileInfo(file.Staged).isFile())
            return fail(error, QStringLiteral("%1 was not written.").arg(file.Name));
        if (!syncFile(file.Staged, error)) return false;
        // The new file keeps the old one's permissions.
        const QFileInfo old(file.Target);
        if (old.isFile()) QFile::setPermissions(file.Staged, old.permissions());
    }
    // Second pass renames in order; if one rename fails, the files before it are already in place
    // and the ones after it are not.
    for (const TFile &file : m_files) {
        const QString folder = QFileInfo(file.Target).absolutePath();
        // The folder is missing only when folderMayBeMade allowed it in Add; mkdir makes that
        // single level.
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
            return fail(error, QStringLiteral("The folder %1 cannot be made.").arg(folder));
        // rename() replaces the old file in one step.
        if (std::rename(QFile::encodeName(file.Staged).constData(),
                        QFile::encodeName(file.Target).constData()) != 0)
            return fail(error,
                        QStringLiteral("%1 cannot be put in place: %2").arg(file.Name, systemError(errno)));
    }
    return true;
}

QStringList TOutputFiles::FileNames() const
{
    QStringList names;
    for (const TFile &file : m_files)
        names << file.Name;
    return names;
}

bool WriteOutputFile(const QString &fileName, const QByteArray &data, QString *error)
{
    TOutputFiles output;
    const int file = output.Add(fileName, error);
    // Write runs only when Add succeeded, and Commit only when Write did.
    return file >= 0 && output.Write(file, data, error) && output.Commit(error);
}

bool AppendOutputFile(const QString &fileName, const QByteArray &data, QString *error)
{
    QString target;
    if (!OutputFileTarget(fileName, &target, error)) return false;
    // A missing target goes through staging instead, so even a first append appears whole or not
    // at all.
    if (!QFileInfo::exists(target)) return WriteOutputFile(fileName, data, error);
    QFile file(target);
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered)) return fail(error, file.errorString());
    // The size before appending is the length the file is cut back to when the write or the sync
    // fails.
    const qint64 oldSize = file.size();
    QString problem;
    bool ok = writeWhole(file, data, &problem);
    if (ok && ::fsync(file.handle()) != 0) {
        ok = false;
        problem = systemError(errno);
    }
    if (!ok) {
        // Nothing half-written stays at the end of the old file.
        file.resize(oldSize);
        return fail(error, problem);
    }
    return true;
}
