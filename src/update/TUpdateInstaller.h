// Downloads are staged in a folder of their own inside the program folder (so that putting them in
// place is a rename on the same file system) and replace the installed files only when every one of
// them is complete and checked. Installing replaces all of them or none: when a file cannot be put
// in place, the files already replaced are put back.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class TUpdateInstaller
{
  public:
    explicit TUpdateInstaller(const QString &programFolder);
    ~TUpdateInstaller();
    TUpdateInstaller(const TUpdateInstaller &) = delete;
    TUpdateInstaller &operator=(const TUpdateInstaller &) = delete;

    // Starts an empty staging folder (an earlier one is dropped); false when the program folder
    // cannot hold one.
    bool Begin();
    // Where the download of the index-th file goes while it is checked.
    QString StagingPath(int index) const;
    // The staged file of the index-th download is complete and checked; it becomes `name` inside
    // the program folder.
    void AddChecked(int index, const QString &name, bool executable);
    int CheckedCount() const { return static_cast<int>(m_checked.size()); }

    // Puts every checked file in place. False with the reason when one could not be: then every
    // installed file is as it was before.
    bool Install(QString &error);
    // Drops the staging folder and everything in it.
    void Discard();

    QString ProgramFolder() const { return m_programFolder; }

  private:
    struct TChecked {
        int Index = 0;
        QString Name;
        bool Executable = false;
    };
    struct TReplaced {
        QString Target;
        QString Backup; // empty when nothing was there before
    };
    void rollBack(const std::vector<TReplaced> &replaced, const QStringList &createdFolders);

    QString m_programFolder;
    std::unique_ptr<QTemporaryDir> m_staging;
    std::vector<TChecked> m_checked;
};
