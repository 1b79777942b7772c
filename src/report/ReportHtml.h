// The report as one HTML page: every report page a fixed-size block, every object placed in
// millimetres, pictures as PNG files in a folder beside it ("Plant_files").
#pragma once

#include "TBuiltReport.h"

bool WriteReportHtml(const TBuiltReport &report, const QString &fileName, QString *error);
// The folder of the pictures of an HTML file.
QString ReportHtmlPictureFolder(const QString &fileName);
