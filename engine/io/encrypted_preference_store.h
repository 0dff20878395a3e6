// The preference store as one sealed file in the data folder (see preference_format.md). Opening never
// fails: a file that cannot be deciphered or parsed is set aside under a timestamped name, the fact is
// logged (engine log), and the store starts empty, so the game always starts.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/preference_store.h"
#include "engine/io/atomic_file.h"
#include "engine/io/cipher.h"

namespace engine {

struct PreferenceStoreOptions {
    std::filesystem::path file;
    CipherKey key;
    BeforeRenameHook beforeRename;  // fault injection for tests
};

class EncryptedPreferenceStore final : public base::PreferenceStore {
public:
    explicit EncryptedPreferenceStore(PreferenceStoreOptions options);

    // "preferences.dat" in the data folder, with the key from `keyHex` when given (a setting) or else
    // from "preferences.key" beside it. Without any usable key the store still works, in memory only.
    static std::unique_ptr<EncryptedPreferenceStore> OpenInFolder(const std::filesystem::path& dataFolder,
                                                                  const std::optional<std::string>& keyHex);

    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetBool(const std::string& key, bool value) override;
    void SetString(const std::string& key, const std::string& value) override;

    // False when the last write did not reach the disk (it was logged).
    bool lastWriteOk() const { return lastWriteOk_; }

private:
    void Load();
    void SetAside(const std::string& reason);
    void Write();
    const nlohmann::json* Find(const std::string& key) const;

    PreferenceStoreOptions options_;
    nlohmann::json values_ = nlohmann::json::object();
    bool lastWriteOk_ = true;
    bool persistent_ = true;
};

}  // namespace engine
