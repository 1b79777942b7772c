/*
 * Writes a built report as one RTF document, with each report page as a section of the paper's
 * size. On each page, the footer text items are gathered into that section's footer, and every
 * other item becomes a paragraph frame placed from the paper's edges in twips. Colours are
 * collected into one table while the body is built, so the document head with that table is put
 * together only after all pages. The head and body are then handed to WriteOutputFile.
 */
#include "ReportRtf.h"

#include "OutputFiles.h"
#include "ReportFiles.h"
#include "TChartPainter.h"

#include <QBuffer>
#include <QFileInfo>

#include <vector>

namespace
{

// 1440 twips to the inch over 25.4 mm: 10 mm is qRound(566.93) = 567 twips.
constexpr double TwipsPerMillimetre = 1440 / 25.4;
constexpr double MillimetresPerInch = 25.4;
constexpr double ScreenPixelsPerInch = 96;
constexpr int ChartOversampling = 2;
constexpr int TwipsPerPoint = 20;
// The page footers lie this far above the lower edge of the paper.
constexpr double FooterDistance = 12;

int twips(double millimetres)
{
    return qRound(millimetres * TwipsPerMillimetre);
}

// Text as RTF: RTF's own characters escaped, control characters replaced, lines broken with \line, anything
// beyond ASCII as a Unicode escape with a "?" for readers without Unicode.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const QChar c : ReportFileText(text)) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
        }
    }
    return out;
}

// Colour indices start at 1, because the table opens with an empty entry (the ";" right after
// \colortbl). An invalid colour counts as black, and a colour already listed keeps its index.
class TColourTable
{
  public:
    int Index(const QColor &colour)
    {
        const QColor c = colour.isValid() ? colour : QColor(Qt::black);
        for (size_t i = 0; i < m_colours.size(); ++i)
            if (m_colours[i] == c) return static_cast<int>(i) + 1;
        m_colours.push_back(c);
        return static_cast<int>(m_colours.size());
    }
    QByteArray Table() const
    {
        QByteArray table = "{\\colortbl;";
        for (const QColor &c : m_colours)
            table += QStringLiteral("\\red%1\\green%2\\blue%3;")
                         .arg(c.red())
                         .arg(c.green())
                         .arg(c.blue())
                         .toLatin1();
        return table + "}\n";
    }

  private:
    std::vector<QColor> m_colours;
};

QByteArray frameOf(const QRectF &rect)
{
    // \phpg\pvpg measure from the paper, not the margins. Width and height are kept at least 1
    // twip, so a zero-sized rectangle still gets a size.
    return QStringLiteral("\\pard\\plain\\phpg\\pvpg\\posx%1\\posy%2\\absw%3\\absh-%4\\nowrap\\dxfrtext0")
        .arg(twips(rect.left()))
        .arg(twips(rect.top()))
        .arg(qMax(1, twips(rect.width())))
        .arg(qMax(1, twips(rect.height())))
        .toLatin1();
}

QByteArray fontOf(const TReportItem &item, TColourTable &colours)
{
    // \fs counts half-points: 10.5 pt becomes \fs21. All text uses the one font, f0.
    QByteArray font = "\\f0\\fs" + QByteArray::number(qRound(item.Font.PointSize * 2));
    if (item.Font.Bold) font += "\\b";
    if (item.Font.Underline) font += "\\ul";
    font += "\\cf" + QByteArray::number(colours.Index(item.Colour));
    return font + ' ';
}

QByteArray alignmentOf(Qt::Alignment align)
{
    // Right alignment wins over centred; anything else is written left-aligned.
    if (align & Qt::AlignRight) return "\\qr";
    if (align & Qt::AlignHCenter) return "\\qc";
    return "\\ql";
}

QByteArray pictureOf(const TReportItem &item, const QRectF &rect)
{
    // A chart is drawn at twice screen resolution: an 80 x 50 mm rectangle gives 604.7 x 377.95
    // pixels, rounded to 605 x 378.
    QImage picture = item.Picture;
    if (item.Chart)
        picture = RenderChartImage(
            *item.Chart,
            (rect.size() / MillimetresPerInch * ScreenPixelsPerInch * ChartOversampling).toSize());
    // An empty result makes the caller leave the item out.
    if (picture.isNull()) return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) return {};
    // picw/pich carry the pixel size, and the goal values carry the size shown in twips. The PNG
    // bytes follow as hex.
    return QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
               .arg(picture.width())
               .arg(picture.height())
               .arg(twips(rect.width()))
               .arg(twips(rect.height()))
               .toLatin1() +
           png.toHex() + "}";
}

bool isFooter(const TReportItem &item)
{
    return item.Name.startsWith(QLatin1String("Footer"));
}

} // namespace

bool WriteReportRtf(const TBuiltReport &report, const QString &fileName, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error) *error = text;
        return false;
    };
    if (report.Pages.empty()) return fail(QStringLiteral("The report has no pages."));
    TColourTable colours;
    // Registered first, so black always has index 1.
    colours.Index(Qt::black);
    QByteArray body;
    const int paperWidth = twips(report.PaperSize.width());
    const int paperHeight = twips(report.PaperSize.height());
    for (size_t p = 0; p < report.Pages.size(); ++p) {
        const TBuiltPage &page = report.Pages[p];
        if (p > 0) body += "\\sect\n";
        // \footery is measured from the lower paper edge: 12 mm gives 680 twips.
        body += QStringLiteral("\\sectd\\sbkpage\\pgwsxn%1\\pghsxn%2\\footery%3\n")
                    .arg(paperWidth)
                    .arg(paperHeight)
                    .arg(twips(FooterDistance))
                    .toLatin1();
        // The footer as text: the left part, a tab, the right part.
        QByteArray footer =
            "{\\footer\\pard\\plain\\tqr\\tx" + QByteArray::number(paperWidth - 2 * twips(10)) + ' ';
        bool tabbed = false;
        for (const TReportItem &item : page.Items) {
            // Footer items that are not text are dropped; they are also skipped in the body loop
            // below.
            if (!isFooter(item) || item.Kind != TReportObjectKind::Text) continue;
            // Only the first right-aligned item adds the tab. Items before it stay at the left,
            // and every later item follows the tab.
            if (item.Align & Qt::AlignRight && !tabbed) {
                footer += "\\tab ";
                tabbed = true;
            }
            footer += '{' + fontOf(item, colours) + rtfText(item.Text) + '}';
        }
        body += footer + "\\par}\n";
        for (const TReportItem &item : page.Items) {
            if (isFooter(item)) continue;
            switch (item.Kind) {
            case TReportObjectKind::Text:
                body += frameOf(item.Rect) + alignmentOf(item.Align) + '{' + fontOf(item, colours) +
                        rtfText(item.Text) + "}\\par\n";
                break;
            case TReportObjectKind::Line: {
                const QByteArray border =
                    "\\brdrs\\brdrw" + QByteArray::number(qRound(item.PenWidth * TwipsPerPoint));
                // A line is given at least 0.3 mm each way so its frame has a size. A line with
                // width draws the frame's top border; otherwise it draws the left border.
                body += frameOf(QRectF(item.Rect.topLeft(),
                                       QSizeF(qMax(item.Rect.width(), 0.3), qMax(item.Rect.height(), 0.3)))) +
                        (item.Rect.width() > 0 ? "\\brdrt" : "\\brdrl") + border + "\\fs2\\par\n";
                break;
            }
            case TReportObjectKind::Frame:
                body += frameOf(item.Rect) + "\\box\\brdrs\\brdrw" +
                        QByteArray::number(qRound(item.PenWidth * TwipsPerPoint)) + "\\fs2\\par\n";
                break;
            case TReportObjectKind::Picture: {
                // The picture goes into the frame PictureRect gives, which may differ from
                // item.Rect.
                const QRectF rect = item.PictureRect();
                const QByteArray picture = pictureOf(item, rect);
                if (!picture.isEmpty()) body += frameOf(rect) + picture + "\\par\n";
                break;
            }
            }
        }
    }

    QByteArray document =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
    document += colours.Table();
    // The title is the file name without its last suffix ("a.b.rtf" gives "a.b").
    document += "{\\*\\generator Plenmark;}{\\info{\\title " +
                rtfText(QFileInfo(fileName).completeBaseName()) + "}{\\author }{\\subject }}\n";
    // Frames are placed from the paper's edges, so these 10 mm margins do not move them.
    document += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%3\\margt%3\\margb%3\n")
                    .arg(paperWidth)
                    .arg(paperHeight)
                    .arg(twips(10))
                    .toLatin1();
    document += body + "}\n";

    return WriteOutputFile(fileName, document, error);
}
