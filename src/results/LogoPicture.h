// The company logo is checked by reading it as a picture, whatever its name ends in. A picture too
// large to be a logo (it would take the memory of a poster) is refused before it is decoded.
#pragma once

#include <QImage>
#include <QString>

// Largest side and area of a logo picture, in pixels.
constexpr int LogoMaximumSide = 8000;
constexpr qint64 LogoMaximumArea = 16'000'000;
// Largest logo file: the largest area uncompressed at four bytes a pixel, and room for headers.
constexpr qint64 LogoMaximumFileSize = 80'000'000;

// True and the picture in `image` (when given) when `fileName` is a readable picture of an
// acceptable size; false for a missing file, anything but a regular file (a pipe or a device would
// hold the reader up), an unknown or broken format, or a picture or file too large.
bool ReadLogoPicture(const QString &fileName, QImage *image = nullptr);
