// The content server's address from the version answer: CDN + CDNIndex + "/". Downloaded content is
// trusted only over HTTPS; plain http is allowed to the loopback address alone, and only when the
// switch for local tests is on.
#pragma once

#include <string>

#include "base/result.h"

namespace online {

class ContentAddress {
public:
    static base::Result<std::string> Make(const std::string& cdn, int cdnIndex, bool allowLoopbackHttp);
};

}  // namespace online
