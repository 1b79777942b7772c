// The ribbon-like top of the main window: a "File" button that opens the backstage view, the tabs
// "HOME" and "HELP", and under them the tab's groups of command buttons (large buttons with the
// icon above the text, a group caption under each group). The groups can be hidden while the tabs
// stay (the step pages hide them).
//
// Object names: btnFile; the tab bar tabRibbon; the group area ribbonGroups with the pages
// ribbonHome and ribbonHelp; groups grpProject, grpSetup, grpTools, grpExit (HOME) and grpHelp (HELP);
// buttons btnNewProject, btnOpenProject, btnActiveProject, btnProjectInformation, btnProgramSetup,
// btnCalculator, btnExitProgram (HOME), btnHelp, btnCheckForUpdate (HELP).
#pragma once

#include <QWidget>

class QAbstractButton;
class QStackedWidget;
class QTabBar;

class TRibbonBar : public QWidget
{
    Q_OBJECT

  public:
    explicit TRibbonBar(QWidget *parent = nullptr);
    void SetGroupsVisible(bool visible);
    bool GroupsVisible() const;
    void ActivateTab(const QString &caption); // "HOME" or "HELP"
    QString ActiveTab() const;
    // The command button of that object name (tests and the window find them by name).
    QAbstractButton *Button(const QString &objectName) const;

  signals:
    void fileRequested();
    void newProjectRequested();
    void openProjectRequested();
    void activeProjectRequested();
    void projectInformationRequested();
    void programSetupRequested();
    void calculatorRequested();
    void helpRequested();
    void checkForUpdateRequested();
    void exitRequested();

  private:
    QTabBar *m_tabs;
    QStackedWidget *m_groups;
};
