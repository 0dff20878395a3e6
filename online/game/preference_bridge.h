// The play settings' store seen through the chart engine's interface: the device's preference store
// when one is attached, else values kept in memory for the run (so settings still work, unsaved).
#pragma once

#include <memory>
#include <string>

#include "chart/memory_preference_store.h"
#include "chart/preference_store.h"
#include "engine/io/preference_store.h"

namespace online {

class PreferenceBridge final : public Utility::PreferenceStore {
public:
    // Not owned; null goes back to memory.
    void Attach(engine::PreferenceStore* store) { target_ = store; }
    void Own(std::unique_ptr<engine::PreferenceStore> store) {
        owned_ = std::move(store);
        target_ = owned_.get();
    }
    engine::PreferenceStore* target() const { return target_; }

    int GetInt(const std::string& k, int d) const override { return target_ ? target_->GetInt(k, d) : memory_.GetInt(k, d); }
    float GetFloat(const std::string& k, float d) const override {
        return target_ ? target_->GetFloat(k, d) : memory_.GetFloat(k, d);
    }
    bool GetBool(const std::string& k, bool d) const override { return target_ ? target_->GetBool(k, d) : memory_.GetBool(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override {
        return target_ ? target_->GetString(k, d) : memory_.GetString(k, d);
    }
    void SetInt(const std::string& k, int v) override { target_ ? target_->SetInt(k, v) : memory_.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { target_ ? target_->SetFloat(k, v) : memory_.SetFloat(k, v); }
    void SetBool(const std::string& k, bool v) override { target_ ? target_->SetBool(k, v) : memory_.SetBool(k, v); }
    void SetString(const std::string& k, const std::string& v) override {
        target_ ? target_->SetString(k, v) : memory_.SetString(k, v);
    }

private:
    engine::PreferenceStore* target_ = nullptr;
    std::unique_ptr<engine::PreferenceStore> owned_;
    Utility::MemoryPreferenceStore memory_;
};

}  // namespace online
