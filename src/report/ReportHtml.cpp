/*
 * Writes a built report as one HTML page of absolutely placed, millimetre-sized blocks, with its
 * pictures as PNG files in a folder beside it. The page and every picture are staged in one
 * TOutputFiles, with the page at index 0. Charts are rendered to images at twice their screen
 * size. Only after the commit are the higher-numbered pictures left by an earlier, longer report
 * removed.
 */
#include "ReportHtml.h"

#include "OutputFiles.h"
#include "ReportFiles.h"
#include "TChartPainter.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace
{

// Charts are drawn at twice their natural size, so that they stay sharp when zoomed or printed.
constexpr int ChartOversampling = 2;
// Millimetres are converted to CSS pixels using the CSS reference of 96 pixels per inch.
constexpr double MillimetresPerInch = 25.4;
constexpr double ScreenPixelsPerInch = 96;

// Uses two decimals: 12.5 becomes 12.50mm.
QString mm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

// Gives position and size inside the page div, which is the positioned ancestor for these absolute
// blocks.
QString box(const QRectF &rect)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(rect.left()), mm(rect.top()), mm(rect.width()), mm(rect.height()));
}

// An invalid colour is written as black.
QString colourOf(const QColor &colour)
{
    return (colour.isValid() ? colour : QColor(Qt::black)).name();
}

QString pictureFileName(int number)
{
    return QStringLiteral("picture%1.png").arg(number);
}

// After a report of `count` pictures was put in place: the pictures of an earlier, longer report.
void removeOlderPictures(const QString &folder, int count)
{
    // Compiled once for all calls.
    static const QRegularExpression pictureName(QStringLiteral("^picture([0-9]+)\\.png$"));
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QRegularExpressionMatch match = pictureName.match(entries.fileName());
        bool ok = false;
        const qint64 number = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
        // A file is removed only when its name is exactly what pictureFileName writes, so
        // picture07.png stays; a number too large for toLongLong leaves ok false, and that file
        // stays too.
        if (ok && number > count && entries.fileName() == pictureFileName(static_cast<int>(number)))
            QFile::remove(path);
    }
}

} // namespace

QString ReportHtmlPictureFolder(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_files");
}

bool WriteReportHtml(const TBuiltReport &report, const QString &fileName, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error) *error = text;
        return false;
    };
    if (report.Pages.empty()) return fail(QStringLiteral("The report has no pages."));
    // The page and its pictures are staged and put in place together: a failure leaves the old
    // report and its pictures as they were. A link leads the page, and so its pictures, to its target.
    TOutputFiles output;
    QString problem;
    QString target;
    // The target is added first, so the page is staged at index 0.
    if (!OutputFileTarget(fileName, &target, &problem) || output.Add(target, &problem) < 0)
        return fail(problem);
    // Built from the resolved target rather than the given name, so the pictures sit beside the
    // file actually written.
    const QString folder = ReportHtmlPictureFolder(target);
    // Only the folder's own name goes into the img links, which keeps them relative to the page.
    const QString folderName = QFileInfo(folder).fileName();

    QByteArray page;
    QBuffer buffer(&page);
    buffer.open(QIODevice::WriteOnly);
    QTextStream html(&buffer);
    html.setEncoding(QStringConverter::Utf8);
    html << "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
         << "<meta charset=\"utf-8\"/>\n<title>"
         << ReportFileText(QFileInfo(fileName).completeBaseName()).toHtmlEscaped() << "</title>\n<style>\n"
         << "body { margin: 0; background: #ffffff; }\n"
         << ".page { position: relative; overflow: hidden; background: #ffffff; margin: 0 0 8mm 0;"
         << " width: " << mm(report.PaperSize.width()) << "; height: " << mm(report.PaperSize.height())
         << "; }\n"
         << ".text { position: absolute; white-space: pre-wrap; font-family: Arial, 'Liberation Sans', "
            "sans-serif; }\n"
         << ".line, .frame, .picture { position: absolute; box-sizing: border-box; }\n"
         << "</style>\n</head>\n<body>\n";
    int pictureNumber = 0;
    for (size_t p = 0; p < report.Pages.size(); ++p) {
        html << "<div class=\"page\" id=\"page" << p + 1 << "\">\n";
        for (const TReportItem &item : report.Pages[p].Items) {
            const QString name = item.Name.toHtmlEscaped();
            switch (item.Kind) {
            case TReportObjectKind::Text: {
                QString style = box(item.Rect) + QStringLiteral("font-size:%1pt;color:%2;")
                                                     .arg(item.Font.PointSize)
                                                     .arg(colourOf(item.Colour));
                if (item.Font.Bold) style += QStringLiteral("font-weight:bold;");
                if (item.Font.Underline) style += QStringLiteral("text-decoration:underline;");
                if (item.Align & Qt::AlignRight) style += QStringLiteral("text-align:right;");
                // When both bits are set, centering comes later in the style and wins.
                if (item.Align & Qt::AlignHCenter) style += QStringLiteral("text-align:center;");
                // pre replaces the class's pre-wrap, so the text keeps its lines but does not
                // wrap.
                if (!item.WordWrap) style += QStringLiteral("white-space:pre;");
                html << "<div class=\"text\" data-name=\"" << name << "\" style=\"" << style << "\">"
                     << ReportFileText(item.Text).toHtmlEscaped() << "</div>\n";
                break;
            }
            case TReportObjectKind::Line: {
                const QString border =
                    QStringLiteral("%1pt solid %2").arg(item.PenWidth).arg(colourOf(item.Colour));
                // A line with a width is horizontal and drawn as a top border; a zero-width line
                // is drawn as a left border.
                const QString side =
                    item.Rect.width() > 0 ? QStringLiteral("border-top") : QStringLiteral("border-left");
                html << "<div class=\"line\" data-name=\"" << name << "\" style=\"" << box(item.Rect) << side
                     << ':' << border << ";\"></div>\n";
                break;
            }
            case TReportObjectKind::Frame:
                html << "<div class=\"frame\" data-name=\"" << name << "\" style=\"" << box(item.Rect)
                     << "border:" << item.PenWidth << "pt solid " << colourOf(item.Colour) << ";\"></div>\n";
                break;
            case TReportObjectKind::Picture: {
                const QRectF rect = item.PictureRect();
                QImage picture = item.Picture;
                if (item.Chart) {
                    // An 80 mm wide chart gives 80/25.4*96*2, about 605 pixels.
                    const QSize pixels =
                        (rect.size() / MillimetresPerInch * ScreenPixelsPerInch * ChartOversampling).toSize();
                    picture = RenderChartImage(*item.Chart, pixels);
                }
                // A missing picture uses no file and no number.
                if (picture.isNull()) break;
                const QString pictureName = pictureFileName(++pictureNumber);
                const QString pictureFile = folder + QLatin1Char('/') + pictureName;
                QByteArray png;
                QBuffer pngBuffer(&png);
                pngBuffer.open(QIODevice::WriteOnly);
                const int staged = output.Add(pictureFile, &problem, true);
                if (staged < 0) return fail(problem);
                // The picture is encoded as PNG in memory and handed to its staged file.
                if (!picture.save(&pngBuffer, "PNG") || !output.Write(staged, png, &problem))
                    return fail(
                        QStringLiteral("The picture %1 cannot be written: %2").arg(pictureFile, problem));
                html << "<img class=\"picture\" alt=\"" << name << "\" src=\"" << folderName.toHtmlEscaped()
                     << '/' << pictureName << "\" style=\"" << box(rect) << "\"/>\n";
                break;
            }
            }
        }
        html << "</div>\n";
    }
    html << "</body>\n</html>\n";
    html.flush();
    if (html.status() != QTextStream::Ok) return fail(QStringLiteral("The page cannot be composed."));
    // Writing the page and then committing puts the page and all of its pictures in place
    // together.
    if (!output.Write(0, page, &problem) || !output.Commit(&problem)) return fail(problem);
    // Runs only after a successful commit, with the count of this report's pictures.
    removeOlderPictures(folder, pictureNumber);
    return true;
}
