// A self-signed certificate made in the test with OpenSSL, written as PEM files: the loopback HTTPS
// server presents it and the client trusts it through its CA file setting.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace test {

// Builds a throwaway certificate and its private key in memory, signs the certificate with that
// same key and writes both as PEM files, handing back their paths. Issuer and subject are the same
// name and the certificate is marked as a CA, so one file serves both as the server's identity and
// as the client's trust root. The folder must exist beforehand, since fopen creates no
// directories.
struct TestCertificate {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;

    // `altNames` as in a certificate's subjectAltName, e.g. "IP:127.0.0.1,DNS:localhost".
    static TestCertificate Make(const std::filesystem::path& folder, const std::string& name, const std::string& altNames) {
        TestCertificate files{folder / (name + ".crt"), folder / (name + ".key")};
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
        // The field counts from zero, so 2 means X.509 v3, the version that allows extensions.
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        // Starting an hour in the past tolerates small clock differences; the end lies a day
        // ahead.
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* subject = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
        X509_set_issuer_name(cert.get(), subject);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // The certificate is both issuer and subject here. The "hash" key identifier is computed
        // from its public key, so the key must be set before this loop runs.
        X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
        const std::pair<int, std::string> extensions[] = {
            {NID_subject_alt_name, altNames}, {NID_basic_constraints, "critical,CA:TRUE"},
            {NID_key_usage, "critical,digitalSignature,keyCertSign"}, {NID_subject_key_identifier, "hash"}};
        for (const auto& [nid, value] : extensions) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
            X509_add_ext(cert.get(), extension, -1);
            // X509_add_ext stores a copy, so the extension made here is still ours to free.
            X509_EXTENSION_free(extension);
        }
        // The signature covers the names, dates, key and extensions, so it comes after all of
        // them; a later change would invalidate it.
        X509_sign(cert.get(), key.get(), EVP_sha256());
        std::FILE* out = std::fopen(files.certFile.c_str(), "w");
        PEM_write_X509(out, cert.get());
        std::fclose(out);
        out = std::fopen(files.keyFile.c_str(), "w");
        // With no cipher given the key is written unencrypted, so loading it needs no passphrase.
        PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(out);
        return files;
    }
};

}  // namespace test
