// The company logo is checked by reading it as a picture, whatever its name ends in. A picture too
// large to be a logo (it would take the memory of a poster) is refused before it is decoded.
#pragma once

#include <QImage>
#include <QString>

// Largest side and area of a logo picture, in pixels.
constexpr int LogoMaximumSide = 8000;
constexpr qint64 LogoMaximumArea = 16'000'000;

// True and the picture in `image` (when given) when `fileName` is a readable picture of an
// acceptable size; false for a missing file, an unknown or broken format, or a picture too large.
bool ReadLogoPicture(const QString &fileName, QImage *image = nullptr);
