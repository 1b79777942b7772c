// The Ed25519 signature over the update information file, checked with OpenSSL's libcrypto. The
// signature travels beside the information file as base64 text (PLMKMAIN.INF.sig).
#pragma once

#include <QByteArray>

constexpr int UpdatePublicKeyLength = 32;
constexpr int UpdateSignatureLength = 64;

// Whether `signature` (64 raw bytes) is the Ed25519 signature of `data` by the key whose public
// half is `publicKey` (32 raw bytes). Any malformed input is simply not a valid signature.
bool VerifyUpdateSignature(const QByteArray &publicKey, const QByteArray &data, const QByteArray &signature);

// The raw signature from the text of a signature file: base64, blanks and line ends around it
// allowed; empty when the text is not that.
QByteArray SignatureFromText(const QByteArray &text);
