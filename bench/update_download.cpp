// bench_update_download.sh's two halves.
//   update_download make FOLDER MEGABYTES   writes a signed release with one file of that size under
//                                           FOLDER (update/KOR/PLMKMAIN/...), signed with a key made
//                                           for the run, and prints the public key in base64
//   update_download fetch ADDRESS KEY       checks the information file at ADDRESS, downloads every
//                                           file into a temporary program folder and prints the
//                                           bytes downloaded and the seconds it took; the update is
//                                           dropped afterwards, nothing is installed
#include "TUpdateClient.h"
#include "UpdateInformation.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

namespace
{

// Returns 1 at the first step that fails (the folder, the file, the key, the signature or the
// information and signature files) and 0 after printing the key. Nothing already written is
// removed after a failure.
int make(const QString &folder, qint64 megabytes)
{
    const QString release = folder + QStringLiteral("/update/KOR/PLMKMAIN");
    if (!QDir().mkpath(release + QStringLiteral("/files"))) return 1;
    QFile file(release + QStringLiteral("/files/big.bin"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // One 1 MiB buffer is refilled for each megabyte, so memory stays at one chunk whatever size
    // is asked for.
    QByteArray chunk(1024 * 1024, '\0');
    for (qint64 i = 0; i < megabytes; ++i) {
        // Byte j of megabyte i is (i*31 + j*7) & 0xff, so for i = 1 and j = 2 it is 45, and each
        // megabyte differs from the one before. The hash is fed the same chunk that is written, so
        // the file is never read back.
        for (int j = 0; j < chunk.size(); ++j)
            chunk[j] = static_cast<char>((i * 31 + j * 7) & 0xff);
        hash.addData(chunk);
        if (file.write(chunk) != chunk.size()) return 1;
    }
    file.close();

    TUpdateInformation information;
    information.Version = QStringLiteral("9.0.0.0");
    information.Files.push_back({QStringLiteral("big.bin"), hash.result(), megabytes * 1024 * 1024, false});
    const QByteArray text = FormatUpdateInformation(information);

    // A new Ed25519 key is made on each run. The unique_ptrs free the key and the context on every
    // return.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"),
                                                            EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 signatures are 64 bytes and raw public keys 32, so both buffers are sized up front.
    // The digest arguments stay null because Ed25519 signs the whole message in one EVP_DigestSign
    // call.
    QByteArray signature(64, '\0');
    size_t length = 64;
    QByteArray publicKey(32, '\0');
    size_t keyLength = 32;
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(text.constData()),
                       static_cast<size_t>(text.size())) != 1 ||
        EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char *>(publicKey.data()),
                                    &keyLength) != 1)
        return 1;
    // The signature covers exactly the bytes of text written to this file. It is stored in base64,
    // followed by a newline, in the .sig file beside it.
    QFile info(release + QStringLiteral("/PLMKMAIN.INF"));
    QFile sig(release + QStringLiteral("/PLMKMAIN.INF.sig"));
    if (!info.open(QIODevice::WriteOnly) || info.write(text) != text.size() ||
        !sig.open(QIODevice::WriteOnly) || sig.write(signature.toBase64() + "\n") < 0)
        return 1;
    // The base64 key is the only output, the same form that fetch decodes with
    // QByteArray::fromBase64.
    std::printf("%s\n", publicKey.toBase64().constData());
    return 0;
}

int fetch(const QString &address, const QByteArray &key)
{
    // The program folder is a temporary folder, removed with everything downloaded into it when
    // fetch returns.
    QTemporaryDir program;
    if (!program.isValid()) return 1;
    TUpdateClient client;
    client.SetInformationAddress(QUrl(address));
    client.SetPublicKey(QByteArray::fromBase64(key));
    client.SetProgramFolder(program.path());
    client.SetCurrentVersion(QStringLiteral("1.0.0.0"));
    // The signals below set these flags. Any nonzero status ends the wait as a failure, and
    // restartRequested ends it as a success. received keeps the last position reported, not a sum
    // over files.
    int status = 0;
    bool done = false;
    qint64 received = 0;
    QObject::connect(&client, &TUpdateClient::status, [&](int code) { status = code; });
    // Continue is called as soon as the file list arrives, so the download goes on without waiting
    // for anyone.
    QObject::connect(&client, &TUpdateClient::fileListReceived,
                     [&](const QStringList &) { client.Continue(); });
    QObject::connect(&client, &TUpdateClient::fileProgress,
                     [&](const QString &, qint64 position, qint64) { received = position; });
    QObject::connect(&client, &TUpdateClient::restartRequested, [&] { done = true; });
    // The clock starts before CheckForUpdate, so the seconds printed include the information check
    // as well as the download.
    QElapsedTimer clock;
    clock.start();
    if (!client.CheckForUpdate()) {
        std::fprintf(stderr, "update_download: no update offered (status %d)\n", status);
        return 1;
    }
    client.StartUpdate();
    // Each call waits at most 100 ms, so the flags are checked again even when no event arrives.
    while (!done && status == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (!done) {
        std::fprintf(stderr, "update_download: the download failed (status %d)\n", status);
        return 1;
    }
    std::printf("downloaded %lld bytes in %.1f s\n", static_cast<long long>(received),
                static_cast<double>(clock.elapsed()) / 1000.0);
    // This is reached only after restartRequested, and the time is already printed, so the call is
    // not timed.
    client.Restart(false);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // toLongLong gives 0 for text that is not a number. The loop then writes nothing, and the file
    // and its listed size are both empty.
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("make"))
        return make(arguments.at(2), arguments.at(3).toLongLong());
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("fetch"))
        return fetch(arguments.at(2), arguments.at(3).toLatin1());
    // Any other arguments exit with 2, which keeps a usage error apart from the 1 of a failed make
    // or fetch.
    std::fprintf(stderr, "usage: update_download make FOLDER MEGABYTES | fetch ADDRESS KEY\n");
    return 2;
}
