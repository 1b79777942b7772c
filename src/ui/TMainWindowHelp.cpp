/*
 * Handles help, documentation, feedback and the calculator for the main window. The object is a
 * child of the host window; it creates the help viewer, two hidden links used only to open
 * targets, and a short single-shot timer, and it creates the documentation panel and the
 * calculator on first use. AttachWindow, AttachBackstage and AttachApplicationSelection connect
 * the help requests from the screens to GetHelp and the panel methods. The timer and the event
 * filter on the backstage together decide whether the panel stays open when the backstage closes.
 */
#include "TMainWindowHelp.h"

#include "HelpTopics.h"
#include "TAppSel2.h"
#include "TBackstageView.h"
#include "TCalculatorForm.h"
#include "TDocumentationPanel.h"
#include "THelp.h"
#include "TIntroductionScreen.h"
#include "TLink.h"
#include "TRibbonBar.h"
#include "TShellLauncher.h"
#include "TStartScreen.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace
{
// The 250 ms after the backstage's Documentation button is pressed, during which hiding the
// backstage does not hide the panel.
constexpr int DocTimerMilliseconds = 250;
// Used when the application has no "helpFile" property or it is empty.
const QString DefaultHelpFile = QStringLiteral("PLMKMAIN");
const QString FeedbackQuestion =
    QStringLiteral("Click \"OK\" to submit comments, suggestions or bugs via e-mail.");
} // namespace

TMainWindowHelp::TMainWindowHelp(TMainWindowHost &window, const TProjectState &state, const TReg &store)
    : QObject(window.HostWindow()), m_window(window), m_state(state), m_links(THelpLinks::Read(store))
{
    setObjectName(QStringLiteral("MainWindowHelp"));
    QWidget *host = window.HostWindow();
    hlpHelp = new THelp(this, state.Program_Folder);
    hlpHelp->setObjectName(QStringLiteral("hlpHelp"));
    // Without a QApplication instance there is no property to read, so the default file is used.
    const QString helpFile = qApp ? qApp->property("helpFile").toString() : QString();
    hlpHelp->SetChmFile(helpFile.isEmpty() ? DefaultHelpFile : helpFile);

    // The hidden links through which documents and the feedback mail are opened.
    DocumentLink = new TLink(QStringLiteral("DocumentLink"), QString(), host);
    DocumentLink->hide();
    FeedbackLink1 = new TLink(QStringLiteral("FeedbackLink1"), QString(), host);
    FeedbackLink1->hide();

    m_docTimer = new QTimer(this);
    m_docTimer->setObjectName(QStringLiteral("DocTimer"));
    m_docTimer->setInterval(DocTimerMilliseconds);
    // Single-shot; only isActive is ever checked, and nothing is connected to its timeout.
    m_docTimer->setSingleShot(true);

    // The panel lies over the screens below the ribbon, so the ribbon stays usable and the
    // backstage view covers the panel like the rest of the window.
    m_panelParent = window.ScreensArea();
}

TDocumentationPanel *TMainWindowHelp::DocumentationPanel()
{
    // Created on first use; later calls return the same panel.
    if (m_panel) return m_panel;
    m_panel = new TDocumentationPanel(m_panelParent);
    connect(m_panel, &TDocumentationPanel::documentRequested, this,
            [this](const QString &fileName) { OpenDocument(fileName); });
    connect(m_panel, &TDocumentationPanel::closeRequested, this, &TMainWindowHelp::btnCloseInfoPanelClick);
    return m_panel;
}

void TMainWindowHelp::AttachWindow(const TMainWindowHelpControls &controls)
{
    // The platform's help key on the host window gives help for whichever screen is showing.
    auto *f1 = new QShortcut(QKeySequence::HelpContents, m_window.HostWindow());
    f1->setObjectName(QStringLiteral("HelpShortcut"));
    connect(f1, &QShortcut::activated, this, &TMainWindowHelp::HelpForActiveScreen);
    if (controls.HelpButton)
        connect(controls.HelpButton, &QPushButton::clicked, this, &TMainWindowHelp::HelpButtonClick);

    if (TRibbonBar *ribbon = controls.Ribbon) {
        connect(ribbon, &TRibbonBar::helpRequested, this, [this] { GetHelp(HelpTopic::Contents); });
        // New, Open, Active Project and Project Information hide the panel themselves, first.
        connect(ribbon, &TRibbonBar::checkForUpdateRequested, this, &TMainWindowHelp::HideDocumentationPanel);
    }
    if (TStartScreen *start = controls.StartScreen) {
        connect(start, &TStartScreen::documentationRequested, this, &TMainWindowHelp::Link1Click);
        start->SetWebAddress(m_links.HomePage());
        QLabel *address = start->WebAddressLink();
        // The address is opened through ShellOpen, not by the label's own link handling.
        address->setOpenExternalLinks(false);
        connect(address, &QLabel::linkActivated, this, [](const QString &url) { ShellOpen(url); });
    }
    if (TIntroductionScreen *intro = controls.IntroductionScreen)
        connect(intro, &TIntroductionScreen::helpRequested, this, [this] { GetHelp(HelpTopic::NewProject); });
}

void TMainWindowHelp::AttachBackstage(TBackstageView *backstage)
{
    // Attaching the same backstage again would duplicate every connection and the filter, so it is
    // ignored.
    if (!backstage || backstage == m_backstage) return;
    m_backstage = backstage;
    backstage->installEventFilter(this);
    connect(backstage, &TBackstageView::helpRequested, this, [this] { GetHelp(HelpTopic::Contents); });
    connect(backstage, &TBackstageView::documentationRequested, this,
            &TMainWindowHelp::btnDocumentationClick);
    connect(backstage, &TBackstageView::feedbackRequested, this, &TMainWindowHelp::DummyLinkClick);
    connect(backstage, &TBackstageView::checkForUpdateRequested, this,
            &TMainWindowHelp::HideDocumentationPanel);
    backstage->SetWebLinks({m_links.HomePage(), m_links.ProductsPage(), m_links.SoftwarePage()});
}

void TMainWindowHelp::AttachApplicationSelection(TAppSel2 *selection)
{
    if (selection)
        connect(selection, &TAppSel2::helpRequested, this, [this] { GetHelp(HelpTopic::NewProject); });
}

int TMainWindowHelp::GetHelp(const QString &HelpStr)
{
    return hlpHelp->HelpTopic(HelpStr);
}

void TMainWindowHelp::HelpButtonClick()
{
    // The active step's number selects its help topic.
    GetHelp(StepHelpTopic(static_cast<int>(m_window.ActiveStep())));
}

void TMainWindowHelp::HelpForActiveScreen()
{
    // The start screen comes first, then the introduction screen, then the active step's topic.
    if (m_window.StartScreenVisible())
        GetHelp(HelpTopic::Contents);
    else if (m_window.IntroductionScreenVisible())
        GetHelp(HelpTopic::NewProject);
    else
        HelpButtonClick();
}

bool TMainWindowHelp::OpenDocument(const QString &FileName)
{
    // The name is resolved inside the program folder; if no file exists there, a message is shown
    // and false is returned.
    const QString path = QDir(m_state.Program_Folder).filePath(FileName);
    if (!QFileInfo(path).isFile()) {
        m_state.Messages().ShowMessage(QStringLiteral("Unable to locate document."),
                                       TMessageIcon::Information, TMessageButtons::Ok);
        return false;
    }
    // The hidden link opens the path with the desktop via ShellOpen.
    DocumentLink->SetLink(path);
    DocumentLink->Click();
    return true;
}

void TMainWindowHelp::Link1Click()
{
    DocumentationPanel()->show();
}

void TMainWindowHelp::btnDocumentationClick()
{
    m_window.ShowBackstage(false);
    // The timer starts before the panel shows, so the Hide event from closing the backstage finds
    // it active and the panel stays open.
    m_docTimer->start();
    DocumentationPanel()->show();
}

void TMainWindowHelp::btnCloseInfoPanelClick()
{
    HideDocumentationPanel();
}

void TMainWindowHelp::HideDocumentationPanel()
{
    if (m_panel) m_panel->hide();
}

void TMainWindowHelp::DummyLinkClick()
{
    // The target is set before the question is asked, even if the user then cancels; the mail
    // itself goes through ShellEmail.
    FeedbackLink1->SetLink(m_links.FeedbackMailto());
    if (m_state.Messages().ShowMessage(FeedbackQuestion, TMessageIcon::Confirmation,
                                       TMessageButtons::OkCancel) != TMessageResult::Ok)
        return;
    // The desktop's mail program takes the subject and the body apart from the address.
    ShellEmail(m_links.FeedbackAddress, THelpLinks::FeedbackSubject(), THelpLinks::FeedbackBody());
}

void TMainWindowHelp::BtnCalcClick()
{
    // Created once as a child of the host window; raise and activate bring an already open
    // calculator to the front.
    if (!m_calculator) m_calculator = new TCalculatorForm(m_window.HostWindow());
    m_calculator->show();
    m_calculator->raise();
    m_calculator->activateWindow();
}

TCalculatorForm *TMainWindowHelp::CalculatorForm() const
{
    return m_calculator;
}

bool TMainWindowHelp::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the backstage hides the panel, unless the backstage's own Documentation button
    // opened it a moment ago.
    if (watched == m_backstage && event->type() == QEvent::Hide && !m_docTimer->isActive())
        HideDocumentationPanel();
    // The event is never consumed; the backstage still receives it.
    return QObject::eventFilter(watched, event);
}
