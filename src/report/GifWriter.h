// GIF pictures through giflib (Qt reads GIF but does not write it).
#pragma once

#include <QImage>
#include <QString>

class QIODevice;

// The picture reduced to at most 256 colours, as one GIF image.
bool WriteGif(const QImage &image, QIODevice &device, QString *error);
