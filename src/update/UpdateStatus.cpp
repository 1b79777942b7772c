/*
 * Turns an update status code into its message text, and builds the whole abort message from a
 * code and an optional detail.
 */
#include "UpdateStatus.h"

QString UpdateStatusMessage(int code)
{
    using namespace UpdateStatus;
    const char *text = nullptr;
    switch (code) {
    case AccessError:
        text = "Access Error #";
        break;
    case UpdateNotFound:
        text = "Update Not Found Error #";
        break;
    case CabError:
        text = "CAB Error #";
        break;
    case SpawningError:
        text = "Spawning Error #";
        break;
    case IncorrectSource:
        text = "Incorrect Source Error #";
        break;
    case SignatureError:
        text = "Signature Error #";
        break;
    case PostConnectionFailure:
        text = "Post connection Failure Error #";
        break;
    case PostError:
        text = "Post Error #";
        break;
    case FileReplaceError:
        text = "File Replace Error #";
        break;
    case GeneralError:
        text = "Automatic Update Error Code: #";
        break;
    default:
        // 0 and any code not listed give an empty message, so UpdateAbortedMessage then shows no
        // code text.
        return QString();
    }
    // Example: 11 gives "Signature Error #11", and 255 gives "Automatic Update Error Code: #255".
    return QLatin1String(text) + QString::number(code);
}

QString UpdateAbortedMessage(int code, const QString &detail)
{
    return QStringLiteral("Update aborted : ") + UpdateStatusMessage(code) +
           (detail.isEmpty() ? QString() : QStringLiteral("\n\n") + detail) +
           QStringLiteral("\n\nPlease check your connection or retry at a later time.");
}
