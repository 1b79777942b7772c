/*
 * Sends ShellOpen and ShellEmail through one replaceable runner. The runner is a function-local
 * static that starts detached processes until SetShellRunner swaps it.
 */
#include "TShellLauncher.h"

#include <QProcess>

namespace
{
bool startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

TShellRunner &runner()
{
    static TShellRunner current = startDetached;
    return current;
}
} // namespace

void SetShellRunner(TShellRunner newRunner)
{
    // Calling an empty std::function throws, so an empty runner is replaced by the detached
    // starter.
    runner() = newRunner ? std::move(newRunner) : TShellRunner(startDetached);
}

bool ShellOpen(const QString &target)
{
    if (target.isEmpty()) return false;
    return runner()(QStringLiteral("xdg-open"), {target});
}

bool ShellEmail(const QString &address, const QString &subject, const QString &body)
{
    return runner()(QStringLiteral("xdg-email"),
                    {QStringLiteral("--subject"), subject, QStringLiteral("--body"), body, address});
}
