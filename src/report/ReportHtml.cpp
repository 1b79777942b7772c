#include "ReportHtml.h"

#include "ReportFiles.h"
#include "TChartPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace
{

// Charts are drawn at twice their natural size, so that they stay sharp when zoomed or printed.
constexpr int ChartOversampling = 2;
constexpr double MillimetresPerInch = 25.4;
constexpr double ScreenPixelsPerInch = 96;

QString mm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

QString box(const QRectF &rect)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(rect.left()), mm(rect.top()), mm(rect.width()), mm(rect.height()));
}

QString colourOf(const QColor &colour)
{
    return (colour.isValid() ? colour : QColor(Qt::black)).name();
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
    const QString folder = ReportHtmlPictureFolder(fileName);
    const QString folderName = QFileInfo(folder).fileName();
    if (!QDir().mkpath(folder)) return fail(QStringLiteral("The folder %1 cannot be made.").arg(folder));

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    QTextStream html(&file);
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
                if (item.Align & Qt::AlignHCenter) style += QStringLiteral("text-align:center;");
                if (!item.WordWrap) style += QStringLiteral("white-space:pre;");
                html << "<div class=\"text\" data-name=\"" << name << "\" style=\"" << style << "\">"
                     << ReportFileText(item.Text).toHtmlEscaped() << "</div>\n";
                break;
            }
            case TReportObjectKind::Line: {
                const QString border =
                    QStringLiteral("%1pt solid %2").arg(item.PenWidth).arg(colourOf(item.Colour));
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
                    const QSize pixels =
                        (rect.size() / MillimetresPerInch * ScreenPixelsPerInch * ChartOversampling).toSize();
                    picture = RenderChartImage(*item.Chart, pixels);
                }
                if (picture.isNull()) break;
                const QString pictureName = QStringLiteral("picture%1.png").arg(++pictureNumber);
                QSaveFile pictureFile(folder + QLatin1Char('/') + pictureName);
                if (!pictureFile.open(QIODevice::WriteOnly) || !picture.save(&pictureFile, "PNG") ||
                    !pictureFile.commit()) {
                    file.cancelWriting();
                    return fail(
                        QStringLiteral("The picture %1 cannot be written.").arg(pictureFile.fileName()));
                }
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
    if (html.status() != QTextStream::Ok) {
        file.cancelWriting();
        return fail(QStringLiteral("The file cannot be written."));
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}
