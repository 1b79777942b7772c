/*
 * Turns a built report into files. PDF pages are painted into memory, given an author and subject
 * by an appended incremental update, then written in one piece. For picture formats, each page is
 * rendered and encoded in memory, and all pages are staged in a TOutputFiles and committed
 * together. Alongside sit the format name tables, the per-page picture naming and the character
 * clean-up used by the text formats.
 */
#include "ReportFiles.h"

#include "GifWriter.h"
#include "OutputFiles.h"
#include "TReportPainter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace
{

constexpr double MillimetresPerInch = 25.4;
// Dots per inch of the PDF page; the paper rectangle handed to PaintReportPage is in these dots,
// so 210 mm is about 4961.
constexpr int PdfResolution = 600;
constexpr int JpegQuality = 95;
const QString ReportPdfSubject = QStringLiteral("Plenmark Report");

// Sets the message when a place for it was given and returns false, so callers can end with return
// fail(...).
bool fail(QString *error, const QString &text)
{
    if (error) *error = text;
    return false;
}

// A PDF text string: UTF-16 with its byte order mark, in hexadecimal, so that any character is safe.
QByteArray pdfText(const QString &text)
{
    // The bytes FE FF mark big-endian UTF-16; each code unit follows high byte first, so A becomes
    // <FEFF0041>.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex() + '>';
}

qint64 trailerNumber(const QString &trailer, const QString &pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(trailer);
    // Returns the first captured number, or -1 when the pattern is absent; callers treat anything
    // not above 0 as missing.
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The PDF writer fills only the title and creator of the document information. The author and
// subject are added as an incremental update, as PDF editors do: a new information dictionary
// (the old entries and the two), its cross-reference section and a trailer leading back to the
// document's own.
bool AddPdfAuthorAndSubject(QByteArray &pdf, const QString &author, const QString &subject)
{
    // The last trailer and startxref belong to the newest revision. A startxref before the trailer
    // returns false before anything is appended.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt) return false;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const qint64 size = trailerNumber(trailer, QStringLiteral("/Size\\s+(\\d+)"));
    const qint64 root = trailerNumber(trailer, QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R"));
    const qint64 info = trailerNumber(trailer, QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
    bool ok = false;
    // Reads the first line after the keyword; sizeof counts the terminating zero, hence the minus
    // one. This offset becomes /Prev of the new trailer.
    const qint64 previous =
        pdf.mid(startAt + qsizetype(sizeof("startxref")) - 1).trimmed().split('\n').value(0).toLongLong(&ok);
    // /Size is the next free object number, so the new information object takes it: /Size 12 gives
    // object 12, an xref subsection 12 1, and a new /Size of 13.
    if (size <= 0 || root <= 0 || !ok) return false;
    // The old entries: the dictionary of the old information object, without its brackets.
    QByteArray entries;
    if (info > 0) {
        // The leading line feed keeps object 2 from matching inside 12 0 obj.
        const QByteArray head = '\n' + QByteArray::number(info) + " 0 obj";
        const qsizetype objectAt = pdf.indexOf(head);
        const qsizetype endAt = objectAt < 0 ? -1 : pdf.indexOf("endobj", objectAt);
        if (endAt < 0) return false;
        const QByteArray object = pdf.mid(objectAt, endAt - objectAt);
        const qsizetype open = object.indexOf("<<");
        const qsizetype close = object.lastIndexOf(">>");
        if (open < 0 || close < open) return false;
        // The old entries, such as title and creator, are copied as raw text into the new
        // dictionary.
        entries = object.mid(open + 2, close - open - 2).trimmed();
    }
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral("/ID\\s*\\[[^\\]]*\\]")).match(trailer);
    if (!pdf.endsWith('\n')) pdf.append('\n');
    const qint64 objectAt = pdf.size();
    pdf += QByteArray::number(size) + " 0 obj\n<<\n" + entries + "\n/Author " + pdfText(author) +
           "\n/Subject " + pdfText(subject) + "\n>>\nendobj\n";
    const qint64 xrefAt = pdf.size();
    pdf += "xref\n" + QByteArray::number(size) + " 1\n" +
           QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n\r\n";
    // /Info points to the new dictionary and /Prev to the old cross-reference section, so readers
    // still find every earlier object; any /ID is repeated unchanged.
    pdf += "trailer\n<<\n/Size " + QByteArray::number(size + 1) + "\n/Root " + QByteArray::number(root) +
           " 0 R\n/Info " + QByteArray::number(size) + " 0 R\n/Prev " + QByteArray::number(previous) + '\n' +
           (id.hasMatch() ? id.captured(0).toLatin1() + '\n' : QByteArray()) + ">>\nstartxref\n" +
           QByteArray::number(xrefAt) + "\n%%EOF\n";
    return true;
}

} // namespace

QString ReportFileText(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid surrogate pair is kept whole; a lone half falls through and is replaced below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            safe += c;
            safe += text.at(++i);
            continue;
        }
        // Carriage return also counts as a control character, so it becomes U+FFFD, while tab and
        // line feed stay.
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
    // The name is trimmed and lower-cased, so " JPG " finds Jpeg.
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
    // A name that cannot take the file is said before the pages are drawn.
    if (!OutputFileTarget(fileName, nullptr, error)) return false;
    // Drawn into memory and written whole: the PDF writer does not report a failed write.
    QByteArray data;
    {
        // The inner block ends the painter and destroys the writer and buffer before data is
        // patched, so the PDF in memory is complete by then.
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        writer.setResolution(PdfResolution);
        writer.setPageSize(QPageSize(report.PaperSize, QPageSize::Millimeter));
        // No margins, so the paper rectangle below covers the whole page.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Plenmark"));
        writer.setTitle(report.Title.isEmpty() ? QFileInfo(fileName).completeBaseName() : report.Title);
        QPainter painter;
        if (!painter.begin(&writer)) return fail(error, QStringLiteral("The PDF cannot be started."));
        const QRectF paper(0, 0, report.PaperSize.width() / MillimetresPerInch * PdfResolution,
                           report.PaperSize.height() / MillimetresPerInch * PdfResolution);
        for (int page = 0; page < static_cast<int>(report.Pages.size()); ++page) {
            // A new page is started only between pages, because the writer already begins with the
            // first.
            if (page > 0) writer.newPage();
            PaintReportPage(report, page, painter, paper);
        }
        painter.end();
    }
    // The update is appended to the finished bytes; a layout it cannot read fails the export
    // rather than producing a PDF without an author.
    if (!AddPdfAuthorAndSubject(data, report.Author, ReportPdfSubject))
        return fail(error, QStringLiteral("The PDF's document information cannot be written."));
    return WriteOutputFile(fileName, data, error);
}

QImage RenderReportPage(const TBuiltReport &report, int page, int dpi)
{
    // Converts paper millimetres to pixels: A4 at 150 dpi is 210/25.4*150, about 1240, by
    // 297/25.4*150, about 1754.
    const QSize pixels(qRound(report.PaperSize.width() / MillimetresPerInch * dpi),
                       qRound(report.PaperSize.height() / MillimetresPerInch * dpi));
    QImage image(pixels, QImage::Format_RGB32);
    // A null image, for instance when its pixels cannot be allocated, is returned unpainted.
    if (image.isNull()) return image;
    // 150 dpi is 150/25.4*1000, about 5906 dots per metre, and is stored so the file carries its
    // resolution.
    const int dotsPerMetre = qRound(dpi / MillimetresPerInch * 1000);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // RGB32 pixels start undefined, hence the white fill before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintReportPage(report, page, painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

bool IsReportPictureFormat(TReportFormat format)
{
    return format == TReportFormat::Gif || format == TReportFormat::Bmp || format == TReportFormat::Jpeg ||
           format == TReportFormat::Tiff;
}

QString WrittenFilesText(const QStringList &files)
{
    // No files gives an empty text; one file gives its name.
    if (files.size() <= 1) return files.value(0);
    return QStringLiteral("%1 \u2026 %2 (%3 pages)").arg(files.first(), files.last()).arg(files.size());
}

QStringList ReportPictureFileNames(const QString &fileName, int pageCount)
{
    if (pageCount <= 1) return {fileName};
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // Takes everything before the last suffix: Plant.bmp gives Plant.1.bmp, Plant.2.bmp and so on,
    // and a name without a suffix gets just the number, Plant.1.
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
    // GIF needs no Qt format name because WriteGif encodes it; formats that are not pictures are
    // refused.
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
    // Every page is staged first: the old pictures stay until all new ones were written.
    TOutputFiles output;
    // Write below addresses each page by its page number, which matches the order in which the
    // names are added here.
    for (const QString &name : names)
        if (output.Add(name, error) < 0) return false;
    for (int page = 0; page < names.size(); ++page) {
        // Each page is rendered and encoded into memory before it is handed to its staged file.
        const QImage image = RenderReportPage(report, page, ReportPictureDpi);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        bool ok = false;
        if (format == TReportFormat::Gif) {
            ok = WriteGif(image, buffer, error);
        } else {
            QImageWriter writer(&buffer, qtFormat);
            if (format == TReportFormat::Jpeg) writer.setQuality(JpegQuality);
            ok = writer.write(image);
            // WriteGif fills in the message itself; QImageWriter's message is copied here.
            if (!ok && error) *error = writer.errorString();
        }
        if (!ok || !output.Write(page, data, error)) return false;
    }
    if (!output.Commit(error)) return false;
    // The list is given only on success.
    if (written) *written = names;
    return true;
}
