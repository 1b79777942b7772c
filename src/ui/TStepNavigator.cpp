/*
 * Switches the main window's stacked pages, tab and button visibility to match a set of stored
 * modes; each mode is kept in a member so that setting it again does nothing. The start-screen
 * flag and the screen mode together pick Screens' front page through refreshScreens, so a change
 * to either one can change what shows. The bar mode and the last-step choice likewise both feed
 * refreshLastButtons. Step 3's pages can arrive after its mode was set, so SetStep3Pages applies
 * the stored mode, and Step 4's mode goes to a handler. Steps are the tab widget's indices, cast
 * to and from TabSection.
 */
#include "TStepNavigator.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

void TStepNavigator::SetStartScreenShown(bool shown)
{
    // The flag is stored before refreshScreens reads it; unlike the Set...Mode methods there is no
    // early return, so the front page is set again even when nothing changed.
    m_startShown = shown;
    refreshScreens();
}

bool TStepNavigator::IntroductionScreenVisible() const
{
    // False while the start screen lies over it, whatever the mode: with the start flag set and
    // mode Introduction, this returns false.
    return !m_startShown && m_screenMode == TScreenMode::Introduction;
}

bool TStepNavigator::StepPagesVisible() const
{
    return !m_startShown && m_screenMode == TScreenMode::StepPages;
}

void TStepNavigator::refreshScreens()
{
    // The start flag wins over the mode; with the start screen gone and the mode still None, the
    // else branch shows MainPage.
    if (m_startShown)
        m_widgets.Screens->setCurrentWidget(m_widgets.StartScreen);
    else if (m_screenMode == TScreenMode::Introduction)
        m_widgets.Screens->setCurrentWidget(m_widgets.IntroductionScreen);
    else
        m_widgets.Screens->setCurrentWidget(m_widgets.MainPage);
}

void TStepNavigator::SetScreenMode(TScreenMode mode)
{
    // None is ignored, so once a mode is set the stored value never returns to None.
    if (mode == TScreenMode::None || mode == m_screenMode) return;
    m_screenMode = mode;
    refreshScreens();
}

void TStepNavigator::SetContentMode(TContentMode mode)
{
    if (mode == TContentMode::None || mode == m_contentMode) return;
    m_contentMode = mode;
    switch (mode) {
    case TContentMode::ProjectCharts:
        m_widgets.Content->setCurrentWidget(m_widgets.ProjectCharts);
        break;
    case TContentMode::SystemCharts:
        m_widgets.Content->setCurrentWidget(m_widgets.SystemCharts);
        break;
    // StepPages lands here, since the Content stack's first page holds the steps.
    default:
        m_widgets.Content->setCurrentIndex(0);
        break;
    }
}

void TStepNavigator::SetStep3Mode(TStep3Mode mode)
{
    if (mode == TStep3Mode::None || mode == m_step3Mode) return;
    m_step3Mode = mode;
    const bool editor = mode == TStep3Mode::Editor;
    // Step3 is null until SetStep3Pages; the mode is still stored and shown once the pages arrive.
    // Step3Title is used without a check, so it must come with SetWidgets.
    if (m_widgets.Step3) m_widgets.Step3->setCurrentWidget(editor ? m_widgets.Editor : m_widgets.Overview);
    m_widgets.Step3Title->setText(editor ? QStringLiteral("System Information")
                                         : QStringLiteral("Project Overview"));
}

void TStepNavigator::SetStep3Pages(QStackedWidget *step3, QWidget *editor, QWidget *overview)
{
    m_widgets.Step3 = step3;
    m_widgets.Editor = editor;
    m_widgets.Overview = overview;
    // With the mode still None, the stack keeps whatever page it has.
    if (m_step3Mode != TStep3Mode::None)
        step3->setCurrentWidget(m_step3Mode == TStep3Mode::Editor ? editor : overview);
}

void TStepNavigator::SetStep4Mode(TStep4Mode mode)
{
    if (mode == TStep4Mode::None || mode == m_step4Mode) return;
    m_step4Mode = mode;
    // The mode is stored even without a handler, but SetStep4ModeHandler does not replay it to a
    // handler set later.
    if (m_step4Handler) m_step4Handler(mode);
}

void TStepNavigator::SetStep4ModeHandler(std::function<void(TStep4Mode)> handler)
{
    m_step4Handler = std::move(handler);
}

void TStepNavigator::SetButtonBarMode(TButtonBarMode mode)
{
    if (mode == TButtonBarMode::None || mode == m_buttonBarMode) return;
    m_buttonBarMode = mode;
    m_widgets.AddSystem->setVisible(mode == TButtonBarMode::AddSystem);
    m_widgets.UpdateSystem->setVisible(mode == TButtonBarMode::UpdateSystem);
    // Every mode that reaches here is one of these three, so GoBack is visible after any
    // successful call.
    m_widgets.GoBack->setVisible(mode == TButtonBarMode::AddSystem || mode == TButtonBarMode::Standard ||
                                 mode == TButtonBarMode::UpdateSystem);
    refreshLastButtons();
}

void TStepNavigator::SetLastStepButtons(TLastStepButtons mode)
{
    if (mode == TLastStepButtons::None || mode == m_lastStepButtons) return;
    m_lastStepButtons = mode;
    refreshLastButtons();
}

void TStepNavigator::refreshLastButtons()
{
    const bool standard = m_buttonBarMode == TButtonBarMode::Standard;
    // Both stay hidden outside the standard bar; inside it exactly one shows, Close for Close and
    // Continue otherwise, including while the last-step mode is still None.
    m_widgets.Continue->setVisible(standard && m_lastStepButtons != TLastStepButtons::Close);
    m_widgets.Close->setVisible(standard && m_lastStepButtons == TLastStepButtons::Close);
}

void TStepNavigator::SetHelpPanelMode(THelpPanelMode mode)
{
    if (mode == THelpPanelMode::None || mode == m_helpPanelMode) return;
    m_helpPanelMode = mode;
    m_widgets.Help->setVisible(mode == THelpPanelMode::Shown);
    m_widgets.Calculator->setVisible(mode == THelpPanelMode::Shown);
}

TabSection TStepNavigator::ActiveStep() const
{
    // TabSection values are taken as tab indices, the reverse of ActivateStep's cast.
    return static_cast<TabSection>(m_widgets.Steps->currentIndex());
}

void TStepNavigator::ActivateStep(TabSection step)
{
    m_widgets.Steps->setCurrentIndex(static_cast<int>(step));
}

void TStepNavigator::ActivateStepQuietly(TabSection step)
{
    // The flag is up only for the duration of setCurrentIndex, so a handler run from within that
    // call sees ChangingStep() true; it is then cleared, not restored to an earlier value.
    m_changingStep = true;
    m_widgets.Steps->setCurrentIndex(static_cast<int>(step));
    m_changingStep = false;
}

bool TStepNavigator::OnLastStep() const
{
    // With no tabs, currentIndex is -1 and count - 1 is -1, so this returns true.
    return m_widgets.Steps->currentIndex() == m_widgets.Steps->count() - 1;
}

TabSection TStepNavigator::AdjacentStep(bool forward) const
{
    const QTabWidget *steps = m_widgets.Steps;
    const int current = steps->currentIndex();
    const int step = forward ? 1 : -1;
    // Hidden tabs are skipped: at index 1 going forward with tab 2 hidden and tab 3 visible, the
    // result is 3; with no visible tab before the end, the loop ends and current is returned.
    for (int i = current + step; i >= 0 && i < steps->count(); i += step)
        if (steps->isTabVisible(i)) return static_cast<TabSection>(i);
    return static_cast<TabSection>(current);
}
