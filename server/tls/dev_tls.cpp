// Certificate making with OpenSSL: P-256 keys, a CA with keyCertSign, a leaf with serverAuth and the
// loopback names as subject alternative names.
#include "server/tls/dev_tls.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <filesystem>
#include <memory>

namespace server {
namespace {

namespace fs = std::filesystem;

// One deleter with an overload for each OpenSSL type, so a handle is freed on every return path,
// including the early failures.
struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Cert = std::unique_ptr<X509, Free>;

Key NewKey() { return Key(EVP_EC_gen("P-256")); }

// The context names issuer and subject because some values are computed from them: "hash" reads
// the subject's public key and "keyid" reads the issuer's key identifier. X509_add_ext stores a
// copy, so the extension made here is still freed here.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

// A null issuer and issuerKey make the certificate self-signed, as for the CA; otherwise the
// issuer gives the name and issuerKey the signature. The result is null on a failed allocation,
// random draw, extension or signature.
Cert MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long days, bool ca) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    // X.509 versions count from zero, so 2 means v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[8];
    if (RAND_bytes(serial, sizeof serial) != 1) return nullptr;
    // Clearing the top bit keeps the serial a positive number that fits in 8 bytes when encoded as
    // a signed ASN.1 integer.
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starting the validity an hour in the past tolerates a client whose clock runs slightly
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 86400L);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    // The public key must already be set, since this identifier is a hash of it. On the CA it is
    // also what a leaf's authority key identifier is copied from.
    bool ok = AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (ca) {
        // pathlen:0 lets this CA issue end certificates but no further CA below it.
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
             AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
             AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature") &&
             AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
             AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
             AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers all the fields and extensions set above; a
    // later change would invalidate it.
    if (!ok || X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) == 0) return nullptr;
    return cert;
}

// Writes through a file created with the given mode, so a key is never readable by others, not even
// for a moment.
bool WritePem(const fs::path& path, mode_t mode, const std::function<int(BIO*)>& write) {
    // The PEM text is built in memory first, so a failed encoding leaves the disk untouched. The
    // buffer behind data belongs to bio, which must outlive the write.
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1) return false;
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    const fs::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // The mode given to open is reduced by the umask and ignored for a temp file that already
    // exists, so fchmod sets it exactly. A short write counts as failure, and fsync puts the bytes
    // on disk before the rename makes them visible.
    const bool written = ::fchmod(fd, mode) == 0 && ::write(fd, data, static_cast<size_t>(size)) == size && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) return false;
    std::error_code ec;
    // The temp file lies in the same folder, so the rename replaces the target in one step and a
    // reader sees either the old file or the new one.
    fs::rename(temp, path, ec);
    return !ec;
}

// A missing file and unreadable PEM both give null, which EnsureDevTls answers by making a new
// key.
Key ReadKey(const fs::path& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    Key key(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return key;
}

Cert ReadCert(const fs::path& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    Cert cert(PEM_read_X509(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return cert;
}

// Usable for at least another day, issued by this CA, for this key.
bool StillGood(X509* cert, X509* ca, EVP_PKEY* key) {
    if (!cert || !ca || !key) return false;
    time_t tomorrow = time(nullptr) + 86400;
    // X509_cmp_time returns 0 on error, so requiring more than 0 also rejects an unreadable date.
    // X509_check_issued compares names and key identifiers; as every CA made here has the same
    // name, the identifier is what tells a leaf of a replaced CA apart.
    return X509_cmp_time(X509_get0_notAfter(cert), &tomorrow) > 0 && X509_check_private_key(cert, key) == 1 &&
           X509_check_issued(ca, cert) == X509_V_OK;
}

}  // namespace

// Works in two stages, the CA and then the server certificate it signs, reusing what is on disk
// where it still fits. The order matters: a new CA makes StillGood refuse the old leaf, so the
// second stage replaces that as well.
base::Result<TlsFiles> EnsureDevTls(const std::string& directory) {
    const fs::path dir(directory);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return base::Error{"--dev-tls " + directory + ": cannot create the folder: " + ec.message()};
    const TlsFiles files{(dir / "server.pem").string(), (dir / "server-key.pem").string(), (dir / "ca.pem").string()};
    const fs::path caKeyPath = dir / "ca-key.pem";

    Key caKey = ReadKey(caKeyPath);
    Cert ca = ReadCert(files.caCertificate);
    // The CA key and certificate are only useful as a pair, so if either is absent or they don't
    // match, both are made anew. Clients must then trust the new ca.pem.
    if (!caKey || !ca || X509_check_private_key(ca.get(), caKey.get()) != 1) {
        caKey = NewKey();
        if (!caKey) return base::Error{"--dev-tls: cannot make a key"};
        ca = MakeCert(caKey.get(), "rhythm-server local CA", nullptr, nullptr, 3650, true);
        if (!ca) return base::Error{"--dev-tls: cannot make the CA certificate"};
        // The key is written before its certificate. If the second write fails, the next run finds
        // a pair that doesn't match and makes both again.
        if (!WritePem(caKeyPath, 0600, [&](BIO* b) { return PEM_write_bio_PrivateKey(b, caKey.get(), nullptr, nullptr, 0, nullptr, nullptr); }) ||
            !WritePem(files.caCertificate, 0644, [&](BIO* b) { return PEM_write_bio_X509(b, ca.get()); }))
            return base::Error{"--dev-tls " + directory + ": cannot write the CA files"};
    }
    Key key = ReadKey(files.privateKey);
    Cert cert = ReadCert(files.certificate);
    if (StillGood(cert.get(), ca.get(), key.get())) return files;

    key = NewKey();
    if (!key) return base::Error{"--dev-tls: cannot make a key"};
    // With 397 days of validity and the one-day margin in StillGood, a leaf is reused for about
    // 396 days.
    cert = MakeCert(key.get(), "localhost", ca.get(), caKey.get(), 397, false);
    if (!cert) return base::Error{"--dev-tls: cannot make the server certificate"};
    if (!WritePem(files.privateKey, 0600, [&](BIO* b) { return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr); }) ||
        !WritePem(files.certificate, 0644, [&](BIO* b) { return PEM_write_bio_X509(b, cert.get()); }))
        return base::Error{"--dev-tls " + directory + ": cannot write the server files"};
    return files;
}

}  // namespace server
