/*
 * Routes each export to the writer of its format. The page formats (PDF, RTF, HTML and the picture
 * formats) are written from the built report, while the spreadsheet is written from the project
 * state through WriteProjectSpreadsheet instead.
 */
#include "ReportWriters.h"

#include "ReportHtml.h"
#include "ReportRtf.h"
#include "ReportSpreadsheet.h"

bool WriteReportFile(const TBuiltReport &report, TReportFormat format, const QString &fileName,
                     QString *error)
{
    switch (format) {
    case TReportFormat::Pdf:
        return WriteReportPdf(report, fileName, error);
    case TReportFormat::Rtf:
        return WriteReportRtf(report, fileName, error);
    case TReportFormat::Html:
        return WriteReportHtml(report, fileName, error);
    case TReportFormat::Gif:
    case TReportFormat::Bmp:
    case TReportFormat::Jpeg:
    case TReportFormat::Tiff:
        return WriteReportPictures(report, fileName, format, error);
    case TReportFormat::Xlsx:
        break;
    }
    // Xlsx, and any format value the switch does not list, ends here with a reason and false.
    if (error) *error = QStringLiteral("The spreadsheet is written from the project, not from the pages.");
    return false;
}

bool WriteProjectSpreadsheet(TProjectState &state, const TReportWindowTexts &texts,
                             const TUtilityInputs &utility, const QString &fileName, QString *error)
{
    return WriteSpreadsheetFile(state, texts, utility, fileName, error);
}
