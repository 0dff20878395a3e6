/*
 * Decides whether a song's bundle has to be downloaded again. The expected checksum is looked up
 * by bundle name in two lists, then compared as text with the MD5 of the file on disk.
 */
#include "app/start/bundle_integrity.h"

#include "content/patch/file_check_sum.h"

namespace app {

std::string BundleIntegrity::ExpectedCheckSum(const content::FileList& exceptions, const content::FileList& patches,
                                              const std::string& songIndex) {
    const std::string name = BundleName(songIndex);
    // An entry found here settles the answer even if its CheckSum is empty; the patch list is then
    // not consulted.
    if (const auto* entry = exceptions.Find(name)) return entry->CheckSum;
    if (const auto* entry = patches.Find(name)) return entry->CheckSum;
    return "";
}

bool BundleIntegrity::NeedsDownload(const content::FileList& exceptions, const content::FileList& patches,
                                    const std::string& dataFolder, const std::string& songIndex) {
    const std::string expected = ExpectedCheckSum(exceptions, patches, songIndex);
    // Without a checksum to compare with there is nothing to read the file for.
    if (expected.empty()) return true;
    return NeedsDownload(expected, Utility::FileCheckSum::checkMD5(dataFolder + BundleName(songIndex)));
}

}  // namespace app
