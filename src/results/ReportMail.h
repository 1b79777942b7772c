// Handing the report to the user's mail client: the message the report sends, the names of the
// mail interface's result codes, and how the desktop's xdg-email answers map onto them.
#pragma once

#include <QString>
#include <QStringList>

// Result codes of the mail hand-over, numbered as the Simple MAPI results.
namespace MailResult
{
constexpr int NoMailProgram = -1; // nothing to hand the message to: nothing is shown
constexpr int Success = 0;
constexpr int UserAbort = 1;
constexpr int Failure = 2;
constexpr int LogonFailure = 3;
constexpr int AccessDenied = 6;
constexpr int AttachmentNotFound = 11;
constexpr int InvalidMessage = 17;
// The program to hand over to exists but cannot send ("E-Mail function [MAPI] is not available.").
constexpr int NotAvailable = 1000;
} // namespace MailResult

QString MapiErrorName(int code);

// The arguments of xdg-email for a message with the subject, the attachment and the recipient
// (each may be empty): no shell ever sees them.
QStringList MailArguments(const QString &subject, const QString &attachment, const QString &recipient);
// The result code of an xdg-email exit status; a program that could not be started is NoMailProgram.
int MailResultOfXdgEmail(bool started, int exitCode);
// The message to show for a result, empty when none is shown.
QString MailResultMessage(int result);
