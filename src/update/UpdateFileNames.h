// File names that come from the update server. They name files inside the program folder and can
// reach nothing outside it: no absolute names, no "..", no links followed on the way.
#pragma once

#include <QString>

// A relative name with "/" between its parts: no empty part, no "." or "..", no "\", no ":" and
// no control character.
bool IsSafeUpdateFileName(const QString &name);

// The file `name` inside `folder` when the name is safe and no part of the way to it within the
// folder is a symbolic link (the file itself included); empty otherwise. Parts that do not exist
// yet are fine: the install creates them.
QString UpdateTargetInFolder(const QString &folder, const QString &name);
