// plenmark-cli summary FILE... --format csv|xlsx|json --out PATH: the key figures of many projects
// in one file, a row per system and one per project.
#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

// Exit status: 0 written with every project; 1 written, but some projects could not be read (they
// are named on standard error and left out); 2 bad options, no project could be read or the file
// could not be written.
int RunSummaryCommand(const QCommandLineParser &parser, const QStringList &projectFiles, bool defaults);
