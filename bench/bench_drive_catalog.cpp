// Reading the shipped drive catalog, looking a drive up in it, and the cost of a hostile line.
#include "DriveCatalog.h"
#include "MessageSink.h"
#include "XebEnergy.h"

#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace
{

// Found beside this source file through its compile-time path, so the benchmark needs the source
// tree. An unreadable file gives an empty array.
QByteArray shippedCatalog()
{
    QFile file(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../resources/Plenmark.PLMKDRV");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers Ok to every message without showing it, so a reading complaint never waits on anyone.
class TQuietSink : public TMessageSink
{
  public:
    TMessageResult ShowMessage(const QString &, TMessageIcon, TMessageButtons) override
    {
        return TMessageResult::Ok;
    }
};

// Fixed editor inputs: series 2, 575 volts, every parameter "950". The setters discard their
// values, so every lookup sees the same input.
class TEditor : public TDriveEditorValues
{
  public:
    int BypassOption() const override { return 0; }
    int DriveSeriesCode() const override { return 2; }
    QString VoltageText() const override { return QStringLiteral("575"); }
    QString ParameterText(int) const override { return QStringLiteral("950"); }
    void SetParameterText(int, const QString &) override {}
    QString CatalogNumberText() const override { return QString(); }
    void SetCatalogNumberText(const QString &) override {}
};

class TProject : public TXebProjectContext
{
  public:
    bool Power_Kw_Selected() const override { return false; }
    TXebCompatibilityMode CompatibilityMode() const override { return bcmKorvane; }
};

void BM_ReadShippedCatalog(benchmark::State &state)
{
    const QByteArray bytes = shippedCatalog();
    TQuietSink sink;
    // A fresh catalog each round. The && skips the load pass when the check pass fails. The bytes
    // are counted twice, once for each pass.
    for (auto _ : state) {
        Inv_Array catalog;
        benchmark::DoNotOptimize(catalog.ReadDriveCatalogData(bytes, dcpCheck, sink) &&
                                 catalog.ReadDriveCatalogData(bytes, dcpLoad, sink));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size() * 2);
}
BENCHMARK(BM_ReadShippedCatalog);

// The last entries of the catalog: the search walks nearly all of it.
void BM_FindDriveForSystem(benchmark::State &state)
{
    TQuietSink sink;
    Inv_Array catalog;
    // Loaded once outside the loop, so only the lookup is timed.
    catalog.ReadDriveCatalogData(shippedCatalog(), dcpLoad, sink);
    const TEditor editor;
    const TProject project;
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog.FindDriveForSystem(editor, project));
}
BENCHMARK(BM_FindDriveForSystem);

// One line of 8 million empty columns against a one-column layout.
void BM_RejectLongLine(benchmark::State &state)
{
    // 8 << 20 is 8,388,608 commas in a single line, against a layout that names one column.
    const QByteArray bytes =
        "[information]\ndst=CatalogNumber\n[drives]\ndst=" + QByteArray(8 << 20, ',') + "\n";
    TQuietSink sink;
    for (auto _ : state) {
        Inv_Array catalog;
        benchmark::DoNotOptimize(catalog.ReadDriveCatalogData(bytes, dcpCheck, sink));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_RejectLongLine);

} // namespace

BENCHMARK_MAIN();
