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
// bvgcRecentPaths and the button btnBrowsePath "Browse". The galleries show the lists of the
// recent-documents controller given to SetRecentDocuments. Help page: btnProgramHelp,
// btnDocumentation, btnCheckUpdate, the links VPLink01..VPLink03 and DummyLink (feedback).
#pragma once

#include "TBackstageGallery.h"

#include <QWidget>

#include <vector>

class TRecentDocumentsController;
class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QFrame;
class QLabel;
class QStackedWidget;
class TLink;

class TBackstageView : public QWidget
{
    Q_OBJECT

  public:
    explicit TBackstageView(QWidget *parent = nullptr);
    void ActivateTab(const QString &objectName); // bvtsOpen, bvtsSave, bvtsSaveAs, bvtsHelp, bvtsAbout
    QString ActiveTab() const;

    // The galleries show the controller's lists from now on and follow its changes (the view takes
    // the controller's OnChanged); pins go back to the controller. The controller must outlive the
    // galleries' use of it, or be replaced by nullptr first.
    void SetRecentDocuments(TRecentDocumentsController *controller);
    TBackstageGallery *RecentDocumentsGallery() const { return m_recentDocuments; }
    TBackstageGallery *CurrentFolderGallery() const { return m_currentFolder; }
    TBackstageGallery *RecentPathsGallery() const { return m_recentPaths; }
    // The "Current Folder" pane shows only when its gallery has something to show; the view applies
    // this rule whenever it is shown and whenever the lists change.
    void SetCurrentFolderVisible(bool visible);
    // The checked location: "bvgiRecentProjects" or "bvgiComputer".
    QString CheckedLocation() const;
    // The About tab's links (VPLink01 ...) open these targets, in their order.
    void SetWebLinks(const QStringList &targets);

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
    void recentProjectActivated(const QString &path); // a recent project's row
    void folderActivated(const QString &path);        // a recent folder's or the current folder's row

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    QWidget *MakeNavigation();
    QWidget *MakeLocations();
    QWidget *MakeHelpPage();
    QWidget *MakeAboutPage();
    void CheckLocation(QAbstractButton *location);
    void BrowseClicked();
    void RefreshGalleries();
    void ShowCurrentFolderWhenFilled();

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
    TBackstageGallery *m_recentDocuments;
    TBackstageGallery *m_currentFolder;
    TBackstageGallery *m_recentPaths;
    TRecentDocumentsController *m_recentDocumentsController = nullptr;
    // What the view stacks when it is narrow.
    QBoxLayout *m_locationsRow;
    QBoxLayout *m_locationItems;
    QBoxLayout *m_helpRow;
    QFrame *m_locationsDivider;
    QFrame *m_helpDivider;
    std::vector<TLink *> m_webLinks;
};
