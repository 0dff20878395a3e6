// The one preference store of the tests, held in memory: the chart's memory store (types kept apart,
// writes counted) behind the engine's store interface.
#pragma once

#include <map>
#include <string>

#include "chart/memory_preference_store.h"
#include "engine/io/preference_store.h"

namespace test {

class MemoryPreferences final : public engine::PreferenceStore {
public:
    int GetInt(const std::string& k, int d) const override { return m_.GetInt(k, d); }
    float GetFloat(const std::string& k, float d) const override { return m_.GetFloat(k, d); }
    bool GetBool(const std::string& k, bool d) const override { return m_.GetBool(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override { return m_.GetString(k, d); }
    void SetInt(const std::string& k, int v) override { m_.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { m_.SetFloat(k, v); }
    void SetBool(const std::string& k, bool v) override { m_.SetBool(k, v); }
    void SetString(const std::string& k, const std::string& v) override { m_.SetString(k, v); }

    bool Has(const std::string& key) const { return m_.Has(key); }
    const std::map<std::string, Utility::MemoryPreferenceStore::Value>& Values() const { return m_.Values(); }
    int Writes() const { return m_.Writes(); }

private:
    Utility::MemoryPreferenceStore m_;
};

}  // namespace test
