// Writing output files safely: a file appears whole or not at all, and only where it should.
//
// An output may write a regular file or a new name; a symbolic link is followed to its target, and
// a name held by anything else (a folder, a device, a pipe, a socket) is refused. The files of an
// output are first written into a private folder beside their targets and moved into place only
// when every one of them was written and reached the disk, so that a full disk, an error or a kill
// leaves the old files as they were. A staging folder a killed run left behind is recognised by its
// name and removed by a later output into the same folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTemporaryDir;

// The file an output writes for `fileName`: the name itself, or where its symbolic links lead.
// False and the reason when the name is held by something other than a regular file, or when its
// folder does not exist (unless `folderMayBeMade`: then the folder's own folder must exist, and the
// folder is made when the output is put in place).
bool OutputFileTarget(const QString &fileName, QString *target, QString *error, bool folderMayBeMade = false);

// The name prefix of the staging folders.
QString OutputStagingPrefix();

// One output of one or more files, staged and then put in place together.
class TOutputFiles
{
  public:
    TOutputFiles();
    ~TOutputFiles();
    TOutputFiles(const TOutputFiles &) = delete;
    TOutputFiles &operator=(const TOutputFiles &) = delete;

    // Adds a file of the output; its index, or -1 and the reason (see OutputFileTarget).
    int Add(const QString &fileName, QString *error, bool folderMayBeMade = false);
    // Where the file is written until the output is put in place (for writers that want a name).
    QString StagedName(int file) const;
    // Writes the whole file; false and the reason on any write error.
    bool Write(int file, const QByteArray &data, QString *error);
    // Puts every file in place once each reached the disk; false and the reason when not. Nothing
    // that was there before is replaced when a staged file is missing or cannot be flushed.
    bool Commit(QString *error);
    // The files of the output as their names were given.
    QStringList FileNames() const;

  private:
    struct TFile {
        QString Name;
        QString Target;
        QString Staged;
    };
    QString stagingFolder(const QString &folder, QString *error);

    std::vector<TFile> m_files;
    std::vector<std::pair<QString, std::unique_ptr<QTemporaryDir>>> m_staging;
};

// `data` as the whole file `fileName`, replacing the old file only when all of it was written.
bool WriteOutputFile(const QString &fileName, const QByteArray &data, QString *error);
// `data` appended to the file (made when missing); on a write error the file is cut back to its
// old length, so nothing half-written stays.
bool AppendOutputFile(const QString &fileName, const QByteArray &data, QString *error);
