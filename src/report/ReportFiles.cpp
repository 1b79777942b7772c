#include "ReportFiles.h"

#include "GifWriter.h"
#include "TReportPainter.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace
{

constexpr double MillimetresPerInch = 25.4;
constexpr int PdfResolution = 600;
constexpr int JpegQuality = 95;

bool fail(QString *error, const QString &text)
{
    if (error) *error = text;
    return false;
}

} // namespace

QString ReportFileText(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            safe += c;
            safe += text.at(++i);
            continue;
        }
        const bool control =
            c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\n');
        safe += control || c.isSurrogate() || c == QChar(0xFFFE) || c == QChar(0xFFFF)
                    ? QChar::ReplacementCharacter
                    : c;
    }
    return safe;
}

QString ReportFormatExtension(TReportFormat format)
{
    switch (format) {
    case TReportFormat::Pdf:
        return QStringLiteral("pdf");
    case TReportFormat::Rtf:
        return QStringLiteral("rtf");
    case TReportFormat::Html:
        return QStringLiteral("htm");
    case TReportFormat::Gif:
        return QStringLiteral("gif");
    case TReportFormat::Bmp:
        return QStringLiteral("bmp");
    case TReportFormat::Jpeg:
        return QStringLiteral("jpg");
    case TReportFormat::Tiff:
        return QStringLiteral("tif");
    case TReportFormat::Xlsx:
        return QStringLiteral("xlsx");
    }
    return {};
}

bool ReportFormatFromName(const QString &name, TReportFormat &format)
{
    const QString n = name.trimmed().toLower();
    const std::pair<const char *, TReportFormat> names[] = {
        {"pdf", TReportFormat::Pdf},   {"rtf", TReportFormat::Rtf},   {"html", TReportFormat::Html},
        {"htm", TReportFormat::Html},  {"gif", TReportFormat::Gif},   {"bmp", TReportFormat::Bmp},
        {"jpeg", TReportFormat::Jpeg}, {"jpg", TReportFormat::Jpeg},  {"tiff", TReportFormat::Tiff},
        {"tif", TReportFormat::Tiff},  {"xlsx", TReportFormat::Xlsx},
    };
    for (const auto &[text, value] : names)
        if (n == QLatin1String(text)) {
            format = value;
            return true;
        }
    return false;
}

bool WriteReportPdf(const TBuiltReport &report, const QString &fileName, QString *error)
{
    if (report.Pages.empty()) return fail(error, QStringLiteral("The report has no pages."));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return fail(error, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        writer.setResolution(PdfResolution);
        writer.setPageSize(QPageSize(report.PaperSize, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Plenmark"));
        writer.setTitle(QFileInfo(fileName).completeBaseName());
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return fail(error, QStringLiteral("The PDF cannot be started."));
        }
        const QRectF paper(0, 0, report.PaperSize.width() / MillimetresPerInch * PdfResolution,
                           report.PaperSize.height() / MillimetresPerInch * PdfResolution);
        for (int page = 0; page < static_cast<int>(report.Pages.size()); ++page) {
            if (page > 0) writer.newPage();
            PaintReportPage(report, page, painter, paper);
        }
        painter.end();
    }
    if (!file.commit()) return fail(error, file.errorString());
    return true;
}

QImage RenderReportPage(const TBuiltReport &report, int page, int dpi)
{
    const QSize pixels(qRound(report.PaperSize.width() / MillimetresPerInch * dpi),
                       qRound(report.PaperSize.height() / MillimetresPerInch * dpi));
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull()) return image;
    const int dotsPerMetre = qRound(dpi / MillimetresPerInch * 1000);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintReportPage(report, page, painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

QStringList ReportPictureFileNames(const QString &fileName, int pageCount)
{
    if (pageCount <= 1) return {fileName};
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    QStringList names;
    for (int page = 1; page <= pageCount; ++page)
        names << stem + QLatin1Char('.') + QString::number(page) +
                     (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return names;
}

bool WriteReportPictures(const TBuiltReport &report, const QString &fileName, TReportFormat format,
                         QString *error, QStringList *written)
{
    if (report.Pages.empty()) return fail(error, QStringLiteral("The report has no pages."));
    const QStringList names = ReportPictureFileNames(fileName, static_cast<int>(report.Pages.size()));
    QByteArray qtFormat;
    switch (format) {
    case TReportFormat::Bmp:
        qtFormat = "bmp";
        break;
    case TReportFormat::Jpeg:
        qtFormat = "jpeg";
        break;
    case TReportFormat::Tiff:
        qtFormat = "tiff";
        break;
    case TReportFormat::Gif:
        break;
    default:
        return fail(error, QStringLiteral("Not a picture format."));
    }
    for (int page = 0; page < names.size(); ++page) {
        const QImage image = RenderReportPage(report, page, ReportPictureDpi);
        QSaveFile file(names[page]);
        if (!file.open(QIODevice::WriteOnly)) return fail(error, file.errorString());
        bool ok = false;
        if (format == TReportFormat::Gif) {
            ok = WriteGif(image, file, error);
        } else {
            QImageWriter writer(&file, qtFormat);
            if (format == TReportFormat::Jpeg) writer.setQuality(JpegQuality);
            ok = writer.write(image);
            if (!ok && error) *error = writer.errorString();
        }
        if (!ok) {
            file.cancelWriting();
            return false;
        }
        if (!file.commit()) return fail(error, file.errorString());
        if (written) *written << names[page];
    }
    return true;
}
