// Motor list reader: any bytes end in a list that cannot be read (one reason, no rows) or in rows,
// each either refused with its reason or made a system, never a crash. No more systems are accepted
// than the project has room for, the rows keep the order of their lines, and the catalog's
// selection stays as it was.
#include "Cp1252.h"
#include "DriveCatalog.h"
#include "MessageSink.h"
#include "MotorList.h"
#include "ProjectState.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace
{

// The window's lists with every feature on.
TMotorListChoices choices()
{
    TMotorListChoices c;
    c.FanFlowControls = {{QStringLiteral("Bypass Damper"), 4},
                         {QStringLiteral("Inlet Guide Vane"), 0},
                         {QStringLiteral("Outlet Damper (Ride the Fan Curve)"), 1},
                         {QStringLiteral("Custom 1"), 2},
                         {QStringLiteral("Custom 2"), 3}};
    c.PumpFlowControls = {{QStringLiteral("Bypass Valve"), 4},
                          {QStringLiteral("Discharge Valve"), 0},
                          {QStringLiteral("Custom 1"), 2},
                          {QStringLiteral("Custom 2"), 3}};
    c.DriveSeries = {{QStringLiteral("RQ800"), 2},
                     {QStringLiteral("RQ200"), 3},
                     {QStringLiteral("RQ400"), 0},
                     {QStringLiteral("RQ600"), 1}};
    return c;
}

const QString Catalog =
    QStringLiteral("[units]\npwr=hp\n"
                   "[lookup]\ndst=DriveSeries,Motor_Voltage,Motor_Power\n"
                   "[lookupcomparison]\ndst=Equal,Equal,LessThan_Equal\n"
                   "[populate]\ndst=Drive_Price,Motor_Fla\n"
                   "[information]\n"
                   "dst=DriveSeries,CatalogNumber,Motor_Voltage,Motor_Power,Drive_Price,Motor_Fla\n"
                   "[drives]\n"
                   "dst=2,A-5,460,5,1200,7.6\n"
                   "dst=2,A-100,460,100,9100,124\n");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TRecordingMessageSink messages;
    TProjectState state(messages);
    state.Project_Active = true;
    state.Project_Type = 1;
    state.SetSystem_Count(240); // room for ten
    static Inv_Array catalog;
    if (catalog.Drives.empty()) {
        const QByteArray text = EncodeCp1252(Catalog);
        if (!catalog.ReadDriveCatalogData(text, dcpCheck, messages) ||
            !catalog.ReadDriveCatalogData(text, dcpLoad, messages))
            std::abort();
    }
    catalog.Selected_Drive = 1;

    const TMotorList list = ReadMotorList(bytes, state, catalog, choices());
    if (catalog.Selected_Drive != 1 || !messages.Messages.empty() || state.System_Count() != 240)
        std::abort();
    if (!list.Error.isEmpty() && !list.Rows.empty()) std::abort();
    if (list.Room != 10 || list.AcceptedCount() > list.Room) std::abort();
    int line = 0;
    for (const TMotorListRow &row : list.Rows) {
        if (row.Line <= line) std::abort();
        line = row.Line;
        if (row.Accepted() != (row.System != nullptr)) std::abort();
        if (row.System && row.System->Application_Description() != row.Name) std::abort();
    }
    if (list.Systems().size() != static_cast<size_t>(list.AcceptedCount())) std::abort();
    return 0;
}
