// Command-line word splitting.
#include "server/cli/arguments.h"

#include <charconv>

namespace server::cli {

// Splits the command line into words and options and reads options back, keeping an absent option
// (nothing) apart from a bare flag (an empty text).
std::optional<std::string> Arguments::Option(const std::string& name) const {
    const auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

Arguments ParseArguments(int argc, char** argv, int first) {
    Arguments args;
    for (int i = first; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.rfind("--", 0) == 0 && word.size() > 2) {
            std::string value;
            // Only a following "--" stops a word from being the value, so "-5" is taken as one. A
            // repeated option keeps its last value.
            if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) value = argv[++i];
            args.options[word.substr(2)] = value;
        } else {
            args.words.push_back(word);
        }
    }
    return args;
}

std::optional<long long> ParseInteger(const std::string& text, long long low, long long high) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "12x" stops at the x and is refused.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || v < low || v > high) return std::nullopt;
    return v;
}

}  // namespace server::cli
