// Runs a reader of our outputs (pdftotext, pdfinfo, unrtf, xmllint, python3 with openpyxl) or one
// of our own programs and keeps what it printed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct TTool {
    int ExitCode = -1; // -1: it did not start, crashed or took longer than two minutes
    QString Out;
    QString Err;
};

inline TTool runTool(const QString &program, const QStringList &arguments)
{
    constexpr int Patience = 120000; // milliseconds
    QProcess process;
    process.start(program, arguments);
    TTool result;
    if (!process.waitForFinished(Patience)) return result;
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Out = QString::fromUtf8(process.readAllStandardOutput());
    result.Err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
