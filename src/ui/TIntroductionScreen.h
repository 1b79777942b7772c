// The introduction screen (ProjectPanel): a heading over the five step titles (Step1Label,
// Step3Label by project type), "&Start Project", "&Help", "&Main Menu" and the check box
// IntroScreen "Show introduction screen".
#pragma once

#include <QWidget>

class TIntroductionScreen : public QWidget
{
    Q_OBJECT

  public:
    explicit TIntroductionScreen(QWidget *parent = nullptr);
    void SetStepTitles(const QString &step1Title, const QString &step3Title);
    void SetShowIntroductionScreen(bool show);
    bool ShowIntroductionScreen() const;

  signals:
    void startProjectRequested(); // BitBtn22
    void mainMenuRequested();     // BitBtn23
    void helpRequested();         // BitBtn4
    void showIntroductionScreenToggled(bool show);
};
