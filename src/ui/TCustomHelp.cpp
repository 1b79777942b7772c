/*
 * Holds one help viewer, created for the first help file that exists in the program folder and
 * repointed at later ones; until then ChmFile answers empty and HelpTopic answers 0.
 */
#include "TCustomHelp.h"

#include "HelpTopics.h"
#include "THelpSystem.h"

#include <QCoreApplication>
#include <QFileInfo>

TCustomHelp::TCustomHelp(QObject *owner, const QString &programFolder)
    : QObject(owner),
      m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder)
{
}

TCustomHelp::~TCustomHelp() = default;

QString TCustomHelp::ChmFile() const
{
    return m_hhsHelp ? m_hhsHelp->HelpFile() : QString();
}

void TCustomHelp::SetChmFile(const QString &name)
{
    const QString file = HelpFileInProgramFolder(name, m_programFolder);
    // A name that does not resolve to an existing file keeps the current viewer and its file.
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    if (m_hhsHelp)
        m_hhsHelp->SetHelpFile(file);
    else
        m_hhsHelp = std::make_unique<THelpSystem>(file);
}

int TCustomHelp::HelpTopic(const QString &ATopic)
{
    if (!m_hhsHelp) return 0;
    return m_hhsHelp->DisplayTopic(ATopic);
}
