/*
 * Presents the tree's system rows as one flat list: a system's list row is the number of systems
 * in earlier categories plus its row in its own category. For example, with 3 fan and 2 pump
 * systems, the second pump system is list row 4. Counts and positions are recomputed from the tree
 * on each call, and each tree signal under a category is passed on with its rows shifted by that
 * offset. Offsets in the about-to signals come from the tree's counts before the change, as Qt
 * expects. Reads go to the tree, with Qt::UserRole answered as its SystemRole.
 */
#include "TSystemsListModel.h"

#include "TSystemsTreeModel.h"

TSystemsListModel::TSystemsListModel(TSystemsTreeModel &tree, QObject *parent)
    : QAbstractListModel(parent), m_tree(tree)
{
    // Rows of a category are rows of the list after the systems of the categories before it.
    connect(&tree, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &parent, int first, int last) {
                // Root and category rows are not list rows; the tree changes those only by a
                // reset, which is passed on below.
                if (isCategory(parent))
                    beginInsertRows({}, firstRow(parent) + first, firstRow(parent) + last);
            });
    connect(&tree, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent) {
        if (isCategory(parent)) endInsertRows();
    });
    connect(&tree, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (isCategory(parent))
                    beginRemoveRows({}, firstRow(parent) + first, firstRow(parent) + last);
            });
    connect(&tree, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &parent) {
        if (isCategory(parent)) endRemoveRows();
    });
    connect(&tree, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex &from, int first, int last, const QModelIndex &to, int row) {
                if (!isCategory(from) || !isCategory(to)) return;
                // A system moved from the end of one category to the start of the next keeps its
                // list row: nothing moves, but its neighbours may have changed.
                m_moving =
                    beginMoveRows({}, firstRow(from) + first, firstRow(from) + last, {}, firstRow(to) + row);
            });
    // m_moving holds whether Qt accepted the begin, so only an accepted move is ended.
    connect(&tree, &QAbstractItemModel::rowsMoved, this, [this] {
        if (m_moving) endMoveRows();
        m_moving = false;
    });
    connect(&tree, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                const QModelIndex parent = topLeft.parent();
                if (!isCategory(parent)) return;
                const int first = firstRow(parent);
                // Both ends of the range share one category, so one offset shifts both.
                emit dataChanged(index(first + topLeft.row()), index(first + bottomRight.row()), roles);
            });
    connect(&tree, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&tree, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
}

int TSystemsListModel::RowOfSystem(int system) const
{
    const QModelIndex node = m_tree.SystemIndex(system);
    return node.isValid() ? firstRow(node.parent()) + node.row() : -1;
}

int TSystemsListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid()) return 0;
    int rows = 0;
    for (int category = 0; category < m_tree.CategoryCount(); ++category)
        rows += m_tree.rowCount(m_tree.CategoryIndex(category));
    return rows;
}

QVariant TSystemsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this) return QVariant();
    if (role == Qt::UserRole) role = TSystemsTreeModel::SystemRole;
    return m_tree.data(treeIndex(index.row()), role);
}

QModelIndex TSystemsListModel::treeIndex(int row) const
{
    // A negative row, or one past the last system, gives an invalid index, which data turns into
    // an empty value.
    for (int category = 0; category < m_tree.CategoryCount() && row >= 0; ++category) {
        const QModelIndex parent = m_tree.CategoryIndex(category);
        const int rows = m_tree.rowCount(parent);
        if (row < rows) return m_tree.index(row, 0, parent);
        row -= rows;
    }
    return QModelIndex();
}

int TSystemsListModel::firstRow(const QModelIndex &category) const
{
    int row = 0;
    for (int before = 0; before < category.row(); ++before)
        row += m_tree.rowCount(m_tree.CategoryIndex(before));
    return row;
}

bool TSystemsListModel::isCategory(const QModelIndex &index) const
{
    // Passing mustBeChild false lets a category row itself count; the root is ruled out first.
    return index.isValid() && !m_tree.IsRoot(index) && m_tree.GetCategory(index, false) >= 0;
}
