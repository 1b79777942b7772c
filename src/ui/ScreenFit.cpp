/*
 * Keeps windows on screen. FitRectInto does the geometry on plain rectangles, and AvailableArea
 * picks the usable area of a screen. FitWindowInto turns a window's client geometry into its
 * frame, fits that, and turns it back. PlaceOverOwner centres a window first and then fits it.
 */
#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect FitRectInto(const QRect &frame, const QRect &area)
{
    // An empty area, such as when no screen is found, leaves the frame unchanged.
    if (area.isEmpty()) return frame;
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    // The size is already bounded, so the upper limit is never below the lower one: with an area
    // of x 0..1919 and a width of 800, left may reach 1120.
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() - fitted.height() + 1));
    return fitted;
}

QRect AvailableArea(const QWidget *window)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void FitWindowInto(QWidget *window, const QRect &area, const QMargins &expectedMargins)
{
    if (!window || area.isEmpty()) return;
    // The frame around the client area: as the platform drew it, or as expected before the first
    // showing (a title bar is not known until then).
    QMargins margins = expectedMargins;
    if (window->testAttribute(Qt::WA_WState_Created) && window->frameGeometry() != window->geometry()) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        margins = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    }
    const QRect frame = window->geometry().marginsAdded(margins);
    const QRect fitted = FitRectInto(frame, area).marginsRemoved(margins);
    // The minimum size wins over the area, so such a window can still reach past it.
    const QSize size = fitted.size().expandedTo(window->minimumSize());
    window->resize(size);
    // move places the frame, so the left and top margins are taken off the fitted client corner.
    window->move(fitted.topLeft() - QPoint(margins.left(), margins.top()));
}

void PlaceOverOwner(QWidget *window, const QWidget *owner)
{
    if (!window) return;
    const QRect area = AvailableArea(owner ? owner : window);
    QRect place(QPoint(), window->size());
    place.moveCenter(owner ? owner->frameGeometry().center() : area.center());
    window->move(place.topLeft());
    // No expected margins are passed, so before the first showing only the client area is fitted.
    FitWindowInto(window, area);
}
