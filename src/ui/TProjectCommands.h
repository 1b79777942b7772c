// The project commands of the main window: New Project, Open, Save, Save As, Close Project and
// "Active Project", with the question "Save active project?" before the open project goes. The
// project document opens, saves and closes; one save path asks for a file name when needed and
// leaves to the document whether the project can be saved at all. The window shows the outcome.
#pragma once

#include "ProjectState.h"

#include <QString>

#include <functional>

class TAppSel2;
class TProjectDocument;
class TProjectWindowFields;
class TRecentDocumentsController;

// What the commands ask of the window.
class TProjectCommandsWindow
{
  public:
    virtual ~TProjectCommandsWindow() = default;
    virtual void HideDocumentationPanel() = 0;
    virtual TAppSel2 *ApplicationSelection() = 0;
    // Before the document makes a new project: its type and, for a single system, the application
    // (0 fan, 1 pump, 2 cooling tower; -1 for several systems) the pages are set up for.
    virtual void PrepareNewProject(TProjectType projectType, int application) = 0;
    // Shows the new project's first page (the introduction screen or Step 1).
    virtual void ShowNewProject() = 0;
    // Fills the pages from the project the document just opened or restored and shows Step 1.
    virtual void ShowOpenedProject() = 0;
    // Step 1 of the project that is open.
    virtual void ShowActiveProject() = 0;
    // The start screen, once the project is closed.
    virtual void ShowClosedProject() = 0;
    // The caption names the project's file (none: the program alone).
    virtual void ShowProjectFileName(const QString &fileName) = 0;
    virtual void Update_Status() = 0;
    // A question of the start-up must not hide behind the splash.
    virtual void HideSplash() = 0;
};

class TProjectCommands
{
  public:
    // The file dialogs: (title, start folder or file, filter) → the chosen file, empty on Cancel.
    using TFileDialog = std::function<QString(const QString &, const QString &, const QString &)>;

    TProjectCommands(TProjectDocument &document, const TProjectWindowFields &fields,
                     TRecentDocumentsController &recent, TProjectCommandsWindow &window);

    void SetFileDialogs(TFileDialog open, TFileDialog save);
    // Where the file dialogs start: the folder last used.
    QString DialogFolder() const { return m_dialogFolder; }
    void SetDialogFolder(const QString &folder) { m_dialogFolder = folder; }

    void NewProjectClick();
    // A new single-system project of an application (0 fan, 1 pump, 2 cooling tower), as the
    // application selection's "&Start" sets it up; false when a question was cancelled.
    bool NewSingleSystemProject(int application);
    // Sets up the new project the selection asked for (`application` counts for a single system).
    void StartNewProject(TProjectType projectType, int application);
    bool OpenProject();
    bool OpenProjectFile(const QString &fileName, bool AddToRecent);
    // At start-up: offers the recovery copies of projects whose changes were never saved; true when
    // one became the open project, changed.
    bool OfferRecoveryCopies();
    // "Save active project?" when the open project has unsaved changes; false on Cancel.
    bool AskSaveActiveProject();
    // Asks to save, then closes the open project; false on Cancel.
    bool ResetActiveProject();
    // Saves under the project's file name; asks for one first when it has none or for Save As.
    bool SaveProject(bool boolSaveAs);
    bool SaveProjectAs() { return SaveProject(true); }
    void CloseProjectClick();
    void ActiveProjectClick();

  private:
    QString askSaveFileName();
    bool acceptTextForTheFile();

    TProjectDocument &m_document;
    const TProjectState &m_state;
    const TProjectWindowFields &m_fields;
    TRecentDocumentsController &m_recent;
    TProjectCommandsWindow &m_window;
    QString m_dialogFolder;
    TFileDialog m_openDialog;
    TFileDialog m_saveDialog;
};
