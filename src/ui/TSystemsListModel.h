// The systems of the tree as one list in tree order, for Step 4's "Select individual system"
// (cboDefinedSystems): a flat view of TSystemsTreeModel's system rows that follows the tree's
// inserts, removals and moves row by row. Each row shows the system's caption and carries its
// number as the item's tag (Qt::UserRole).
#pragma once

#include <QAbstractListModel>

class TSystemsTreeModel;

class TSystemsListModel : public QAbstractListModel
{
    Q_OBJECT

  public:
    explicit TSystemsListModel(TSystemsTreeModel &tree, QObject *parent = nullptr);

    // The list row of a system; -1 when it is not listed.
    int RowOfSystem(int system) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

  private:
    // The tree row of a list row, and the list row of the first system of a category.
    QModelIndex treeIndex(int row) const;
    int firstRow(const QModelIndex &category) const;
    bool isCategory(const QModelIndex &index) const;

    TSystemsTreeModel &m_tree;
    bool m_moving = false; // a move of the tree is one of the list too
};
