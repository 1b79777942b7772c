#include "ReportMail.h"

#include <QHash>

namespace
{
// xdg-email's exit statuses.
constexpr int XdgSyntaxError = 1;
constexpr int XdgFileMissing = 2;
constexpr int XdgToolMissing = 3;
constexpr int XdgActionFailed = 4;
constexpr int XdgNoPermission = 5;
} // namespace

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

QStringList MailArguments(const QString &subject, const QString &attachment, const QString &recipient)
{
    QStringList arguments;
    if (!subject.isEmpty()) arguments << QStringLiteral("--subject") << subject;
    if (!attachment.isEmpty()) arguments << QStringLiteral("--attach") << attachment;
    // A recipient that looks like an option would be taken for one.
    if (!recipient.trimmed().isEmpty() && !recipient.trimmed().startsWith(QLatin1Char('-')))
        arguments << recipient.trimmed();
    return arguments;
}

int MailResultOfXdgEmail(bool started, int exitCode)
{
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

QString MailResultMessage(int result)
{
    if (result == MailResult::NotAvailable) return QStringLiteral("E-Mail function [MAPI] is not available.");
    if (result > MailResult::LogonFailure)
        return QStringLiteral("Error detected while sending mail [") + MapiErrorName(result) +
               QLatin1Char(']');
    return {};
}
