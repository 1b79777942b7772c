/*
 * Writes chart pictures as BMP files through RenderChartImage, into a temporary folder made on
 * first use. Within a run, the first request for a file name draws it and records whether that
 * worked. Later requests only keep the chart for FinishRun, which draws what was kept and then
 * clears both maps.
 */
#include "TChartPictureFiles.h"

#include "TChartPainter.h"

#include <QDir>
#include <QImageWriter>

TChartPictureFiles::TChartPictureFiles(const QString &parent) : m_parent(parent)
{
}

QString TChartPictureFiles::Folder()
{
    if (!m_folder) {
        const QString parent = m_parent.isEmpty() ? QDir::tempPath() : m_parent;
        // Made at most once: if the folder could not be created, it is not tried again, and Folder
        // returns an empty string.
        m_folder = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/plenmark-charts-XXXXXX"));
    }
    return m_folder->isValid() ? m_folder->path() : QString();
}

bool TChartPictureFiles::write(const TChartData &chart, const QSize &pixels, const QString &fileName)
{
    const QImage image = RenderChartImage(chart, pixels);
    // A null image, for example from an empty pixel size, counts as a failed write.
    if (image.isNull()) return false;
    QImageWriter writer(fileName, "bmp");
    return writer.write(image);
}

bool TChartPictureFiles::WriteChartPicture(const TChartData &chart, const QSize &pixels,
                                           const QString &fileName)
{
    if (!m_written.contains(fileName)) {
        const bool ok = write(chart, pixels, fileName);
        m_written.insert(fileName, ok);
        return ok;
    }
    // A picture that could not be drawn once is not tried again in this run.
    if (!m_written.value(fileName)) return false;
    // Inserting again under the same name replaces the earlier chart, so only the last one noted
    // for a file is drawn.
    m_pending.insert(fileName, {chart, pixels});
    return true;
}

void TChartPictureFiles::FinishRun()
{
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        write(it->Chart, it->Pixels, it.key());
    m_pending.clear();
    m_written.clear();
}
