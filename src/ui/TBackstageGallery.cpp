/*
 * Shows one list of the recent-documents controller as QListWidget items, each keeping its path
 * under PathRole and showing a TBackstageGalleryRow as its item widget. Bind stores the controller
 * and the list kind and calls Refresh, which pulls the list and either updates the rows in place
 * or rebuilds them and restores the current row by its path. The rows' signals set the current
 * item, emit pathActivated, or pin through the controller and call Refresh again. Enter and Space
 * do the same from the keyboard on the current row.
 */
#include "TBackstageGallery.h"

#include "TBackstageGalleryRow.h"

#include <QKeyEvent>
#include <QToolButton>

namespace
{
constexpr int GalleryIconSize = 32;
// Each item stores its full path under this role; PathAt reads it back and Refresh compares it.
constexpr int PathRole = Qt::UserRole;
} // namespace

TBackstageGallery::TBackstageGallery(const QString &objectName, QWidget *parent) : QListWidget(parent)
{
    setObjectName(objectName);
    setIconSize(QSize(GalleryIconSize, GalleryIconSize));
    setSpacing(2);
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows shorten their texts to the gallery's width instead of scrolling sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Adjust lays the rows out again whenever the gallery is resized, so they follow its width.
    setResizeMode(QListView::Adjust);
    connect(this, &QListWidget::itemSelectionChanged, this, &TBackstageGallery::ShowSelection);
}

void TBackstageGallery::Bind(TRecentDocumentsController *controller, TRecentListKind kind)
{
    m_controller = controller;
    m_kind = kind;
    Refresh();
}

void TBackstageGallery::SetPinsShown(bool shown)
{
    m_pinsShown = shown;
    // Only existing rows are changed; rows made later by Refresh take m_pinsShown in their
    // constructor.
    for (int i = 0; i < count(); ++i)
        if (TBackstageGalleryRow *row = Row(i)) row->PinButton()->setVisible(shown);
}

void TBackstageGallery::SetHeightInRows(int rows)
{
    // A throwaway row showing a sample item gives the row height. The height is rows times that
    // height plus twice the spacing, plus both frame widths: with a 44-pixel row, spacing 2 and a
    // 1-pixel frame, one row gives 1 × (44 + 4) + 2 = 50. The vertical scroll bar is turned off
    // because the height is fixed.
    TRecentItem sample = TRecentList::MakeItem(QStringLiteral("/Folder"), 1);
    TBackstageGalleryRow probe(m_pinsShown);
    probe.ShowItem(sample);
    setFixedHeight(rows * (probe.sizeHint().height() + 2 * spacing()) + 2 * frameWidth());
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TBackstageGalleryRow *TBackstageGallery::Row(int index) const
{
    QListWidgetItem *entry = item(index);
    // Returns null for any index without an item, including the -1 that currentRow gives when
    // there is no current row.
    return entry ? qobject_cast<TBackstageGalleryRow *>(itemWidget(entry)) : nullptr;
}

QString TBackstageGallery::PathAt(int index) const
{
    QListWidgetItem *entry = item(index);
    return entry ? entry->data(PathRole).toString() : QString();
}

void TBackstageGallery::Refresh()
{
    // A static empty list lets the reference below stay valid when there is no controller, which
    // clears the gallery.
    static const std::vector<TRecentItem> none;
    const std::vector<TRecentItem> &items = m_controller ? m_controller->List(m_kind).Items() : none;

    // The same paths in the same order (a pin toggled): the rows are updated where they stand, so
    // that the current row and the focus stay.
    bool samePaths = count() == static_cast<int>(items.size());
    for (int i = 0; samePaths && i < count(); ++i)
        samePaths = Row(i) && PathAt(i) == items[static_cast<size_t>(i)].Hint;
    if (samePaths) {
        for (int i = 0; i < count(); ++i)
            Row(i)->ShowItem(items[static_cast<size_t>(i)]);
        return;
    }

    // The current path is kept before clear() drops the items, so the same document can become
    // current again after the rebuild.
    const QString current = PathAt(currentRow());
    clear();
    for (const TRecentItem &recent : items) {
        auto *entry = new QListWidgetItem(this);
        entry->setData(PathRole, recent.Hint);
        entry->setToolTip(recent.Hint);
        entry->setData(Qt::AccessibleTextRole, recent.Caption);
        entry->setData(Qt::AccessibleDescriptionRole, recent.Hint);
        auto *rowWidget = new TBackstageGalleryRow(m_pinsShown);
        rowWidget->ShowItem(recent);
        // The width comes from the minimum size hint; the row's labels ignore their preferred
        // width, so long texts do not widen the gallery.
        entry->setSizeHint(QSize(rowWidget->minimumSizeHint().width(), rowWidget->sizeHint().height()));
        setItemWidget(entry, rowWidget);
        // The lambdas hold the item rather than an index and look up its row when the signal
        // arrives.
        connect(rowWidget, &TBackstageGalleryRow::pressed, this, [this, entry] { setCurrentItem(entry); });
        connect(rowWidget, &TBackstageGalleryRow::activated, this,
                [this, entry] { ActivateRow(this->row(entry)); });
        connect(rowWidget, &TBackstageGalleryRow::pinToggled, this,
                [this, entry](bool pinned) { SetPinned(this->row(entry), pinned); });
    }
    for (int i = 0; i < count(); ++i)
        if (PathAt(i) == current) setCurrentRow(i);
    // Rows made by the rebuild draw themselves as unselected until they are told which item is
    // selected.
    ShowSelection();
}

void TBackstageGallery::ActivateRow(int index)
{
    const QString path = PathAt(index);
    // An index without an item has an empty path and does nothing.
    if (path.isEmpty()) return;
    setCurrentRow(index);
    emit pathActivated(path);
}

void TBackstageGallery::SetPinned(int index, bool pinned)
{
    // The row becomes current even without a controller; Refresh afterwards rebuilds or updates
    // the rows from the controller's new list.
    setCurrentRow(index);
    if (!m_controller) return;
    m_controller->SetPinned(m_kind, index, pinned);
    Refresh();
}

void TBackstageGallery::ShowSelection()
{
    for (int i = 0; i < count(); ++i)
        if (TBackstageGalleryRow *row = Row(i)) row->SetSelected(item(i)->isSelected());
}

void TBackstageGallery::keyPressEvent(QKeyEvent *event)
{
    TBackstageGalleryRow *current = Row(currentRow());
    // The keypad flag is ignored, so the keypad's Enter activates the row just as Return does.
    if (current && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ActivateRow(currentRow());
            return;
        case Qt::Key_Space:
            // Space is consumed even while pins are hidden, so it never reaches the base class's
            // handling.
            if (m_pinsShown) SetPinned(currentRow(), !current->Pinned());
            return;
        default:
            break;
        }
    }
    QListWidget::keyPressEvent(event);
}
