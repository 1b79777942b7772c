// The status codes the update client reports and the messages they stand for.
#pragma once

#include <QString>

namespace UpdateStatus
{
constexpr int AccessError = 1;    // the server could not be reached or the transfer broke off
constexpr int UpdateNotFound = 2; // the server has no such file
constexpr int CabError = 8;
constexpr int SpawningError = 9;    // the program could not be started again
constexpr int IncorrectSource = 10; // the information file is signed but not usable
constexpr int SignatureError = 11;  // a signature or a file's checksum does not match
constexpr int PostConnectionFailure = 16;
constexpr int PostError = 17;
constexpr int FileReplaceError = 19; // the files could not be staged or put in place
constexpr int GeneralError = 255;
} // namespace UpdateStatus

// "Access Error #1", "Signature Error #11", ...; empty for a code that is no error.
QString UpdateStatusMessage(int code);

// The whole message of an update that ended with the error `code`; `detail`, when given, tells why
// in a sentence of its own.
QString UpdateAbortedMessage(int code, const QString &detail = QString());
