// A preference store held in memory, for tests and tools; it counts its writes so that a test can see
// that a setter wrote nothing.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "base/preference_store.h"

namespace Utility {

class MemoryPreferenceStore final : public base::PreferenceStore {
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

    bool Has(const std::string& key) const { return mValues.count(key) != 0; }
    const std::map<std::string, Value>& Values() const { return mValues; }
    int Writes() const { return mWrites; }

private:
    // A key stored with another type reads as missing, as in a store that keeps types apart.
    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const {
        const auto it = mValues.find(key);
        if (it == mValues.end()) return defaultValue;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : defaultValue;
    }
    void Set(const std::string& key, Value value) {
        mValues[key] = std::move(value);
        ++mWrites;
    }

    std::map<std::string, Value> mValues;
    int mWrites = 0;
};

}  // namespace Utility
