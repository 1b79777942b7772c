// Recovery copies: while the open project has unsaved changes, its document keeps a copy of it in
// the user's data folder, so that a crash or a power cut loses at most the last few seconds of
// work. A copy is a project file of the current format written as a save writes one
// ("<id>.PLMKPJProj"), with a side file naming the project it belongs to ("<id>.origin") and a lock
// file held by the program that writes it ("<id>.lock"), so that a second program running at the
// same time never offers a copy that is still in use.
#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

struct TRecoveryCopy {
    QString CopyFile;    // the copy itself
    QString ProjectFile; // the project's own file; empty for a project never saved
    QString ProjectName; // as Step 1 showed it
    QDateTime Written;   // when the copy was last written

    // What the question names: the project's name, else its file's name.
    QString DisplayName() const;
    // True when the copy holds changes its project file lacks: the copy was written after the file,
    // the project was never saved, or its file is gone.
    bool NewerThanProject() const;
};

// The folder of the recovery copies: "recovery" in the user's data folder of the program.
QString DefaultRecoveryFolder();

// The copies in `folder` that no running program holds, newest first. A side file whose copy is
// gone is removed on the way.
std::vector<TRecoveryCopy> FindRecoveryCopies(const QString &folder);

// Writes `data` as the copy `copyFile`, its side file first, each through a temporary file that
// replaces the old one only when complete. False when either could not be written.
bool WriteRecoveryCopy(const QString &copyFile, const QByteArray &data, const QString &projectFile,
                       const QString &projectName);

// Removes the copy and its side file (the lock is its holder's).
void RemoveRecoveryCopy(const QString &copyFile);

// The side file and the lock file of a copy.
QString RecoveryOriginFile(const QString &copyFile);
QString RecoveryLockFile(const QString &copyFile);
