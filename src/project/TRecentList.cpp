/*
 * Builds the items of a recent list from paths, treating both '/' and '\' as delimiters. It keeps
 * the list newest first, with no path twice, comparing paths without regard to case.
 */
#include "TRecentList.h"

namespace
{

bool isDelimiter(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

int lastDelimiter(const QString &path)
{
    for (int i = static_cast<int>(path.size()) - 1; i >= 0; --i)
        if (isDelimiter(path[i])) return i;
    return -1;
}

} // namespace

QString RecentPathCaption(const QString &path)
{
    // "C:\Work\a.xpj" gives "a.xpj". A path ending in a delimiter, such as "/" or "/home/", has an
    // empty last element and answers itself.
    const QString caption = path.mid(lastDelimiter(path) + 1);
    return caption.isEmpty() ? path : caption;
}

QString RecentPathDescription(const QString &path)
{
    QString trimmed = path;
    // Leading delimiters are dropped first, so "/home/u/p.xpj" becomes "home » u » p.xpj"; a path
    // of delimiters only answers itself.
    while (!trimmed.isEmpty() && isDelimiter(trimmed[0]))
        trimmed.remove(0, 1);
    if (trimmed.isEmpty()) return path;
    QString description;
    for (QChar c : trimmed) {
        if (isDelimiter(c))
            description += QStringLiteral(" » ");
        else
            description += c;
    }
    return description;
}

QString RecentFolderOf(const QString &fileName)
{
    const int last = lastDelimiter(fileName);
    if (last < 0) return QString();
    QString folder = fileName.left(last);
    while (!folder.isEmpty() && isDelimiter(folder.back()))
        folder.chop(1);
    // Trailing delimiters are chopped, so "a//b.xpj" gives "a". For "/p.xpj" nothing is left, and
    // the path answers its first character, "/".
    return folder.isEmpty() ? fileName.left(1) : folder;
}

TRecentItem TRecentList::MakeItem(const QString &path, int imageIndex)
{
    TRecentItem item;
    item.Caption = RecentPathCaption(path);
    item.Hint = path;
    item.Description = RecentPathDescription(path);
    item.ImageIndex = imageIndex;
    return item;
}

int TRecentList::IndexOf(const QString &path) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].Hint.compare(path, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

int TRecentList::Put(const QString &path)
{
    if (path.isEmpty()) return -1;
    const int found = IndexOf(path);
    // A known path keeps its item, pin flag included, and only moves to the top; at position 0
    // nothing moves.
    if (found < 0) {
        m_items.insert(m_items.begin(), MakeItem(path, m_imageIndex));
    } else if (found > 0) {
        TRecentItem item = std::move(m_items[static_cast<size_t>(found)]);
        m_items.erase(m_items.begin() + found);
        m_items.insert(m_items.begin(), std::move(item));
    }
    // Only a new item can push the list past MaxItems, and then by one.
    if (m_items.size() > static_cast<size_t>(MaxItems)) m_items.resize(static_cast<size_t>(MaxItems));
    return 0;
}

bool TRecentList::SetPinned(int index, bool pinned)
{
    if (index < 0 || index >= Count()) return false;
    m_items[static_cast<size_t>(index)].Pinned = pinned;
    return true;
}
