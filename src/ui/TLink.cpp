/*
 * A QLabel that behaves like a link. Entering it swaps in the hover colour and the hand cursor,
 * and leaving it restores both. A left click inside the label, Return, Enter or Space calls Click,
 * which opens the target with the desktop, or emits clicked when the target is empty.
 */
#include "TLink.h"

#include "TShellLauncher.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace
{
constexpr int LinkWidth = 50;
const QColor LinkBlue(0, 0, 255);
const QColor DefaultHoverColour(0, 102, 204);
} // namespace

TLink::TLink(QWidget *parent) : QLabel(parent), FHoverColor(DefaultHoverColour)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setFontColour(LinkBlue);
    setMinimumWidth(LinkWidth);
    setFocusPolicy(Qt::TabFocus);
}

TLink::TLink(const QString &objectName, const QString &caption, QWidget *parent) : TLink(parent)
{
    setObjectName(objectName);
    setText(caption);
}

void TLink::SetLink(const QString &target)
{
    FLink = target;
    // A mailto target gets no tooltip; any other target is shown as its own tooltip.
    setToolTip(target.startsWith(QLatin1String("mailto:")) ? QString() : target);
}

void TLink::setFontColour(const QColor &colour)
{
    // On a page drawn in the base colour (the backstage view) a label writes in the text colour,
    // elsewhere in the window text colour: the link sets both.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    setPalette(palette);
}

void TLink::enterEvent(QEnterEvent *event)
{
    // The colour and cursor from before the hover are saved so leaveEvent can restore them; if no
    // enter was seen, PrevColor is invalid and leave changes nothing.
    PrevColor = palette().color(QPalette::WindowText);
    PrevCursor = cursor();
    setFontColour(FHoverColor);
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void TLink::leaveEvent(QEvent *event)
{
    if (PrevColor.isValid()) {
        setFontColour(PrevColor);
        setCursor(PrevCursor);
    }
    QLabel::leaveEvent(event);
}

void TLink::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Only a left-button release inside the label counts, so a press that is dragged off the label
    // does not open the link.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

void TLink::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLink::Click()
{
    if (FLink.isEmpty()) {
        emit clicked();
        return;
    }
    ShellOpen(FLink);
}
