// Writing a built report to files. A file appears whole or not at all, and only where it should
// (OutputFiles.h): the files of an output are staged beside their targets and put in place when
// every one of them was written.
#pragma once

#include "TBuiltReport.h"

#include <QString>
#include <QStringList>

// The export formats in the order of the export list.
enum class TReportFormat { Pdf = 0, Rtf = 1, Html = 2, Gif = 3, Bmp = 4, Jpeg = 5, Tiff = 6, Xlsx = 7 };

// "pdf", "rtf", "htm", "gif", "bmp", "jpg", "tif", "xlsx".
QString ReportFormatExtension(TReportFormat format);
// The format of a name given on the command line ("pdf", "jpeg", "tiff" ...); false when unknown.
bool ReportFormatFromName(const QString &name, TReportFormat &format);

// A text as the text formats (HTML, RTF, the spreadsheet) carry it: each control character but
// tab and line feed, half a surrogate pair and the non-characters U+FFFE and U+FFFF as U+FFFD.
// XML cannot hold them, and no reader shows them.
QString ReportFileText(const QString &text);

// Resolution of the page pictures.
constexpr int ReportPictureDpi = 150;

// A PDF document (PDF 1.6), one page per built page; its title is the report's title (the file's
// base name when it has none), its author the report's author, its subject "Plenmark Report".
bool WriteReportPdf(const TBuiltReport &report, const QString &fileName, QString *error);
// One picture per page: the file name itself for a one-page report, otherwise the name with the
// page number before the extension ("Plant.2.bmp"). The old files stay unless every page was
// written. `written` lists the files.
bool WriteReportPictures(const TBuiltReport &report, const QString &fileName, TReportFormat format,
                         QString *error, QStringList *written = nullptr);
// The page as a picture on white at the given resolution.
QImage RenderReportPage(const TBuiltReport &report, int page, int dpi);
// The file names WriteReportPictures uses.
QStringList ReportPictureFileNames(const QString &fileName, int pageCount);
// GIF, BMP, JPEG and TIFF: one file per page.
bool IsReportPictureFormat(TReportFormat format);
// The files of an output for a message: the name alone, or the first and last with the count
// ("Plant.1.gif … Plant.21.gif (21 pages)").
QString WrittenFilesText(const QStringList &files);
