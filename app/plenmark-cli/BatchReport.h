// plenmark-cli report FILE... --out-dir DIR: the energy reports of many projects at once, one file
// (or one set of page files) per project named after the project file.
//
// Each project's report is written by a worker: this program run again with the single-project
// report command. The report draws its charts through Qt Charts scenes, which live on the thread of
// the application and lean on program-wide state (the drive catalog, the font database), so
// reports cannot run side by side in threads of one process; processes also keep a project that
// takes its worker down from touching the others.
#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

// The options of the batch form (--out-dir, --jobs).
void AddBatchReportOptions(QCommandLineParser &parser);

// Exit status: 0 every report written; 1 some projects failed and the others were written; 2 bad
// options or not one report written. Prints a line per project, in the order given, and a count.
int RunBatchReport(const QCommandLineParser &parser, const QStringList &projectFiles, bool defaults);

// The file a project's report gets in `folder`: the project file's name without its last suffix,
// with the format's extension ("Plant.PLMKPJProj" as PDF: "Plant.pdf").
QString BatchReportFileName(const QString &folder, const QString &projectFile, const QString &extension);
