// Windows placed where the user can see them whole: inside the available area of a screen (the
// screen without its panels and task bars), their frame included.
#pragma once

#include <QRect>

class QScreen;
class QWidget;

// `frame` made no larger than `area` and moved, as little as it takes, inside it.
QRect FitRectInto(const QRect &frame, const QRect &area);

// The available area of the screen that shows `window` (the primary screen when none does).
QRect AvailableArea(const QWidget *window);

// Fits a top-level window, its frame included, into `area`: larger than the area it shrinks to it
// (never below its minimum size), outside it it moves in. The frame's margins are those of the
// platform when the window has been shown, otherwise `expectedMargins` on each side.
void FitWindowInto(QWidget *window, const QRect &area, const QMargins &expectedMargins = {});

// Centres a top-level window on `owner` (a window on the screen the user works on) and fits it into
// the available area of the owner's screen.
void PlaceOverOwner(QWidget *window, const QWidget *owner);
