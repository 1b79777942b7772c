/*
 * Works out the box a report picture fills, collects a page's non-empty text items one per line,
 * and words the notice for a run that stopped at its record bound.
 */
#include "TBuiltReport.h"

namespace
{
constexpr double MillimetresPerInch = 25.4;
constexpr double ScreenPixelsPerInch = 96;
} // namespace

QRectF TReportItem::PictureRect() const
{
    if (Stretch) return Rect;
    QSizeF natural = PicturePixels;
    if (natural.isEmpty() && !Picture.isNull()) natural = Picture.size();
    if (natural.isEmpty()) return Rect;
    // Pixels become millimetres at 96 per inch: 96 × 48 pixels give 25.4 × 12.7 mm.
    natural *= MillimetresPerInch / ScreenPixelsPerInch;
    // A picture larger than its box shrinks to fit with its aspect ratio kept; a smaller one is
    // never enlarged, and it stays anchored at the box's top-left corner.
    if (natural.width() > Rect.width() || natural.height() > Rect.height())
        natural.scale(Rect.size(), Qt::KeepAspectRatio);
    return {Rect.topLeft(), natural};
}

QString TBuiltReport::PageText(int page) const
{
    // A page outside the built pages gives an empty text rather than an error.
    if (page < 0 || page >= static_cast<int>(Pages.size())) return {};
    QStringList lines;
    for (const TReportItem &item : Pages[static_cast<size_t>(page)].Items)
        if (item.Kind == TReportObjectKind::Text && !item.Text.isEmpty()) lines << item.Text;
    return lines.join(QLatin1Char('\n'));
}

QString TBuiltReport::RecordLimitText() const
{
    if (!RecordLimitReached) return {};
    return QStringLiteral(
               "The report stopped after %1 records, since its data set did not come to an end; it "
               "holds the %2 pages built until then.")
        .arg(RecordsVisited)
        .arg(Pages.size());
}
