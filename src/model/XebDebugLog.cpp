/*
 * Writes debug-log lines. Each LogValue overload turns its value into text, FormatLine adds the
 * description and indices, and writeLine sends the line to a caller's buffer or opens, writes and
 * closes the file. Create must succeed first, or every LogValue is dropped. Three file-scope
 * globals, shared by all instances and changed only through the static setters, hold the log
 * folder, an override file name and the buffer.
 */
#include "XebDebugLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
QString g_logFolder;
QString g_logFileName;
// Stored as given and never deleted here, so the caller keeps it alive until it sets it back to
// null.
QByteArray *g_logBuffer = nullptr;
} // namespace

void TXebDebugLog::Create(bool &Success, const TXebDebugLogSettings &Settings)
{
    Success = false;
    // An empty name leaves the state Uninitialized, so every later LogValue writes nothing.
    if (Settings.FileName.isEmpty()) return;
    m_blnAppend = Settings.Append;
    m_strFileName = Settings.FileName;
    m_bcsClassState = TXebClassState::Initialized;
    Success = true;
}

QString TXebDebugLog::FormatLine(const QString &ValueText, const QString &Description, int Index1, int Index2)
{
    // For example, ("0.9", "Eff", 3, 5) gives "Eff[3, 5]: 0.9", and ("0.9", "Eff", -1, 5) gives
    // "Eff: 0.9", because Index2 shows only inside Index1's brackets. An empty description returns
    // the value text alone.
    if (Description.isEmpty()) return ValueText;
    QString line = Description;
    if (Index1 >= 0) {
        line += QLatin1Char('[') + QString::number(Index1);
        if (Index2 >= 0) line += QStringLiteral(", ") + QString::number(Index2);
        line += QLatin1Char(']');
    }
    return line + QStringLiteral(": ") + ValueText;
}

void TXebDebugLog::LogValue(const QString &Value, const QString &Description, int Index1, int Index2)
{
    if (m_bcsClassState == TXebClassState::Initialized)
        writeLine(FormatLine(Value, Description, Index1, Index2));
}

void TXebDebugLog::LogValue(bool Value, const QString &Description, int Index1, int Index2)
{
    LogValue(Value ? QStringLiteral("True") : QStringLiteral("False"), Description, Index1, Index2);
}

void TXebDebugLog::LogValue(qint64 Value, const QString &Description, int Index1, int Index2)
{
    LogValue(IntToText(Value, 0, LocaleFormat), Description, Index1, Index2);
}

void TXebDebugLog::LogValue(double Value, const QString &Description, int Index1, int Index2)
{
    LogValue(FloatToText(Value, 10, 10, InvariantFormat), Description, Index1, Index2);
}

void TXebDebugLog::writeLine(const QString &line)
{
    // A buffer wins over the file: the file name and the append flag are not consulted while one
    // is set.
    if (g_logBuffer) {
        g_logBuffer->append((line + QLatin1Char('\n')).toUtf8());
        return;
    }
    const QFileInfo info(m_strFileName);
    // A name that does not exist yet passes this test, so the first write creates the file.
    if (info.exists() && !info.isFile()) return;
    QFile file(m_strFileName);
    // Append applies only to a file that already exists; otherwise each call truncates. With
    // Append off, the file therefore holds only the latest line.
    const QIODevice::OpenMode mode = (m_blnAppend && file.exists())
                                         ? (QIODevice::Append | QIODevice::Text)
                                         : (QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    if (!file.open(mode)) return;
    file.write((line + QLatin1Char('\n')).toUtf8());
    file.close();
}

QString TXebDebugLog::DefaultFileName()
{
    if (!g_logFileName.isEmpty()) return g_logFileName;
    QString program = QCoreApplication::instance()
                          ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                          : QStringLiteral("plenmark");
    // For example, "calc.EXE" becomes "calc", giving <temp>/XebEnergy_calc.log. A name set through
    // SetLogFileName returns early and skips all of this.
    if (program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) program.chop(4);
    const QString folder = g_logFolder.isEmpty() ? QDir::tempPath() : g_logFolder;
    return folder + QLatin1Char('/') + QStringLiteral("XebEnergy_") + program + QStringLiteral(".log");
}

void TXebDebugLog::SetLogFolder(const QString &folder)
{
    g_logFolder = folder;
}

void TXebDebugLog::SetLogFileName(const QString &fileName)
{
    g_logFileName = fileName;
}

void TXebDebugLog::SetLogBuffer(QByteArray *buffer)
{
    g_logBuffer = buffer;
}
