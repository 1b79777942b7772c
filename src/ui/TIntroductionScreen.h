// The introduction screen (ProjectPanel): a heading over the five step titles (Step1Label,
// Step3Label by project type), "&Start Project", "&Help", "&Main Menu" and the check box
// IntroScreen "Show introduction screen".
//
// Object names: lblIntroHeading, Step1Label .. Step5Label, BitBtn22 (start), BitBtn4 (help),
// BitBtn23 (main menu), IntroScreen. Enter starts the project.
#pragma once

#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

class TIntroductionScreen : public QWidget
{
    Q_OBJECT

  public:
    explicit TIntroductionScreen(QWidget *parent = nullptr);
    void SetStepTitles(const QString &step1Title, const QString &step3Title);
    // Sets the check box without announcing a toggle (the window reads the setting at each reset).
    void SetShowIntroductionScreen(bool show);
    bool ShowIntroductionScreen() const;

  signals:
    void startProjectRequested(); // BitBtn22
    void mainMenuRequested();     // BitBtn23
    void helpRequested();         // BitBtn4
    void showIntroductionScreenToggled(bool show);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    QWidget *m_card;
    std::vector<QLabel *> m_descriptions;
    int m_fullCardHeight = 0;
    QLabel *m_step1Title;
    QLabel *m_step3Title;
    QCheckBox *m_showIntroduction;
    QPushButton *m_start;
};
