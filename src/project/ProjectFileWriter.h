// Writes the open project to a project file: the project-level settings, the customer fields of
// step 1 and one item per system, in Windows-1252 with CR LF line ends.
#pragma once

#include "ProjectState.h"
#include "TProjectWindowFields.h"

#include <QByteArray>
#include <QString>

// The date text of the [FILE INFO] section: today in the user's short date form.
QString ProjectFileDateText();

// The bytes of the project file, the systems in the project's order (TProjectState::SystemsInOrder,
// which System_Order then holds exactly). An empty `dateText` writes today's date.
QByteArray ProjectFileData(TProjectState &state, const TProjectWindowFields &fields,
                           const QString &dateText = QString());

// Writes the project to `fileName`, replacing any file of that name only once the new one is
// complete: the data go to a temporary file in the same folder, which takes the old file's place
// after it was written and closed. Any failure shows "File Error." and leaves the old file as it
// was. A successful save also removes the complete copies that interrupted saves of the same
// project left beside it. Answers whether the project was saved.
bool WriteProjectFile(const QString &fileName, TProjectState &state, const TProjectWindowFields &fields,
                      const QString &dateText = QString());
