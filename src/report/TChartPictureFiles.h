// The report's chart pictures as Windows bitmaps in the temporary folder, drawn by the chart
// painter. Each file is drawn the first time a run asks for it; later requests of the run only
// note the chart, and the last chart noted is drawn when the run ends. The files thus end as
// drawing every system's pictures in turn would leave them, without drawing six pictures per
// system that no output reads back (the outputs draw the charts themselves).
#pragma once

#include "TChartData.h"
#include "TEnergyReportContent.h"

#include <QHash>

class TChartPictureFiles : public TChartPictureWriter
{
  public:
    bool WriteChartPicture(const TChartData &chart, const QSize &pixels, const QString &fileName) override;
    void FinishRun() override;

  private:
    struct TPending {
        TChartData Chart;
        QSize Pixels;
    };
    static bool write(const TChartData &chart, const QSize &pixels, const QString &fileName);
    QHash<QString, TPending> m_pending;
    QHash<QString, bool> m_written;
};
