// Which screen, page and buttons the main window shows: the start screen, the introduction screen
// or the step pages; the step pages or a chart panel in their place; the five steps; the editor or
// the project overview in Step 3; Step 4's view; the buttons below the steps. It only switches
// widgets: the rules that decide what to show stay with the window.
//
// Every "Set" does nothing for None or for the mode already shown.
#pragma once

#include "ProjectState.h"

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QWidget;

// The screen below the ribbon when the start screen does not lie over it.
enum class TScreenMode { None = 0, Introduction = 1, StepPages = 2 };
// What the main page shows: a chart panel or the step pages.
enum class TContentMode { None = 0, ProjectCharts = 1, SystemCharts = 2, StepPages = 3 };
// Step 3: the system editor or the project overview.
enum class TStep3Mode { None = 0, Editor = 1, Overview = 2 };
// Step 4: the project, a single system, or one system's calculation.
enum class TStep4Mode { None = 0, Project = 1, SingleSystem = 2, SystemCalculation = 3 };
// The buttons below the steps: the editor's add bar, the standard bar, the editor's update bar.
enum class TButtonBarMode { None = 0, AddSystem = 2, Standard = 3, UpdateSystem = 5 };
// The standard bar's last button: "&Close" on the last step, "&Continue" before it.
enum class TLastStepButtons { None = 0, Close = 1, Continue = 2 };
// "&Help" and "&Calculator" beside the buttons.
enum class THelpPanelMode { None = 0, Hidden = 1, Shown = 2 };

// The widgets the navigator switches; all are made by the window before the navigator, but for
// Step 3's pages, which are made when Step 3 is first shown (SetStep3Pages).
struct TStepWidgets {
    QStackedWidget *Screens = nullptr;
    QWidget *StartScreen = nullptr;
    QWidget *IntroductionScreen = nullptr;
    QWidget *MainPage = nullptr;
    QStackedWidget *Content = nullptr; // its first page holds the steps
    QWidget *SystemCharts = nullptr;
    QWidget *ProjectCharts = nullptr;
    QTabWidget *Steps = nullptr;
    QStackedWidget *Step3 = nullptr;
    QWidget *Editor = nullptr;
    QWidget *Overview = nullptr;
    QLabel *Step3Title = nullptr;
    QPushButton *Help = nullptr;
    QPushButton *Calculator = nullptr;
    QPushButton *AddSystem = nullptr;
    QPushButton *UpdateSystem = nullptr;
    QPushButton *GoBack = nullptr;
    QPushButton *Continue = nullptr;
    QPushButton *Close = nullptr;
};

class TStepNavigator
{
  public:
    // The window gives the widgets once it has made them, before anything is shown.
    void SetWidgets(const TStepWidgets &widgets) { m_widgets = widgets; }
    // Step 3's pages, once made: the one of the Step 3 mode set so far comes to the front.
    void SetStep3Pages(QStackedWidget *step3, QWidget *editor, QWidget *overview);

    // The start screen lies over the other two screens while it is shown.
    void SetStartScreenShown(bool shown);
    bool StartScreenVisible() const { return m_startShown; }
    bool IntroductionScreenVisible() const;
    bool StepPagesVisible() const;

    void SetScreenMode(TScreenMode mode);
    void SetContentMode(TContentMode mode);
    void SetStep3Mode(TStep3Mode mode);
    // Step 4's view is made when first shown; it takes the mode through this handler.
    void SetStep4Mode(TStep4Mode mode);
    void SetStep4ModeHandler(std::function<void(TStep4Mode)> handler);
    void SetButtonBarMode(TButtonBarMode mode);
    void SetLastStepButtons(TLastStepButtons mode);
    void SetHelpPanelMode(THelpPanelMode mode);
    TScreenMode ScreenMode() const { return m_screenMode; }
    TContentMode ContentMode() const { return m_contentMode; }
    TStep3Mode Step3Mode() const { return m_step3Mode; }
    TStep4Mode Step4Mode() const { return m_step4Mode; }
    TButtonBarMode ButtonBarMode() const { return m_buttonBarMode; }
    TLastStepButtons LastStepButtons() const { return m_lastStepButtons; }
    THelpPanelMode HelpPanelMode() const { return m_helpPanelMode; }

    TabSection ActiveStep() const;
    // Shows a step; the window's page-change rules run (the tab widget's signal).
    void ActivateStep(TabSection step);
    // Shows a step without the page-change rules (ChangingStep() is true meanwhile).
    void ActivateStepQuietly(TabSection step);
    bool ChangingStep() const { return m_changingStep; }
    bool OnLastStep() const;
    // The next (or previous) step whose tab is visible; the active step when there is none.
    TabSection AdjacentStep(bool forward) const;

  private:
    void refreshScreens();
    void refreshLastButtons();

    TStepWidgets m_widgets;
    std::function<void(TStep4Mode)> m_step4Handler;
    bool m_startShown = true;
    bool m_changingStep = false;
    TScreenMode m_screenMode = TScreenMode::None;
    TContentMode m_contentMode = TContentMode::None;
    TStep3Mode m_step3Mode = TStep3Mode::None;
    TStep4Mode m_step4Mode = TStep4Mode::None;
    TButtonBarMode m_buttonBarMode = TButtonBarMode::None;
    TLastStepButtons m_lastStepButtons = TLastStepButtons::None;
    THelpPanelMode m_helpPanelMode = THelpPanelMode::None;
};
