#include "TChartPictureFiles.h"

#include "TChartPainter.h"

#include <QImageWriter>

bool TChartPictureFiles::WriteChartPicture(const TChartData &chart, const QSize &pixels,
                                           const QString &fileName)
{
    const QImage image = RenderChartImage(chart, pixels);
    if (image.isNull()) return false;
    QImageWriter writer(fileName, "bmp");
    return writer.write(image);
}
