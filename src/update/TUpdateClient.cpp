/*
 * Checks a server for an update and downloads it, driven by m_step as a state machine.
 * CheckForUpdate fetches the information file and its .sig synchronously under one shared
 * deadline, verifies the signature, parses the file and compares versions. StartUpdate then shows
 * the what's-new text and the file list. SelectFiles and Continue start the installer, and the
 * chosen files are downloaded one at a time into staging, each checked against its signed size and
 * SHA-256. Restart installs the files and relaunches the program. At most one reply is in flight,
 * held in m_reply; fail and endUpdate discard everything staged so far.
 */
#include "TUpdateClient.h"

#include "TUpdateInstaller.h"
#include "UpdateSignature.h"
#include "UpdateStatus.h"
#include "UpdateVersion.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTimer>

#include <limits>

namespace
{

const char *const AgentName = "TWebUpdate";
const char *const SignatureSuffix = ".sig";
const char *const FilesFolder = "files/";
// Set on a reply once the server was given the credentials: a second question means they are wrong.
const char *const CredentialsGiven = "plenmarkCredentialsGiven";
// The staged file is read back in pieces of this size for its checksum.
const qint64 ChecksumChunk = 1024 * 1024;

// A time limit in words: seconds up to two minutes, minutes beyond.
QString durationText(qint64 milliseconds)
{
    // Rounds up. For example, 1001 ms gives 2 seconds, and 150000 ms gives 150 seconds, shown as
    // (150+59)/60 = 3 minutes.
    const qint64 seconds = (milliseconds + 999) / 1000;
    if (seconds == 1) return QStringLiteral("1 second");
    if (seconds < 120) return QStringLiteral("%1 seconds").arg(seconds);
    return QStringLiteral("%1 minutes").arg((seconds + 59) / 60);
}

// A QTimer interval from a time that may be longer than an int holds.
int timerInterval(qint64 milliseconds)
{
    // Clamped into 0..INT_MAX, so a very long limit does not wrap to a negative interval.
    return static_cast<int>(qBound(qint64(0), milliseconds, qint64(std::numeric_limits<int>::max())));
}

int defaultPort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool restartThisProgram()
{
    // Passes the same arguments, without the program path that comes first.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Quitting is requested only after the new process has started; a failed start leaves this
    // process running.
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments)) return false;
    QCoreApplication::quit();
    return true;
}

} // namespace

TUpdateClient::TUpdateClient(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_restarter(restartThisProgram)
{
    m_network->setProxy(m_proxy);
    // The login is the update server's: a server that a redirect leads to never gets it. (The proxy's
    // login travels inside the proxy setting and goes to that proxy alone.)
    connect(m_network, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply *reply, QAuthenticator *authenticator) {
                // Answers at most once per reply, only when a user name is set, and only to the
                // configured server's origin. Returning without filling in the authenticator lets
                // the request fail with an authentication error.
                if (reply->property(CredentialsGiven).toBool() || m_userName.isEmpty() ||
                    !sameOrigin(reply->url()))
                    return;
                reply->setProperty(CredentialsGiven, true);
                authenticator->setUser(m_userName);
                authenticator->setPassword(m_password);
            });
    // One single-shot timer serves every file download; it is restarted for each file and stopped
    // when that file ends.
    m_downloadLimit = new QTimer(this);
    m_downloadLimit->setSingleShot(true);
    connect(m_downloadLimit, &QTimer::timeout, this, &TUpdateClient::downloadTimedOut);
}

TUpdateClient::~TUpdateClient()
{
    m_cancelled = true;
    if (m_reply) {
        // Disconnecting before the abort keeps the abort's signals from reaching this object while
        // it is destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void TUpdateClient::SetCredentials(const QString &userName, const QString &password)
{
    m_userName = userName;
    m_password = password;
}

void TUpdateClient::SetTimeLimits(int checkMilliseconds, int downloadBaseMilliseconds,
                                  qint64 minimumBytesPerSecond)
{
    m_checkTimeLimit = checkMilliseconds;
    m_downloadBaseTime = downloadBaseMilliseconds;
    // At least 1 byte per second, so DownloadTimeLimit never divides by zero.
    m_minimumRate = qMax<qint64>(minimumBytesPerSecond, 1);
}

qint64 TUpdateClient::DownloadTimeLimit(qint64 size) const
{
    // The base time plus one second per m_minimumRate bytes, split into whole seconds and a
    // remainder so that size*1000 cannot overflow. For example, base 30000, rate 1000 and size
    // 2500 give 30000+2000+500 = 32500 ms.
    size = qMax<qint64>(size, 0);
    const qint64 whole = size / m_minimumRate;
    const qint64 largest = std::numeric_limits<qint64>::max();
    // When the whole seconds alone would exceed qint64, the result saturates at its maximum.
    if (whole >= (largest - m_downloadBaseTime) / 1000 - 1) return largest;
    return m_downloadBaseTime + whole * 1000 + size % m_minimumRate * 1000 / m_minimumRate;
}

bool TUpdateClient::sameOrigin(const QUrl &url) const
{
    // Scheme, host and effective port must all match m_address.
    return url.scheme() == m_address.scheme() && url.host() == m_address.host() &&
           defaultPort(url) == defaultPort(m_address);
}

void TUpdateClient::SetProxy(const QNetworkProxy &proxy)
{
    m_proxy = proxy;
    m_network->setProxy(proxy);
}

QNetworkReply *TUpdateClient::get(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(AgentName));
    // The transfer timeout bounds idle time between data, separately from the overall check and
    // download limits.
    request.setTransferTimeout(m_timeout);
    // Every answer comes from the server, never from a cache on the way.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return m_network->get(request);
}

int TUpdateClient::errorCode(QNetworkReply *reply) const
{
    // Any other failure, including a non-404 HTTP status or a connection error, is an access
    // error.
    const int http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::ContentNotFoundError || http == 404)
        return UpdateStatus::UpdateNotFound;
    return UpdateStatus::AccessError;
}

// Downloads one small file into memory in a nested event loop, aborting when the deadline passes
// or the body outgrows MaximumInformationSize.
TUpdateClient::TFetch TUpdateClient::fetch(const QUrl &url, const QDeadlineTimer &deadline)
{
    TFetch result;
    QNetworkReply *reply = get(url);
    // Held in m_reply so that Cancel and the destructor can abort it while the loop runs.
    m_reply = reply;
    bool tooLarge = false;
    bool outOfTime = false;
    QTimer limit;
    limit.setSingleShot(true);
    // The lambdas capture locals by reference. They can only run during this call: the timer dies
    // with the function, and the reply is disconnected before returning.
    connect(&limit, &QTimer::timeout, reply, [&] {
        outOfTime = true;
        reply->abort();
    });
    // The deadline is shared with the signature fetch, so the second fetch gets only the time the
    // first one left.
    limit.start(timerInterval(deadline.remainingTime()));
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        result.Body += reply->readAll();
        if (result.Body.size() > MaximumInformationSize) {
            tooLarge = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Skipping exec for a reply that has already finished avoids waiting for a finished signal
    // that has already been sent.
    if (!reply->isFinished()) loop.exec();
    limit.stop();
    // Picks up data that arrived together with the finished signal and had no readyRead of its
    // own.
    if (!tooLarge && !outOfTime) result.Body += reply->readAll();
    // Order matters: an abort by the timer or by the size check also sets a reply error, and that
    // must not be reported as a plain network error.
    if (outOfTime) {
        result.Error = UpdateStatus::AccessError;
        result.Detail = QStringLiteral("The update server did not answer the check within %1.")
                            .arg(durationText(m_checkTimeLimit));
    } else if (tooLarge)
        result.Error = UpdateStatus::IncorrectSource;
    else if (reply->error() != QNetworkReply::NoError)
        result.Error = errorCode(reply);
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    return result;
}

bool TUpdateClient::CheckForUpdate()
{
    if (Busy()) return false;
    m_cancelled = false;
    m_step = TStep::Checking;
    // Every exit goes through done, so m_step returns to Idle however the check ends.
    auto done = [this](bool available) {
        m_step = TStep::Idle;
        return available;
    };
    const QDeadlineTimer deadline(m_checkTimeLimit);
    const TFetch information = fetch(m_address, deadline);
    // A cancel during the fetch ends the check quietly, with no status emitted.
    if (m_cancelled) return done(false);
    if (information.Error != 0) {
        fail(information.Error, information.Detail);
        return done(false);
    }
    QUrl signatureAddress = m_address;
    // The signature lies next to the information file, at the same path with .sig appended.
    signatureAddress.setPath(m_address.path() + QLatin1String(SignatureSuffix));
    const TFetch signature = fetch(signatureAddress, deadline);
    if (m_cancelled) return done(false);
    // An information file without its signature is as good as a forged one.
    if (signature.Error != 0 && signature.Error != UpdateStatus::UpdateNotFound) {
        fail(signature.Error, signature.Detail);
        return done(false);
    }
    // A missing signature (404) reaches this point and is reported as a signature error, not as a
    // missing update.
    if (signature.Error != 0 ||
        !VerifyUpdateSignature(m_publicKey, information.Body, SignatureFromText(signature.Body))) {
        fail(UpdateStatus::SignatureError);
        return done(false);
    }
    TUpdateInformation read;
    QString error;
    if (!ParseUpdateInformation(information.Body, read, error)) {
        fail(UpdateStatus::IncorrectSource);
        return done(false);
    }
    m_information = read;
    // Only a strictly newer version with at least one file counts as available. The verified
    // information is kept either way, for StartUpdate.
    return done(CompareUpdateVersions(read.Version, m_currentVersion) > 0 && !read.Files.empty());
}

void TUpdateClient::StartUpdate()
{
    // Needs installation to be allowed, a client that is not busy, and an earlier check that
    // listed files.
    if (!m_installAllowed || Busy() || m_information.Files.empty()) return;
    m_cancelled = false;
    // Every file starts out selected.
    m_selected = m_information.FileNames();
    // With no what's-new text that step is skipped, and the file list goes out at once.
    if (m_information.WhatsNew.trimmed().isEmpty()) {
        sendFileList();
        return;
    }
    m_step = TStep::WhatsNew;
    emit whatsNewReceived(m_information.WhatsNew);
}

void TUpdateClient::sendFileList()
{
    m_step = TStep::FileList;
    emit fileListReceived(m_information.FileNames());
}

void TUpdateClient::SelectFiles(const QStringList &names)
{
    // Ignored unless the file list is being shown.
    if (m_step != TStep::FileList) return;
    m_selected.clear();
    // In the order of the information file, and only names it lists.
    for (const QString &name : m_information.FileNames())
        if (names.contains(name)) m_selected << name;
}

// Advances one user step: from what's new to the file list, or from the file list into
// downloading. Other steps ignore it.
void TUpdateClient::Continue()
{
    if (m_step == TStep::WhatsNew) {
        sendFileList();
    } else if (m_step == TStep::FileList) {
        // An empty selection keeps the client waiting at the file list.
        if (m_selected.isEmpty()) return;
        m_installer = std::make_unique<TUpdateInstaller>(m_programFolder);
        if (!m_installer->Begin()) {
            fail(UpdateStatus::FileReplaceError);
            return;
        }
        m_step = TStep::Downloading;
        // downloadNext increments first, so -1 makes it start at the first file.
        m_current = -1;
        downloadNext();
    }
}

QUrl TUpdateClient::fileAddress(const QString &name) const
{
    QString encoded;
    // Each path segment is percent-encoded on its own so that slashes stay separators. For
    // example, "bin/a b.exe" becomes files/bin/a%20b.exe, resolved against the information file's
    // address.
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (!encoded.isEmpty()) encoded += QLatin1Char('/');
        encoded += QString::fromLatin1(QUrl::toPercentEncoding(part));
    }
    return m_address.resolved(QUrl(QLatin1String(FilesFolder) + encoded, QUrl::StrictMode));
}

// Starts the next selected file, or requests a restart once every file has been checked. Each file
// streams straight into its staging path; fileReceived checks it and then calls back here.
void TUpdateClient::downloadNext()
{
    ++m_current;
    if (m_current >= m_selected.size()) {
        m_step = TStep::Restart;
        emit restartRequested();
        return;
    }
    const QString name = m_selected.at(m_current);
    // Staging paths are indexed by position in the selection, the same index that AddChecked later
    // receives.
    m_file = std::make_unique<QFile>(m_installer->StagingPath(m_current));
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(UpdateStatus::FileReplaceError);
        return;
    }
    m_received = 0;
    m_givenUp = TGivenUp::No;
    // The name is always found, since m_selected holds only names taken from the information file.
    const qint64 size = m_information.FindFile(name)->Size;
    emit fileProgress(name, 0, size);
    QNetworkReply *reply = get(fileAddress(name));
    m_reply = reply;
    // The network layer holds only this much before the file takes it: memory stays small
    // whatever the file's size.
    reply->setReadBufferSize(DownloadBufferSize);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, size] {
        const QByteArray part = reply->readAll();
        m_received += part.size();
        // More than the signed size cannot be the signed file: stop before it fills the disk.
        if (m_received > size) {
            m_givenUp = TGivenUp::TooLong;
            reply->abort();
        } else if (m_file->write(part) != part.size()) {
            m_givenUp = TGivenUp::WriteFailed;
            reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this, name, size](qint64 received, qint64) {
        // Progress is capped at the signed size, so an oversized reply never shows more than the
        // whole file.
        emit fileProgress(name, qMin(received, size), size);
    });
    connect(m_reply, &QNetworkReply::finished, this, &TUpdateClient::fileReceived);
    m_downloadLimit->start(timerInterval(DownloadTimeLimit(size)));
}

void TUpdateClient::downloadTimedOut()
{
    // A timeout that fires after the reply has ended, or after the update has left downloading,
    // does nothing.
    if (!m_reply || m_step != TStep::Downloading) return;
    m_givenUp = TGivenUp::OutOfTime;
    m_reply->abort();
}

void TUpdateClient::fileReceived()
{
    // The reply is taken from sender because a finished signal of an earlier download can still
    // arrive.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) return;
    reply->deleteLater();
    // The answer of a download that was given up in the meantime.
    if (reply != m_reply || m_cancelled) return;
    m_reply = nullptr;
    m_downloadLimit->stop();
    const TUpdateFile &file = *m_information.FindFile(m_selected.at(m_current));
    // A reason recorded before an abort takes precedence over the network error the abort itself
    // causes.
    switch (m_givenUp) {
    case TGivenUp::OutOfTime:
        fail(UpdateStatus::AccessError, QStringLiteral("The download of %1 did not end within %2.")
                                            .arg(file.Name, durationText(DownloadTimeLimit(file.Size))));
        return;
    case TGivenUp::WriteFailed:
        fail(UpdateStatus::FileReplaceError);
        return;
    case TGivenUp::TooLong:
        fail(UpdateStatus::SignatureError);
        return;
    case TGivenUp::No:
        break;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(errorCode(reply));
        return;
    }
    m_file->close();
    // Closing flushes buffered data, so a write error may first show up here.
    const bool complete = m_file->error() == QFileDevice::NoError;
    m_file.reset();
    if (!complete) {
        fail(UpdateStatus::FileReplaceError);
        return;
    }
    // Fewer bytes than signed, for example a connection that ended early without an error, fail
    // this same check.
    if (m_received != file.Size) {
        fail(UpdateStatus::SignatureError);
        return;
    }
    // The checksum of the file as it lies in the staging folder, read back piece by piece: what is
    // installed is what was checked.
    QFile staged(m_installer->StagingPath(m_current));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    bool read = staged.open(QIODevice::ReadOnly);
    while (read && !staged.atEnd()) {
        const QByteArray piece = staged.read(ChecksumChunk);
        // An empty read before the end counts as a read failure and ends the loop instead of
        // spinning.
        read = !piece.isEmpty();
        hash.addData(piece);
    }
    if (!read) {
        fail(UpdateStatus::FileReplaceError);
        return;
    }
    if (hash.result() != file.Sha256) {
        fail(UpdateStatus::SignatureError);
        return;
    }
    // Only once both size and checksum match is the staged file handed to the installer, with its
    // name and executable flag.
    m_installer->AddChecked(m_current, file.Name, file.Executable);
    downloadNext();
}

void TUpdateClient::fail(int code, const QString &detail)
{
    m_errorDetail = detail;
    // A failed check leaves nothing to end. From what's new onward, the download and the staged
    // files are discarded.
    const bool updating = m_step != TStep::Idle && m_step != TStep::Checking;
    if (updating) endUpdate();
    emit status(code);
}

void TUpdateClient::endUpdate()
{
    // Detached before the abort so that the abort's finished signal does not reach fileReceived.
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_downloadLimit->stop();
    m_file.reset();
    // Nothing of an ended update is kept.
    if (m_installer) m_installer->Discard();
    m_installer.reset();
    m_step = TStep::Idle;
}

void TUpdateClient::Cancel()
{
    m_cancelled = true;
    // A check runs in nested loops inside CheckForUpdate; aborting its reply lets that call
    // return, and the call resets the step itself.
    if (m_step == TStep::Checking) {
        if (m_reply) m_reply->abort();
        return;
    }
    endUpdate();
}

bool TUpdateClient::Restart(bool allow)
{
    if (m_step != TStep::Restart) return false;
    // Refusing the restart discards the staged files.
    if (!allow || !m_installAllowed) {
        endUpdate();
        return false;
    }
    QString error;
    if (!m_installer->Install(error)) {
        fail(UpdateStatus::FileReplaceError);
        return false;
    }
    endUpdate();
    // After a successful install, a failed relaunch is reported with its own status, with no
    // detail text.
    if (!m_restarter()) {
        m_errorDetail.clear();
        emit status(UpdateStatus::SpawningError);
        return false;
    }
    return true;
}
