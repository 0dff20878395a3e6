// The sealed format: what is sealed opens again, with the right key only; the content cipher uses the
// build's key.
#include "engine/io/cipher.h"
#include "engine/io/content_cipher.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Cipher, DecipherOfEncipherGivesTheBytesBackAndOnlyWithTheKey) {
    const auto key = engine::CipherKey::Random();
    for (const std::string& text : {std::string(), std::string("x"), std::string(100000, 'z')}) {
        const auto sealed = engine::Encipher(key, Bytes(text));
        EXPECT_EQ(sealed.size(), text.size() + 32);
        auto opened = engine::Decipher(key, sealed, "t");
        ASSERT_TRUE(opened) << opened.error().message;
        EXPECT_EQ(*opened, Bytes(text));
        auto wrong = engine::Decipher(engine::CipherKey::Random(), sealed, "t");
        ASSERT_FALSE(wrong);
        EXPECT_EQ(wrong.error().message.rfind("t: ", 0), 0u);
    }
    // A fresh nonce each time: the same text never seals to the same bytes.
    EXPECT_NE(engine::Encipher(key, Bytes("same")), engine::Encipher(key, Bytes("same")));
    EXPECT_FALSE(engine::Decipher(key, Bytes("RGC1 too short"), "t"));
}

TEST(Cipher, KeysReadFromHexOnlyWhenWellFormed) {
    const auto key = engine::CipherKey::Random();
    auto back = engine::CipherKey::FromHex(key.ToHex());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bytes, key.bytes);
    for (const std::string& bad : {std::string(), std::string("abc"), std::string(63, 'a'), std::string(64, 'g'), std::string(65, 'a')})
        EXPECT_FALSE(engine::CipherKey::FromHex(bad)) << bad;
}

TEST(ContentCipher, TablesSealedByTheBuilderOpenInTheClient) {
    const auto plain = Bytes("table bytes");
    const auto sealed = engine::EncipherContent(plain);
    auto opened = engine::DecipherContent(sealed, "db_db/db");
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened, plain);
    EXPECT_EQ(*engine::Decipher(engine::ContentKey(), sealed, "db"), plain);
    auto other = engine::Decipher(engine::CipherKey::Random(), sealed, "db_db/db");
    ASSERT_FALSE(other);
    EXPECT_NE(other.error().message.find("db_db/db"), std::string::npos);
}

}  // namespace
