// The key-value store of play settings and other small values on the device. Every Set is written
// through at once; a Get of a missing key (or of a key stored with another type) returns the default.
// The chart engine reads its play settings through this; the platform supplies the encrypted file store.
#pragma once

#include <string>

namespace base {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

}  // namespace base
