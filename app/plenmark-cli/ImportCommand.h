// plenmark-cli import: the systems of a motor list added to a project file, new or existing.
#pragma once

#include <QString>

class QCommandLineParser;

// The options of the import command.
void AddImportOptions(QCommandLineParser &parser);
// True when one of the import command's options is set.
bool ImportOptionSet(const QCommandLineParser &parser);
// Prints each row's outcome. Exit status: 0 every row was imported; 1 some rows were refused and
// the others imported; 2 nothing was imported (a bad option, a list or project that cannot be read,
// no good row, a project that cannot be written; the reason on standard error).
int RunImportCommand(const QCommandLineParser &parser, const QString &listFile, bool defaults);
