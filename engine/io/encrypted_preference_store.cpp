// Values live in a JSON object kept in memory; each Set reseals the whole object and replaces the file
// atomically. The store is small (a few dozen keys), so whole-file writes are cheap.
#include "engine/io/encrypted_preference_store.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/core/log.h"
#include "engine/io/key_file.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Keeps preferences as a JSON object in memory and mirrors it to one sealed file. Construction
// reads, deciphers and parses that file; if a step fails, the file is renamed with this UTC time
// in its name and the object stays empty. Getters look only at memory and give the caller's
// default for a missing key or another type. Setters change the object first and then write it
// out, unless the store is memory-only.
std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

EncryptedPreferenceStore::EncryptedPreferenceStore(PreferenceStoreOptions options) : options_(std::move(options)) {
    Load();
}

std::unique_ptr<EncryptedPreferenceStore> EncryptedPreferenceStore::OpenInFolder(const fs::path& dataFolder,
                                                                                 const std::optional<std::string>& keyHex) {
    PreferenceStoreOptions options{dataFolder / "preferences.dat", {}, {}};
    bool persistent = true;
    // A key setting takes full precedence: if it is malformed, the key file is not tried and the
    // store goes memory-only.
    if (keyHex) {
        auto key = CipherKey::FromHex(*keyHex);
        if (key) options.key = *key;
        else {
            LogWarning("preferences: the key setting is unusable (" + key.error().message + "); keeping settings in memory only");
            persistent = false;
        }
    } else {
        auto key = LoadOrCreateKeyFile(dataFolder / "preferences.key");
        if (key) options.key = *key;
        else {
            LogWarning("preferences: " + key.error().message + "; keeping settings in memory only");
            persistent = false;
        }
    }
    // The empty path is what makes Load clear persistent_, after which Write returns at once. The
    // random key then seals nothing.
    if (!persistent) {
        options.key = CipherKey::Random();
        options.file.clear();
    }
    return std::make_unique<EncryptedPreferenceStore>(std::move(options));
}

void EncryptedPreferenceStore::Load() {
    if (options_.file.empty()) {
        persistent_ = false;
        return;
    }
    std::error_code ec;
    // A temporary file is what a crash during a write leaves; the file itself still holds the old state.
    fs::remove(TemporaryPathFor(options_.file), ec);
    // No file is the normal first start: the object stays empty and nothing is set aside.
    if (!fs::exists(options_.file, ec)) return;
    auto sealed = ReadWholeFile(options_.file);
    if (!sealed) return SetAside(sealed.error().message);
    auto plain = Decipher(options_.key, *sealed, options_.file.string());
    if (!plain) return SetAside(plain.error().message);
    // The final false turns parse exceptions off, so bad text comes back as a discarded value.
    // Valid JSON that is not an object, such as an array, is refused too, since values are looked
    // up by key.
    auto parsed = nlohmann::json::parse(plain->begin(), plain->end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return SetAside(options_.file.string() + ": not a JSON object");
    values_ = std::move(parsed);
}

// Moving the file away keeps the next Write from replacing it. If the rename fails, that is only
// logged, and the next successful Write does replace it.
void EncryptedPreferenceStore::SetAside(const std::string& reason) {
    const fs::path aside(options_.file.string() + ".bad-" + Timestamp());
    std::error_code ec;
    fs::rename(options_.file, aside, ec);
    LogWarning("preferences: " + reason + "; set aside as " + aside.filename().string() +
                 (ec ? " failed (" + ec.message() + ")" : "") + "; starting with empty settings");
    values_ = nlohmann::json::object();
}

// A failed write keeps the new value in memory and clears lastWriteOk_. As the whole object is
// written each time, the next successful write also saves the changes that failed before.
void EncryptedPreferenceStore::Write() {
    if (!persistent_) return;
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw out of the setter.
    const std::string text = values_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto sealed = Encipher(options_.key, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    auto written = WriteFileAtomically(options_.file, sealed, 0600, options_.beforeRename);
    lastWriteOk_ = written.ok();
    if (!written) LogWarning("preferences: " + written.error().message);
}

// The pointer leads into values_ and may dangle after a later change, so the getters use it at
// once and do not keep it.
const nlohmann::json* EncryptedPreferenceStore::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

int EncryptedPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const auto* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    const auto n = v->get<std::int64_t>();
    // A JSON integer can be wider than int: 3000000000 exceeds 2147483647, so the default is
    // returned rather than a wrapped number.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(n);
}

// Only a number stored as floating point counts, so an entry set with SetInt gives the default.
// SetFloat stores a double, and 2 is written as 2.0, so it is still a float after reloading.
float EncryptedPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto* v = Find(key);
    return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : defaultValue;
}

bool EncryptedPreferenceStore::GetBool(const std::string& key, bool defaultValue) const {
    const auto* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

std::string EncryptedPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

// Adds the key or overwrites it, whatever type it held before.
void EncryptedPreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Write();
}

void EncryptedPreferenceStore::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; such a value is stored as 0 rather than breaking the file.
    values_[key] = std::isfinite(value) ? static_cast<double>(value) : 0.0;
    Write();
}

void EncryptedPreferenceStore::SetBool(const std::string& key, bool value) {
    values_[key] = value;
    Write();
}

void EncryptedPreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Write();
}

}  // namespace engine
