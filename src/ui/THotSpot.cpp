/*
 * Draws a start-screen hot spot as a button over the picture beneath it. Hover or press adds only
 * a translucent green fill and focus a green outline; then come the icon, the bold caption and,
 * when it fits, the description. Each painting picks one of two layouts by the widget's shape and
 * records in m_descriptionShown whether the description fitted. Enter and Return click the hot
 * spot as Space does.
 */
#include "THotSpot.h"

#include "ShellColours.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{
constexpr int Margin = 8;
constexpr int Gap = 6;
constexpr qreal Corner = 8;
// The hot spot is wide and flat (the documentation strip): icon at the left, texts beside it.
constexpr double WideRatio = 2.5;
constexpr double CaptionScale = 1.15;

// The largest of the usual icon sizes that fits the room, e.g. 40 gives 32; below 16 it still
// answers 16.
int IconSizeFor(int room)
{
    for (int size : {48, 32, 24, 16})
        if (room >= size) return size;
    return 16;
}
} // namespace

THotSpot::THotSpot(const QString &objectName, const QString &caption, const QString &description,
                   const QIcon &icon, QWidget *parent)
    : QAbstractButton(parent), m_description(description)
{
    setObjectName(objectName);
    setText(caption);
    setIcon(icon);
    setToolTip(description);
    setStatusTip(description);
    setAccessibleDescription(description);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void THotSpot::keyPressEvent(QKeyEvent *event)
{
    // Enter and Return become an animated click, so the press shows and clicked is emitted; other
    // keys, Space among them, go to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void THotSpot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The tile itself is part of the picture below; the hot spot only marks hover, press and focus.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath tile;
    tile.addRoundedRect(frame, Corner, Corner);
    QColor green(ShellColour::Green);
    // A press fills at alpha 60 and hover alone at 28, so the press stands out from hover.
    if (isDown() || underMouse()) {
        green.setAlpha(isDown() ? 60 : 28);
        painter.fillPath(tile, green);
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(ShellColour::Green), 2));
        painter.drawPath(tile);
    }

    QFont captionFont = font();
    captionFont.setBold(true);
    captionFont.setPointSizeF(captionFont.pointSizeF() * CaptionScale);
    const QFontMetrics captionMetrics(captionFont);
    const QFontMetrics textMetrics(font());
    const int flags = Qt::TextWordWrap | Qt::TextShowMnemonic;
    // Wider than 2.5 times its height, e.g. 300 by 100, the icon sits left of the left-aligned
    // texts; otherwise it sits centred above them.
    const bool wide = width() > WideRatio * height();
    // The margin shrinks on low hot spots: a height of 50 gives 5 instead of 8.
    const int margin = std::min(Margin, height() / 10);

    int iconSize;
    QRect textArea;
    int alignment;
    if (wide) {
        // The wide layout caps the icon at 32, e.g. a height of 100 with margin 8 gives min(32,
        // 84), so 32, and the texts take the room right of the icon.
        iconSize = IconSizeFor(std::min(32, height() - 2 * margin));
        textArea = rect().adjusted(2 * margin + iconSize + Gap, margin, -margin, -margin);
        alignment = Qt::AlignLeft;
    } else {
        // The caption's wrapped height over the full width is measured first, so the icon gets
        // only the height left; e.g. height 120, margin 8 and a 20-pixel caption leave 120-16-6-20
        // = 78, so a 48 icon.
        const int captionLines =
            captionMetrics.boundingRect(rect().adjusted(margin, 0, -margin, 0), flags, text()).height();
        iconSize = IconSizeFor(height() - 2 * margin - Gap - captionLines);
        textArea = rect().adjusted(margin, margin + iconSize + Gap, -margin, -margin);
        alignment = Qt::AlignHCenter;
    }

    const QRect captionBox = captionMetrics.boundingRect(textArea, flags | alignment, text());
    const QRect descriptionBox = textMetrics.boundingRect(textArea, flags | alignment, m_description);
    // The description is drawn only when caption, gap and description together fit the height of
    // the text area; otherwise the caption shows alone.
    m_descriptionShown =
        !m_description.isEmpty() && captionBox.height() + Gap + descriptionBox.height() <= textArea.height();
    const int textHeight = captionBox.height() + (m_descriptionShown ? Gap + descriptionBox.height() : 0);

    // The icon and the texts as one block, centred in the hot spot.
    int textTop;
    if (wide) {
        painter.drawPixmap(QRect(2 * margin, (height() - iconSize) / 2, iconSize, iconSize),
                           icon().pixmap(iconSize, iconSize));
        textTop = (height() - textHeight) / 2;
    } else {
        // The icon and the text are centred as one block, but the block never starts above the
        // margin.
        const int blockTop = std::max(margin, (height() - iconSize - Gap - textHeight) / 2);
        painter.drawPixmap(QRect((width() - iconSize) / 2, blockTop, iconSize, iconSize),
                           icon().pixmap(iconSize, iconSize));
        textTop = blockTop + iconSize + Gap;
    }

    painter.setFont(captionFont);
    painter.setPen(QColor(ShellColour::Navy));
    painter.drawText(QRect(textArea.left(), textTop, textArea.width(), captionBox.height()),
                     flags | alignment, text());
    if (m_descriptionShown) {
        painter.setFont(font());
        painter.setPen(QColor(ShellColour::MutedText));
        painter.drawText(QRect(textArea.left(), textTop + captionBox.height() + Gap, textArea.width(),
                               descriptionBox.height()),
                         flags | alignment, m_description);
    }
}
