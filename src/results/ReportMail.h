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

// The recipients of the Step 1 e-mail field: plain addresses "name@domain", separated by "," or
// ";" (blanks around them allowed). The field goes into a mailto: link that the mail program
// reads, so anything that could add to that link (a scheme, "?", "&", "%", quotes, angle
// brackets, a backslash, blanks or control characters inside an address) is refused: Problem then
// says why, and Addresses is empty. An empty field gives no address and no problem.
struct TMailRecipients {
    QStringList Addresses;
    QString Problem;
};
TMailRecipients MailRecipients(const QString &field);
// The message shown for a field that cannot be used: the field (control characters as \xHH, a
// long one cut), the problem, and what to enter instead.
QString MailRecipientsMessage(const QString &field, const QString &problem);

// The attachment's file name for a report of that base name: letters, digits, ".", "_", "-" and
// blanks only (a quote, "%" or "," could add to the mail program's command), never beginning with
// "." or "-", at most 100 characters, ending in ".pdf".
QString MailAttachmentName(const QString &baseName);

// The arguments of xdg-email for a message with the subject, the attachment (made an absolute path,
// so it can never be read as an option) and the recipients of the e-mail field (each may be
// empty): no shell ever sees them. A field that MailRecipients refuses adds no recipient.
QStringList MailArguments(const QString &subject, const QString &attachment, const QString &recipient);
// The result code of an xdg-email exit status; a program that could not be started is NoMailProgram.
int MailResultOfXdgEmail(bool started, int exitCode);
// The message to show for a result, empty when none is shown. Without a mail program it names
// what is missing: xdg-email itself (NoMailProgram), or a program for mailto: links
// (NotAvailable).
QString MailResultMessage(int result);
