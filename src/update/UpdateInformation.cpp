/*
 * Reads and writes the text of the update information file. ParseUpdateInformation walks the text
 * line by line through its sections in a fixed order and collects everything into a local copy,
 * which it hands over only when the whole text passed, so a refused file changes nothing.
 * parseFileLine splits each file line, and the name check of UpdateFileNames.h decides whether its
 * name is usable. FormatUpdateInformation writes the same layout back.
 */
#include "UpdateInformation.h"

#include "UpdateFileNames.h"
#include "UpdateVersion.h"

#include <QList>
#include <QSet>

namespace
{

constexpr int FormatVersion = 1;
constexpr int Sha256Length = 32;
const QByteArray UpdateSection = "[Update]";
const QByteArray FilesSection = "[Files]";
const QByteArray WhatsNewSection = "[WhatsNew]";

bool isHex(const QByteArray &text)
{
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// "<sha256> <size> <x|-> <name>"; the name is the rest of the line and may hold blanks.
bool parseFileLine(const QByteArray &line, TUpdateFile &file)
{
    // The first three spaces end the hash, the size and the mode; any further space belongs to the
    // name. Example: "<64 hex> 1024 x bin/my tool" gives size 1024, executable, name "bin/my
    // tool". Two spaces in a row leave an empty field, which fails below.
    const int first = line.indexOf(' ');
    const int second = first < 0 ? -1 : line.indexOf(' ', first + 1);
    const int third = second < 0 ? -1 : line.indexOf(' ', second + 1);
    if (third < 0) return false;
    const QByteArray hash = line.left(first);
    const QByteArray size = line.mid(first + 1, second - first - 1);
    const QByteArray mode = line.mid(second + 1, third - second - 1);
    if (hash.size() != 2 * Sha256Length || !isHex(hash)) return false;
    bool ok = false;
    file.Size = size.toLongLong(&ok);
    // Besides the number check, a leading '+' and a negative size are refused.
    if (!ok || file.Size < 0 || size.startsWith('+')) return false;
    if (mode != "x" && mode != "-") return false;
    file.Executable = mode == "x";
    // The hash was checked above to be 64 hex digits, so this gives the 32 raw bytes.
    file.Sha256 = QByteArray::fromHex(hash);
    file.Name = QString::fromUtf8(line.mid(third + 1));
    return IsSafeUpdateFileName(file.Name);
}

} // namespace

QStringList TUpdateInformation::FileNames() const
{
    QStringList names;
    for (const TUpdateFile &file : Files)
        names << file.Name;
    return names;
}

const TUpdateFile *TUpdateInformation::FindFile(const QString &name) const
{
    // Names are unique in a parsed list, so the first match is the only one; the pointer stays
    // valid only while Files is not changed.
    for (const TUpdateFile &file : Files)
        if (file.Name == name) return &file;
    return nullptr;
}

bool ParseUpdateInformation(const QByteArray &text, TUpdateInformation &information, QString &error)
{
    TUpdateInformation read;
    // Start expects [Update]; [Files] is accepted only in Update, and [WhatsNew] only in Files, so
    // the sections come in this order and each once. A header out of place falls through to the
    // other branches and is refused there.
    enum { Start, Update, Files } section = Start;
    bool sawFormat = false;
    QSet<QString> names;
    int position = 0;
    int lineNumber = 0;
    auto fail = [&](const QString &reason) {
        error = QStringLiteral("Line %1: %2").arg(lineNumber).arg(reason);
        return false;
    };
    while (position < text.size()) {
        int end = text.indexOf('\n', position);
        if (end < 0) end = static_cast<int>(text.size());
        QByteArray line = text.mid(position, end - position);
        // Moves past the LF; on a last line without one it goes one past the end, which ends the
        // loop.
        position = end + 1;
        ++lineNumber;
        if (line.endsWith('\r')) line.chop(1);

        if (section == Start) {
            if (line != UpdateSection) return fail(QStringLiteral("the file does not start with [Update]"));
            section = Update;
        } else if (line == FilesSection && section == Update) {
            section = Files;
        } else if (line == WhatsNewSection && section == Files) {
            // Everything after the [WhatsNew] line is the text, taken verbatim except that CRLF
            // becomes LF; the loop ends here, so nothing after it is parsed.
            QByteArray rest = position < text.size() ? text.mid(position) : QByteArray();
            rest.replace("\r\n", "\n");
            read.WhatsNew = QString::fromUtf8(rest);
            position = static_cast<int>(text.size());
            break;
        } else if (section == Update) {
            // In the Update section every line must be a setting, an empty one included, since it
            // has no "=".
            const int equals = line.indexOf('=');
            const QByteArray key = line.left(equals);
            const QByteArray value = line.mid(equals + 1);
            if (equals < 0) return fail(QStringLiteral("a setting without \"=\""));
            if (key == "Format") {
                // Only exactly "1" passes; "01" or "1 " are refused.
                if (value != QByteArray::number(FormatVersion))
                    return fail(QStringLiteral("format %1 is not known").arg(QString::fromUtf8(value)));
                sawFormat = true;
            } else if (key == "Version") {
                read.Version = QString::fromUtf8(value);
                if (!IsUpdateVersion(read.Version))
                    return fail(QStringLiteral("the version is not readable"));
            } else {
                return fail(QStringLiteral("unknown setting %1").arg(QString::fromUtf8(key)));
            }
        } else if (line.isEmpty()) {
            // Empty lines are skipped only in the Files section.
            continue;
        } else {
            TUpdateFile file;
            if (!parseFileLine(line, file)) return fail(QStringLiteral("the file line is not usable"));
            if (names.contains(file.Name)) return fail(QStringLiteral("%1 is named twice").arg(file.Name));
            names.insert(file.Name);
            read.Files.push_back(file);
        }
    }
    if (!sawFormat) return fail(QStringLiteral("the format is missing"));
    // An empty "Version=" value was already refused by IsUpdateVersion, so this catches only a
    // missing Version line.
    if (read.Version.isEmpty()) return fail(QStringLiteral("the version is missing"));
    if (read.Files.empty()) return fail(QStringLiteral("no file is listed"));
    information = read;
    error.clear();
    return true;
}

QByteArray FormatUpdateInformation(const TUpdateInformation &information)
{
    QByteArray text;
    text += UpdateSection + "\nFormat=" + QByteArray::number(FormatVersion) +
            "\nVersion=" + information.Version.toUtf8() + "\n" + FilesSection + "\n";
    for (const TUpdateFile &file : information.Files)
        text += file.Sha256.toHex() + ' ' + QByteArray::number(file.Size) + ' ' +
                (file.Executable ? "x" : "-") + ' ' + file.Name.toUtf8() + '\n';
    // The WhatsNew text follows its header unchanged, so a parse gives it back as it was unless it
    // holds CRLF, which comes back as LF.
    text += WhatsNewSection + "\n" + information.WhatsNew.toUtf8();
    return text;
}
