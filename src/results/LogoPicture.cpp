#include "LogoPicture.h"

#include <QFileInfo>
#include <QImageReader>

bool ReadLogoPicture(const QString &fileName, QImage *image)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return false;
    QImageReader reader(fileName);
    // The content decides the format, not the file's extension.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) return false;
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > LogoMaximumSide || size.height() > LogoMaximumSide ||
                           qint64(size.width()) * size.height() > LogoMaximumArea))
        return false;
    QImage picture;
    if (!reader.read(&picture) || picture.isNull()) return false;
    if (picture.width() > LogoMaximumSide || picture.height() > LogoMaximumSide) return false;
    if (image) *image = std::move(picture);
    return true;
}
