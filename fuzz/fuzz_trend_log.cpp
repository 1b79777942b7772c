// Trend-log reader and duty-cycle binning: any bytes end in a duty cycle or a reason, never a crash,
// and what comes out keeps its rules: rows add up, at most 20 are listed, a usable duty cycle's
// whole percents add up to exactly 100 and its running share lies between 0 and 100 %.
#include "TrendLogDutyCycle.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace
{

void check(const TDutyCycleImport &r)
{
    if (r.Rows != r.Used + r.Skipped) std::abort();
    if (r.Errors.size() > static_cast<size_t>(TrendLogListedErrors)) std::abort();
    if (r.Errors.size() > static_cast<size_t>(r.Skipped)) std::abort();
    if (!r.Usable) {
        if (r.Message.isEmpty()) std::abort();
        return;
    }
    int total = 0;
    for (const TDutyCyclePoint &p : r.Points) {
        if (p.Percent < 0 || p.Percent > 100 || p.PeakMilliseconds > p.Milliseconds) std::abort();
        total += p.Percent;
    }
    if (total != 100) std::abort();
    if (!(r.RunningShare > 0 && r.RunningShare <= 100)) std::abort();
    if (r.HoursPerYear < 0 || r.HoursPerYear > 8760) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TDutyCycleImportOptions options = DefaultDutyCycleImportOptions();
    options.Format = DetectTrendLogFormat(bytes);
    const QStringList first = TrendLogFirstFields(bytes, options.Format);
    QString error;
    if (!first.isEmpty()) ResolveTrendLogColumn(first.last(), first, options.Format.HasHeader, &error);
    check(ImportDutyCycle(bytes, options));

    // The other readings of the same bytes: columns swapped, day first, a flow in units, a peak
    // schedule read from the first bytes.
    options.TimeColumn = 1;
    options.ValueColumn = 0;
    options.Format.DateOrder = TTrendDateOrder::DayFirst;
    options.Format.Decimal = TTrendDecimal::Comma;
    check(ImportDutyCycle(bytes, options));
    options = DefaultDutyCycleImportOptions();
    options.Kind = TTrendValueKind::FlowUnits;
    options.DesignFlow = 3.5;
    options.GapFactor = 1;
    options.Format.Delimiter = TTrendDelimiter::Semicolon;
    if (ParsePeakSchedule(QString::fromUtf8(bytes.left(64)), options.Peak, &error))
        check(ImportDutyCycle(bytes, options));
    return 0;
}
