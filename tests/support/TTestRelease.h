// A release for the update tests, signed with a key pair made for the test run (never the key
// built into the program): the files, the information file and its signature, put on a loopback
// server in the layout the program expects (PLMKMAIN.INF, PLMKMAIN.INF.sig, files/...).
#pragma once

#include "TLoopbackHttpServer.h"
#include "UpdateInformation.h"

#include <QCryptographicHash>
#include <QMap>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

class TTestRelease
{
  public:
    static constexpr const char *Folder = "/update/KOR/PLMKMAIN/";

    TTestRelease()
    {
        EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
        m_key.reset(key);
        size_t length = 32;
        m_publicKey.resize(32);
        EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char *>(m_publicKey.data()), &length);
    }

    QByteArray PublicKey() const { return m_publicKey; }

    // The private key in PEM form, for the signing script.
    QByteArray PrivateKeyPem() const
    {
        std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
        PEM_write_bio_PrivateKey(memory.get(), m_key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        char *data = nullptr;
        const long length = BIO_get_mem_data(memory.get(), &data);
        return QByteArray(data, static_cast<int>(length));
    }

    QByteArray Sign(const QByteArray &data) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get());
        QByteArray signature(64, '\0');
        size_t length = 64;
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(data.constData()),
                       static_cast<size_t>(data.size()));
        return signature;
    }

    // The information file for `files` (name -> content, executables named in `executables`).
    static TUpdateInformation Describe(const QString &version, const QMap<QString, QByteArray> &files,
                                       const QString &whatsNew, const QStringList &executables = {})
    {
        TUpdateInformation information;
        information.Version = version;
        information.WhatsNew = whatsNew;
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            information.Files.push_back({it.key(),
                                         QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256),
                                         it.value().size(), executables.contains(it.key())});
        return information;
    }

    // Puts the signed information file and the files on the server.
    void Publish(TLoopbackHttpServer &server, const TUpdateInformation &information,
                 const QMap<QString, QByteArray> &files) const
    {
        PublishText(server, FormatUpdateInformation(information));
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            server.Put(QLatin1String(Folder) + QStringLiteral("files/") + it.key(), it.value());
    }
    void PublishText(TLoopbackHttpServer &server, const QByteArray &text) const
    {
        server.Put(QLatin1String(Folder) + QStringLiteral("PLMKMAIN.INF"), text);
        server.Put(QLatin1String(Folder) + QStringLiteral("PLMKMAIN.INF.sig"), Sign(text).toBase64() + "\n");
    }
    static QUrl InformationAddress(const TLoopbackHttpServer &server)
    {
        return server.Address(QLatin1String(Folder) + QStringLiteral("PLMKMAIN.INF"));
    }

  private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key{nullptr, EVP_PKEY_free};
    QByteArray m_publicKey;
};
