// A plain-text line writer for the analysis debug log. Each line opens, appends and closes the
// file; every file error is swallowed, since the log must never disturb a calculation. A name held
// by anything but a regular file (a pipe would hold the calculation up) is not written. The lines
// may go to a buffer of the caller's instead, which writes them whole when the calculation is over.
#pragma once

#include "XebShared.h"

#include <QString>

struct TXebDebugLogSettings {
    bool Append = false;
    QString FileName;
};

class TXebDebugLog
{
  public:
    void Create(bool &Success, const TXebDebugLogSettings &Settings);
    TXebClassState State() const { return m_bcsClassState; }

    void LogValue(const QString &Value, const QString &Description, int Index1 = -1, int Index2 = -1);
    void LogValue(bool Value, const QString &Description, int Index1 = -1, int Index2 = -1);
    void LogValue(qint64 Value, const QString &Description, int Index1 = -1, int Index2 = -1);
    void LogValue(int Value, const QString &Description, int Index1 = -1, int Index2 = -1)
    {
        LogValue(static_cast<qint64>(Value), Description, Index1, Index2);
    }
    void LogValue(double Value, const QString &Description, int Index1 = -1, int Index2 = -1);

    // The line a value is written as.
    static QString FormatLine(const QString &ValueText, const QString &Description, int Index1, int Index2);

    // The program's log file: the temporary folder, "XebEnergy_", the program name, ".log".
    static QString DefaultFileName();
    // Where logs go (the temporary folder unless set); tests point it elsewhere.
    static void SetLogFolder(const QString &folder);
    // A file of the caller's choice in place of the program's log file (the command line's
    // --debug-log); empty brings the program's back.
    static void SetLogFileName(const QString &fileName);
    // Every line goes to the end of `buffer` in place of a file, until it is set back to null.
    static void SetLogBuffer(QByteArray *buffer);

  private:
    void writeLine(const QString &line);

    TXebClassState m_bcsClassState = TXebClassState::Uninitialized;
    bool m_blnAppend = false;
    QString m_strFileName;
};
