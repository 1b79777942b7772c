// The backstage "File" view: it covers the window, a navigation column on the left (tabs "Open",
// "Save", "Save As", "Help", "About" and the buttons "New Project", "Close Project", "Setup",
// "Exit") and the page of the chosen tab on the right; Escape or the back arrow returns. The pages'
// content (recent projects, folders) grows with the projects work.
#pragma once

#include <QWidget>

class TBackstageView : public QWidget
{
    Q_OBJECT

  public:
    explicit TBackstageView(QWidget *parent = nullptr);
    void ActivateTab(const QString &objectName); // bvtsOpen, bvtsSave, bvtsSaveAs, bvtsHelp, bvtsAbout

  signals:
    void closeRequested(); // back to the window
    void newProjectRequested();
    void closeProjectRequested();
    void programSetupRequested();
    void exitRequested();
    void openRequested();   // "Browse" on the Open tab
    void saveRequested();   // the Save tab
    void saveAsRequested(); // "Browse" on the Save As tab
};
