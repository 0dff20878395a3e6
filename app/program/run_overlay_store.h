// A preference store that keeps some keys for this run only: values of the pinned keys live in memory
// (set from the command line, never written), everything else reads and writes the persistent store.
// So `rhythm --stage … --portrait` plays in portrait without changing the player's saved setting.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "base/preference_store.h"

namespace app {

class RunOverlayStore final : public base::PreferenceStore {
public:
    explicit RunOverlayStore(base::PreferenceStore& base) : base_(base) {}

    void PinInt(const std::string& key, int value) { pinned_[key] = value; }
    void PinBool(const std::string& key, bool value) { pinned_[key] = value; }
    void PinString(const std::string& key, const std::string& value) { pinned_[key] = value; }
    bool IsPinned(const std::string& key) const { return pinned_.count(key) != 0; }

    int GetInt(const std::string& key, int d) const override { return Get(key, d, &PreferenceStore::GetInt); }
    float GetFloat(const std::string& key, float d) const override { return Get(key, d, &PreferenceStore::GetFloat); }
    bool GetBool(const std::string& key, bool d) const override { return Get(key, d, &PreferenceStore::GetBool); }
    std::string GetString(const std::string& key, const std::string& d) const override {
        return Get(key, d, &PreferenceStore::GetString);
    }
    void SetInt(const std::string& key, int v) override { Set(key, v, &PreferenceStore::SetInt); }
    void SetFloat(const std::string& key, float v) override { Set(key, v, &PreferenceStore::SetFloat); }
    void SetBool(const std::string& key, bool v) override { Set(key, v, &PreferenceStore::SetBool); }
    void SetString(const std::string& key, const std::string& v) override { Set(key, v, &PreferenceStore::SetString); }

private:
    using Value = std::variant<int, float, bool, std::string>;

    template <class T, class Getter>
    T Get(const std::string& key, const T& d, Getter get) const {
        const auto it = pinned_.find(key);
        if (it == pinned_.end()) return (base_.*get)(key, d);
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : d;
    }
    template <class T, class Setter>
    void Set(const std::string& key, const T& v, Setter set) {
        const auto it = pinned_.find(key);
        if (it == pinned_.end()) (base_.*set)(key, v);
        else it->second = v;
    }

    base::PreferenceStore& base_;
    std::map<std::string, Value> pinned_;
};

}  // namespace app
