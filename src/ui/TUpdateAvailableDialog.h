// The automatic update dialog ("Automatic Update"): the first-start question, the check, what is
// new, the choice of files, the download with its progress, the restart, and the proxy settings,
// each on a page of one dialog. The update client below it does the network and file work; the
// dialog keeps the notification and proxy settings and leads the user from step to step. Messages
// go through the message sink, so nothing here blocks a test.
#pragma once

#include "TReg.h"
#include "TUpdateClient.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TMessageSink;
class TProxyPassword;
class TSecretStore;

class TUpdateAvailableDialog : public QDialog
{
    Q_OBJECT

  public:
    // The pages by their index; 4 is kept free for a licence page.
    enum TPage {
        FirstStartPage = 0,
        CheckPage = 1,
        AvailablePage = 2,
        WhatsNewPage = 3,
        FilesPage = 5,
        DownloadPage = 6,
        CompletedPage = 7,
        ProxyPage = 8
    };

    // `settingsFile` empty: the program's own settings store.
    TUpdateAvailableDialog(TMessageSink &messages, std::shared_ptr<TSecretStore> secrets,
                           const QString &settingsFile = QString(), QWidget *parent = nullptr);
    ~TUpdateAvailableDialog() override;

    // The program's update dialog for its main window: its settings, its name and start key, the
    // update server it was built for and the desktop's secret store.
    static TUpdateAvailableDialog *CreateForWindow(QWidget *window, TMessageSink &messages);
    // The window's "Check for Update" command.
    void CheckForUpdateClick();
    // The automatic check after the window shows (first-start question included); tells the
    // result by updateAvailabilityChanged. The dialog of `window` does it, when it has one.
    static void StartupCheck(QWidget *window);

    void initializeAU(const QString &registryPath, const QString &programName, const QString &startKey,
                      const QString &address, const QString &password, const QString &userName);
    void SetAUU_CheckForUpdateFlag(bool enabled);
    void Load_AutoUpdate_Check_Setting();
    void Save_AutoUpdate_Check_Setting();
    void Load_Proxy_settings();
    // False when the port is not an integer (after the message); the values before it are stored.
    bool Save_Proxy_settings();
    void Transfer_Settings();
    bool CheckForUpdateAuto(bool force);
    bool CheckForUpdate(bool showDialog);
    int ShowUpdateDialog(const QString &caption);
    int ShowProxySettingDialog();
    // What ShowUpdateDialog does before it runs the dialog: the page, the texts and the caption.
    void PrepareUpdateDialog(const QString &caption);

    // A program the system's package manager installed: the dialog tells of a newer version and
    // how to get it, and installs nothing (the first-start question says so). The window's dialog
    // is so in the package build.
    void SetPackageManaged(bool managed);
    bool PackageManaged() const { return !m_client.InstallAllowed(); }

    int CurrentPage() const;
    // Shows a page as it is (for the screenshot tour).
    void SetPage(int page) { showPage(page); }
    TUpdateClient &Client() { return m_client; }
    // The proxy password is kept only in memory: no secret store answered.
    bool ProxyPasswordInMemoryOnly() const;

    bool boolAutoUpdateNotificationEnabled = true;
    bool boolUpdateAvailable = false;
    bool boolSuppressDialogs = false;
    bool boolSuppressError = false;
    int boolUpdateStatus = 0;
    bool boolAbortAutoUpdate = false;
    int intProxyReturnPage = 0;
    QString AU_strProgramName;
    QString AU_StartKey;
    bool AuInitialized = false;
    bool AuFirstTimeStart = false;

  signals:
    // The automatic check at start-up found an update (and notifications are on), or not.
    void updateAvailabilityChanged(bool available);

  protected:
    void reject() override;

  private:
    void buildPages();
    QWidget *firstStartPage();
    QWidget *checkPage();
    QWidget *availablePage();
    QWidget *whatsNewPage();
    QWidget *filesPage();
    QWidget *downloadPage();
    QWidget *completedPage();
    QWidget *proxyPage();
    void showPage(int page);
    void showNotificationFlag();
    void showAvailableTexts();
    void loadProxySettings(bool withPassword);

    void CheckNowClick();
    void UpdateNowClick();
    void ProxySettingsClick();
    void AcceptProxyClick();
    void CancelProxyClick();
    void AbortUpdateClick();
    void FilesNextClick();
    void countTickedFiles();

    void whatsNewReceived(const QString &text);
    void fileListReceived(const QStringList &names);
    void fileProgress(const QString &name, qint64 position, qint64 size);
    void restartRequested();
    void statusReported(int code);
    void cancelUpdate();

    TMessageSink &m_messages;
    std::shared_ptr<TSecretStore> m_secrets;
    std::unique_ptr<TProxyPassword> m_proxyPassword;
    bool m_memoryOnlyNoticeShown = false;
    TReg m_store;
    TUpdateClient m_client;

    QStackedWidget *m_pages = nullptr;
    QRadioButton *R1 = nullptr;
    QRadioButton *R2 = nullptr;
    QLabel *m_statusLabel = nullptr;
    QCheckBox *AutoUpdateNoteCheckBox = nullptr;
    QCheckBox *AutoUpdateNoteCheckBox2 = nullptr;
    QPushButton *m_cancelAvailable = nullptr;
    QPushButton *m_updateNow = nullptr;
    QLabel *m_availableHeading = nullptr;
    QLabel *m_availableText = nullptr;
    QWidget *m_updateSteps = nullptr;
    QLabel *m_firstStartText = nullptr;
    QPlainTextEdit *m_whatsNew = nullptr;
    QListWidget *m_files = nullptr;
    QLabel *m_fileCount = nullptr;
    QPushButton *m_filesNext = nullptr;
    QLabel *m_activeFile = nullptr;
    QProgressBar *m_progress = nullptr;
    QCheckBox *UseProxy = nullptr;
    QLineEdit *m_proxyAddress = nullptr;
    QLineEdit *m_proxyPort = nullptr;
    QLineEdit *m_proxyUserName = nullptr;
    QLineEdit *m_proxyPasswordEdit = nullptr;
};
