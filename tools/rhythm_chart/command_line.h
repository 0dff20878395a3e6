// The arguments of one rhythm-chart command: positionals, flags and options with values
// (`--name VALUE` or `--name=VALUE`; an option given twice keeps every value).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rhythm::tools {

class CommandLine {
public:
    // Options not named in `valued` or `flags` are errors. A name in both may stand alone or take an
    // attached value (`--auto` or `--auto=-70`).
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, const std::set<std::string>& valued,
                                            const std::set<std::string>& flags, std::string& error);

    const std::vector<std::string>& Positionals() const { return mPositionals; }
    bool Has(const std::string& name) const { return mValues.count(name) != 0; }
    // The last value given for an option.
    std::optional<std::string> Value(const std::string& name) const;
    std::vector<std::string> Values(const std::string& name) const;

private:
    std::vector<std::string> mPositionals;
    std::map<std::string, std::vector<std::string>> mValues;
};

// Whole-text number parsing; false for anything else ("12x", "", "nan" is accepted as a float).
bool ParseFloat(const std::string& text, float& value);
bool ParseInt(const std::string& text, long long& value);
bool ParseUnsigned(const std::string& text, unsigned long long& value);

}  // namespace rhythm::tools
