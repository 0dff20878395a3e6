// The encrypted preference store: values survive a reopen, a crash mid-write keeps the old state, a
// damaged file is set aside and the store starts empty, and the key file is private.
#include "engine/io/encrypted_preference_store.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/io/atomic_file.h"
#include "tests/engine/io/log_capture.h"
#include "tests/engine/io/temp_folder.h"

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(PreferenceStore, AllFourTypesSurviveAReopenAndMissingKeysGiveTheDefault) {
    test::TempFolder folder;
    test::LogCapture log;
    {
        auto store = engine::EncryptedPreferenceStore::OpenInFolder(folder.path(), std::nullopt);
        EXPECT_EQ(store->GetInt("PS_Speed", 3), 3);
        EXPECT_EQ(store->GetFloat("PS_Timing", 1.5f), 1.5f);
        EXPECT_TRUE(store->GetBool("PS_IsNoteSound", true));
        EXPECT_EQ(store->GetString("PS_Function", "0"), "0");
        store->SetInt("PS_Speed", -7);
        store->SetFloat("PS_Timing", 0.1f);
        store->SetFloat("PS_Alpha", 1.0f);
        store->SetBool("PS_IsNoteSound", false);
        store->SetString("PS_Function", "5,0");
        store->SetString("ZEB_PW", "pässwörd");
        EXPECT_TRUE(store->lastWriteOk());
    }
    auto store = engine::EncryptedPreferenceStore::OpenInFolder(folder.path(), std::nullopt);
    EXPECT_EQ(store->GetInt("PS_Speed", 0), -7);
    EXPECT_EQ(store->GetFloat("PS_Timing", 0), 0.1f);
    EXPECT_EQ(store->GetFloat("PS_Alpha", 0), 1.0f);
    EXPECT_FALSE(store->GetBool("PS_IsNoteSound", true));
    EXPECT_EQ(store->GetString("PS_Function", ""), "5,0");
    EXPECT_EQ(store->GetString("ZEB_PW", ""), "pässwörd");
    // A key read as another type than it was stored gives the default.
    EXPECT_EQ(store->GetInt("PS_Function", 9), 9);
    EXPECT_EQ(store->GetBool("PS_Speed", true), true);
    EXPECT_EQ(store->GetFloat("PS_Speed", 2.5f), 2.5f);
    EXPECT_TRUE(log.lines.empty());

    // The file is sealed: the secret is not in it as text.
    std::ifstream in(folder.path() / "preferences.dat", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(raw.find("PS_Function"), std::string::npos);
    EXPECT_EQ(raw.find("5,0"), std::string::npos);
    EXPECT_EQ(ModeOf(folder.path() / "preferences.dat"), 0600u);
}

TEST(PreferenceStore, ACrashBetweenWriteAndRenameLeavesTheOldState) {
    test::TempFolder folder;
    const auto key = engine::CipherKey::Random();
    const auto file = folder.path() / "preferences.dat";
    {
        engine::EncryptedPreferenceStore store({file, key, {}});
        store.SetInt("SaveID", 1);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The process dies after the new state is flushed to the temporary file but before the rename.
        engine::EncryptedPreferenceStore store({file, key, [] { ::_exit(0); }});
        store.SetInt("SaveID", 2);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(engine::TemporaryPathFor(file)));

    test::LogCapture log;
    engine::EncryptedPreferenceStore store({file, key, {}});
    EXPECT_EQ(store.GetInt("SaveID", 0), 1);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(fs::exists(engine::TemporaryPathFor(file)));
    store.SetInt("SaveID", 3);
    EXPECT_EQ(engine::EncryptedPreferenceStore({file, key, {}}).GetInt("SaveID", 0), 3);
}

TEST(PreferenceStore, ADamagedFileIsSetAsideLoggedAndTheStoreStartsEmpty) {
    const auto key = engine::CipherKey::Random();
    const struct {
        const char* what;
        std::function<std::vector<std::uint8_t>(std::vector<std::uint8_t>)> damage;
        engine::CipherKey readKey;
    } cases[] = {
        {"one byte changed", [](auto b) { b[b.size() / 2] ^= 0x01; return b; }, key},
        {"cut short", [](auto b) { b.resize(b.size() - 5); return b; }, key},
        {"cut to nothing", [](auto) { return std::vector<std::uint8_t>{}; }, key},
        {"another key", [](auto b) { return b; }, engine::CipherKey::Random()},
        {"sealed text that is not JSON",
         [&](auto) { const std::string t = "[1,2"; return engine::Encipher(key, std::span(reinterpret_cast<const std::uint8_t*>(t.data()), t.size())); },
         key},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        const auto file = folder.path() / "preferences.dat";
        {
            engine::EncryptedPreferenceStore store({file, key, {}});
            store.SetString("ZEB_ID", "player@example.org");
        }
        auto bytes = engine::ReadWholeFile(file);
        ASSERT_TRUE(bytes);
        const auto damaged = c.damage(*bytes);
        ASSERT_TRUE(engine::WriteFileAtomically(file, damaged));

        test::LogCapture log;
        engine::EncryptedPreferenceStore store({file, c.readKey, {}});
        EXPECT_EQ(store.GetString("ZEB_ID", "none"), "none") << c.what;
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_NE(log.lines[0].find("set aside as preferences.dat.bad-"), std::string::npos) << log.lines[0];
        EXPECT_EQ(log.lines[0].find("player@example.org"), std::string::npos);
        int asides = 0;
        for (const auto& item : fs::directory_iterator(folder.path()))
            asides += item.path().filename().string().rfind("preferences.dat.bad-", 0) == 0;
        EXPECT_EQ(asides, 1) << c.what;
        EXPECT_FALSE(fs::exists(file)) << c.what;

        store.SetInt("SaveID", 4);  // the store works on from empty
        EXPECT_EQ(engine::EncryptedPreferenceStore({file, c.readKey, {}}).GetInt("SaveID", 0), 4) << c.what;
    }
}

TEST(PreferenceStore, TheKeyFileIsMadeOnceWithMode0600AndAKeySettingReplacesIt) {
    test::TempFolder folder;
    const auto keyFile = folder.path() / "preferences.key";
    {
        auto store = engine::EncryptedPreferenceStore::OpenInFolder(folder.path(), std::nullopt);
        store->SetInt("LoginType", 2);
    }
    ASSERT_TRUE(fs::exists(keyFile));
    EXPECT_EQ(ModeOf(keyFile), 0600u);
    const auto firstKey = engine::ReadWholeFile(keyFile);

    ::chmod(keyFile.c_str(), 0644);  // widened by hand: narrowed again on the next start
    EXPECT_EQ(engine::EncryptedPreferenceStore::OpenInFolder(folder.path(), std::nullopt)->GetInt("LoginType", 0), 2);
    EXPECT_EQ(ModeOf(keyFile), 0600u);
    EXPECT_EQ(*engine::ReadWholeFile(keyFile), *firstKey);

    // The same key given as a setting opens the same file; a key file is then neither needed nor made.
    const std::string hex(firstKey->begin(), firstKey->begin() + 64);
    test::TempFolder other;
    fs::copy_file(folder.path() / "preferences.dat", other.path() / "preferences.dat");
    EXPECT_EQ(engine::EncryptedPreferenceStore::OpenInFolder(other.path(), hex)->GetInt("LoginType", 0), 2);
    EXPECT_FALSE(fs::exists(other.path() / "preferences.key"));

    // An unusable key setting keeps the game running on settings held in memory.
    test::LogCapture log;
    auto memory = engine::EncryptedPreferenceStore::OpenInFolder(other.path(), std::string("not hex"));
    memory->SetInt("LoginType", 5);
    EXPECT_EQ(memory->GetInt("LoginType", 0), 5);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(engine::EncryptedPreferenceStore::OpenInFolder(other.path(), hex)->GetInt("LoginType", 0), 2);
}

}  // namespace
