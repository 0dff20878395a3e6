// Local TLS for development and tests: makes (once, then reuses) a private CA and a server
// certificate for 127.0.0.1 and localhost in a folder. Private keys are written with mode 0600; the
// CA certificate is the file clients trust.
#pragma once

#include <string>

#include "base/result.h"

namespace server {

struct TlsFiles {
    std::string certificate;  // server certificate (PEM)
    std::string privateKey;   // server private key (PEM, mode 0600)
    std::string caCertificate;  // the CA that clients trust; empty for operator-supplied certificates
};

base::Result<TlsFiles> EnsureDevTls(const std::string& directory);

}  // namespace server
