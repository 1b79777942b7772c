// Project file reader: any bytes end in success or in at most one message, never a crash. The check
// stores nothing; when it succeeds the apply of the same bytes succeeds too, with no message; what
// loads is then saved again.
#include "MessageSink.h"
#include "ProjectFileReader.h"
#include "ProjectFileWriter.h"
#include "ProjectState.h"
#include "TLoadedProjectFields.h"
#include "TProjectStateSetup.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TRecordingMessageSink messages;
    TProjectState state(messages);
    TProjectStateSetup setup(state);

    const bool checked = ReadProjectData(bytes, pfmCheck, state, &setup);
    if (messages.Messages.size() > (checked ? 0u : 1u)) std::abort();
    const CustomerInfo_Rec &c = state.Customer_Info;
    if (state.System_Count() != 0 || !c.Project.isEmpty() || !c.Contact.isEmpty() || c.Project_Type != -1 ||
        state.Currency_Mode != 1 || state.Dimension_Mode != 0 || state.Project_Analysis.Power_Kw_Selected() ||
        state.Custom1_Title != QStringLiteral("Custom 1"))
        std::abort(); // the check stored something
    if (!checked) return 0;

    state.Project_Owns_Settings = true;
    if (!ReadProjectData(bytes, pfmApply, state, &setup) || !messages.Messages.empty()) std::abort();
    if (state.System_Count() < 0 || state.System_Count() > 250) std::abort();
    state.Project_Type = c.Project_Type;
    TLoadedProjectFields fields(state);
    const QByteArray saved = ProjectFileData(state, fields, QStringLiteral("1/2/24"));
    if (!saved.startsWith("[FILE INFO]\r\n")) std::abort();
    return 0;
}
