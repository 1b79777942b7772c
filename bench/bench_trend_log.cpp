// A duty cycle from a trend log of a million readings (15-minute readings over 28.5 years, a
// semicolon log with decimal commas and a header, as a building-management system exports it):
// the format detected, every row read and binned. The goal is well under a second.
#include "TrendLogDutyCycle.h"

#include <benchmark/benchmark.h>

#include <QDate>

namespace
{

constexpr int Readings = 1000000;

QByteArray millionReadings()
{
    QByteArray log;
    log.reserve(Readings * 26);
    log += "Time;Supply fan flow %\r\n";
    const QDate start(2000, 1, 1);
    for (int i = 0; i < Readings; ++i) {
        const int minutes = i * 15;
        const QDate day = start.addDays(minutes / (24 * 60));
        const int minuteOfDay = minutes % (24 * 60);
        // A day's load curve with the fan off at night and a pause now and then.
        const int hour = minuteOfDay / 60;
        const double flow = hour < 6 || hour >= 22 ? 0 : 35 + (i * 37 % 650) / 10.0;
        if (i % 5000 == 4999) continue;
        log += day.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        log += QByteArray(" ") + QByteArray::number(hour).rightJustified(2, '0') + ':' +
               QByteArray::number(minuteOfDay % 60).rightJustified(2, '0') + ';';
        log += QByteArray::number(flow, 'f', 1).replace('.', ',');
        log += "\r\n";
    }
    return log;
}

void BM_MillionReadings(benchmark::State &state)
{
    const QByteArray log = millionReadings();
    for (auto _ : state) {
        TDutyCycleImportOptions options = DefaultDutyCycleImportOptions();
        options.Format = DetectTrendLogFormat(log);
        const TDutyCycleImport result = ImportDutyCycle(log, options);
        if (!result.Usable || result.Used < Readings - Readings / 5000) state.SkipWithError("not read whole");
        benchmark::DoNotOptimize(result.Points);
    }
    state.counters["readings"] = Readings;
    state.counters["MB"] = static_cast<double>(log.size()) / 1e6;
}
BENCHMARK(BM_MillionReadings)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
