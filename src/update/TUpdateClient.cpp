#include "TUpdateClient.h"

#include "TUpdateInstaller.h"
#include "UpdateSignature.h"
#include "UpdateStatus.h"
#include "UpdateVersion.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>

namespace
{

const char *const AgentName = "TWebUpdate";
const char *const SignatureSuffix = ".sig";
const char *const FilesFolder = "files/";
// Set on a reply once the server was given the credentials: a second question means they are wrong.
const char *const CredentialsGiven = "plenmarkCredentialsGiven";

bool restartThisProgram()
{
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments)) return false;
    QCoreApplication::quit();
    return true;
}

} // namespace

TUpdateClient::TUpdateClient(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_restarter(restartThisProgram)
{
    m_network->setProxy(m_proxy);
    connect(m_network, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply *reply, QAuthenticator *authenticator) {
                if (reply->property(CredentialsGiven).toBool() || m_userName.isEmpty()) return;
                reply->setProperty(CredentialsGiven, true);
                authenticator->setUser(m_userName);
                authenticator->setPassword(m_password);
            });
}

TUpdateClient::~TUpdateClient()
{
    m_cancelled = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void TUpdateClient::SetCredentials(const QString &userName, const QString &password)
{
    m_userName = userName;
    m_password = password;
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
    request.setTransferTimeout(m_timeout);
    // Every answer comes from the server, never from a cache on the way.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return m_network->get(request);
}

int TUpdateClient::errorCode(QNetworkReply *reply) const
{
    const int http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::ContentNotFoundError || http == 404)
        return UpdateStatus::UpdateNotFound;
    return UpdateStatus::AccessError;
}

TUpdateClient::TFetch TUpdateClient::fetch(const QUrl &url)
{
    TFetch result;
    QNetworkReply *reply = get(url);
    m_reply = reply;
    bool tooLarge = false;
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        result.Body += reply->readAll();
        if (result.Body.size() > MaximumInformationSize) {
            tooLarge = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    if (!tooLarge) result.Body += reply->readAll();
    if (tooLarge)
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
    auto done = [this](bool available) {
        m_step = TStep::Idle;
        return available;
    };
    const TFetch information = fetch(m_address);
    if (m_cancelled) return done(false);
    if (information.Error != 0) {
        fail(information.Error);
        return done(false);
    }
    QUrl signatureAddress = m_address;
    signatureAddress.setPath(m_address.path() + QLatin1String(SignatureSuffix));
    const TFetch signature = fetch(signatureAddress);
    if (m_cancelled) return done(false);
    // An information file without its signature is as good as a forged one.
    if (signature.Error != 0 && signature.Error != UpdateStatus::UpdateNotFound) {
        fail(signature.Error);
        return done(false);
    }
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
    return done(CompareUpdateVersions(read.Version, m_currentVersion) > 0 && !read.Files.empty());
}

void TUpdateClient::StartUpdate()
{
    if (Busy() || m_information.Files.empty()) return;
    m_cancelled = false;
    m_selected = m_information.FileNames();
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
    if (m_step != TStep::FileList) return;
    m_selected.clear();
    // In the order of the information file, and only names it lists.
    for (const QString &name : m_information.FileNames())
        if (names.contains(name)) m_selected << name;
}

void TUpdateClient::Continue()
{
    if (m_step == TStep::WhatsNew) {
        sendFileList();
    } else if (m_step == TStep::FileList) {
        if (m_selected.isEmpty()) return;
        m_installer = std::make_unique<TUpdateInstaller>(m_programFolder);
        if (!m_installer->Begin()) {
            fail(UpdateStatus::FileReplaceError);
            return;
        }
        m_step = TStep::Downloading;
        m_current = -1;
        downloadNext();
    }
}

QUrl TUpdateClient::fileAddress(const QString &name) const
{
    QString encoded;
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (!encoded.isEmpty()) encoded += QLatin1Char('/');
        encoded += QString::fromLatin1(QUrl::toPercentEncoding(part));
    }
    return m_address.resolved(QUrl(QLatin1String(FilesFolder) + encoded, QUrl::StrictMode));
}

void TUpdateClient::downloadNext()
{
    ++m_current;
    if (m_current >= m_selected.size()) {
        m_step = TStep::Restart;
        emit restartRequested();
        return;
    }
    const QString name = m_selected.at(m_current);
    m_file = std::make_unique<QFile>(m_installer->StagingPath(m_current));
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(UpdateStatus::FileReplaceError);
        return;
    }
    m_hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    m_received = 0;
    const qint64 size = m_information.FindFile(name)->Size;
    emit fileProgress(name, 0, size);
    m_reply = get(fileAddress(name));
    connect(m_reply, &QNetworkReply::readyRead, this, [this, size] {
        const QByteArray part = m_reply->readAll();
        m_received += part.size();
        // More than the signed size cannot be the signed file: stop before it fills the disk.
        if (m_received > size) {
            m_received = -1;
            m_reply->abort();
            return;
        }
        m_hash->addData(part);
        m_file->write(part);
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this, name, size](qint64 received, qint64) {
        emit fileProgress(name, qMin(received, size), size);
    });
    connect(m_reply, &QNetworkReply::finished, this, &TUpdateClient::fileReceived);
}

void TUpdateClient::fileReceived()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) return;
    reply->deleteLater();
    // The answer of a download that was given up in the meantime.
    if (reply != m_reply || m_cancelled) return;
    m_reply = nullptr;
    const TUpdateFile &file = *m_information.FindFile(m_selected.at(m_current));
    const bool tooLong = m_received < 0;
    if (!tooLong && reply->error() != QNetworkReply::NoError) {
        fail(errorCode(reply));
        return;
    }
    m_file->close();
    const bool complete = m_file->error() == QFileDevice::NoError;
    m_file.reset();
    if (!complete) {
        fail(UpdateStatus::FileReplaceError);
        return;
    }
    if (tooLong || m_received != file.Size || m_hash->result() != file.Sha256) {
        fail(UpdateStatus::SignatureError);
        return;
    }
    m_installer->AddChecked(m_current, file.Name, file.Executable);
    downloadNext();
}

void TUpdateClient::fail(int code)
{
    const bool updating = m_step != TStep::Idle && m_step != TStep::Checking;
    if (updating) endUpdate();
    emit status(code);
}

void TUpdateClient::endUpdate()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_file.reset();
    m_hash.reset();
    // Nothing of an ended update is kept.
    if (m_installer) m_installer->Discard();
    m_installer.reset();
    m_step = TStep::Idle;
}

void TUpdateClient::Cancel()
{
    m_cancelled = true;
    if (m_step == TStep::Checking) {
        if (m_reply) m_reply->abort();
        return;
    }
    endUpdate();
}

bool TUpdateClient::Restart(bool allow)
{
    if (m_step != TStep::Restart) return false;
    if (!allow) {
        endUpdate();
        return false;
    }
    QString error;
    if (!m_installer->Install(error)) {
        fail(UpdateStatus::FileReplaceError);
        return false;
    }
    endUpdate();
    if (!m_restarter()) {
        emit status(UpdateStatus::SpawningError);
        return false;
    }
    return true;
}
