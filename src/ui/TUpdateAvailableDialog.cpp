/*
 * Runs the automatic-update dialog. It ties a settings store, a secret store for the proxy
 * password and an update client together, then shows one page at a time (first start, check,
 * available, what's new, files, download, completed, proxy) as the client's signals arrive. Every
 * check first loads the proxy settings into the client. boolSuppressDialogs makes the what's-new
 * and file-list steps go on without their pages, and boolSuppressError keeps status codes from
 * ending the dialog. statusReported, AbortUpdateClick and reject all finish by cancelling the
 * client and rejecting the dialog. initializeAU must succeed first, or every check only reports
 * that updates are not initialized.
 */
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
const QString MemoryOnlyNotice =
    QStringLiteral("No secret store is running on this desktop, so the proxy password "
                   "is kept only until the program ends. Enter it again after a restart.");
const QString DialogCaption = QStringLiteral("Automatic Update");
const QString CheckCaption = QStringLiteral("Check for Update");

} // namespace

TUpdateAvailableDialog::TUpdateAvailableDialog(TMessageSink &messages, std::shared_ptr<TSecretStore> secrets,
                                               const QString &settingsFile, QWidget *parent)
    : QDialog(parent), m_messages(messages), m_secrets(std::move(secrets)),
      m_proxyPassword(std::make_unique<TProxyPassword>(*m_secrets)), m_store(settingsFile)
{
    setObjectName(QStringLiteral("UpdateAvailableDialog"));
    setWindowTitle(DialogCaption);
    setModal(true);
    // The client gets its key, version and folder before any check. The folder is set only when a
    // QCoreApplication exists, since applicationDirPath needs one.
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
    // The dialog is parented to the window, which is how StartupCheck finds it again with
    // findChild. The store starts with an empty file, and initializeAU later points it at the
    // program's settings path.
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
    // If AU_strProgramName is empty, the title is just "Check for Update".
    ShowUpdateDialog(AU_strProgramName);
}

void TUpdateAvailableDialog::StartupCheck(QWidget *window)
{
    // Without such a child dialog, nothing is checked and no availability signal is sent.
    auto *dialog = window ? window->findChild<TUpdateAvailableDialog *>() : nullptr;
    if (!dialog) return;
    // Only with the user's leave: with notifications off nothing is contacted until the user
    // asks with "Check for Update".
    const bool available = dialog->CheckForUpdateAuto(false);
    // This also sends false when the check was skipped or not initialized, since
    // CheckForUpdateAuto returns false in those cases.
    emit dialog->updateAvailabilityChanged(available);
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
    // On failure nothing is stored: the store keeps its path and the client has no address.
    if (!AuInitialized) return;
    m_store.SetPath(registryPath);
    AU_strProgramName = programName;
    AU_StartKey = startKey;
    m_client.SetInformationAddress(QUrl(address));
    m_client.SetCredentials(userName, password);
    // With 0, leaving the proxy page returns to page index 0. ShowProxySettingDialog sets -1
    // instead, so that leaving closes the dialog.
    intProxyReturnPage = 0;
    // The password waits until a check or the proxy page needs it: asking the secret store while
    // the main window is being built would hold it up.
    loadProxySettings(false);
    // This runs after the store's path is set, so the notification flag and first-start state are
    // read from the program's settings.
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
    // It counts as a first start when the stored start key differs from AU_StartKey.
    // Save_AutoUpdate_Check_Setting writes the key, which ends the first start.
    AuFirstTimeStart = settings.FirstTimeStartID != AU_StartKey;
    showNotificationFlag();
}

void TUpdateAvailableDialog::Save_AutoUpdate_Check_Setting()
{
    // The flag is taken from R1's check state and saved together with the start key, so the
    // first-start page does not come back.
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
        // The secret store is asked only on this password-bearing load, keyed by the store's path.
        m_proxyPassword->Load(m_store.Path());
        m_proxyPasswordEdit->setText(m_proxyPassword->Value());
    }
    // The client's proxy follows the fields just filled, so a check right after this uses them.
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
        // Only the flag and the address reach the store on this path. The user name and port are
        // not written, and returning false keeps the proxy page open.
        WriteFlagSetting(m_store, ProxySettings, QStringLiteral("USE"), settings.UseProxy, false);
        WriteTextSetting(m_store, ProxySettings, QStringLiteral("ADDR"), settings.ProxyAddress, false);
        m_messages.ShowMessage(QStringLiteral("'%1' is not a valid integer value").arg(m_proxyPort->text()),
                               TMessageIcon::Error, TMessageButtons::Ok);
        return false;
    }
    SaveProxySettings(m_store, settings);
    const QString password = m_proxyPasswordEdit->text();
    // The notice appears once per dialog, and only when Save returns false for a non-empty
    // password.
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
    // Example: with the proxy ticked and the port field holding "abc", the port does not parse, so
    // the client goes without a proxy instead of using port 0.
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
    // On a first start, the dialog is shown modally before the check. The flag tested next is
    // whatever value the dialog leaves it with.
    if (AuFirstTimeStart) ShowUpdateDialog(AU_strProgramName);
    // force only skips the notification test here. The result below still requires notifications,
    // so a forced check with them off returns false even when an update exists.
    if (!force && !boolAutoUpdateNotificationEnabled) return false;
    Load_Proxy_settings();
    // With both flags set, the client's steps run without pages and its status codes don't close
    // anything. Both are cleared again before returning.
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
    // statusReported sets boolAbortAutoUpdate when an error has already ended the check, so no
    // second message follows it.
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
    // Page choice: a first start comes first, then an update found by an earlier check, and
    // otherwise the check page.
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
    // -1 makes the proxy page the whole dialog, so Accept and Cancel on it close the dialog.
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
    // Pages are suppressed during this check but errors are not, so a failing status closes the
    // dialog with a message.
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
    // In a package-managed build, the client's update is never started from here.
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
        // With pages suppressed, the what's-new step is passed over at once.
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
        // The list's signals are blocked while it is filled, so they don't fire once per new item.
        // The count is taken once afterwards.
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
        // With pages suppressed, every file stays ticked and the download starts without showing
        // the files page.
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
    // The label counts all files, ticked or not. Only the Next button depends on how many are
    // ticked.
    m_fileCount->setText(QStringLiteral("Number of files: ") + QString::number(m_files->count()));
    m_filesNext->setEnabled(ticked > 0);
}

void TUpdateAvailableDialog::FilesNextClick()
{
    QStringList ticked;
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->checkState() == Qt::Checked) ticked << m_files->item(i)->text();
    // With nothing ticked, the step does not go on and the files page stays.
    if (ticked.isEmpty()) return;
    boolUpdateStatus = 1;
    m_client.SelectFiles(ticked);
    // The bar shows 0 of 1 until the first progress report sets its real range.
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
    // The position is clamped to the file size, so an overshooting report leaves the bar full
    // rather than past full.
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
    // Codes with no message, suppressed errors and any code after the first abort are ignored, so
    // one failure shows one message.
    if (text.isEmpty() || boolSuppressError || boolAbortAutoUpdate) return;
    boolAbortAutoUpdate = true;
    m_client.Cancel();
    m_cancelAvailable->setEnabled(true);
    m_messages.ShowMessage(UpdateAbortedMessage(code, m_client.ErrorDetail()), TMessageIcon::Error,
                           TMessageButtons::Ok);
    // QDialog::reject is called directly, bypassing this class's reject and its busy check.
    QDialog::reject();
}

void TUpdateAvailableDialog::AbortUpdateClick()
{
    if (m_messages.ShowMessage(QStringLiteral("Abort update process?"), TMessageIcon::Confirmation,
                               TMessageButtons::YesCancel) != TMessageResult::Yes)
        return;
    // 2 marks an aborted update, as in reject. The steps set 0 for the what's-new, files and
    // completed pages and 1 for the download.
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
    // Busy or not, the client is told to cancel before the dialog closes.
    cancelUpdate();
}

// ---------------------------------------------------------------------------------------------
// Proxy page

void TUpdateAvailableDialog::ProxySettingsClick()
{
    Load_Proxy_settings();
    // The current page is remembered so that Accept or Cancel on the proxy page returns to it.
    intProxyReturnPage = CurrentPage();
    showPage(ProxyPage);
}

void TUpdateAvailableDialog::AcceptProxyClick()
{
    // When the port does not parse, the proxy page stays open.
    if (!Save_Proxy_settings()) return;
    if (intProxyReturnPage < 0)
        accept();
    else
        showPage(intProxyReturnPage);
}

void TUpdateAvailableDialog::CancelProxyClick()
{
    // Reloading drops unsaved edits in the fields and puts the stored proxy back into the client.
    Load_Proxy_settings();
    if (intProxyReturnPage < 0)
        QDialog::reject();
    else
        showPage(intProxyReturnPage);
}
