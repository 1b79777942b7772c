// The report's chart pictures as Windows bitmaps in the temporary folder, drawn by the chart
// painter.
#pragma once

#include "TEnergyReportContent.h"

class TChartPictureFiles : public TChartPictureWriter
{
  public:
    bool WriteChartPicture(const TChartData &chart, const QSize &pixels, const QString &fileName) override;
};
