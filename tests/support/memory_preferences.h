// The one preference store of the tests: held in memory, types kept apart (a key stored with another
// type reads as missing), and its writes counted so that a test can see that a setter wrote nothing.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/io/preference_store.h"

namespace test {

class MemoryPreferences final : public engine::PreferenceStore {
public:
    using Value = std::variant<int, float, bool, std::string>;

    int GetInt(const std::string& key, int defaultValue) const override { return Get(key, defaultValue); }
    float GetFloat(const std::string& key, float defaultValue) const override { return Get(key, defaultValue); }
    bool GetBool(const std::string& key, bool defaultValue) const override { return Get(key, defaultValue); }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return Get(key, defaultValue);
    }

    void SetInt(const std::string& key, int value) override { Set(key, value); }
    void SetFloat(const std::string& key, float value) override { Set(key, value); }
    void SetBool(const std::string& key, bool value) override { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Set(key, value); }

    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    const std::map<std::string, Value>& values() const { return values_; }
    int writes() const { return writes_; }

private:
    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const {
        const auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : defaultValue;
    }
    void Set(const std::string& key, Value value) {
        values_[key] = std::move(value);
        ++writes_;
    }

    std::map<std::string, Value> values_;
    int writes_ = 0;
};

}  // namespace test
