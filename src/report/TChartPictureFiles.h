// The report's chart pictures as Windows bitmaps in a folder of the run's own (in the temporary
// folder, removed with the object), drawn by the chart painter. Each file is drawn the first time a run asks
// for it; later requests of the run only note the chart, and the last chart noted is drawn when the run ends.
// The files thus end as drawing every system's pictures in turn would leave them, without drawing six
// pictures per system that no output reads back (the outputs draw the charts themselves).
#pragma once

#include "TChartData.h"
#include "TEnergyReportContent.h"

#include <QHash>
#include <QTemporaryDir>

#include <memory>

class TChartPictureFiles : public TChartPictureWriter
{
  public:
    // The run's folder is made in `parent` (the temporary folder when empty) when first needed.
    explicit TChartPictureFiles(const QString &parent = QString());
    bool WriteChartPicture(const TChartData &chart, const QSize &pixels, const QString &fileName) override;
    void FinishRun() override;
    QString Folder() override;

  private:
    struct TPending {
        TChartData Chart;
        QSize Pixels;
    };
    static bool write(const TChartData &chart, const QSize &pixels, const QString &fileName);
    QHash<QString, TPending> m_pending;
    QHash<QString, bool> m_written;
    QString m_parent;
    std::unique_ptr<QTemporaryDir> m_folder;
};
