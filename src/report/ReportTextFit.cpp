#include "ReportTextFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{

constexpr double MillimetresPerInch = 25.4;
constexpr double MetresPerInch = 0.0254;
// Texts are measured at the resolution the PDF is drawn at.
constexpr int MeasureDpi = 600;
// No glyph of a report text is narrower than this part of the font's height, so a line never
// holds more characters than its width in these. Longer texts are cut before they are measured,
// so that a name of megabytes costs no more than one that fills its frame.
constexpr double NarrowestGlyph = 0.1;
constexpr qsizetype SpareCharacters = 16;
// Rounding of the font's line height.
constexpr double LineTolerance = 1e-6;
const QChar Ellipsis(0x2026);

// The whole lines of the font that fit into `height`; at least one.
int linesThatFit(const QFontMetricsF &metrics, double height)
{
    const double spacing = metrics.lineSpacing();
    if (spacing <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor(height / spacing + LineTolerance)));
}

// A cut that does not split a surrogate pair.
qsizetype cutAt(const QString &text, qsizetype at)
{
    if (at > 0 && at < text.size() && text.at(at).isLowSurrogate()) --at;
    return at;
}

QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

// `line` shortened so that it and an ellipsis fit into `width`, cut at the last blank when that
// keeps at least half of what fits. `mark`: the ellipsis is due even when the line fits as it is.
QString shortened(const QString &line, const QFontMetricsF &metrics, double width, bool mark)
{
    if (!mark && metrics.horizontalAdvance(line) <= width) return line;
    if (metrics.horizontalAdvance(Ellipsis) > width) return {};
    // The longest start of the line that fits with the ellipsis.
    qsizetype low = 0;
    qsizetype high = line.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(line.left(middle) + Ellipsis) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    low = cutAt(line, low);
    QString kept = line.left(low);
    const bool atBoundary = low >= line.size() || line.at(low).isSpace();
    if (!atBoundary) {
        const qsizetype blank = kept.lastIndexOf(QLatin1Char(' '));
        if (blank > 0 && blank >= kept.size() / 2) kept.truncate(blank);
    }
    return withoutTrailingBlanks(kept) + Ellipsis;
}

// The lines of one paragraph wrapped into `width`, at most `maxLines`. `more`: text is left over;
// `broken`: a word wider than the line was broken inside.
QStringList wrapped(const QString &paragraph, const QFont &font, const QPaintDevice *device, double width,
                    int maxLines, bool *more, bool *broken)
{
    QTextLayout layout(paragraph, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    qsizetype end = 0;
    layout.beginLayout();
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        const qsizetype start = line.textStart();
        end = start + line.textLength();
        if (end > start && end < paragraph.size() && !paragraph.at(end - 1).isSpace() &&
            !paragraph.at(end).isSpace())
            *broken = true;
        lines << withoutTrailingBlanks(paragraph.mid(start, end - start));
    }
    layout.endLayout();
    *more = !QStringView(paragraph).mid(end).trimmed().isEmpty();
    return lines;
}

QString fitted(const QString &text, const QFont &font, const QFontMetricsF &metrics,
               const QPaintDevice *device, const QSizeF &box, bool wordWrap)
{
    const int maxLines = linesThatFit(metrics, box.height());
    const qsizetype perLine = MostCharactersOnALine(metrics, box.width());
    QStringList lines;
    bool changed = false;
    bool more = false;
    qsizetype at = 0;
    while (at <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        if (end < 0) end = text.size();
        if (lines.size() >= maxLines) {
            // Blank lines at the end are no text left out.
            more = !QStringView(text).mid(at).trimmed().isEmpty();
            changed = true;
            break;
        }
        const int room = maxLines - static_cast<int>(lines.size());
        // Never more of a paragraph than its lines can hold.
        const qsizetype take = std::min(end - at, perLine * room + 1);
        QString paragraph = text.mid(at, take);
        const bool cut = take < end - at;
        if (paragraph.endsWith(QLatin1Char('\r'))) {
            paragraph.chop(1);
            changed = true;
        }
        if (wordWrap) {
            bool rest = false;
            bool broken = false;
            lines += wrapped(paragraph, font, device, box.width(), room, &rest, &broken);
            if (broken) changed = true;
            if (rest || cut) {
                more = true;
                changed = true;
                break;
            }
        } else {
            const QString line = shortened(paragraph, metrics, box.width(), cut);
            if (line != paragraph) changed = true;
            lines << line;
        }
        at = end + 1;
    }
    if (!changed) return text;
    if (more && !lines.isEmpty()) lines.last() = shortened(lines.last(), metrics, box.width(), true);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

qsizetype MostCharactersOnALine(const QFontMetricsF &metrics, double width)
{
    const double narrowest = std::max(metrics.height() * NarrowestGlyph, 1e-3);
    return static_cast<qsizetype>(std::ceil(std::max(width, 0.0) / narrowest)) + SpareCharacters;
}

QFont ReportFont(const TReportFont &font)
{
    QFont qfont(font.Family);
    qfont.setPointSizeF(font.PointSize);
    qfont.setBold(font.Bold);
    qfont.setUnderline(font.Underline);
    // Metric-compatible substitutes keep the template's widths where Arial is missing.
    qfont.setStyleHint(QFont::SansSerif);
    return qfont;
}

QString FitTextToBox(const QString &text, const QFont &font, const QPaintDevice *device, const QSizeF &box,
                     bool wordWrap)
{
    if (text.isEmpty()) return text;
    return fitted(text, font, QFontMetricsF(font, device), device, box, wordWrap);
}

void FitReportTexts(TBuiltReport &report)
{
    QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(MeasureDpi / MetresPerInch);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    const double unit = MeasureDpi / MillimetresPerInch;
    // A report has few fonts and many texts.
    struct TMeasure {
        TReportFont Key;
        QFont Font;
        QFontMetricsF Metrics;
    };
    std::vector<TMeasure> measures;
    for (TBuiltPage &page : report.Pages)
        for (TReportItem &item : page.Items) {
            if (item.Kind != TReportObjectKind::Text || item.Text.isEmpty()) continue;
            const TReportFont &key = item.Font;
            auto measure = std::find_if(measures.begin(), measures.end(), [&key](const TMeasure &m) {
                return m.Key.Family == key.Family && m.Key.PointSize == key.PointSize &&
                       m.Key.Bold == key.Bold && m.Key.Underline == key.Underline;
            });
            if (measure == measures.end()) {
                const QFont font = ReportFont(key);
                measures.push_back({key, font, QFontMetricsF(font, &device)});
                measure = std::prev(measures.end());
            }
            item.Text = fitted(item.Text, measure->Font, measure->Metrics, &device, item.Rect.size() * unit,
                               item.WordWrap);
        }
}
