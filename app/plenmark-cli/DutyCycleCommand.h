// plenmark-cli dutycycle: the duty cycle a trend log gives, as the window's "Import Duty Cycle…"
// previews it, printed as a table or as one JSON document.
#pragma once

#include <QString>

class QCommandLineParser;

// The options of the dutycycle command.
void AddDutyCycleOptions(QCommandLineParser &parser);
// True when one of the dutycycle command's own options is set.
bool DutyCycleOptionSet(const QCommandLineParser &parser);
// Exit status: 0 printed; 2 a bad option, a log that cannot be read or that gives no duty cycle
// (the reason on standard error); 4 standard output could not be written.
int RunDutyCycleCommand(const QCommandLineParser &parser, const QString &logFile, bool json);
