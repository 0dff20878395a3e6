// Whether a song's music bundle ("<song>_a" in the data folder) is verified: its MD5 must equal the
// checksum the exception list (first) or the patch list gives for it. Without a known checksum the
// bundle counts as unverified, so the re-download button stays enabled and the play cannot start.
#pragma once

#include <string>

#include "content/list_files.h"

namespace app {

class BundleIntegrity {
public:
    static std::string BundleName(const std::string& songIndex) { return songIndex + "_a"; }
    // The exception list's checksum, else the patch list's, else "".
    static std::string ExpectedCheckSum(const content::FileList& exceptions, const content::FileList& patches,
                                        const std::string& songIndex);
    // The re-download button is enabled unless the expected checksum is known and matches.
    static bool NeedsDownload(const std::string& expected, const std::string& actual) {
        return expected.empty() || expected != actual;
    }
    // Both steps for the bundle in `dataFolder` (ending in "/"); an unreadable file gives
    // "Exception" as its checksum and so needs the download.
    static bool NeedsDownload(const content::FileList& exceptions, const content::FileList& patches,
                              const std::string& dataFolder, const std::string& songIndex);
};

}  // namespace app
