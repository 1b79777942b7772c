/*
 * Checks an Ed25519 signature with libcrypto and reads a raw signature from its base64 text.
 */
#include "UpdateSignature.h"

#include <openssl/evp.h>

#include <memory>

namespace
{

struct TKeyFree {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct TContextFree {
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

} // namespace

bool VerifyUpdateSignature(const QByteArray &publicKey, const QByteArray &data, const QByteArray &signature)
{
    // The lengths are checked first, so the raw-key call reads exactly 32 bytes and the verify
    // exactly 64; the unique_ptr deleters free the key and the context on every return.
    if (publicKey.size() != UpdatePublicKeyLength || signature.size() != UpdateSignatureLength) return false;
    std::unique_ptr<EVP_PKEY, TKeyFree> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey), UpdatePublicKeyLength));
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, TContextFree> context(EVP_MD_CTX_new());
    if (!context) return false;
    // Ed25519 hashes internally: no digest is named, and the message goes in at once.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(context.get(), bytes(signature), UpdateSignatureLength, bytes(data),
                            static_cast<size_t>(data.size())) == 1;
}

QByteArray SignatureFromText(const QByteArray &text)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != UpdateSignatureLength) return QByteArray();
    return decoded.decoded;
}
