#include "ChartFileName.h"

#include "TEnergyReportContent.h"

namespace
{
// Long names (a description may be a whole paragraph) are cut to stay a usable file name.
constexpr int MaximumNameLength = 80;

QString fileNamePart(const QString &text)
{
    QString part;
    for (const QChar c : text) {
        const bool forbidden = c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c);
        part += forbidden ? QLatin1Char('_') : c;
    }
    part = part.simplified();
    if (part.size() > MaximumNameLength) part = part.left(MaximumNameLength).trimmed();
    // Hidden files and names of dots only would surprise.
    while (part.startsWith(QLatin1Char('.')))
        part.remove(0, 1);
    return part;
}
} // namespace

QString ChartFileBaseName(const TChartData &chart)
{
    const QString name = fileNamePart(chart.Title.Name);
    QString caption = fileNamePart(chart.TabCaption);
    if (caption.isEmpty()) caption = fileNamePart(chart.Name);
    return name.isEmpty() ? caption : name + QStringLiteral(" - ") + caption;
}

QSize ChartPictureSize(const TChartData &chart)
{
    return chart.Name == QLatin1String("PaybackChart2") ? ProjectChartPictureSize : SystemChartPictureSize;
}
