// The systems tree of the project overview (tvwSystems): a tree view over TSystemsTreeModel. It
// keeps the root open, opens a category that gets a system, hands the selection of a removed system
// to the next one (else the one before, else the category), and moves a system within its category
// when the user drags it onto another: a left press on a system arms the move at once (no drag
// threshold), the pointer shows whether the row under it takes the system, and the release drops it
// there through the model.
#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>

class TSystemsTreeModel;

class TSystemsTreeView : public QTreeView
{
    Q_OBJECT

  public:
    explicit TSystemsTreeView(QWidget *parent = nullptr);

    void SetSystemsModel(TSystemsTreeModel *model);
    TSystemsTreeModel *SystemsModel() const { return m_model; }

    // The selected row; invalid when none is.
    QModelIndex SelectedIndex() const;
    // Selects a row, opening its parents; the row is shown.
    void SelectIndex(const QModelIndex &index);
    // The root and every category with systems open.
    void ExpandSystems();
    bool DragPending() const { return m_dragged.isValid(); }

  signals:
    // The selection changed (not while the tree's signals are blocked).
    void nodeSelected();
    // A system was moved by the user; it is the selected one.
    void dropped();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

  private:
    void restart();
    void rowsAboutToGo(const QModelIndex &parent, int first, int last);
    void rowsGone();
    void rowsAdded(const QModelIndex &parent);

    TSystemsTreeModel *m_model = nullptr;
    QPersistentModelIndex m_dragged;
    // Who takes the selection of a removed row.
    QPersistentModelIndex m_heir;
    bool m_handOn = false;
};
