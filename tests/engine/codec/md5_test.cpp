// MD5 of bytes and files, as lower-case hex.
#include "engine/codec/md5.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace {

// Checks digests of short texts against known values, then that hashing a file gives the same
// digest as hashing its bytes in memory, and that a missing file gives an error naming its path.
TEST(Md5, KnownDigestsOfTextAndFiles) {
    EXPECT_EQ(engine::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(engine::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");

    const auto path = std::filesystem::temp_directory_path() / ("md5_test_" + std::to_string(::getpid()));
    std::string big(200000, 'a');  // spans several read blocks
    // The temporary stream closes when this statement ends, so the file is complete before it is
    // hashed.
    std::ofstream(path, std::ios::binary) << big;
    const auto digest = engine::Md5HexOfFile(path);
    ASSERT_TRUE(digest) << digest.error().message;
    EXPECT_EQ(*digest, engine::Md5Hex(big));
    std::filesystem::remove(path);

    const auto missing = engine::Md5HexOfFile(path);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find(path.string()), std::string::npos);
}

}  // namespace
