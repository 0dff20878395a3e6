// Dev TLS: made once and reused, private keys readable by the owner only.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "server/tls/dev_tls.h"

namespace {

// Calls EnsureDevTls twice on one temporary folder, checks the modes of both private keys after
// the first call, and compares the certificate's text before and after the second.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DevTls, MakesTheFilesOnceWithPrivateKeysOfModeSixHundred) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rhythm-tls-XXXXXX").string();
    // mkdtemp fills in the X's of pattern in place and creates that folder. The tls folder below
    // it is left for the first call to make.
    const std::filesystem::path dir = mkdtemp(pattern.data());
    const auto first = server::EnsureDevTls((dir / "tls").string());
    ASSERT_TRUE(first) << first.error().message;
    for (const char* key : {"server-key.pem", "ca-key.pem"}) {
        struct stat st {};
        ASSERT_EQ(stat((dir / "tls" / key).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << key;
    }
    const std::string cert = Read(first.value().certificate);
    const auto second = server::EnsureDevTls((dir / "tls").string());
    ASSERT_TRUE(second);
    EXPECT_EQ(Read(second.value().certificate), cert) << "reused, not made again";
    std::filesystem::remove_all(dir);
}

}  // namespace
