#include "TUpdateAvailableDialog.h"

#include "AutomaticUpdateSettings.h"
#include "MessageSink.h"
#include "PageParts.h"
#include "PlenmarkVersion.h"
#include "SettingsTable.h"
#include "TKeychainSecretStore.h"
#include "TProxyPassword.h"
#include "UpdateServerSettings.h"
#include "UpdateStatus.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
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
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace
{

const QString ProgramName = QStringLiteral("Korvane Plenmark - Industrial");
const QString StartKey = QStringLiteral("PLMKINDU_01");
// The secret store's service the proxy password is kept under.
const QString SecretService = QStringLiteral("PLMKIND");
const QString NotInitialized = QStringLiteral("Automatic Update Not Initialized!");
const QString NoUpdate =
    QStringLiteral("No update available, you are currently using the most recent version of this software.");
const QString MightBeAvailable = QStringLiteral("Updates might be available for this software.");
const QString NotificationCaption =
    QStringLiteral("Check for updates on startup of this program (recommended).");
const QString MemoryOnlyNotice =
    QStringLiteral("No secret store is running on this desktop, so the proxy password "
                   "is kept only until the program ends. Enter it again after a restart.");
const QString FirstStartText =
    QStringLiteral("This program can look for a newer version of itself each time it starts. It only "
                   "asks the update server which version is current: nothing is downloaded or installed "
                   "unless you choose to update.");
const QString PackageFirstStartText =
    QStringLiteral("This program can look for a newer version of itself each time it starts. It only "
                   "asks the update server which version is current and tells you when there is a newer "
                   "one: it was installed by your system's package manager, which installs the new "
                   "version. The program never downloads or replaces its own files.");
const QString AvailableHeading = QStringLiteral("Updates are available!");
const QString AvailableText = QStringLiteral("Click 'Update Now' button to start the update process");
const QString PackageAvailableHeading = QStringLiteral("A newer version is available");
// %1 the newer version, %2 this one.
const QString PackageAvailableText =
    QStringLiteral("Plenmark %1 is available; this is version %2.\n\nThis copy of Plenmark was installed by "
                   "your system's package manager, which also installs its updates. Install the new "
                   "version with it once your distribution offers it, for example with your software "
                   "centre or with\n\n    sudo apt update && sudo apt install --only-upgrade plenmark\n\n"
                   "Plenmark does not download or replace its own files.");
const QString DialogCaption = QStringLiteral("Automatic Update");
const QString CheckCaption = QStringLiteral("Check for Update");

QPushButton *button(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    return b;
}

// A page: the heading, the content and the buttons at the bottom right.
QVBoxLayout *pageLayout(QWidget *page, const QString &headingName, const QString &heading)
{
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
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    layout->addLayout(row);
}

} // namespace

TUpdateAvailableDialog::TUpdateAvailableDialog(TMessageSink &messages, std::shared_ptr<TSecretStore> secrets,
                                               const QString &settingsFile, QWidget *parent)
    : QDialog(parent), m_messages(messages), m_secrets(std::move(secrets)),
      m_proxyPassword(std::make_unique<TProxyPassword>(*m_secrets)), m_store(settingsFile)
{
    setObjectName(QStringLiteral("UpdateAvailableDialog"));
    setWindowTitle(DialogCaption);
    setModal(true);
    m_client.SetPublicKey(BuiltInUpdatePublicKey());
    m_client.SetCurrentVersion(QString::fromLatin1(PlenmarkVersion));
    if (QCoreApplication::instance()) m_client.SetProgramFolder(QCoreApplication::applicationDirPath());
    buildPages();

    connect(&m_client, &TUpdateClient::whatsNewReceived, this, &TUpdateAvailableDialog::whatsNewReceived);
    connect(&m_client, &TUpdateClient::fileListReceived, this, &TUpdateAvailableDialog::fileListReceived);
    connect(&m_client, &TUpdateClient::fileProgress, this, &TUpdateAvailableDialog::fileProgress);
    connect(&m_client, &TUpdateClient::restartRequested, this, &TUpdateAvailableDialog::restartRequested);
    connect(&m_client, &TUpdateClient::status, this, &TUpdateAvailableDialog::statusReported);
}

TUpdateAvailableDialog::~TUpdateAvailableDialog() = default;

TUpdateAvailableDialog *TUpdateAvailableDialog::CreateForWindow(QWidget *window, TMessageSink &messages)
{
    auto *dialog = new TUpdateAvailableDialog(messages, std::make_shared<TKeychainSecretStore>(SecretService),
                                              QString(), window);
    const TUpdateServerSettings server = LoadUpdateServerSettings(dialog->m_store);
    dialog->initializeAU(ProgramSettingsPath(), ProgramName, StartKey, server.Address, server.Password,
                         server.UserName);
    dialog->SetPackageManaged(PackageManagedBuild());
    return dialog;
}

void TUpdateAvailableDialog::CheckForUpdateClick()
{
    ShowUpdateDialog(AU_strProgramName);
}

void TUpdateAvailableDialog::StartupCheck(QWidget *window)
{
    auto *dialog = window ? window->findChild<TUpdateAvailableDialog *>() : nullptr;
    if (!dialog) return;
    // Only with the user's leave: with notifications off nothing is contacted until the user
    // asks with "Check for Update".
    const bool available = dialog->CheckForUpdateAuto(false);
    emit dialog->updateAvailabilityChanged(available);
}

// ---------------------------------------------------------------------------------------------
// Pages

void TUpdateAvailableDialog::buildPages()
{
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->addWidget(firstStartPage());
    m_pages->addWidget(checkPage());
    m_pages->addWidget(availablePage());
    m_pages->addWidget(whatsNewPage());
    m_pages->addWidget(new QWidget(m_pages));
    m_pages->addWidget(filesPage());
    m_pages->addWidget(downloadPage());
    m_pages->addWidget(completedPage());
    m_pages->addWidget(proxyPage());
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

    connect(R1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SetAUU_CheckForUpdateFlag(true);
    });
    connect(R2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SetAUU_CheckForUpdateFlag(false);
    });
    connect(proxy, &QPushButton::clicked, this, &TUpdateAvailableDialog::ProxySettingsClick);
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

    connect(AutoUpdateNoteCheckBox, &QCheckBox::toggled, this,
            &TUpdateAvailableDialog::SetAUU_CheckForUpdateFlag);
    connect(proxy, &QPushButton::clicked, this, &TUpdateAvailableDialog::ProxySettingsClick);
    connect(check, &QPushButton::clicked, this, &TUpdateAvailableDialog::CheckNowClick);
    connect(cancel, &QPushButton::clicked, this, &TUpdateAvailableDialog::reject);
    return page;
}

QWidget *TUpdateAvailableDialog::availablePage()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = pageLayout(page, QStringLiteral("AvailableHeading"), AvailableHeading);
    m_availableHeading = page->findChild<QLabel *>(QStringLiteral("AvailableHeading"));
    m_availableText = PageParts::Note(QStringLiteral("AvailableText"), AvailableText, page);
    m_availableText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_availableText);
    // The steps the update really takes: it has no licence page.
    const QStringList steps = {QStringLiteral("What's new in this update"),
                               QStringLiteral("Files available for update"), QStringLiteral("Download files"),
                               QStringLiteral("Finalize Update")};
    m_updateSteps = new QWidget(page);
    auto *list = new QVBoxLayout(m_updateSteps);
    list->setSpacing(PageParts::SmallGap);
    list->setContentsMargins(PageParts::Margin, 0, 0, 0);
    for (int i = 0; i < steps.size(); ++i) {
        auto *step = new QLabel(QStringLiteral("%1. %2").arg(i + 1).arg(steps.at(i)), m_updateSteps);
        step->setObjectName(QStringLiteral("UpdateStep%1").arg(i + 1));
        list->addWidget(step);
    }
    layout->addWidget(m_updateSteps);
    layout->addStretch(1);
    auto *update = button(QStringLiteral("btnUpdateNow"), QStringLiteral("&Update Now"), page);
    m_updateNow = update;
    m_cancelAvailable = button(QStringLiteral("btnCancel2"), QStringLiteral("&Cancel"), page);
    update->setDefault(true);
    addButtons(layout, {update, m_cancelAvailable});
    connect(update, &QPushButton::clicked, this, &TUpdateAvailableDialog::UpdateNowClick);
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
    layout->addWidget(m_whatsNew, 1);
    auto *next = button(QStringLiteral("btnNext3"), QStringLiteral("&Next"), page);
    auto *cancel = button(QStringLiteral("btnCancel3"), QStringLiteral("&Cancel"), page);
    next->setDefault(true);
    addButtons(layout, {next, cancel});
    connect(next, &QPushButton::clicked, this, [this] {
        boolUpdateStatus = 1;
        m_client.Continue();
    });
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
    connect(m_files, &QListWidget::itemChanged, this, &TUpdateAvailableDialog::countTickedFiles);
    connect(m_filesNext, &QPushButton::clicked, this, &TUpdateAvailableDialog::FilesNextClick);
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
    connect(restart, &QPushButton::clicked, this, [this] {
        boolUpdateStatus = 1;
        if (m_client.Restart(true)) accept();
    });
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
    m_proxyPort->setValidator(new QIntValidator(0, std::numeric_limits<quint16>::max(), m_proxyPort));
    m_proxyUserName = PageParts::TextEdit(QStringLiteral("ProxyUserName"), 255, 24, page);
    m_proxyPasswordEdit = PageParts::TextEdit(QStringLiteral("ProxyPassword"), 255, 24, page);
    m_proxyPasswordEdit->setEchoMode(QLineEdit::Password);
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
    return m_pages->currentIndex();
}

void TUpdateAvailableDialog::SetPackageManaged(bool managed)
{
    m_client.SetInstallAllowed(!managed);
    m_firstStartText->setText(managed ? PackageFirstStartText : FirstStartText);
    m_updateNow->setVisible(!managed);
    m_updateSteps->setVisible(!managed);
    m_cancelAvailable->setText(managed ? QStringLiteral("&Close") : QStringLiteral("&Cancel"));
    m_cancelAvailable->setDefault(managed);
    m_updateNow->setDefault(!managed);
    showAvailableTexts();
}

void TUpdateAvailableDialog::showAvailableTexts()
{
    if (!PackageManaged()) {
        if (m_availableHeading) m_availableHeading->setText(AvailableHeading);
        m_availableText->setText(AvailableText);
        return;
    }
    if (m_availableHeading) m_availableHeading->setText(PackageAvailableHeading);
    const QString newer = m_client.Information().Version;
    m_availableText->setText(PackageAvailableText.arg(newer.isEmpty() ? QStringLiteral("(newer)") : newer,
                                                      QLatin1String(PlenmarkVersion)));
}

void TUpdateAvailableDialog::showPage(int page)
{
    if (page == AvailablePage) showAvailableTexts();
    m_pages->setCurrentIndex(page);
    // The page's default button answers Enter.
    for (QPushButton *b : m_pages->currentWidget()->findChildren<QPushButton *>())
        if (b->isDefault()) b->setFocus();
}

void TUpdateAvailableDialog::showNotificationFlag()
{
    const QSignalBlocker blockR1(R1);
    const QSignalBlocker blockR2(R2);
    const QSignalBlocker blockBox(AutoUpdateNoteCheckBox);
    const QSignalBlocker blockBox2(AutoUpdateNoteCheckBox2);
    R1->setChecked(boolAutoUpdateNotificationEnabled);
    R2->setChecked(!boolAutoUpdateNotificationEnabled);
    AutoUpdateNoteCheckBox->setChecked(boolAutoUpdateNotificationEnabled);
    AutoUpdateNoteCheckBox2->setChecked(boolAutoUpdateNotificationEnabled);
}

// ---------------------------------------------------------------------------------------------
// Settings

void TUpdateAvailableDialog::initializeAU(const QString &registryPath, const QString &programName,
                                          const QString &startKey, const QString &address,
                                          const QString &password, const QString &userName)
{
    // A server may ask for no login: the credentials may be empty, the rest may not.
    AuInitialized = !registryPath.isEmpty() && !programName.isEmpty() && !startKey.isEmpty() &&
                    QUrl(address, QUrl::StrictMode).isValid() && !address.isEmpty();
    if (!AuInitialized) return;
    m_store.SetPath(registryPath);
    AU_strProgramName = programName;
    AU_StartKey = startKey;
    m_client.SetInformationAddress(QUrl(address));
    m_client.SetCredentials(userName, password);
    intProxyReturnPage = 0;
    // The password waits until a check or the proxy page needs it: asking the secret store while
    // the main window is being built would hold it up.
    loadProxySettings(false);
    Load_AutoUpdate_Check_Setting();
}

void TUpdateAvailableDialog::SetAUU_CheckForUpdateFlag(bool enabled)
{
    boolAutoUpdateNotificationEnabled = enabled;
    showNotificationFlag();
    SaveUpdateNotification(m_store, enabled);
}

void TUpdateAvailableDialog::Load_AutoUpdate_Check_Setting()
{
    const TAutomaticUpdateSettings settings = LoadAutomaticUpdateSettings(m_store);
    boolAutoUpdateNotificationEnabled = settings.UpdateNotification;
    AuFirstTimeStart = settings.FirstTimeStartID != AU_StartKey;
    showNotificationFlag();
}

void TUpdateAvailableDialog::Save_AutoUpdate_Check_Setting()
{
    boolAutoUpdateNotificationEnabled = R1->isChecked();
    SaveUpdateNotification(m_store, boolAutoUpdateNotificationEnabled);
    SaveFirstTimeStartID(m_store, AU_StartKey);
    AuFirstTimeStart = false;
}

void TUpdateAvailableDialog::Load_Proxy_settings()
{
    loadProxySettings(true);
}

void TUpdateAvailableDialog::loadProxySettings(bool withPassword)
{
    const TAutomaticUpdateSettings settings = LoadAutomaticUpdateSettings(m_store);
    UseProxy->setChecked(settings.UseProxy);
    m_proxyAddress->setText(settings.ProxyAddress);
    m_proxyPort->setText(QString::number(settings.ProxyPort));
    m_proxyUserName->setText(settings.ProxyUserName);
    if (withPassword) {
        m_proxyPassword->Load(m_store.Path());
        m_proxyPasswordEdit->setText(m_proxyPassword->Value());
    }
    Transfer_Settings();
}

bool TUpdateAvailableDialog::Save_Proxy_settings()
{
    TAutomaticUpdateSettings settings = LoadAutomaticUpdateSettings(m_store);
    settings.UseProxy = UseProxy->isChecked();
    settings.ProxyAddress = m_proxyAddress->text().trimmed();
    settings.ProxyUserName = m_proxyUserName->text();
    qint32 port = 0;
    const bool portIsInteger = ParseSettingInteger(m_proxyPort->text(), port);
    if (portIsInteger) settings.ProxyPort = port;
    if (!portIsInteger) {
        // The values are stored in their order: a port that is no number stops the store there.
        using SettingsSection::ProxySettings;
        WriteFlagSetting(m_store, ProxySettings, QStringLiteral("USE"), settings.UseProxy, false);
        WriteTextSetting(m_store, ProxySettings, QStringLiteral("ADDR"), settings.ProxyAddress, false);
        m_messages.ShowMessage(QStringLiteral("'%1' is not a valid integer value").arg(m_proxyPort->text()),
                               TMessageIcon::Error, TMessageButtons::Ok);
        return false;
    }
    SaveProxySettings(m_store, settings);
    const QString password = m_proxyPasswordEdit->text();
    if (!m_proxyPassword->Save(m_store.Path(), password) && !password.isEmpty() && !m_memoryOnlyNoticeShown) {
        m_memoryOnlyNoticeShown = true;
        m_messages.ShowMessage(MemoryOnlyNotice, TMessageIcon::Information, TMessageButtons::Ok);
    }
    Transfer_Settings();
    return true;
}

void TUpdateAvailableDialog::Transfer_Settings()
{
    qint32 port = 0;
    if (!UseProxy->isChecked() || !ParseSettingInteger(m_proxyPort->text(), port)) {
        m_client.SetProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return;
    }
    m_client.SetProxy(QNetworkProxy(QNetworkProxy::HttpProxy, m_proxyAddress->text().trimmed(),
                                    static_cast<quint16>(port), m_proxyUserName->text(),
                                    m_proxyPasswordEdit->text()));
}

bool TUpdateAvailableDialog::ProxyPasswordInMemoryOnly() const
{
    return m_proxyPassword->MemoryOnly();
}

// ---------------------------------------------------------------------------------------------
// Checks

bool TUpdateAvailableDialog::CheckForUpdateAuto(bool force)
{
    if (!AuInitialized) {
        m_messages.ShowMessage(NotInitialized, TMessageIcon::Error, TMessageButtons::Ok);
        return false;
    }
    Load_AutoUpdate_Check_Setting();
    if (AuFirstTimeStart) ShowUpdateDialog(AU_strProgramName);
    if (!force && !boolAutoUpdateNotificationEnabled) return false;
    Load_Proxy_settings();
    boolSuppressDialogs = true;
    boolSuppressError = true;
    boolAbortAutoUpdate = false;
    boolUpdateAvailable = m_client.CheckForUpdate();
    const bool result = boolUpdateAvailable && boolAutoUpdateNotificationEnabled;
    boolSuppressDialogs = false;
    boolSuppressError = false;
    return result;
}

bool TUpdateAvailableDialog::CheckForUpdate(bool showDialog)
{
    if (!AuInitialized) {
        m_messages.ShowMessage(NotInitialized, TMessageIcon::Error, TMessageButtons::Ok);
        return false;
    }
    Load_Proxy_settings();
    boolSuppressError = !showDialog;
    boolAbortAutoUpdate = false;
    boolUpdateAvailable = m_client.CheckForUpdate();
    if (!boolUpdateAvailable && showDialog && !boolAbortAutoUpdate)
        m_messages.ShowMessage(NoUpdate, TMessageIcon::Information, TMessageButtons::Ok);
    boolSuppressError = false;
    return boolUpdateAvailable;
}

void TUpdateAvailableDialog::PrepareUpdateDialog(const QString &caption)
{
    if (AuInitialized) Load_AutoUpdate_Check_Setting();
    showNotificationFlag();
    m_statusLabel->setText(MightBeAvailable);
    setWindowTitle(caption.isEmpty() ? CheckCaption : caption + QStringLiteral(" - ") + CheckCaption);
    m_cancelAvailable->setEnabled(true);
    boolAbortAutoUpdate = false;
    intProxyReturnPage = 0;
    showPage(AuFirstTimeStart ? FirstStartPage : boolUpdateAvailable ? AvailablePage : CheckPage);
}

int TUpdateAvailableDialog::ShowUpdateDialog(const QString &caption)
{
    PrepareUpdateDialog(caption);
    return exec();
}

int TUpdateAvailableDialog::ShowProxySettingDialog()
{
    if (AuInitialized) Load_AutoUpdate_Check_Setting();
    showNotificationFlag();
    setWindowTitle(DialogCaption);
    Load_Proxy_settings();
    intProxyReturnPage = -1;
    showPage(ProxyPage);
    return exec();
}

void TUpdateAvailableDialog::CheckNowClick()
{
    if (!AuInitialized) {
        m_messages.ShowMessage(NotInitialized, TMessageIcon::Error, TMessageButtons::Ok);
        return;
    }
    Load_Proxy_settings();
    boolSuppressDialogs = true;
    boolSuppressError = false;
    boolAbortAutoUpdate = false;
    m_statusLabel->setText(QStringLiteral("Checking for updates..."));
    setCursor(Qt::BusyCursor);
    const bool available = m_client.CheckForUpdate();
    unsetCursor();
    if (available) {
        m_statusLabel->setText(QStringLiteral("Update Available"));
        showPage(AvailablePage);
        boolUpdateAvailable = true;
    } else if (!boolAbortAutoUpdate) {
        m_statusLabel->setText(MightBeAvailable);
        boolUpdateAvailable = false;
        m_messages.ShowMessage(NoUpdate, TMessageIcon::Information, TMessageButtons::Ok);
    }
}

// ---------------------------------------------------------------------------------------------
// The update

void TUpdateAvailableDialog::UpdateNowClick()
{
    if (PackageManaged()) return;
    // The pages of the steps are shown now: the check ran without them.
    boolSuppressDialogs = false;
    boolSuppressError = false;
    boolAbortAutoUpdate = false;
    m_cancelAvailable->setEnabled(false);
    m_client.StartUpdate();
}

void TUpdateAvailableDialog::whatsNewReceived(const QString &text)
{
    if (boolSuppressDialogs) {
        m_client.Continue();
        return;
    }
    m_whatsNew->setPlainText(text);
    boolUpdateStatus = 0;
    showPage(WhatsNewPage);
}

void TUpdateAvailableDialog::fileListReceived(const QStringList &names)
{
    {
        const QSignalBlocker block(m_files);
        m_files->clear();
        for (const QString &name : names) {
            auto *item = new QListWidgetItem(name, m_files);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Checked);
        }
    }
    countTickedFiles();
    if (boolSuppressDialogs) {
        FilesNextClick();
        return;
    }
    boolUpdateStatus = 0;
    showPage(FilesPage);
}

void TUpdateAvailableDialog::countTickedFiles()
{
    int ticked = 0;
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->checkState() == Qt::Checked) ++ticked;
    m_fileCount->setText(QStringLiteral("Number of files: ") + QString::number(m_files->count()));
    m_filesNext->setEnabled(ticked > 0);
}

void TUpdateAvailableDialog::FilesNextClick()
{
    QStringList ticked;
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->checkState() == Qt::Checked) ticked << m_files->item(i)->text();
    if (ticked.isEmpty()) return;
    boolUpdateStatus = 1;
    m_client.SelectFiles(ticked);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_activeFile->clear();
    showPage(DownloadPage);
    m_client.Continue();
}

void TUpdateAvailableDialog::fileProgress(const QString &name, qint64 position, qint64 size)
{
    if (boolSuppressDialogs) return;
    m_activeFile->setText(QStringLiteral("Downloading ") + QFileInfo(name).fileName());
    // The bar counts in larger units when a file is too large for its integers.
    const qint64 unit = qMax<qint64>(size, 0) / std::numeric_limits<int>::max() + 1;
    m_progress->setRange(0, static_cast<int>(qMax<qint64>(size / unit, 1)));
    m_progress->setValue(static_cast<int>(qBound(qint64(0), position, qMax<qint64>(size, 0)) / unit));
}

void TUpdateAvailableDialog::restartRequested()
{
    m_cancelAvailable->setEnabled(true);
    boolUpdateStatus = 0;
    showPage(CompletedPage);
}

void TUpdateAvailableDialog::statusReported(int code)
{
    const QString text = UpdateStatusMessage(code);
    if (text.isEmpty() || boolSuppressError || boolAbortAutoUpdate) return;
    boolAbortAutoUpdate = true;
    m_client.Cancel();
    m_cancelAvailable->setEnabled(true);
    m_messages.ShowMessage(UpdateAbortedMessage(code, m_client.ErrorDetail()), TMessageIcon::Error,
                           TMessageButtons::Ok);
    QDialog::reject();
}

void TUpdateAvailableDialog::AbortUpdateClick()
{
    if (m_messages.ShowMessage(QStringLiteral("Abort update process?"), TMessageIcon::Confirmation,
                               TMessageButtons::YesCancel) != TMessageResult::Yes)
        return;
    boolUpdateStatus = 2;
    boolSuppressError = true;
    boolAbortAutoUpdate = true;
    cancelUpdate();
}

void TUpdateAvailableDialog::cancelUpdate()
{
    m_client.Cancel();
    m_cancelAvailable->setEnabled(true);
    QDialog::reject();
}

void TUpdateAvailableDialog::reject()
{
    // Closing the window while the update runs counts as Cancel.
    if (m_client.Busy()) {
        boolUpdateStatus = 2;
        boolAbortAutoUpdate = true;
    }
    cancelUpdate();
}

// ---------------------------------------------------------------------------------------------
// Proxy page

void TUpdateAvailableDialog::ProxySettingsClick()
{
    Load_Proxy_settings();
    intProxyReturnPage = CurrentPage();
    showPage(ProxyPage);
}

void TUpdateAvailableDialog::AcceptProxyClick()
{
    if (!Save_Proxy_settings()) return;
    if (intProxyReturnPage < 0)
        accept();
    else
        showPage(intProxyReturnPage);
}

void TUpdateAvailableDialog::CancelProxyClick()
{
    Load_Proxy_settings();
    if (intProxyReturnPage < 0)
        QDialog::reject();
    else
        showPage(intProxyReturnPage);
}
