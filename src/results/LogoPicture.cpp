#include "LogoPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace
{
// Some readers decode what a cut-short file holds and fill the rest without a word: a bitmap whose
// pixel rows end early, a JPEG without its end marker. Such a file is a broken picture, so it is
// checked against what its own header promises.
constexpr int BitmapHeaderSize = 54;
constexpr quint32 BitmapRgb = 0;
constexpr quint32 BitmapBitFields = 3;
// Where a JPEG's end marker may lie: at the end, or before a little padding.
constexpr qint64 JpegTailSize = 1024;

bool bitmapComplete(QFile &file)
{
    const QByteArray header = file.read(BitmapHeaderSize);
    if (header.size() < BitmapHeaderSize) return false;
    const auto *data = reinterpret_cast<const uchar *>(header.constData());
    const quint32 pixelOffset = qFromLittleEndian<quint32>(data + 10);
    const qint32 width = qFromLittleEndian<qint32>(data + 18);
    const qint32 height = qFromLittleEndian<qint32>(data + 22);
    const quint16 bitCount = qFromLittleEndian<quint16>(data + 28);
    const quint32 compression = qFromLittleEndian<quint32>(data + 30);
    // Compressed bitmaps carry their own length; their reader stops at the data's end.
    if (compression != BitmapRgb && compression != BitmapBitFields) return true;
    const qint64 rowSize = (qint64(bitCount) * qAbs(qint64(width)) + 31) / 32 * 4;
    return file.size() >= qint64(pixelOffset) + rowSize * qAbs(qint64(height));
}

bool jpegComplete(QFile &file)
{
    const qint64 tail = qMin(file.size(), JpegTailSize);
    if (!file.seek(file.size() - tail)) return false;
    return file.read(tail).contains(QByteArray("\xFF\xD9", 2));
}

bool fileComplete(const QString &fileName, const QByteArray &format)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    if (format == "bmp") return bitmapComplete(file);
    if (format == "jpeg" || format == "jpg") return jpegComplete(file);
    return true;
}
} // namespace

bool ReadLogoPicture(const QString &fileName, QImage *image)
{
    // isFile() follows links and is false for pipes, devices and sockets.
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile() || info.size() > LogoMaximumFileSize) return false;
    QImageReader reader(fileName);
    // The content decides the format, not the file's extension.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) return false;
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > LogoMaximumSide || size.height() > LogoMaximumSide ||
                           qint64(size.width()) * size.height() > LogoMaximumArea))
        return false;
    if (!fileComplete(fileName, reader.format().toLower())) return false;
    QImage picture;
    if (!reader.read(&picture) || picture.isNull()) return false;
    if (picture.width() > LogoMaximumSide || picture.height() > LogoMaximumSide) return false;
    if (image) *image = std::move(picture);
    return true;
}
