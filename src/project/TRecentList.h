// One list of recently used paths, newest first, as the backstage galleries show it.
#pragma once

#include <QString>

#include <vector>

struct TRecentItem {
    QString Caption;     // the file or folder name without its path
    QString Hint;        // the full path: the item's identity
    QString Description; // the path with " » " between its parts
    int ImageIndex = 0;  // 0 a document, 1 a folder
    bool Pinned = false;
};

class TRecentList
{
  public:
    static constexpr int MaxItems = 19;

    explicit TRecentList(int imageIndex = 0) : m_imageIndex(imageIndex) {}

    const std::vector<TRecentItem> &Items() const { return m_items; }
    int Count() const { return static_cast<int>(m_items.size()); }
    int ImageIndex() const { return m_imageIndex; }

    // Position of the item whose path equals `path` without regard to case; -1 when none.
    int IndexOf(const QString &path) const;
    // Moves the path's item (an existing one, or a new one) to the top and keeps at most MaxItems,
    // dropping the oldest whether pinned or not. Answers the item's position (0), or -1 for an
    // empty path, which is not listed.
    int Put(const QString &path);
    bool SetPinned(int index, bool pinned);
    void Clear() { m_items.clear(); }

    static TRecentItem MakeItem(const QString &path, int imageIndex);

  private:
    int m_imageIndex;
    std::vector<TRecentItem> m_items;
};

// The last element of a path ("/" or "\" separated); the path itself when it is only a root.
QString RecentPathCaption(const QString &path);
// The path with " » " in place of its delimiters (a leading root delimiter is left out).
QString RecentPathDescription(const QString &path);
// The folder of a file: the path without its last element and without a trailing delimiter
// ("/" for a file in the root); empty when the path has no folder.
QString RecentFolderOf(const QString &fileName);
