// The update client: fetches the signed update information file over HTTP(S), compares versions,
// downloads the chosen files into a staging folder checking each against its SHA-256, and puts them
// in place only when all are complete. It reports its steps by signals and waits between them for
// the one who drives it (the update dialog) to continue; everything runs on the caller's thread.
//
// Order of an update: CheckForUpdate() true, StartUpdate(); whatsNewReceived (when there is a text),
// Continue(); fileListReceived, SelectFiles() and Continue(); fileProgress while downloading;
// restartRequested, Restart(true) installs and starts the program again. status(code) reports an
// error (UpdateStatus.h) and ends the update with nothing installed; Cancel() ends it quietly.
//
// The server's login goes only to the server of the information file (its scheme, host and port),
// never to another one that a redirect leads to. A check and each download have an overall time
// limit besides the receive time-out, so that a server that trickles cannot hold them for ever.
// Downloads go to the staging file as they arrive and are checked by reading that file back, so a
// large file never sits in memory.
#pragma once

#include "UpdateInformation.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QNetworkProxy>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class TUpdateInstaller;

class TUpdateClient : public QObject
{
    Q_OBJECT

  public:
    // The receive time-out: a transfer that receives nothing for this long is given up.
    static constexpr int DefaultReceiveTimeout = 20000;
    // Information and signature files are small; anything larger is not one.
    static constexpr qint64 MaximumInformationSize = 1024 * 1024;
    // The whole check (information file and signature) ends after this long.
    static constexpr int DefaultCheckTimeLimit = 120000;
    // A download ends after this long plus the time its signed size takes at the minimum rate.
    static constexpr int DefaultDownloadBaseTime = 120000;
    static constexpr qint64 DefaultMinimumDownloadRate = 16 * 1024; // bytes per second
    // What the network layer holds of a download before it waits for the client to take it.
    static constexpr qint64 DownloadBufferSize = 1024 * 1024;

    explicit TUpdateClient(QObject *parent = nullptr);
    ~TUpdateClient() override;

    void SetInformationAddress(const QUrl &address) { m_address = address; }
    QUrl InformationAddress() const { return m_address; }
    void SetCredentials(const QString &userName, const QString &password);
    // QNetworkProxy::NoProxy unless a proxy is set.
    void SetProxy(const QNetworkProxy &proxy);
    QNetworkProxy Proxy() const { return m_proxy; }
    void SetPublicKey(const QByteArray &publicKey) { m_publicKey = publicKey; }
    void SetProgramFolder(const QString &folder) { m_programFolder = folder; }
    QString ProgramFolder() const { return m_programFolder; }
    void SetCurrentVersion(const QString &version) { m_currentVersion = version; }
    void SetReceiveTimeout(int milliseconds) { m_timeout = milliseconds; }
    void SetTimeLimits(int checkMilliseconds, int downloadBaseMilliseconds, qint64 minimumBytesPerSecond);
    // The time limit of a download of `size` bytes, in milliseconds.
    qint64 DownloadTimeLimit(qint64 size) const;
    // What starts the program again after an install; false when it could not. The default starts
    // this program with its arguments and ends this run.
    void SetRestarter(std::function<bool()> restarter) { m_restarter = std::move(restarter); }

    // Fetches the information file and its signature and checks them; true when they offer a newer
    // version than the current one. Waits for the answer while events go on. An error is reported
    // by status(); a cancel during the wait answers false without one.
    bool CheckForUpdate();
    const TUpdateInformation &Information() const { return m_information; }
    bool Busy() const { return m_step != TStep::Idle; }

    // A program installed by the system's package manager is updated by it alone: the client then
    // still checks for a newer version, but StartUpdate() downloads nothing and Restart() installs
    // nothing.
    void SetInstallAllowed(bool allowed) { m_installAllowed = allowed; }
    bool InstallAllowed() const { return m_installAllowed; }

    void StartUpdate();
    void Continue();
    // Only these of the listed files are downloaded.
    void SelectFiles(const QStringList &names);
    void Cancel();
    // After restartRequested: with `allow`, installs the downloads and starts the program again;
    // without, drops them. False when the install or the start failed (reported by status()).
    bool Restart(bool allow);
    // Why the last reported error happened, in a sentence, when there is more to say than its
    // code; empty otherwise.
    QString ErrorDetail() const { return m_errorDetail; }

  signals:
    void whatsNewReceived(const QString &text);
    void fileListReceived(const QStringList &names);
    void fileProgress(const QString &name, qint64 position, qint64 size);
    void restartRequested();
    void status(int code);

  private:
    enum class TStep { Idle, Checking, WhatsNew, FileList, Downloading, Restart };
    struct TFetch {
        QByteArray Body;
        int Error = 0;  // an UpdateStatus code, 0 when the fetch succeeded
        QString Detail; // what ErrorDetail() tells of the error
    };

    TFetch fetch(const QUrl &url, const QDeadlineTimer &deadline);
    QNetworkReply *get(const QUrl &url);
    bool sameOrigin(const QUrl &url) const;
    QUrl fileAddress(const QString &name) const;
    void sendFileList();
    void downloadNext();
    void fileReceived();
    void downloadTimedOut();
    void fail(int code, const QString &detail = QString());
    void endUpdate();
    int errorCode(QNetworkReply *reply) const;

    QNetworkAccessManager *m_network = nullptr;
    QUrl m_address;
    QString m_userName;
    QString m_password;
    QNetworkProxy m_proxy{QNetworkProxy::NoProxy};
    QByteArray m_publicKey;
    QString m_programFolder;
    QString m_currentVersion;
    int m_timeout = DefaultReceiveTimeout;
    int m_checkTimeLimit = DefaultCheckTimeLimit;
    int m_downloadBaseTime = DefaultDownloadBaseTime;
    qint64 m_minimumRate = DefaultMinimumDownloadRate;
    QString m_errorDetail;
    std::function<bool()> m_restarter;
    bool m_installAllowed = true;

    TStep m_step = TStep::Idle;
    bool m_cancelled = false;
    TUpdateInformation m_information;
    QStringList m_selected;
    int m_current = -1;
    QNetworkReply *m_reply = nullptr;
    std::unique_ptr<QFile> m_file;
    QTimer *m_downloadLimit = nullptr;
    qint64 m_received = 0;
    // Why the download in progress was given up by the client: too long, out of time, not written.
    enum class TGivenUp { No, TooLong, OutOfTime, WriteFailed } m_givenUp = TGivenUp::No;
    std::unique_ptr<TUpdateInstaller> m_installer;
};
