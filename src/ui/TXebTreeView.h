// The systems tree: a root (the project), one node per category (application) and the systems
// beneath them, over a QTreeWidget it does not own. Every operation answers through Success and
// never raises; a shared cursor lets the window find a node and then update or delete it.
#pragma once

#include "TXebTreeRecords.h"
#include "XebShared.h"

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTreeWidget>
#include <QVector>

class TXebTreeView : public QObject
{
    Q_OBJECT

  public:
    // Indexes of the tree's pictures.
    enum TreeImage { tiProject = 0, tiFan = 1, tiPump = 2, tiCoolingTower = 3, tiSystem = 4 };

    explicit TXebTreeView(QObject *parent = nullptr);

    // Builds the root and one node per category on Tree; needs a tree and a root title.
    void Create(const TXebTreeViewSettings &Settings, QTreeWidget *Tree, bool &Success);

    // Adds Child under the node of its category; needs Initialized and a valid category.
    QTreeWidgetItem *AddChild(const TXebTreeNode &Child, bool &Success);
    // Adds Child under Parent; needs a title and a parent.
    QTreeWidgetItem *AddChild(const TXebTreeNode &Child, QTreeWidgetItem *Parent, bool &Success);
    QTreeWidgetItem *AddChildBeneathLastAdded(const TXebTreeNode &Child, bool &Success);

    static void Clear(TXebTreeNode &Node);
    static void Clear(TXebTreeViewSettings &Settings);

    // Copies into a tree node change a property only when it differs.
    static void Clone(const TXebTreeCategory &Source, TXebTreeNode &Target, bool &Success);
    static void Clone(const QTreeWidgetItem *Source, TXebTreeNode &Target, bool &Success);
    static void Clone(const TXebTreeNode &Source, QTreeWidgetItem *Target, bool &Success);
    static void Clone(const TXebTreeViewSettings &Source, QTreeWidgetItem *Target, bool &Success);
    static void Clone(const QTreeWidgetItem *Source, QTreeWidgetItem *Target, bool &Success);

    // AllowCollapse: every node but the root.
    bool Collapsing(const QTreeWidgetItem *Node) const;

    // Deletes the cursor node. A selected node hands the selection on, as a native tree does.
    void DeleteCurrent(bool &Success);

    // Reordering of systems within their category. MouseDown arms a drag from a system node,
    // DragOver accepts a target beside it, DragDrop moves the node there.
    void MouseDown(Qt::MouseButton Button, const QPoint &ViewportPos);
    void MouseDown(Qt::MouseButton Button, QTreeWidgetItem *Node);
    bool DragOver(const QObject *Source, const QPoint &ViewportPos) const;
    bool DragOver(const QObject *Source, const QTreeWidgetItem *Target) const;
    void DragDrop(const QPoint &ViewportPos, bool &Success);
    void DragDrop(QTreeWidgetItem *Target, bool &Success);
    bool DragPending() const { return m_intDragIndex != 0; }

    TXebTreeNode FindFirst(const void *Data, bool &Success);
    int GetCategory(const QTreeWidgetItem *Node, bool MustBeChild, bool &Success) const;
    TXebTreeNode GetFirst(bool &Success);
    TXebTreeNode GetNext(bool &Success);
    TXebTreeNode Selected(bool &Success) const;
    void UpdateCurrent(const TXebTreeNode &Changes, bool &Success);
    void UpdateRoot(const TXebTreeViewSettings &Changes, bool &Success);

    TXebClassState ClassState() const { return m_bcsClassState; }
    QTreeWidget *Tree() const { return m_tvwTree; }
    QTreeWidgetItem *Root() const;
    QTreeWidgetItem *CategoryNode(int Category) const;
    QTreeWidgetItem *CurrentChild() const { return m_nodCurrentChild; }
    QTreeWidgetItem *LastAddedChild() const { return m_nodLastAddedChild; }

    // The picture of an image index; a null icon for -1 or an unknown index.
    static QIcon Image(int ImageIndex);

  signals:
    // A system node was moved by the user; the window refreshes its tabs.
    void Dropped();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    static int Level(const QTreeWidgetItem *Node);
    static QTreeWidgetItem *NextInTreeOrder(QTreeWidgetItem *Node);
    static void SetSelected(QTreeWidgetItem *Node, bool Selected);
    static void SetImages(QTreeWidgetItem *Node, int ImageIndex, int SelectedIndex);
    int AbsoluteIndex(const QTreeWidgetItem *Node) const;
    QTreeWidgetItem *NodeAtAbsoluteIndex(int Index) const;
    QTreeWidgetItem *NextSystemNode(QTreeWidgetItem *From) const;
    TXebTreeNode CursorRecord(bool &Success);
    void Forget(const QTreeWidgetItem *Node, QTreeWidgetItem *Replacement);

    TXebClassState m_bcsClassState = TXebClassState::Uninitialized;
    QVector<QTreeWidgetItem *> m_nodCategories;
    QTreeWidgetItem *m_nodCurrentChild = nullptr;
    QTreeWidgetItem *m_nodLastAddedChild = nullptr;
    QPointer<QTreeWidget> m_tvwTree;
    // Absolute index of the node being dragged; 0 when no drag is pending (the root is never dragged).
    int m_intDragIndex = 0;
};
