/*
 * Carries out the project commands (new, open, save, close, recovery and show active) between the
 * document, the shared project state, the recent-files list and the window. Every command that
 * drops the current project first goes through AskSaveActiveProject, usually via
 * ResetActiveProject, and a Cancel there stops the command. SetFileDialogs must be called before
 * OpenProject or any save that asks for a name, because those call the dialogs unconditionally.
 * m_dialogFolder is shared by opening and saving, so both dialogs start in the folder of the last
 * file opened or saved.
 */
#include "TProjectCommands.h"

#include "PlenmarkVersion.h"
#include "ProjectTextCheck.h"
#include "TAppSel2.h"
#include "TProjectDocument.h"
#include "TProjectWindowFields.h"
#include "TRecentDocumentsController.h"
#include "XebEnergyFeatures.h"
#include "XebShared.h"

#include <QDir>
#include <QFileInfo>

namespace
{
const QString ProgramTitle = QString::fromLatin1(PlenmarkTitle);
const QString ProjectExtension = QStringLiteral(".PLMKPJProj");
const QString NoProjectActive = QStringLiteral(
    "There is currently no project active. Start a new project by clicking on the \"New Project\" button.");

// A never-saved project is offered under its name, as far as a file name can hold it.
constexpr qsizetype LongestProposedName = 100;
// Builds a file name from the project name. For example, "a/b\\c" becomes "a b c", "..  Pump   1"
// becomes "Pump 1", and a name left empty becomes "Plenmark Project".
QString ProposedFileName(const QString &projectName)
{
    QString name;
    // The cut to 100 characters happens before the clean-up, so the result can be shorter than
    // 100.
    for (const QChar c : projectName.left(LongestProposedName))
        name += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
                    ? QLatin1Char(' ')
                    : c;
    // Collapses runs of whitespace into single spaces and trims both ends.
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("Plenmark Project") : name;
}
} // namespace

TProjectCommands::TProjectCommands(TProjectDocument &document, const TProjectWindowFields &fields,
                                   TRecentDocumentsController &recent, TProjectCommandsWindow &window)
    : m_document(document), m_state(document.State()), m_fields(fields), m_recent(recent), m_window(window)
{
}

void TProjectCommands::SetFileDialogs(TFileDialog open, TFileDialog save)
{
    m_openDialog = std::move(open);
    m_saveDialog = std::move(save);
}

bool TProjectCommands::AskSaveActiveProject()
{
    // Nothing unsaved means the caller may go on without asking.
    if (!m_state.Project_Active || !m_state.Project_Changed) return true;
    const TMessageResult answer = m_state.Messages().ShowMessage(
        QStringLiteral("Save active project?"), TMessageIcon::Confirmation, TMessageButtons::YesNoCancel);
    // Only Cancel stops the caller. After Yes, SaveProject's result is not checked, so a declined
    // or failed save still returns true.
    if (answer == TMessageResult::Cancel) return false;
    if (answer == TMessageResult::Yes) SaveProject(false);
    return true;
}

bool TProjectCommands::ResetActiveProject()
{
    if (!AskSaveActiveProject()) return false;
    // Only an active project is closed, but the window's file name and status are cleared in every
    // case.
    if (m_state.Project_Active) m_document.Close();
    m_window.ShowProjectFileName(QString());
    m_window.Update_Status();
    return true;
}

void TProjectCommands::NewProjectClick()
{
    m_window.HideDocumentationPanel();
    if (!ResetActiveProject()) return;
    // From here on the previous project is gone, even when the user cancels the selection.
    TAppSel2 *selection = m_window.ApplicationSelection();
    // With multi-system projects switched off, the selection dialog is skipped and the first
    // application is used.
    if (IsFeatureOff(Feature::MultiSystemProjects)) {
        selection->SelectFirstApplication();
        if (!selection->SetUpSingleSystemProject()) return;
    } else {
        // A cancelled selection leaves NewProjectPending false and returns with no project open.
        selection->exec();
        if (!selection->NewProjectPending()) return;
    }
    // Only 1 means multi-system. Any other value starts a single-system project.
    const TProjectType type =
        selection->ProjectType() == 1 ? TProjectType::MultiSystem : TProjectType::SingleSystem;
    StartNewProject(type, selection->NewProjectApplication());
}

bool TProjectCommands::NewSingleSystemProject(int application)
{
    if (!ResetActiveProject()) return false;
    StartNewProject(TProjectType::SingleSystem, application);
    return true;
}

void TProjectCommands::StartNewProject(TProjectType projectType, int application)
{
    // A multi-system project has no single application, so -1 is passed.
    m_window.PrepareNewProject(projectType, projectType == TProjectType::MultiSystem ? -1 : application);
    m_document.NewProject(static_cast<int>(projectType));
    m_window.ShowNewProject();
    m_window.Update_Status();
}

bool TProjectCommands::OpenProject()
{
    m_window.HideDocumentationPanel();
    const QString fileName = m_openDialog(QStringLiteral("Open %1 File").arg(ProgramTitle), m_dialogFolder,
                                          QStringLiteral("Plenmark File (*.PLMKPJProj)"));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty()) return false;
    return OpenProjectFile(fileName, true);
}

bool TProjectCommands::OpenProjectFile(const QString &fileName, bool AddToRecent)
{
    // Checked before anything else, so a missing file gives this message without asking to save.
    if (!QFileInfo::exists(fileName)) {
        m_state.Messages().ShowMessage(QStringLiteral("File does not exist."), TMessageIcon::Error,
                                       TMessageButtons::Ok);
        return false;
    }
    // The folder is remembered even when the open is later cancelled or fails.
    m_dialogFolder = QFileInfo(fileName).absolutePath();
    // Unsaved edits are offered for saving first. The open project is replaced only once the file
    // has passed the reader's check: a file that cannot be read leaves it as it was.
    if (!AskSaveActiveProject()) return false;
    // A failed open still refreshes the status but keeps the file name and recent list unchanged.
    if (!m_document.Open(fileName)) {
        m_window.Update_Status();
        return false;
    }
    m_window.ShowProjectFileName(fileName);
    // With AddToRecent false, the file is still marked as the current one but not added again.
    if (AddToRecent) m_recent.Add(fileName);
    m_recent.SetCurrentFileName(fileName);
    m_window.ShowOpenedProject();
    return true;
}

bool TProjectCommands::OfferRecoveryCopies()
{
    // The callback hides the splash before asking, then returns the user's answer to the document.
    const bool restored = m_document.OfferRecoveryCopies([this](const QString &projectName) {
        m_window.HideSplash();
        return m_state.Messages().ShowMessage(
            QStringLiteral("Restore the unsaved changes of %1?").arg(projectName), TMessageIcon::Confirmation,
            TMessageButtons::YesNo);
    });
    if (!restored) return false;
    const QString fileName = m_document.FileName();
    m_window.ShowProjectFileName(fileName);
    m_recent.SetCurrentFileName(fileName);
    // Filling the pages is no edit; the restored changes are unsaved all the same.
    m_window.ShowOpenedProject();
    m_window.Update_Status();
    return true;
}

bool TProjectCommands::acceptTextForTheFile()
{
    const std::vector<TUnencodableText> found = FindTextTheProjectFileCannotHold(m_state, m_fields);
    // No unencodable text means there is nothing to ask. Otherwise only Yes lets the save go on.
    if (found.empty()) return true;
    return m_state.Messages().ShowMessage(UnencodableTextQuestion(found), TMessageIcon::Warning,
                                          TMessageButtons::YesNo) == TMessageResult::Yes;
}

QString TProjectCommands::askSaveFileName()
{
    // An already-saved project proposes its base name, so "a.b.PLMKPJProj" gives "a.b".
    const QString proposed = m_state.Project_FileName.isEmpty()
                                 ? ProposedFileName(m_fields.ProjectNameText())
                                 : QFileInfo(m_state.Project_FileName).completeBaseName();
    QString fileName =
        m_saveDialog(QStringLiteral("Save Plenmark File"), QDir(m_dialogFolder).filePath(proposed),
                     QStringLiteral("Plenmark Files (*.PLMKPJProj)"));
    if (fileName.isEmpty()) return QString();
    const QFileInfo chosen(fileName);
    // Any suffix is removed. A wrong one is warned about first, and the comparison ignores case:
    // "x.plmkpjproj" passes silently, "x.txt" warns, and "Pump 1.5" also warns, because its suffix
    // is "5".
    if (!chosen.suffix().isEmpty()) {
        if (QLatin1Char('.') + chosen.suffix().toUpper() != ProjectExtension.toUpper())
            m_state.Messages().ShowMessage(
                QStringLiteral(
                    "The extension specified does not match the program's file extension, the program "
                    "will automatically update the specified extension to the correct extension."),
                TMessageIcon::Warning, TMessageButtons::Ok);
        fileName = RemoveFileExtension(fileName);
    }
    // The project extension is always added, so the name always ends with it.
    fileName += ProjectExtension;
    // An existing file is replaced only after Yes. Any other answer returns "", which the caller
    // treats as a cancel.
    if (QFileInfo::exists(fileName) &&
        m_state.Messages().ShowMessage(
            QStringLiteral("%1 already exists.\rDo you want to replace it?").arg(fileName),
            TMessageIcon::Warning, TMessageButtons::YesNo) != TMessageResult::Yes)
        return QString();
    return fileName;
}

bool TProjectCommands::SaveProject(bool boolSaveAs)
{
    // The document's own rule, asked before any file name is.
    if (!m_document.RequireSavable()) return false;
    // Save As, or a project never saved, asks for a name. Otherwise the current file is
    // overwritten.
    const bool askName = boolSaveAs || m_state.Project_FileName.isEmpty();
    const QString fileName = askName ? askSaveFileName() : m_state.Project_FileName;
    if (fileName.isEmpty() || !acceptTextForTheFile()) {
        m_window.Update_Status();
        return false;
    }
    // A failed write returns without the saved message or a status refresh.
    if (!(askName ? m_document.SaveAs(fileName) : m_document.Save())) return false;
    m_dialogFolder = QFileInfo(fileName).absolutePath();
    m_state.Messages().ShowMessage(QStringLiteral("Project Saved."), TMessageIcon::Information,
                                   TMessageButtons::Ok);
    // Only a newly chosen name enters the recent list. A plain save keeps it as it was.
    if (askName) {
        m_recent.Add(fileName);
        m_recent.SetCurrentFileName(fileName);
    }
    m_window.Update_Status();
    return true;
}

void TProjectCommands::CloseProjectClick()
{
    if (!ResetActiveProject()) return;
    // With no project, no recent entry stays marked as current.
    m_recent.SetCurrentFileName(QString());
    m_window.ShowClosedProject();
}

void TProjectCommands::ActiveProjectClick()
{
    m_window.HideDocumentationPanel();
    // With no project active, the user is offered a new one, and Yes runs the full new-project
    // command.
    if (m_state.Project_Active) {
        m_window.ShowActiveProject();
    } else if (m_state.Messages().ShowMessage(NoProjectActive, TMessageIcon::Confirmation,
                                              TMessageButtons::YesCancel) == TMessageResult::Yes) {
        NewProjectClick();
    }
    // The status is refreshed whichever branch ran, including a declined offer.
    m_window.Update_Status();
}
