// The main window's help entry points: the help component hlpHelp and the topic of each screen
// (F1 and every "&Help" button), the documentation panel with the flyers and its timer rule with
// the backstage view, the backstage Help tab's help, documentation, web links and feedback mail,
// the start screen's web address, and the calculator form.
//
// Object names: hlpHelp, DocTimer, DocumentLink and FeedbackLink1 (hidden links), the panel's
// (TDocumentationPanel), CalculatorForm.
#pragma once

#include "ProjectState.h"
#include "THelpLinks.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class TAppSel2;
class TBackstageView;
class TCalculatorForm;
class TDocumentationPanel;
class QPushButton;
class QWidget;
class THelp;
class TIntroductionScreen;
class TLink;
class TReg;
class TRibbonBar;
class TStartScreen;

// What the help entry points ask of the main window.
class TMainWindowHost
{
  public:
    virtual ~TMainWindowHost() = default;
    // The window: it owns the help, the F1 shortcut, the hidden links and the calculator.
    virtual QWidget *HostWindow() = 0;
    // The screens below the ribbon, over which the documentation panel lies.
    virtual QWidget *ScreensArea() = 0;
    virtual bool StartScreenVisible() const = 0;
    virtual bool IntroductionScreenVisible() const = 0;
    virtual TabSection ActiveStep() const = 0;
    virtual void ShowBackstage(bool show) = 0;
};

// The window's controls the help connects to.
struct TMainWindowHelpControls {
    QPushButton *HelpButton = nullptr;
    TRibbonBar *Ribbon = nullptr;
    TStartScreen *StartScreen = nullptr;
    TIntroductionScreen *IntroductionScreen = nullptr;
};

class TMainWindowHelp : public QObject
{
    Q_OBJECT

  public:
    // Made by the window after its pages exist; the help book is the application's "helpFile"
    // property (or "PLMKMAIN") in the project state's program folder.
    TMainWindowHelp(TMainWindowHost &window, const TProjectState &state, const TReg &store);

    // Connects the window's "&Help" button, the start screen, the introduction screen and the ribbon.
    void AttachWindow(const TMainWindowHelpControls &controls);
    void AttachBackstage(TBackstageView *backstage);
    void AttachApplicationSelection(TAppSel2 *selection);

    THelp *Help() const { return hlpHelp; }
    const THelpLinks &Links() const { return m_links; }
    int GetHelp(const QString &HelpStr);
    // "&Help" under the step pages: the topic of the active step page.
    void HelpButtonClick();
    // F1: the topic of the screen shown (start screen, introduction, or the active step).
    void HelpForActiveScreen();
    // Opens a file of the program folder with the desktop; "Unable to locate document." and false
    // when it is not there.
    bool OpenDocument(const QString &FileName);
    void Link1Click();            // shows the documentation panel
    void btnDocumentationClick(); // from the backstage: hides it, starts DocTimer, shows the panel
    void btnCloseInfoPanelClick();
    void HideDocumentationPanel();
    void DummyLinkClick(); // the feedback mail after the question
    void BtnCalcClick();   // shows the calculator form
    // The panel, made when first shown or asked for: most sessions never open it.
    TDocumentationPanel *DocumentationPanel();
    QTimer *DocTimer() const { return m_docTimer; }
    TCalculatorForm *CalculatorForm() const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    TMainWindowHost &m_window;
    const TProjectState &m_state;
    THelpLinks m_links;
    THelp *hlpHelp;
    TLink *DocumentLink;
    TLink *FeedbackLink1;
    QTimer *m_docTimer;
    QWidget *m_panelParent = nullptr;
    TDocumentationPanel *m_panel = nullptr;
    QPointer<TCalculatorForm> m_calculator;
    QPointer<TBackstageView> m_backstage;
};
