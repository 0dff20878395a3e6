/*
 * Sorts a command's arguments into positionals and named options, and converts option texts to
 * numbers. Parse makes one pass and stops at the first bad option, returning nothing and leaving
 * the reason in `error`. Values stay as text in a map, and commands fetch them by name and convert
 * them with the Parse functions for numbers.
 */
#include "tools/rhythm_chart/command_line.h"

#include <charconv>

namespace rhythm::tools {

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              const std::set<std::string>& valued,
                                              const std::set<std::string>& flags, std::string& error) {
    CommandLine result;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Anything without a leading "--" is a positional, and so is a bare "--"; "-5" therefore
        // counts as a positional too.
        if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            result.mPositionals.push_back(arg);
            continue;
        }
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const bool takesValue = valued.count(name) != 0;
        const bool isFlag = flags.count(name) != 0;
        if (!takesValue && !isFlag) {
            error = "unknown option --" + name;
            return std::nullopt;
        }
        if (equals != std::string::npos) {
            if (!takesValue) {
                error = "option --" + name + " takes no value";
                return std::nullopt;
            }
            result.mValues[name].push_back(arg.substr(equals + 1));
        } else if (isFlag) {
            // Indexing creates an empty entry, so Has is true while Value returns nothing. Flags
            // are tested before the branch that takes the next argument, so a name in both sets
            // never swallows it.
            result.mValues[name];
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, so "--gap -70" works.
            result.mValues[name].push_back(args[++i]);
        } else {
            error = "option --" + name + " needs a value";
            return std::nullopt;
        }
    }
    return result;
}

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    const auto it = mValues.find(name);
    // An absent option and a flag given without a value look the same here; Has tells them apart.
    if (it == mValues.end() || it->second.empty()) return std::nullopt;
    return it->second.back();
}

std::vector<std::string> CommandLine::Values(const std::string& name) const {
    const auto it = mValues.find(name);
    return it == mValues.end() ? std::vector<std::string>{} : it->second;
}

bool ParseFloat(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be used up, and from_chars skips no leading spaces and accepts no plus
    // sign. `value` may change even on failure: "12x" stores 12 and returns false.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool ParseInt(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// For an unsigned type from_chars takes no minus sign, so "-1" fails instead of wrapping to a huge
// number.
bool ParseUnsigned(const std::string& text, unsigned long long& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace rhythm::tools
