// Program versions as the update server and the program write them: numbers joined by dots
// ("2.0.0.3"). A missing trailing number counts as 0, so "2.0" and "2.0.0.0" are the same version.
#pragma once

#include <QString>

// Whether the text is a version: one to four numbers of at most nine digits, joined by dots.
bool IsUpdateVersion(const QString &text);

// -1, 0 or 1 as `a` is older than, the same as or newer than `b`; 0 when either is no version
// (an unreadable version is never newer).
int CompareUpdateVersions(const QString &a, const QString &b);
