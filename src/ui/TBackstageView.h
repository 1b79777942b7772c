// The backstage "File" view: it covers the window, a navigation column on the left (tabs "Open",
// "Save", "Save As", "Help", "About" and the buttons "New Project", "Close Project", "Setup",
// "Exit") and the page of the chosen tab on the right; Escape or the back arrow returns. The pages'
// content (recent projects, folders) grows with the projects work.
//
// Object names: btnBackstageBack; tabs bvtsOpen, bvtsSave, bvtsSaveAs, bvtsHelp, bvtsAbout; buttons
// bvbNewProject, bvbCloseProject, bvbSetup, bvbExit; lblBackstageCaption (the active tab's
// caption). The locations pane bvLocations (items bvgiRecentProjects "Recent Projects" and
// bvgiComputer "Computer") moves between the Open and the Save As page; its panes hold the
// galleries bvgcRecentDocuments, bvgcCurrentFolder (under bvgpCurrentFolder "Current Folder"),
// bvgcRecentPaths and the button btnBrowsePath "Browse". Help page: btnProgramHelp,
// btnDocumentation, btnCheckUpdate, the links VPLink01..VPLink03 and DummyLink (feedback).
#pragma once

#include <QWidget>

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QFrame;
class QLabel;
class QListWidget;
class QStackedWidget;

class TBackstageView : public QWidget
{
    Q_OBJECT

  public:
    explicit TBackstageView(QWidget *parent = nullptr);
    void ActivateTab(const QString &objectName); // bvtsOpen, bvtsSave, bvtsSaveAs, bvtsHelp, bvtsAbout
    QString ActiveTab() const;

    // The galleries that the recent-documents controller fills.
    QListWidget *RecentDocumentsGallery() const { return m_recentDocuments; }
    QListWidget *CurrentFolderGallery() const { return m_currentFolder; }
    QListWidget *RecentPathsGallery() const { return m_recentPaths; }
    // The "Current Folder" pane shows only when its gallery has something to show.
    void SetCurrentFolderVisible(bool visible);
    // The checked location: "bvgiRecentProjects" or "bvgiComputer".
    QString CheckedLocation() const;

  signals:
    void closeRequested(); // back to the window
    void newProjectRequested();
    void closeProjectRequested();
    void programSetupRequested();
    void exitRequested();
    void openRequested();   // "Browse" on the Open tab
    void saveRequested();   // the Save tab
    void saveAsRequested(); // "Browse" on the Save As tab
    void helpRequested();   // "Program Help" on the Help tab
    void documentationRequested();
    void checkForUpdateRequested();
    void feedbackRequested();
    void tabChanged(const QString &objectName);

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    QWidget *MakeNavigation();
    QWidget *MakeLocations();
    QWidget *MakeHelpPage();
    QWidget *MakeAboutPage();
    void CheckLocation(QAbstractButton *location);
    void BrowseClicked();

    QButtonGroup *m_tabs;
    QLabel *m_caption;
    QStackedWidget *m_pages;
    QWidget *m_openPage;
    QWidget *m_saveAsPage;
    QWidget *m_locations;
    QAbstractButton *m_recentProjectsItem;
    QAbstractButton *m_computerItem;
    QStackedWidget *m_locationPanes;
    QWidget *m_currentFolderPane;
    QListWidget *m_recentDocuments;
    QListWidget *m_currentFolder;
    QListWidget *m_recentPaths;
    // What the view stacks when it is narrow.
    QBoxLayout *m_locationsRow;
    QBoxLayout *m_locationItems;
    QBoxLayout *m_helpRow;
    QFrame *m_locationsDivider;
    QFrame *m_helpDivider;
};
