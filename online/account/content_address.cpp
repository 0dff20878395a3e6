// Checking the content address before the patcher gets it.
#include "online/account/content_address.h"

namespace online {

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

base::Result<std::string> ContentAddress::Make(const std::string& cdn, int cdnIndex, bool allowLoopbackHttp) {
    const std::string address = cdn + std::to_string(cdnIndex) + "/";
    const bool https = StartsWith(cdn, "https://") && cdn.size() > 8;
    const bool loopback = allowLoopbackHttp && (StartsWith(cdn, "http://127.0.0.1:") || StartsWith(cdn, "http://127.0.0.1/"));
    if (!https && !loopback)
        return base::Error{"version answer: the content address \"" + address + "\" is not an https:// address"};
    if (address.find("..") != std::string::npos || address.find_first_of(" \t\r\n\\") != std::string::npos)
        return base::Error{"version answer: the content address \"" + address + "\" has characters an address may not have"};
    return address;
}

}  // namespace online
