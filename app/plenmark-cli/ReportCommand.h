// plenmark-cli report: the energy report of a project written to a file without a window.
#pragma once

#include <QString>

class QCommandLineParser;

// The options of the report command.
void AddReportOptions(QCommandLineParser &parser);
// True when one of the report command's options is set.
bool ReportOptionSet(const QCommandLineParser &parser);
// Exit status: 0 written; 2 a bad option, a project that cannot be read or a file that cannot be
// written (the reason on standard error).
int RunReportCommand(const QCommandLineParser &parser, const QString &projectFile, bool defaults);
