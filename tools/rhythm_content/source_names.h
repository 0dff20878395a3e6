// The names the builder accepts from sources and publishes: each is a set of allowed characters, so a
// name can never climb out of its folder or carry something a list or a URL would misread.
#pragma once

#include <string_view>

namespace rhythm_content {

namespace names_detail {
constexpr bool Alnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
template <class Allowed>
constexpr bool AllOf(std::string_view name, Allowed allowed) {
    if (name.empty()) return false;
    for (char c : name)
        if (!allowed(c)) return false;
    return true;
}
}  // namespace names_detail

// A file inside its own folder: A-Z a-z 0-9 . _ -, not starting with '.', without "..".
constexpr bool IsPlainFileName(std::string_view name) {
    using namespace names_detail;
    return AllOf(name, [](char c) { return Alnum(c) || c == '.' || c == '_' || c == '-'; }) && name.front() != '.' &&
           name.find("..") == std::string_view::npos;
}

// A song index, which also names bundles and pictures: A-Z a-z 0-9 _ -.
constexpr bool IsSongIndex(std::string_view name) {
    using namespace names_detail;
    return AllOf(name, [](char c) { return Alnum(c) || c == '_' || c == '-'; });
}

// A name of the content server's lists: A-Z a-z 0-9 . _ / -, no "..", no leading '/'.
constexpr bool IsPublishedName(std::string_view name) {
    using namespace names_detail;
    return AllOf(name, [](char c) { return Alnum(c) || c == '.' || c == '_' || c == '-' || c == '/'; }) &&
           name.front() != '/' && name.find("..") == std::string_view::npos;
}

// A common bundle: lower case only, because one of the two loaders lower-cases names and one does not.
constexpr bool IsCommonBundleName(std::string_view name) {
    return names_detail::AllOf(name, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace rhythm_content
