// The device's key-value store of play settings and other small values. The chart engine sees only
// this interface; the platform supplies the encrypted file store behind it.
#pragma once

#include <string>

namespace Utility {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // Each get returns `defaultValue` when the key is missing.
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

}  // namespace Utility
