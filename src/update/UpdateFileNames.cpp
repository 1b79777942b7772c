/*
 * Checks names that come from the update server and turns a safe one into a path inside the
 * program folder, refusing any link on the way.
 */
#include "UpdateFileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

bool IsSafeUpdateFileName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/'))) return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
    }
    // An empty part catches "a//b" and a trailing "/"; "." and ".." parts are refused outright,
    // not resolved.
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
    }
    return true;
}

QString UpdateTargetInFolder(const QString &folder, const QString &name)
{
    if (!IsSafeUpdateFileName(name) || folder.isEmpty()) return QString();
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    for (const QString &part : name.split(QLatin1Char('/'))) {
        // Example: "lib/x.so" tests folder/lib, then folder/lib/x.so. A part that does not exist
        // yet is no link and passes.
        path += QLatin1Char('/') + part;
        // A link inside the folder could lead anywhere: refuse it rather than follow it.
        if (QFileInfo(path).isSymLink()) return QString();
    }
    return path;
}
