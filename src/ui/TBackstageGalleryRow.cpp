/*
 * Draws one gallery row: picture, bold caption, description and a checkable pin button. ShowItem
 * keeps a copy of the item and applies it to the picture, the tooltip, the accessible texts and
 * the pin, and shortens both texts to their labels' widths. Both labels report their resizes to
 * eventFilter, which shortens the texts again from the full strings in m_item. Left-button press
 * and release emit pressed and activated; a pin click updates the copy and emits pinToggled.
 * paintEvent adds a hover tint to unselected rows.
 */
#include "TBackstageGalleryRow.h"

#include "ShellPictures.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Pixel sizes of the picture and the pin icon, the row's margin and the gap between its parts.
constexpr int IconSize = 32;
constexpr int PinSize = 20;
constexpr int RowMargin = 8;
constexpr int RowGap = 8;
// The hover tint: the highlight colour, faint enough to keep any text readable.
constexpr int HoverAlpha = 40;

QLabel *TextLabel(const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    // The row decides the width; the text is shortened to fit instead of widening the gallery.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

TBackstageGalleryRow::TBackstageGalleryRow(bool pinShown, QWidget *parent) : QWidget(parent)
{
    // Qt then repaints the row as the mouse enters and leaves it, as the hover tint needs.
    setAttribute(Qt::WA_Hover);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("lblGalleryIcon"));
    m_icon->setFixedSize(IconSize, IconSize);

    m_caption = TextLabel("lblGalleryCaption", this);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_description = TextLabel("lblGalleryDescription", this);
    for (QLabel *label : {m_caption, m_description})
        label->installEventFilter(this);

    m_pin = new QToolButton(this);
    m_pin->setObjectName(QStringLiteral("btnGalleryPin"));
    m_pin->setCheckable(true);
    m_pin->setAutoRaise(true);
    QIcon pin;
    // The pin shows one icon unchecked and another checked, so its picture follows the pin state.
    pin.addFile(PicturePath(QStringLiteral("icons/pin-off")), QSize(), QIcon::Normal, QIcon::Off);
    pin.addFile(PicturePath(QStringLiteral("icons/pin")), QSize(), QIcon::Normal, QIcon::On);
    m_pin->setIcon(pin);
    m_pin->setIconSize(QSize(PinSize, PinSize));
    // The gallery is one stop of the tab order; Space there toggles the current row's pin.
    m_pin->setFocusPolicy(Qt::NoFocus);
    m_pin->setVisible(pinShown);
    // The copy of the item is updated before the signal, so Pinned() already returns the new state
    // to any receiver.
    connect(m_pin, &QToolButton::clicked, this, [this](bool checked) {
        m_item.Pinned = checked;
        ShowPin();
        emit pinToggled(checked);
    });

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_caption);
    texts->addWidget(m_description);

    auto *layout = new QHBoxLayout(this);
    // The left margin is RowMargin and the other three sides get half of it, 8 and 4 pixels.
    layout->setContentsMargins(RowMargin, RowMargin / 2, RowMargin / 2, RowMargin / 2);
    layout->setSpacing(RowGap);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    layout->addWidget(m_pin, 0, Qt::AlignVCenter);
}

void TBackstageGalleryRow::ShowItem(const TRecentItem &item)
{
    m_item = item;
    // m_imageIndex starts at -1, so the first item always loads a picture; image index 0 shows the
    // document picture and any other index the folder picture.
    if (m_imageIndex != item.ImageIndex) {
        m_imageIndex = item.ImageIndex;
        const QIcon picture = PictureIcon(item.ImageIndex == 0 ? QStringLiteral("icons/document")
                                                               : QStringLiteral("icons/folder"));
        // The pixmap is made at the screen's device pixel ratio, so it stays sharp under scaling.
        m_icon->setPixmap(picture.pixmap(QSize(IconSize, IconSize), devicePixelRatioF()));
    }
    setToolTip(item.Hint);
    setAccessibleName(item.Caption);
    setAccessibleDescription(item.Hint);
    ShowPin();
    // Elide works from the full texts in m_item, so a wider row shows more of a text that was
    // shortened before.
    Elide();
}

void TBackstageGalleryRow::ShowPin()
{
    m_pin->setChecked(m_item.Pinned);
    m_pin->setToolTip(m_item.Pinned ? tr("Unpin this item from the list") : tr("Pin this item to the list"));
    m_pin->setAccessibleName(m_item.Pinned ? tr("Unpin %1").arg(m_item.Caption)
                                           : tr("Pin %1").arg(m_item.Caption));
}

void TBackstageGalleryRow::SetSelected(bool selected)
{
    // Repeated calls with the same state neither change the roles nor repaint.
    if (selected == m_selected) return;
    m_selected = selected;
    for (QLabel *label : {m_caption, m_description})
        label->setForegroundRole(selected ? QPalette::HighlightedText : QPalette::WindowText);
    update();
}

void TBackstageGalleryRow::Elide()
{
    const auto fit = [](QLabel *label, const QString &text) {
        // A middle elision keeps both ends of the text: a long path keeps its drive and its file
        // name, with an ellipsis between.
        label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width()));
    };
    fit(m_caption, m_item.Caption);
    fit(m_description, m_item.Description);
}

bool TBackstageGalleryRow::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two text labels are watched for resizes; every event still goes on to the base
    // handling.
    if (event->type() == QEvent::Resize && (watched == m_caption || watched == m_description)) Elide();
    return QWidget::eventFilter(watched, event);
}

void TBackstageGalleryRow::mousePressEvent(QMouseEvent *event)
{
    // Buttons other than the left one go to the base handling.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    event->accept();
    emit pressed();
}

void TBackstageGalleryRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    event->accept();
    // Only a release inside the row activates it, so a press dragged off the row and released
    // elsewhere does nothing.
    if (rect().contains(event->position().toPoint())) emit activated();
}

void TBackstageGalleryRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    update();
}

void TBackstageGalleryRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    update();
}

void TBackstageGalleryRow::paintEvent(QPaintEvent *event)
{
    // The base painting comes first; the tint is filled over the whole row afterwards.
    QWidget::paintEvent(event);
    // The selection is the gallery's own; the row adds a tint under the mouse.
    if (m_selected || !underMouse()) return;
    QColor tint = palette().color(QPalette::Highlight);
    // An alpha of 40 out of 255 leaves the tint faint over the row's content.
    tint.setAlpha(HoverAlpha);
    QPainter(this).fillRect(rect(), tint);
}
