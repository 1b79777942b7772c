/*
 * Paints one page of a built report. Item rectangles are given in millimetres and are turned into
 * device pixels by unit. The whole page is then scaled so that the paper's width fills the target.
 * Text is fitted to its box with the device's own measures. Lines and frames use pen widths given
 * in points. Pictures draw their chart live when they have one, or else a stored image.
 */
#include "TReportPainter.h"

#include "ReportTextFit.h"
#include "TChartPainter.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

namespace
{

constexpr double MillimetresPerInch = 25.4;
constexpr double PointsPerInch = 72;

} // namespace

void PaintReportPage(const TBuiltReport &report, int page, QPainter &painter, const QRectF &target)
{
    // A page out of range or a paper with no size draws nothing.
    if (page < 0 || page >= static_cast<int>(report.Pages.size()) || report.PaperSize.isEmpty()) return;
    // Logical units are the device's own pixels per millimetre, so that point sizes of fonts come
    // out right; the scale then fits the paper to the target.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // At 96 dpi this is 96 / 25.4 ≈ 3.78 device units per millimetre.
    const double unit = dpi / MillimetresPerInch;
    // Only the width sets the scale, and it is used for both axes. For example, 210 mm paper at 96
    // dpi is about 793.7 units wide, so a target 397 units wide gives a scale of about 0.5.
    const double scale = target.width() / (report.PaperSize.width() * unit);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    auto rectOf = [unit](const QRectF &mm) {
        return QRectF(mm.left() * unit, mm.top() * unit, mm.width() * unit, mm.height() * unit);
    };
    auto penOf = [unit](const TReportItem &item) {
        QPen pen(item.Colour.isValid() ? item.Colour : QColor(Qt::black));
        // The pen width is in points. For example, 1 pt is 25.4 / 72 ≈ 0.353 mm, which is about
        // 1.33 units at 96 dpi.
        pen.setWidthF(item.PenWidth / PointsPerInch * MillimetresPerInch * unit);
        return pen;
    };

    for (const TReportItem &item : report.Pages[static_cast<size_t>(page)].Items) {
        const QRectF rect = rectOf(item.Rect);
        switch (item.Kind) {
        case TReportObjectKind::Text: {
            const QFont font = ReportFont(item.Font);
            painter.setFont(font);
            painter.setPen(item.Colour.isValid() ? item.Colour : QColor(Qt::black));
            const int flags =
                static_cast<int>(item.Align) | Qt::AlignTop | (item.WordWrap ? Qt::TextWordWrap : 0);
            // Fitted with this device's own measures, so that no text runs past its frame here.
            painter.drawText(rect, flags,
                             FitTextToBox(item.Text, font, painter.device(), rect.size(), item.WordWrap));
            break;
        }
        case TReportObjectKind::Line:
            painter.setPen(penOf(item));
            // A line item with a positive width runs along the top edge of its rectangle; any
            // other line runs down the left edge.
            if (item.Rect.width() > 0)
                painter.drawLine(rect.topLeft(), rect.topRight());
            else
                painter.drawLine(rect.topLeft(), rect.bottomLeft());
            break;
        case TReportObjectKind::Frame:
            painter.setPen(penOf(item));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
            break;
        case TReportObjectKind::Picture: {
            // Uses PictureRect rather than Rect, so the picture's own box can differ from the
            // item's frame.
            const QRectF box = rectOf(item.PictureRect());
            // A chart is drawn live through the chart painter and wins over any stored image.
            if (item.Chart)
                DrawChart(*item.Chart, painter, box);
            else if (!item.Picture.isNull())
                painter.drawImage(box, item.Picture);
            break;
        }
        }
    }
    painter.restore();
}
