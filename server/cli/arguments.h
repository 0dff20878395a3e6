// Command-line words: the positional words in order and the "--name value" options (a "--name" with
// no value, or followed by another option, is a flag with the value "").
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server::cli {

struct Arguments {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    std::optional<std::string> Option(const std::string& name) const;
    bool Has(const std::string& name) const { return options.contains(name); }
};

Arguments ParseArguments(int argc, char** argv, int first);

// Decimal integer within [low, high]; nothing otherwise.
std::optional<long long> ParseInteger(const std::string& text, long long low, long long high);

}  // namespace server::cli
