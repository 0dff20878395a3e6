// The file is streamed through the codec's MD5; any failure is the one text the callers test for.
#include "content/patch/file_check_sum.h"

#include "engine/codec/md5.h"

namespace Utility {

std::string FileCheckSum::checkMD5(const std::string& path) {
    auto digest = engine::Md5HexOfFile(path);
    return digest.ok() ? *digest : std::string("Exception");
}

}  // namespace Utility
