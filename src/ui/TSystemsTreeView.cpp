#include "TSystemsTreeView.h"

#include "TSystemsTreeModel.h"

#include <QMouseEvent>
#include <QSignalBlocker>

TSystemsTreeView::TSystemsTreeView(QWidget *parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // Qt has no veto before collapsing: a root the user folded is unfolded at once.
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (m_model && m_model->IsRoot(index)) expand(index);
    });
}

void TSystemsTreeView::SetSystemsModel(TSystemsTreeModel *model)
{
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    if (!model) return;
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TSystemsTreeView::rowsAboutToGo);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TSystemsTreeView::rowsGone);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TSystemsTreeView::rowsAdded);
    connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int, int, const QModelIndex &parent) { rowsAdded(parent); });
    connect(model, &QAbstractItemModel::modelReset, this, &TSystemsTreeView::restart);
    restart();
}

QModelIndex TSystemsTreeView::SelectedIndex() const
{
    if (!selectionModel()) return QModelIndex();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

void TSystemsTreeView::SelectIndex(const QModelIndex &index)
{
    if (!selectionModel()) return;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        expand(up);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// A tree built anew starts with the root selected.
void TSystemsTreeView::restart()
{
    ExpandSystems();
    const QSignalBlocker quiet(this);
    if (m_model->RootIndex().isValid()) SelectIndex(m_model->RootIndex());
}

void TSystemsTreeView::ExpandSystems()
{
    if (!m_model) return;
    const QModelIndex root = m_model->RootIndex();
    if (!root.isValid()) return;
    expand(root);
    for (int category = 0; category < m_model->CategoryCount(); ++category) {
        const QModelIndex node = m_model->CategoryIndex(category);
        if (m_model->rowCount(node) > 0) expand(node);
    }
}

void TSystemsTreeView::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    m_dragged = QPersistentModelIndex();
    const QModelIndex pressed = indexAt(event->position().toPoint());
    if (m_model && event->button() == Qt::LeftButton && m_model->SystemAt(pressed) > 0) m_dragged = pressed;
}

void TSystemsTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if (!DragPending()) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    const bool takes = m_model->CanDrop(m_dragged, indexAt(event->position().toPoint()));
    viewport()->setCursor(takes ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    // Not passed on, so that the view does not drag its selection along.
}

void TSystemsTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!DragPending()) {
        QTreeView::mouseReleaseEvent(event);
        return;
    }
    const QPersistentModelIndex dragged = m_dragged;
    m_dragged = QPersistentModelIndex();
    viewport()->unsetCursor();
    const bool moved = m_model->DropOn(dragged, indexAt(event->position().toPoint()));
    QTreeView::mouseReleaseEvent(event);
    if (!moved) return;
    {
        const QSignalBlocker quiet(this);
        SelectIndex(dragged);
    }
    emit dropped();
}

void TSystemsTreeView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    // During a removal the heir takes the selection first.
    if (!m_handOn) emit nodeSelected();
}

// A native tree hands the selection of a deleted node to its next sibling, else to the one before
// it, else to its parent.
void TSystemsTreeView::rowsAboutToGo(const QModelIndex &parent, int first, int last)
{
    const QModelIndex selected = SelectedIndex();
    m_heir = QPersistentModelIndex();
    if (!selected.isValid() || selected.parent() != parent || selected.row() < first || selected.row() > last)
        return;
    const int rows = model()->rowCount(parent);
    m_heir = last + 1 < rows ? model()->index(last + 1, 0, parent)
             : first > 0     ? model()->index(first - 1, 0, parent)
                             : parent;
    m_handOn = true;
}

void TSystemsTreeView::rowsGone()
{
    if (!m_handOn) return;
    m_handOn = false;
    const QModelIndex heir = m_heir;
    m_heir = QPersistentModelIndex();
    // The model is not done yet (the systems after a removed one are renumbered next): whoever
    // removed the system refreshes what the selection shows.
    const QSignalBlocker quiet(this);
    if (heir.isValid()) SelectIndex(heir);
}

void TSystemsTreeView::rowsAdded(const QModelIndex &parent)
{
    // Every system in sight: its category opens.
    if (m_model && m_model->GetCategory(parent, false) >= 0 && !m_model->IsRoot(parent)) expand(parent);
}
