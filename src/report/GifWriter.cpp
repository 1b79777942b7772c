/*
 * Writes a QImage as a single GIF image through giflib. The image is reduced to an 8-bit palette,
 * which is copied into a 256-entry colour map. Then the screen and image descriptors and each scan
 * line are written, and the file is closed even after a failure.
 */
#include "GifWriter.h"

#include <QIODevice>

#include <gif_lib.h>

#include <vector>

namespace
{

constexpr int GifColours = 256;
constexpr int GifColourBits = 8;

// This is giflib's output callback: the device given to EGifOpen comes back as UserData, and the
// result is the count that QIODevice::write reports.
int writeToDevice(GifFileType *gif, const GifByteType *data, int length)
{
    auto *device = static_cast<QIODevice *>(gif->UserData);
    return static_cast<int>(device->write(reinterpret_cast<const char *>(data), length));
}

} // namespace

bool WriteGif(const QImage &image, QIODevice &device, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error) *error = text;
        return false;
    };
    if (image.isNull()) return fail(QStringLiteral("No picture to write."));
    // Report pages are mostly white with a few text and chart colours: a palette without dithering
    // keeps text crisp.
    const QImage indexed =
        image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const QVector<QRgb> table = indexed.colorTable();
    // Always 256 entries, to match GifColourBits; entries beyond the image's colour table stay
    // zero.
    std::vector<GifColorType> colours(GifColours);
    for (int i = 0; i < table.size() && i < GifColours; ++i)
        colours[static_cast<size_t>(i)] = {static_cast<GifByteType>(qRed(table[i])),
                                           static_cast<GifByteType>(qGreen(table[i])),
                                           static_cast<GifByteType>(qBlue(table[i]))};
    int status = 0;
    GifFileType *gif = EGifOpen(&device, writeToDevice, &status);
    if (!gif) return fail(QString::fromLatin1(GifErrorString(status)));
    ColorMapObject *map = GifMakeMapObject(GifColours, colours.data());
    bool ok = map &&
              EGifPutScreenDesc(gif, indexed.width(), indexed.height(), GifColourBits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    // The loop stops at the first line that fails.
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok =
            EGifPutLine(gif, const_cast<GifPixelType *>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
    // The error is read before closing, because EGifCloseFile releases gif.
    if (!ok) status = gif->Error;
    int closeStatus = 0;
    // A close error replaces the status only when nothing failed earlier, so the first error is
    // the one reported.
    if (EGifCloseFile(gif, &closeStatus) != GIF_OK && ok) {
        ok = false;
        status = closeStatus;
    }
    if (map) GifFreeMapObject(map);
    if (!ok) return fail(QString::fromLatin1(GifErrorString(status)));
    return true;
}
