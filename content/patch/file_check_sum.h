// FileCheckSum: the MD5 of a content file as the lists write it, for checks after a download.
#pragma once

#include <string>

namespace Utility {

class FileCheckSum {
public:
    // 32 lower-case hexadecimal digits, or "Exception" when the file cannot be opened or read.
    static std::string checkMD5(const std::string& path);
};

}  // namespace Utility
