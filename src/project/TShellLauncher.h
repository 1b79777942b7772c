// Hands documents, web addresses and mail to the desktop: "xdg-open TARGET" and "xdg-email", each
// started with an argument list (never through a shell) and left to run on its own. Failures are
// not reported; the desktop shows its own. Tests put a recording runner in place.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

using TShellRunner = std::function<bool(const QString &program, const QStringList &arguments)>;

// The runner in use; an empty runner brings back the one that starts the program.
void SetShellRunner(TShellRunner runner);

// Opens a file, a folder or a web address with the desktop's default program.
bool ShellOpen(const QString &target);
// Starts a new mail to `address` with a subject and a body in the desktop's mail program.
bool ShellEmail(const QString &address, const QString &subject, const QString &body);
