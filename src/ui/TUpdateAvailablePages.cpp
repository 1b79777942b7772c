// The update dialog's pages, built once: first start, check, update available, what's new, files,
// download, completed and the proxy settings; and which page shows.
#include "TUpdateAvailableDialog.h"

#include "PageParts.h"
#include "PlenmarkVersion.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <limits>

namespace
{

// One caption shared by both notification check boxes, the one on the check page and the one on
// the proxy page, so the two always read the same.
const QString NotificationCaption =
    QStringLiteral("Check for updates on startup of this program (recommended).");
const QString FirstStartText =
    QStringLiteral("This program can look for a newer version of itself each time it starts. It only "
                   "asks the update server which version is current: nothing is downloaded or installed "
                   "unless you choose to update.");
// SetPackageManaged puts this text in place of FirstStartText on the first-start page when the
// program is package-managed.
const QString PackageFirstStartText =
    QStringLiteral("This program can look for a newer version of itself each time it starts. It only "
                   "asks the update server which version is current and tells you when there is a newer "
                   "one: it was installed by your system's package manager, which installs the new "
                   "version. The program never downloads or replaces its own files.");
const QString AvailableHeading = QStringLiteral("Updates are available!");
const QString AvailableText = QStringLiteral("Click 'Update Now' button to start the update process");
// showAvailableTexts picks these package texts or the two above, according to PackageManaged().
const QString PackageAvailableHeading = QStringLiteral("A newer version is available");
// %1 the newer version, %2 this one.
const QString PackageAvailableText =
    QStringLiteral("Plenmark %1 is available; this is version %2.\n\nThis copy of Plenmark was installed by "
                   "your system's package manager, which also installs its updates. Install the new "
                   "version with it once your distribution offers it, for example with your software "
                   "centre or with\n\n    sudo apt update && sudo apt install --only-upgrade plenmark\n\n"
                   "Plenmark does not download or replace its own files.");

// The object name's trailing digit matches the index of the page that holds the button: btnCancel1
// is on CheckPage (1), btnNext5 on FilesPage (5) and btnCancel8 on ProxyPage (8).
QPushButton *button(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    return b;
}

// A page: the heading, the content and the buttons at the bottom right.
QVBoxLayout *pageLayout(QWidget *page, const QString &headingName, const QString &heading)
{
    // The heading is added before anything else, so it is always item 0 of the returned layout;
    // availablePage depends on this to find its heading label again.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(PageParts::Margin, PageParts::Margin, PageParts::Margin, PageParts::Margin);
    layout->setSpacing(PageParts::Gap);
    layout->addWidget(PageParts::Heading(headingName, heading, page));
    return layout;
}

void addButtons(QVBoxLayout *layout, const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(PageParts::SmallGap);
    // The stretch comes before the buttons and takes the free width, which keeps the buttons at
    // the right edge in the order they are passed.
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    layout->addLayout(row);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Pages

void TUpdateAvailableDialog::buildPages()
{
    // Pages are added in TPage order, so each page's stack index equals its enum value;
    // CurrentPage and showPage depend on that match.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->addWidget(firstStartPage());
    m_pages->addWidget(checkPage());
    m_pages->addWidget(availablePage());
    m_pages->addWidget(whatsNewPage());
    // An empty widget fills index 4. Without it FilesPage (5) would land at 4, and
    // showPage(FilesPage) would show the download page instead.
    m_pages->addWidget(new QWidget(m_pages));
    m_pages->addWidget(filesPage());
    m_pages->addWidget(downloadPage());
    m_pages->addWidget(completedPage());
    m_pages->addWidget(proxyPage());
    // No outer margins here, because pageLayout already gives every page its own margins.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // Wide enough for the explanation texts without making them tall.
    setMinimumWidth(PageParts::WidthForCharacters(this, 72));
}

QWidget *TUpdateAvailableDialog::firstStartPage()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = pageLayout(page, QStringLiteral("FirstStartHeading"),
                                     QStringLiteral("Automatic Update Notification"));
    m_firstStartText = PageParts::Note(QStringLiteral("FirstStartText"), FirstStartText, page);
    layout->addWidget(m_firstStartText);
    R1 = new QRadioButton(
        QStringLiteral("&Yes, I would like to enable the automatic update notification (recommended)."),
        page);
    R1->setObjectName(QStringLiteral("R1"));
    R2 = new QRadioButton(QStringLiteral("&No, I would like to check for updates manually (See info below)."),
                          page);
    R2->setObjectName(QStringLiteral("R2"));
    auto *choice = new QButtonGroup(page);
    choice->addButton(R1);
    choice->addButton(R2);
    // R1 is checked before the toggled connections below exist, so this default does not call
    // SetAUU_CheckForUpdateFlag. showNotificationFlag later sets the real state.
    R1->setChecked(true);
    layout->addWidget(R1);
    layout->addWidget(R2);
    layout->addWidget(PageParts::Note(
        QStringLiteral("FirstStartInfo"),
        QStringLiteral(
            "You can check for updates at any time with \"Check for Update\" on the Help tab of the "
            "ribbon or of the File view. If your network reaches the internet through a proxy "
            "server, enter it under Proxy Settings."),
        page));
    layout->addStretch(1);
    auto *proxy = button(QStringLiteral("btnProxySettings0"), QStringLiteral("&Proxy Settings"), page);
    auto *close = button(QStringLiteral("btnClose0"), QStringLiteral("&Close"), page);
    close->setDefault(true);
    addButtons(layout, {proxy, close});

    // Switching between the exclusive buttons emits toggled on both: true for the new choice and
    // false for the cleared one. The `on` guard lets only the newly chosen button set the flag.
    connect(R1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SetAUU_CheckForUpdateFlag(true);
    });
    connect(R2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SetAUU_CheckForUpdateFlag(false);
    });
    connect(proxy, &QPushButton::clicked, this, &TUpdateAvailableDialog::ProxySettingsClick);
    // Close stores the notification setting with Save_AutoUpdate_Check_Setting before accepting.
    // Keep that order, so the choice is saved before the dialog returns Accepted.
    connect(close, &QPushButton::clicked, this, [this] {
        Save_AutoUpdate_Check_Setting();
        accept();
    });
    return page;
}

QWidget *TUpdateAvailableDialog::checkPage()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = pageLayout(page, QStringLiteral("CheckHeading"),
                                     QStringLiteral("Would you like to check for updates now?"));
    m_statusLabel = PageParts::Note(QStringLiteral("StatusLabel"),
                                    QStringLiteral("An update might be available for this program."), page);
    layout->addWidget(m_statusLabel);
    AutoUpdateNoteCheckBox = new QCheckBox(NotificationCaption, page);
    AutoUpdateNoteCheckBox->setObjectName(QStringLiteral("AutoUpdateNoteCheckBox"));
    layout->addWidget(AutoUpdateNoteCheckBox);
    layout->addStretch(1);
    auto *proxy = button(QStringLiteral("btnProxySettings1"), QStringLiteral("&Proxy Settings"), page);
    auto *check = button(QStringLiteral("btnCheckNow"), QStringLiteral("&Check Now"), page);
    auto *cancel = button(QStringLiteral("btnCancel1"), QStringLiteral("&Cancel"), page);
    check->setDefault(true);
    addButtons(layout, {proxy, check, cancel});

    // The check box passes its state straight through, so both ticking and unticking reach
    // SetAUU_CheckForUpdateFlag.
    connect(AutoUpdateNoteCheckBox, &QCheckBox::toggled, this,
            &TUpdateAvailableDialog::SetAUU_CheckForUpdateFlag);
    connect(proxy, &QPushButton::clicked, this, &TUpdateAvailableDialog::ProxySettingsClick);
    connect(check, &QPushButton::clicked, this, &TUpdateAvailableDialog::CheckNowClick);
    // Cancel goes to the overridden reject, unlike the completed page's Cancel.
    connect(cancel, &QPushButton::clicked, this, &TUpdateAvailableDialog::reject);
    return page;
}

QWidget *TUpdateAvailableDialog::availablePage()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = pageLayout(page, QStringLiteral("AvailableHeading"), AvailableHeading);
    // This takes back the heading that pageLayout added as item 0. qobject_cast gives nullptr if
    // PageParts::Heading returns something other than a QLabel, and showAvailableTexts writes
    // through this pointer.
    m_availableHeading = qobject_cast<QLabel *>(layout->itemAt(0)->widget());
    m_availableText = PageParts::Note(QStringLiteral("AvailableText"), AvailableText, page);
    // Selectable by mouse, so the reader can copy text from this label, such as the
    // package-manager command in PackageAvailableText.
    m_availableText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_availableText);
    // The steps the update really takes: it has no licence page.
    const QStringList steps = {QStringLiteral("What's new in this update"),
                               QStringLiteral("Files available for update"), QStringLiteral("Download files"),
                               QStringLiteral("Finalize Update")};
    // The numbered steps sit in their own widget so SetPackageManaged can hide them all at once.
    m_updateSteps = new QWidget(page);
    auto *list = new QVBoxLayout(m_updateSteps);
    list->setSpacing(PageParts::SmallGap);
    list->setContentsMargins(PageParts::Margin, 0, 0, 0);
    for (int i = 0; i < steps.size(); ++i) {
        // This gives "1. What's new in this update" through "4. Finalize Update", with object
        // names UpdateStep1 to UpdateStep4.
        auto *step = new QLabel(QStringLiteral("%1. %2").arg(i + 1).arg(steps.at(i)), m_updateSteps);
        step->setObjectName(QStringLiteral("UpdateStep%1").arg(i + 1));
        list->addWidget(step);
    }
    layout->addWidget(m_updateSteps);
    layout->addStretch(1);
    m_updateNow = button(QStringLiteral("btnUpdateNow"), QStringLiteral("&Update Now"), page);
    m_cancelAvailable = button(QStringLiteral("btnCancel2"), QStringLiteral("&Cancel"), page);
    m_updateNow->setDefault(true);
    addButtons(layout, {m_updateNow, m_cancelAvailable});
    connect(m_updateNow, &QPushButton::clicked, this, &TUpdateAvailableDialog::UpdateNowClick);
    connect(m_cancelAvailable, &QPushButton::clicked, this, &TUpdateAvailableDialog::reject);
    return page;
}

QWidget *TUpdateAvailableDialog::whatsNewPage()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout =
        pageLayout(page, QStringLiteral("WhatsNewHeading"), QStringLiteral("What's new in this update"));
    m_whatsNew = new QPlainTextEdit(page);
    m_whatsNew->setObjectName(QStringLiteral("WhatsNewMemo"));
    m_whatsNew->setReadOnly(true);
    // Stretch factor 1 lets the memo take the spare height of the page.
    layout->addWidget(m_whatsNew, 1);
    auto *next = button(QStringLiteral("btnNext3"), QStringLiteral("&Next"), page);
    auto *cancel = button(QStringLiteral("btnCancel3"), QStringLiteral("&Cancel"), page);
    next->setDefault(true);
    addButtons(layout, {next, cancel});
    // Next records status 1 before telling the client to continue; Cancel records 2. The same 1
    // and 2 codes are used on the completed page.
    connect(next, &QPushButton::clicked, this, [this] {
        boolUpdateStatus = 1;
        m_client.Continue();
    });
    // This Cancel leaves boolAbortAutoUpdate as it is. The files page's Cancel sets it.
    connect(cancel, &QPushButton::clicked, this, [this] {
        boolUpdateStatus = 2;
        cancelUpdate();
    });
    return page;
}

QWidget *TUpdateAvailableDialog::filesPage()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout =
        pageLayout(page, QStringLiteral("FilesHeading"), QStringLiteral("Files available for update"));
    layout->addWidget(PageParts::Note(
        QStringLiteral("FilesText"),
        QStringLiteral("Select files to update then press Next to start update process"), page));
    m_files = new QListWidget(page);
    m_files->setObjectName(QStringLiteral("FileList"));
    layout->addWidget(m_files, 1);
    m_fileCount = new QLabel(page);
    m_fileCount->setObjectName(QStringLiteral("FileCount"));
    layout->addWidget(m_fileCount);
    m_filesNext = button(QStringLiteral("btnNext5"), QStringLiteral("&Next"), page);
    auto *cancel = button(QStringLiteral("btnCancel5"), QStringLiteral("&Cancel"), page);
    m_filesNext->setDefault(true);
    addButtons(layout, {m_filesNext, cancel});
    // Each check-state change of an item triggers countTickedFiles, so the count and the Next
    // button follow every tick.
    connect(m_files, &QListWidget::itemChanged, this, &TUpdateAvailableDialog::countTickedFiles);
    connect(m_filesNext, &QPushButton::clicked, this, &TUpdateAvailableDialog::FilesNextClick);
    // Besides status 2, cancelling on the files page marks the automatic update as aborted before
    // cancelUpdate runs.
    connect(cancel, &QPushButton::clicked, this, [this] {
        boolUpdateStatus = 2;
        boolAbortAutoUpdate = true;
        cancelUpdate();
    });
    return page;
}

QWidget *TUpdateAvailableDialog::downloadPage()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = pageLayout(page, QStringLiteral("DownloadHeading"),
                                     QStringLiteral("Downloading files from update server..."));
    auto *row = new QHBoxLayout;
    row->setSpacing(PageParts::SmallGap);
    row->addWidget(new QLabel(QStringLiteral("Active file: "), page));
    m_activeFile = new QLabel(page);
    m_activeFile->setObjectName(QStringLiteral("ActiveFile"));
    row->addWidget(m_activeFile, 1);
    layout->addLayout(row);
    m_progress = new QProgressBar(page);
    m_progress->setObjectName(QStringLiteral("DownloadProgress"));
    layout->addWidget(m_progress);
    layout->addWidget(PageParts::Note(
        QStringLiteral("DownloadNote"),
        QStringLiteral("The automatic update will abort if the connection is lost for more than 20 sec."),
        page));
    layout->addStretch(1);
    // Abort is the only button on the download page, so there is no plain Cancel while files
    // transfer.
    auto *abort = button(QStringLiteral("btnAbortUpdate"), QStringLiteral("&Abort Update"), page);
    addButtons(layout, {abort});
    connect(abort, &QPushButton::clicked, this, &TUpdateAvailableDialog::AbortUpdateClick);
    return page;
}

QWidget *TUpdateAvailableDialog::completedPage()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout =
        pageLayout(page, QStringLiteral("CompletedHeading"), QStringLiteral("Download completed."));
    layout->addWidget(PageParts::Note(
        QStringLiteral("CompletedText"),
        QStringLiteral("Click the 'Restart Now' button to install the update and restart your program."),
        page));
    layout->addStretch(1);
    auto *restart = button(QStringLiteral("btnRestartNow"), QStringLiteral("&Restart Now"), page);
    auto *cancel = button(QStringLiteral("btnCancel7"), QStringLiteral("&Cancel"), page);
    restart->setDefault(true);
    addButtons(layout, {restart, cancel});
    // The dialog closes only when Restart(true) reports success. Otherwise it stays on the
    // completed page with status already set to 1.
    connect(restart, &QPushButton::clicked, this, [this] {
        boolUpdateStatus = 1;
        if (m_client.Restart(true)) accept();
    });
    // Restart(false) is called first. Then QDialog::reject is called directly, so
    // TUpdateAvailableDialog::reject is skipped on this path.
    connect(cancel, &QPushButton::clicked, this, [this] {
        boolUpdateStatus = 2;
        m_client.Restart(false);
        QDialog::reject();
    });
    return page;
}

QWidget *TUpdateAvailableDialog::proxyPage()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = pageLayout(page, QStringLiteral("ProxyHeading"), QStringLiteral("Proxy Settings"));
    UseProxy = new QCheckBox(QStringLiteral("&Use Proxy Server"), page);
    UseProxy->setObjectName(QStringLiteral("UseProxy"));
    layout->addWidget(UseProxy);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(PageParts::Gap);
    form->setVerticalSpacing(PageParts::SmallGap);
    m_proxyAddress = PageParts::TextEdit(QStringLiteral("ProxyAddress"), 255, 32, page);
    m_proxyPort = PageParts::TextEdit(QStringLiteral("ProxyPort"), 5, 6, page);
    m_proxyPort->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The validator limits entry to whole numbers from 0 to 65535, the quint16 maximum. An empty
    // field still counts as intermediate input and stays allowed, so Save_Proxy_settings keeps its
    // own integer check.
    m_proxyPort->setValidator(new QIntValidator(0, std::numeric_limits<quint16>::max(), m_proxyPort));
    m_proxyUserName = PageParts::TextEdit(QStringLiteral("ProxyUserName"), 255, 24, page);
    m_proxyPasswordEdit = PageParts::TextEdit(QStringLiteral("ProxyPassword"), 255, 24, page);
    // Password echo masks the typed characters in the field only. Where the value is kept is
    // decided outside this page.
    m_proxyPasswordEdit->setEchoMode(QLineEdit::Password);
    // Making the label the edit's buddy lets its & mnemonic, for example Alt+D for Address, move
    // focus to the field.
    const auto row = [&](const QString &caption, QLineEdit *edit) {
        auto *label = new QLabel(caption, page);
        label->setBuddy(edit);
        form->addRow(label, edit);
    };
    row(QStringLiteral("A&ddress:"), m_proxyAddress);
    row(QStringLiteral("P&ort:"), m_proxyPort);
    row(QStringLiteral("User &name:"), m_proxyUserName);
    row(QStringLiteral("Pass&word:"), m_proxyPasswordEdit);
    layout->addLayout(form);
    // This is a second check box for the same flag. showNotificationFlag keeps it in step with the
    // check page's box and the first-start radio buttons.
    AutoUpdateNoteCheckBox2 = new QCheckBox(NotificationCaption, page);
    AutoUpdateNoteCheckBox2->setObjectName(QStringLiteral("AutoUpdateNoteCheckBox2"));
    layout->addWidget(AutoUpdateNoteCheckBox2);
    layout->addStretch(1);
    auto *acceptButton = button(QStringLiteral("btnAccept"), QStringLiteral("&Accept"), page);
    auto *cancel = button(QStringLiteral("btnCancel8"), QStringLiteral("&Cancel"), page);
    acceptButton->setDefault(true);
    addButtons(layout, {acceptButton, cancel});

    connect(AutoUpdateNoteCheckBox2, &QCheckBox::toggled, this,
            &TUpdateAvailableDialog::SetAUU_CheckForUpdateFlag);
    connect(acceptButton, &QPushButton::clicked, this, &TUpdateAvailableDialog::AcceptProxyClick);
    connect(cancel, &QPushButton::clicked, this, &TUpdateAvailableDialog::CancelProxyClick);
    return page;
}

int TUpdateAvailableDialog::CurrentPage() const
{
    // The result matches a TPage value because of the placeholder at index 4.
    return m_pages->currentIndex();
}

// Switching mode changes the client's permission to install, the first-start text, the visibility
// of the Update Now button and the steps list, and the available page's buttons. It then refreshes
// the available texts, so a page already on screen also matches the new mode.
void TUpdateAvailableDialog::SetPackageManaged(bool managed)
{
    m_client.SetInstallAllowed(!managed);
    m_firstStartText->setText(managed ? PackageFirstStartText : FirstStartText);
    m_updateNow->setVisible(!managed);
    m_updateSteps->setVisible(!managed);
    m_cancelAvailable->setText(managed ? QStringLiteral("&Close") : QStringLiteral("&Cancel"));
    // Exactly one of Close and Update Now is the default button afterwards; showPage gives focus
    // to that one.
    m_cancelAvailable->setDefault(managed);
    m_updateNow->setDefault(!managed);
    showAvailableTexts();
}

void TUpdateAvailableDialog::showAvailableTexts()
{
    // PackageManaged() is the inverse of the client's install permission, set by
    // SetPackageManaged.
    if (!PackageManaged()) {
        m_availableHeading->setText(AvailableHeading);
        m_availableText->setText(AvailableText);
        return;
    }
    m_availableHeading->setText(PackageAvailableHeading);
    // An empty version falls back to "(newer)". For example, Version "3.2" gives "Plenmark 3.2 is
    // available; this is version …", followed by this build's PlenmarkVersion.
    const QString newer = m_client.Information().Version;
    m_availableText->setText(PackageAvailableText.arg(newer.isEmpty() ? QStringLiteral("(newer)") : newer,
                                                      QLatin1String(PlenmarkVersion)));
}

void TUpdateAvailableDialog::showPage(int page)
{
    // The texts are refreshed each time the available page is shown, so they follow the client's
    // latest Information and the current mode.
    if (page == AvailablePage) showAvailableTexts();
    // findChildren searches the whole page. If a page had several default buttons, each would take
    // focus in turn and the last one found would keep it.
    m_pages->setCurrentIndex(page);
    // The page's default button answers Enter.
    for (QPushButton *b : m_pages->currentWidget()->findChildren<QPushButton *>())
        if (b->isDefault()) b->setFocus();
}

void TUpdateAvailableDialog::showNotificationFlag()
{
    // The blockers stop toggled from firing while the four controls are set, so this only displays
    // the flag and does not call SetAUU_CheckForUpdateFlag again. Signals resume when the blockers
    // go out of scope.
    const QSignalBlocker blockR1(R1);
    const QSignalBlocker blockR2(R2);
    const QSignalBlocker blockBox(AutoUpdateNoteCheckBox);
    const QSignalBlocker blockBox2(AutoUpdateNoteCheckBox2);
    R1->setChecked(boolAutoUpdateNotificationEnabled);
    // In an exclusive group, unchecking the checked R1 directly is refused. When the flag is off,
    // it is checking R2 here that clears R1.
    R2->setChecked(!boolAutoUpdateNotificationEnabled);
    AutoUpdateNoteCheckBox->setChecked(boolAutoUpdateNotificationEnabled);
    AutoUpdateNoteCheckBox2->setChecked(boolAutoUpdateNotificationEnabled);
}
