// Reads a project file of any of its three generations: the current one, files tagged
// "PLM ENERGY FILE ..." (keys and lists converted while reading) and untagged older files with
// positional customer lines and "P"-coded parameter lines.
//
// A read runs twice: the check (pfmCheck) parses and validates the whole file and stores nothing;
// only when it succeeded does the apply (pfmApply) parse again and, at its successful end, store
// the customer record, the systems and the setup values. A read that fails stores nothing and
// shows at most one message: "File Error.", the field's "<title> Error: Line <n>.", or
// "Error: Item not closed."; a few damaged forms fail without a message.
#pragma once

#include "ProjectState.h"
#include "TProjectSetupTarget.h"

#include <QByteArray>
#include <QString>

enum TProjectFileReadMode { pfmCheck = 0, pfmApply = 1 };

// Reads a whole project file: 0, or the I/O error code that ReportFileError turns into
// "File Error." (also for anything but a regular file and for a file above the size limit).
int ReadProjectFileBytes(const QString &fileName, QByteArray &data);

// `setup` receives the setup values at the end of an applied read; without one only the values
// the project state holds itself (currency mode and text, units, power unit) are taken.
bool ReadProjectFile(const QString &fileName, int mode, TProjectState &state, TProjectSetupTarget *setup);
bool ReadProjectData(const QByteArray &data, int mode, TProjectState &state, TProjectSetupTarget *setup);

// Opens a project the way the Open command does, on one reading of the file: the check; then,
// with the settings owned by the project, the apply; then the project becomes the open one
// (file name, active, unchanged, the project type of its customer record and a system count
// capped by that type). On a failed apply the caller reloads the stored settings.
bool OpenProjectFileHeadless(const QString &fileName, TProjectState &state, TProjectSetupTarget &setup);
