// Checking the content address before the patcher gets it.
#include "online/account/content_address.h"

#include "engine/net/url_policy.h"

namespace online {

base::Result<std::string> ContentAddress::Make(const std::string& cdn, int cdnIndex, bool allowLoopbackHttp) {
    const std::string address = cdn + std::to_string(cdnIndex) + "/";
    // The HTTP client's own rule: https anywhere, http only to this machine and only when allowed.
    if (const engine::UrlCheck check = engine::CheckUrl(cdn, allowLoopbackHttp); check.refusal)
        return base::Error{"version answer: the content address \"" + address + "\" is not an https:// address (" +
                           *check.refusal + ")"};
    if (address.find("..") != std::string::npos || address.find_first_of(" \t\r\n\\") != std::string::npos)
        return base::Error{"version answer: the content address \"" + address + "\" has characters an address may not have"};
    return address;
}

}  // namespace online
