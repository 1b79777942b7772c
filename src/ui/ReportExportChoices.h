// The formats the final report exports to, by their place in the export list: button caption, list
// text, file filter and writer.
#pragma once

#include "ReportFiles.h"

struct TExportChoice {
    const char *Button;
    const char *ListText;
    const char *Filter;
    TReportFormat Format;
};
inline const TExportChoice ExportChoices[] = {
    {"PDF", "PDF File (Adobe Acrobat Reader)", "PDF File (*.pdf)", TReportFormat::Pdf},
    {"RTF", "RTF (MS-Word)", "Rich Text File (*.rtf)", TReportFormat::Rtf},
    {"HTM", "HTML File (Web Browser)", "HTML File (*.htm *.html)", TReportFormat::Html},
    {"GIF", "GIF (Graphics Program)", "GIF Image (*.gif)", TReportFormat::Gif},
    {"BMP", "BMP (Graphics Program)", "Bitmap Image (*.bmp)", TReportFormat::Bmp},
    {"JPG", "JPG (Graphics Program)", "JPEG Image (*.jpg *.jpeg)", TReportFormat::Jpeg},
    {"TIFF", "TIF (Graphics Program)", "TIFF Image (*.tif *.tiff)", TReportFormat::Tiff},
    {"XLSX", "Spreadsheet (*.xlsx)", "Spreadsheet (*.xlsx)", TReportFormat::Xlsx},
};
