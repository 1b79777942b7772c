// Drive catalog reader: any bytes must end in success or exactly one message, never a crash, and a
// failed read must leave the catalog empty. What loads is then run through the lookups.
#include "DriveCatalog.h"
#include "MessageSink.h"
#include "XebEnergy.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace
{

// It aborts, and so fails the fuzz run, on any message that is not an error with an Ok button. It
// counts all other messages.
class TCountingSink : public TMessageSink
{
  public:
    TMessageResult ShowMessage(const QString &, TMessageIcon icon, TMessageButtons buttons) override
    {
        if (icon != TMessageIcon::Error || buttons != TMessageButtons::Ok) std::abort();
        ++Count;
        return TMessageResult::Ok;
    }
    int Count = 0;
};

// The editor values are fixed: series code 2, voltage 460, 7.5 at parameter 8, and a catalog
// number with spaces and lower case that the lookups receive as it stands. The setters discard
// their input.
class TEditor : public TDriveEditorValues
{
  public:
    int BypassOption() const override { return 0; }
    int DriveSeriesCode() const override { return 2; }
    QString VoltageText() const override { return QStringLiteral("460"); }
    QString ParameterText(int index) const override { return index == 8 ? QStringLiteral("7.5") : QString(); }
    void SetParameterText(int, const QString &) override {}
    QString CatalogNumberText() const override { return QStringLiteral(" rq800-4a-000750 "); }
    void SetCatalogNumberText(const QString &) override {}
};

class TProject : public TXebProjectContext
{
  public:
    bool Power_Kw_Selected() const override { return true; }
    TXebCompatibilityMode CompatibilityMode() const override { return bcmKorvane; }
};

// This is true only when every field listed is empty, which is the state a failed read or the
// check pass must leave.
bool isEmpty(const Inv_Array &c)
{
    return c.Drives.empty() && c.LookupOrder.empty() && c.Notes.isEmpty() && c.PopulateOrder.empty() &&
           c.SupportedEntries.none() && c.Units_Currency.isEmpty() && c.Units_Dimensions.isEmpty() &&
           c.Units_Power.isEmpty() && c.Units_Weight.isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    Inv_Array catalog;
    // One catalog goes through the check pass and then the load pass, each with a fresh sink. A
    // failed pass must report exactly one message and a successful one none, and after the check
    // pass the catalog must still be empty.
    for (const int pass : {dcpCheck, dcpLoad}) {
        TCountingSink sink;
        const bool ok = catalog.ReadDriveCatalogData(bytes, pass, sink);
        if (sink.Count != (ok ? 0 : 1)) std::abort();
        if ((!ok || pass == dcpCheck) && !isEmpty(catalog)) std::abort();
        // Input that fails either pass ends here, so the lookups run only on a catalog that
        // loaded.
        if (!ok) return 0;
    }
    TEditor editor;
    TProject project;
    catalog.FindDriveForSystem(editor, project);
    // The selected index must stay below the drive count.
    if (catalog.Selected_Drive >= static_cast<qint32>(catalog.Drives.size())) std::abort();
    catalog.FindDriveByCatalogNumber(editor);
    // Every loaded drive goes through the power and note lookups. Their results are not checked,
    // only that the calls return.
    for (int i = 0; i < static_cast<int>(catalog.Drives.size()); ++i) {
        catalog.GetEntryMotorPower(i, project);
        catalog.NoteTexts(catalog.Drives[static_cast<size_t>(i)]);
        // No program folder: only the name checks run, the file system is never asked.
        if (!DrawingPath(catalog.Drives[static_cast<size_t>(i)], QString()).isEmpty()) std::abort();
    }
    return 0;
}
