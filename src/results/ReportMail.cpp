/*
 * Prepares e-mailing a report. It checks a recipients field and splits it into plain addresses,
 * reduces a base name to an attachment file name of letters, digits and a few marks, builds the
 * argument list for xdg-email, and maps xdg-email's exit status and MAPI codes to result codes and
 * user messages. MailRecipients gives either every address or only the first problem found.
 * MailRecipientsMessage words that problem, and MailArguments takes the addresses, so a field with
 * one unusable address adds no recipients at all.
 */
#include "ReportMail.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace
{
// xdg-email's exit statuses.
constexpr int XdgSyntaxError = 1;
constexpr int XdgFileMissing = 2;
constexpr int XdgToolMissing = 3;
constexpr int XdgActionFailed = 4;
constexpr int XdgNoPermission = 5;

// Characters an address never holds here, each with the reason it is refused.
QString refusedCharacter(QChar c)
{
    if (c.isSpace()) return QStringLiteral("a blank or a line break inside an address");
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
        return QStringLiteral("a control character");
    switch (c.unicode()) {
    case ':':
        return QStringLiteral("\":\", as in a link such as mailto: (give the address alone)");
    case '?':
    case '&':
    case '%':
        return QStringLiteral("\"") + c +
               QStringLiteral("\", which would add to the message (give the address alone)");
    case '"':
    case '\'':
    case '<':
    case '>':
    case '\\':
        return QStringLiteral("\"") + c + QStringLiteral("\", which a plain address does not hold");
    default:
        return {};
    }
}

// Besides letters and digits, an address holds these before the "@" and only "." and "-" after it.
bool localCharacter(QChar c)
{
    // '@' is not in the set. addressProblem only applies this test to the characters before the
    // first '@'.
    return c.isLetterOrNumber() || QStringView(u".!#$+-/^_`{|}~").contains(c);
}
bool domainCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// The field as it can be shown: control characters as \xHH, at most 80 characters.
QString shownField(const QString &field)
{
    // A control character such as U+0007 is shown as "\x07", with at least two hex digits.
    // Anything past 80 characters is dropped and an ellipsis appended.
    constexpr qsizetype Shown = 80;
    QString text;
    for (const QChar c : QStringView(field).first(std::min(field.size(), Shown))) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            text += c;
    }
    if (field.size() > Shown) text += QChar(0x2026);
    return text;
}

// Why one address (already trimmed of blanks) cannot be used; empty when it can.
QString addressProblem(const QString &address)
{
    // Every character is checked before the form, so a refused character is reported before any
    // form problem.
    for (const QChar c : address) {
        const QString refused = refusedCharacter(c);
        if (!refused.isEmpty()) return QStringLiteral("it holds ") + refused + QLatin1Char('.');
    }
    const QString form =
        QStringLiteral("\"") + shownField(address) + QStringLiteral("\" is not of the form name@domain.");
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // "@b.org", "a@" and "a@b@c" all fail here: the single "@" needs something on both sides.
    if (at <= 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0) return form;
    // An address starting with '-' would read like an option on xdg-email's command line. A
    // leading '.' is refused as well.
    if (address.startsWith(QLatin1Char('-')) || address.startsWith(QLatin1Char('.')))
        return QStringLiteral("\"") + shownField(address) + QStringLiteral("\" begins with \"") + address[0] +
               QStringLiteral("\".");
    const QStringView domain = QStringView(address).sliced(at + 1);
    for (qsizetype i = 0; i < at; ++i)
        if (!localCharacter(address[i]))
            return QStringLiteral("it holds \"") + address[i] +
                   QStringLiteral("\", which a plain address does not hold.");
    for (const QChar c : domain)
        if (!domainCharacter(c))
            return QStringLiteral("the domain after \"@\" holds \"") + c + QStringLiteral("\".");
    // "a@.b", "a@b." and "a@b..c" give the form message. A domain without any dot, such as
    // "a@localhost", passes.
    if (domain.startsWith(QLatin1Char('.')) || domain.startsWith(QLatin1Char('-')) ||
        domain.endsWith(QLatin1Char('.')) || domain.contains(QStringLiteral("..")))
        return form;
    return {};
}

} // namespace

// Codes not in the table, such as 7, negative codes or anything above 26, give "UNKNOWN".
QString MapiErrorName(int code)
{
    static const QHash<int, QString> names{
        {0, QStringLiteral("SUCCESS")},
        {1, QStringLiteral("USER_ABORT")},
        {2, QStringLiteral("EMAIL FAILURE")},
        {3, QStringLiteral("LOGON FAILURE")},
        {4, QStringLiteral("DISK FULL")},
        {5, QStringLiteral("INSUFFICIENT MEMORY")},
        {6, QStringLiteral("ACCESS DENIED")},
        {8, QStringLiteral("TOO MANY SESSIONS")},
        {9, QStringLiteral("TOO MANY FILES")},
        {10, QStringLiteral("TOO MANY RECIPIENTS")},
        {11, QStringLiteral("ATTACHMENT NOT FOUND")},
        {12, QStringLiteral("ATTACHMENT OPEN FAILURE")},
        {13, QStringLiteral("ATTACHMENT WRITE FAILURE")},
        {14, QStringLiteral("UNKNOWN RECIPIENT")},
        {15, QStringLiteral("NO MESSAGES / BAD RECIPIENT")},
        {16, QStringLiteral("NO MESSAGES / BAD RECIPIENT")},
        {17, QStringLiteral("INVALID MESSAGE")},
        {18, QStringLiteral("MESSAGE TOO BIG")},
        {19, QStringLiteral("INVALID SESSION")},
        {20, QStringLiteral("MAIL TYPE NOT SUPPORTED")},
        {21, QStringLiteral("AMBIGUOUS RECIPIENT")},
        {22, QStringLiteral("MESSAGE IN USE")},
        {23, QStringLiteral("NETWORK FAILURE")},
        {24, QStringLiteral("INVALID EDIT FIELDS")},
        {25, QStringLiteral("INVALID RECIPIENTS")},
        {26, QStringLiteral("NO SUPPORTED")},
    };
    return names.value(code, QStringLiteral("UNKNOWN"));
}

TMailRecipients MailRecipients(const QString &field)
{
    TMailRecipients recipients;
    QString list = field;
    list.replace(QLatin1Char(';'), QLatin1Char(','));
    for (const QString &part : list.split(QLatin1Char(','))) {
        // Blanks around an address are allowed; other white space and controls nowhere.
        qsizetype first = 0, last = part.size();
        while (first < last && part[first] == QLatin1Char(' '))
            ++first;
        while (last > first && part[last - 1] == QLatin1Char(' '))
            --last;
        if (first == last) continue;
        const QString address = part.sliced(first, last - first);
        const QString problem = addressProblem(address);
        if (!problem.isEmpty()) return {{}, problem};
        recipients.Addresses << address;
    }
    return recipients;
}

QString MailRecipientsMessage(const QString &field, const QString &problem)
{
    return QStringLiteral("The e-mail address \"") + shownField(field) +
           QStringLiteral("\" cannot be used: ") + problem +
           QStringLiteral("\nEnter plain addresses such as name@example.com, separated by commas. "
                          "Nothing was e-mailed.");
}

QString MailAttachmentName(const QString &baseName)
{
    // Stops at 100 characters and turns every other character into '_'. Leading '.', '-' and
    // blanks are then removed, so the result can be shorter than 100. For example "../Q1 report"
    // becomes ".._Q1 report", then "_Q1 report.pdf". A name left empty or blank becomes "Plenmark
    // Report.pdf".
    constexpr qsizetype Longest = 100;
    QString name;
    for (const QChar c : baseName) {
        if (name.size() == Longest) break;
        const bool safe = c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_') ||
                          c == QLatin1Char('-') || c == QLatin1Char(' ');
        name += safe ? c : QLatin1Char('_');
    }
    while (!name.isEmpty() && (name.front() == QLatin1Char('.') || name.front() == QLatin1Char('-') ||
                               name.front() == QLatin1Char(' ')))
        name.remove(0, 1);
    if (name.trimmed().isEmpty()) name = QStringLiteral("Plenmark Report");
    return name + QStringLiteral(".pdf");
}

QStringList MailArguments(const QString &subject, const QString &attachment, const QString &recipient)
{
    QStringList arguments;
    if (!subject.isEmpty()) arguments << QStringLiteral("--subject") << subject;
    // A relative attachment path is made absolute against the current directory.
    if (!attachment.isEmpty())
        arguments << QStringLiteral("--attach") << QFileInfo(attachment).absoluteFilePath();
    // Only plain addresses: one that reads like an option or adds to the link is left out.
    arguments << MailRecipients(recipient).Addresses;
    return arguments;
}

int MailResultOfXdgEmail(bool started, int exitCode)
{
    // A program that did not start means xdg-email is missing. Any exit status not listed below
    // counts as a general failure.
    if (!started) return MailResult::NoMailProgram;
    switch (exitCode) {
    case 0:
        return MailResult::Success;
    case XdgSyntaxError:
        return MailResult::InvalidMessage;
    case XdgFileMissing:
        return MailResult::AttachmentNotFound;
    case XdgToolMissing:
        return MailResult::NotAvailable;
    case XdgActionFailed:
        return MailResult::Failure;
    case XdgNoPermission:
        return MailResult::AccessDenied;
    default:
        return MailResult::Failure;
    }
}

// Only NoMailProgram, NotAvailable and results above LogonFailure get a message. Every other
// result gives an empty string.
QString MailResultMessage(int result)
{
    const QString notAvailable = QStringLiteral("E-Mail function [MAPI] is not available.\n");
    if (result == MailResult::NoMailProgram)
        return notAvailable + QStringLiteral("The program xdg-email, which hands the report to your e-mail "
                                             "program, is not installed: install the package xdg-utils.");
    if (result == MailResult::NotAvailable)
        return notAvailable +
               QStringLiteral("No e-mail program is set to open mailto: links. Choose your e-mail program "
                              "in the desktop's settings for default applications, or name it with "
                              "\"xdg-mime default PROGRAM.desktop x-scheme-handler/mailto\".");
    if (result > MailResult::LogonFailure)
        return QStringLiteral("Error detected while sending mail [") + MapiErrorName(result) +
               QLatin1Char(']');
    return {};
}
