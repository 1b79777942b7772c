/*
 * Reads dotted versions into four numbers, with 0 for each missing trailing number, and compares
 * them part by part.
 */
#include "UpdateVersion.h"

#include <QStringList>

#include <array>

namespace
{

constexpr int MaximumParts = 4;
// Nine digits keep each part below 10^9, well inside qint64.
constexpr int MaximumDigits = 9;

bool splitVersion(const QString &text, std::array<qint64, MaximumParts> &parts)
{
    parts.fill(0);
    const QStringList pieces = text.split(QLatin1Char('.'));
    // An empty text splits into one empty piece, which is refused below, as are "2..0" and "2.0.".
    if (pieces.isEmpty() || pieces.size() > MaximumParts) return false;
    for (int i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        if (piece.isEmpty() || piece.size() > MaximumDigits) return false;
        for (const QChar c : piece)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        parts[static_cast<size_t>(i)] = piece.toLongLong();
    }
    return true;
}

} // namespace

bool IsUpdateVersion(const QString &text)
{
    std::array<qint64, MaximumParts> parts{};
    return splitVersion(text, parts);
}

int CompareUpdateVersions(const QString &a, const QString &b)
{
    std::array<qint64, MaximumParts> left{};
    std::array<qint64, MaximumParts> right{};
    if (!splitVersion(a, left) || !splitVersion(b, right)) return 0;
    for (size_t i = 0; i < left.size(); ++i) {
        if (left[i] < right[i]) return -1;
        if (left[i] > right[i]) return 1;
    }
    return 0;
}
