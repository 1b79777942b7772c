// The recently used project files and their folders, as the backstage view offers them, and the
// small INI file that keeps both lists between runs.
#pragma once

#include "TRecentList.h"

#include <QString>

#include <functional>
#include <vector>

enum class TRecentListKind { Documents, Paths, CurrentFolder };

struct TBackstageLink {
    QString Caption;
    QString Url;
};

// The backstage "about" area.
struct TBackstageLinks {
    QString ProgramName;
    QString Version;
    std::vector<TBackstageLink> Links;
};

class TRecentDocumentsController
{
  public:
    // Image indices (and gallery tags): 0 the recent projects, 1 the folders.
    TRecentDocumentsController();

    const TRecentList &RecentDocuments() const { return FRecentDocuments; }
    const TRecentList &RecentPaths() const { return FRecentPaths; }
    const TRecentList &CurrentFolder() const { return FCurrentFolder; }
    const TRecentList &List(TRecentListKind kind) const;

    // Puts the file on top of the recent projects and its folder on top of the recent folders.
    void Add(const QString &fileName);
    // The current-folder list shows the file's folder, or nothing when it has none.
    void SetCurrentFileName(const QString &fileName);
    bool SetPinned(TRecentListKind kind, int index, bool pinned);

    // A missing or unreadable file gives empty lists.
    void LoadFromIniFile(const QString &fileName);
    // Rewrites the two sections and keeps any other section of the file; answers whether the file
    // was written (the window does not report a failure).
    bool SaveToIniFile(const QString &fileName) const;

    // The file in the temporary folder: Temp_Folder + "/PLMKDRV_Recent.ini".
    static QString IniFileName(const QString &tempFolder);
    // The same file in the user's own data folder, which survives a restart: many Linux machines
    // empty the temporary folder at every start.
    static QString StoredFileName();
    // Loads the stored file; while there is none yet, the one left in the temporary folder, which the
    // next SaveStored then moves into the data folder.
    void LoadStored(const QString &tempFolder);
    // Writes the stored file, making its folder when missing.
    bool SaveStored() const;
    // The program name, version and the three web links of the backstage "about" area.
    static TBackstageLinks SetLinks();

    // Called after any list changed, so that the galleries can be refreshed.
    std::function<void()> OnChanged;

  private:
    void changed() const;

    TRecentList FCurrentFolder;
    TRecentList FRecentDocuments;
    TRecentList FRecentPaths;
};
