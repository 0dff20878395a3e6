// The numeric pattern translator: the value becomes a string of decimal digits with a point position,
// which the pattern then rounds, scales and lays out placeholder by placeholder.
#include "engine/text/number_format.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// |value| = 0.digits × 10^point; no leading or trailing zeros, so zero has no digits.
struct Decimal {
    // May stay set when rounding leaves no digits, so code that writes a minus sign also tests
    // IsZero: -0.004 at two places prints "0.00".
    bool negative = false;
    std::string digits;
    // 1234.5 is digits "12345" with point 4; 0.0012 is digits "12" with point -2.
    int point = 0;

    bool IsZero() const { return digits.empty(); }

    void Trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        // Gives zero a single form, so no old scale is left for IntegerDigits to pad out.
        if (digits.empty()) point = 0;
    }

    // Rounds half away from zero on the decimal digits. `keep` is how many leading digits survive:
    // 2.345 to two places keeps 3 of "2345", and the 5 that follows lifts 234 to 235.
    void RoundTo(int decimals) {
        const int keep = point + decimals;
        if (keep >= static_cast<int>(digits.size())) return;
        // The first digit lies beyond the place that decides the rounding, so the result is zero:
        // 0.004 to one place has keep -1. With keep 0 the first digit still decides, and 0.06
        // becomes 0.1.
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int at = keep - 1;
            while (at >= 0 && digits[static_cast<size_t>(at)] == '9') digits[static_cast<size_t>(at--)] = '0';
            if (at >= 0) {
                ++digits[static_cast<size_t>(at)];
            } else {
                // Every kept digit was a 9, or none was kept, so the carry needs a new leading
                // place: 9.96 to one place turns "99" into "100" and moves the point from 1 to 2,
                // which is 10.
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
        Trim();
    }

    std::string IntegerDigits() const {
        // Values below 1 have no integer digits at all; callers add a "0" where their format asks
        // for one.
        if (point <= 0) return {};
        std::string out = digits.substr(0, static_cast<size_t>(point));
        // Puts back the zeros that Trim removed: 1200 is stored as "12" with point 4.
        out.resize(static_cast<size_t>(point), '0');
        return out;
    }

    // `count` fraction digits, trailing zeros dropped down to `keep`.
    std::string FractionDigits(int count, int keep) const {
        std::string out;
        for (int j = 0; j < count; ++j) {
            // Negative while still in the zeros between the point and the first digit: 0.0012 has
            // point -2, so two zeros come before "12".
            const int at = point + j;
            out += at >= 0 && at < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(at)] : '0';
        }
        while (static_cast<int>(out.size()) > keep && out.back() == '0') out.pop_back();
        return out;
    }
};

Decimal FromInteger(int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negated as unsigned, because the magnitude of the smallest int64_t does not fit the signed
    // type.
    const uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    d.digits = fmt::format("{}", magnitude);
    d.point = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

Decimal FromFloating(double value, int significant) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    // "d.ddde±x": the binary value rounded to `significant` digits.
    const std::string text = fmt::format("{:.{}e}", std::fabs(value), significant - 1);
    const size_t e = text.find('e');
    // "1.2345e+03" gives digits "12345"; the exponent 3 becomes point 4, as Decimal puts its point
    // before the first digit.
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.point = std::stoi(text.substr(e + 1)) + 1;
    d.Trim();
    return d;
}

// Digits of an integer part with a comma before each group of three when `grouped`.
void AppendDigit(std::string& out, char digit, size_t fromRight, bool grouped) {
    out += digit;
    // Counting from the right puts the commas in 1234567 after the 1, with six digits to follow,
    // and after the 4, with three.
    if (grouped && fromRight > 0 && fromRight % 3 == 0) out += ',';
}

std::string Standard(const Decimal& value, int minInt, int decimals, bool grouped) {
    Decimal d = value;
    d.RoundTo(decimals);
    std::string digits = d.IntegerDigits();
    // A `minInt` of 1 is what writes the "0" in "0.50"; 42 with a `minInt` of 5 becomes "00042".
    if (static_cast<int>(digits.size()) < minInt) digits.insert(0, static_cast<size_t>(minInt) - digits.size(), '0');
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) AppendDigit(out, digits[i], digits.size() - 1 - i, grouped);
    const std::string fraction = d.FractionDigits(decimals, decimals);
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

// One section's placeholders and markers, read before laying it out.
struct Layout {
    int intPlaces = 0;
    // Integer places from the first '0' to the point, any '#' between them included: "#,#00" has
    // four places and a minimum of two.
    int minInt = 0;
    int fracPlaces = 0;
    int minFrac = 0;
    bool grouped = false;
    int shift = 0;  // powers of ten: +2 per '%', +3 per '‰', −3 per scaling comma
};

constexpr std::string_view kPerMille = "\u2030";

// Calls `literal(text)` for literal text and `marker(c)` for placeholders and markers in `section`.
template <typename Literal, typename Marker>
void Walk(std::string_view section, Literal literal, Marker marker) {
    // Read and Custom both scan through here, so the places counted by the one are exactly those
    // filled by the other.
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            const size_t end = section.find(c, i + 1);
            // A quote that is never closed takes the rest of the section as literal text.
            literal(section.substr(i + 1, (end == std::string_view::npos ? section.size() : end) - i - 1));
            i = end == std::string_view::npos ? section.size() : end;
        } else if (c == '\\') {
            if (i + 1 < section.size()) literal(section.substr(++i, 1));
        } else if (section.substr(i, kPerMille.size()) == kPerMille) {
            // The sign is several bytes long in UTF-8, so 'm' stands for it; a letter m in the
            // pattern goes to `literal` and cannot be mistaken for it.
            marker('m');
            i += kPerMille.size() - 1;
        } else if (c == '0' || c == '#' || c == '.' || c == ',' || c == '%') {
            marker(c);
        } else {
            literal(section.substr(i, 1));
        }
    }
}

Layout Read(std::string_view section) {
    Layout l;
    bool inFraction = false;
    // A comma's meaning depends on what follows, so it waits here. A later integer placeholder
    // makes it grouping, as in "#,##0"; the point or the end makes it scaling, so "0,," divides by
    // a million.
    int firstZero = -1, pendingCommas = 0;
    Walk(section, [](std::string_view) {}, [&](char c) {
        if (c == '0' || c == '#') {
            if (inFraction) {
                ++l.fracPlaces;
                // Ends as the position of the last '0', since a '#' before it must print too:
                // ".#0#" has three places and a minimum of two.
                if (c == '0') l.minFrac = l.fracPlaces;
                return;
            }
            if (pendingCommas > 0) l.grouped = true;
            pendingCommas = 0;
            if (c == '0' && firstZero < 0) firstZero = l.intPlaces;
            ++l.intPlaces;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            l.shift -= 3 * pendingCommas;
            pendingCommas = 0;
        } else if (c == ',' && !inFraction && l.intPlaces > 0) {
            ++pendingCommas;
        } else if (c == '%') {
            l.shift += 2;
        } else if (c == 'm') {
            l.shift += 3;
        }
    });
    l.shift -= 3 * pendingCommas;
    if (firstZero >= 0) l.minInt = l.intPlaces - firstZero;
    return l;
}

// The value as a section shows it: scaled by its %, per mille and trailing commas, then rounded to its
// fraction places.
Decimal Scaled(Decimal d, const Layout& l) {
    // Scaling comes before rounding, so 0.126 under "0%" becomes 12.6 and then 13. Zero keeps
    // point 0; moved to 2, it would print as "00%".
    if (!d.IsZero()) d.point += l.shift;
    d.RoundTo(l.fracPlaces);
    return d;
}

// `d` is already Scaled by the section's layout `l`.
std::string Custom(const Decimal& d, const Layout& l, std::string_view section, bool showSign) {
    std::string digits = d.IntegerDigits();
    if (static_cast<int>(digits.size()) < l.minInt) digits.insert(0, static_cast<size_t>(l.minInt) - digits.size(), '0');
    const std::string fraction = d.FractionDigits(l.fracPlaces, l.minFrac);

    // The minus goes ahead of any literal text: -5 under "$0" gives "-$5".
    std::string out = showSign && d.negative && !d.IsZero() ? "-" : "";
    const size_t count = digits.size();
    auto emitFrom = [&](size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) AppendDigit(out, digits[i], count - 1 - i, l.grouped);
    };
    int intSeen = 0, fracSeen = 0;
    bool inFraction = false;
    Walk(section, [&](std::string_view text) { out += text; }, [&](char c) {
        if ((c == '0' || c == '#') && !inFraction) {
            // Placeholders line up from the point; the leftmost takes every digit beyond them.
            const size_t fromRight = static_cast<size_t>(l.intPlaces - 1 - intSeen);
            if (intSeen++ == 0) {
                // With 12345 under "000" the first placeholder writes "123" and the others "4" and
                // "5". A number shorter than the pattern leaves the left placeholders silent, zero
                // padding having been added already.
                if (count > fromRight) emitFrom(0, count - fromRight);
            } else if (fromRight < count) {
                emitFrom(count - 1 - fromRight, count - fromRight);
            }
        } else if (c == '0' || c == '#') {
            // FractionDigits may have dropped trailing zeros, so the last '#' places can find
            // nothing to write.
            if (fracSeen < static_cast<int>(fraction.size())) out += fraction[static_cast<size_t>(fracSeen)];
            ++fracSeen;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            // Without a placeholder before the point the integer digits would be lost; ".00" shows
            // 12.5 as "12.50".
            if (l.intPlaces == 0) emitFrom(0, count);
            // No fraction digits, no point: 3 under "0.##" is "3".
            if (!fraction.empty()) out += '.';
        } else if (c == '%') {
            out += '%';
        } else if (c == 'm') {
            out += kPerMille;
        }
    });
    return out;
}

// Splits at the first two semicolons outside quotes and escapes; later ones stay in the third
// section as literal text. There is at least one section, so callers may read the first unchecked.
std::vector<std::string_view> Sections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    size_t from = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const size_t end = pattern.find(c, i + 1);
            i = end == std::string_view::npos ? pattern.size() : end;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(pattern.substr(from, i - from));
            from = i + 1;
        }
    }
    sections.push_back(pattern.substr(std::min(from, pattern.size())));
    return sections;
}

std::string CustomSections(const Decimal& d, std::string_view pattern) {
    const auto sections = Sections(pattern);
    // An empty negative section counts as absent, and the first section is then used with a minus
    // sign.
    const bool negativeSection = d.negative && !d.IsZero() && sections.size() > 1 && !sections[1].empty();
    const std::string_view section = negativeSection ? sections[1] : sections[0];
    const Layout l = Read(section);
    const Decimal scaled = Scaled(d, l);
    // Tested after scaling and rounding, so a value that would only show zeros takes the third
    // section too: 0.001 under "0.00;-0.00;none" gives "none".
    if (scaled.IsZero() && sections.size() > 2 && !sections[2].empty()) {
        const Layout zero = Read(sections[2]);
        return Custom(Scaled(Decimal{}, zero), zero, sections[2], false);
    }
    // A negative section brings its own marks, so the minus is left out: -5 under "0;(0)" is
    // "(5)".
    return Custom(scaled, l, section, !negativeSection);
}

// "N2", "f", "D8": a letter and up to two digits.
bool IsStandard(std::string_view pattern, char& letter, int& precision) {
    if (pattern.empty() || pattern.size() > 3 || !std::isalpha(static_cast<unsigned char>(pattern[0]))) return false;
    // -1 means no digits were given, which keeps "F", with its default of two places, apart from
    // "F0".
    precision = -1;
    for (size_t i = 1; i < pattern.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(pattern[i]))) return false;
        precision = (precision < 0 ? 0 : precision * 10) + (pattern[i] - '0');
    }
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
    return true;
}

std::string Format(const Decimal& d, std::string_view pattern, const std::string& fallback, bool integer,
                   int64_t raw) {
    if (pattern.empty()) return fallback;
    char letter = 0;
    int precision = -1;
    // Anything but a letter with up to two digits is laid out as a custom pattern; a lone letter
    // without a case below gives the fallback.
    if (!IsStandard(pattern, letter, precision)) return CustomSections(d, pattern);
    switch (letter) {
        case 'D': return integer ? Standard(d, std::max(precision, 1), 0, false) : fallback;
        case 'F': return Standard(d, 1, precision < 0 ? 2 : precision, false);
        case 'N': return Standard(d, 1, precision < 0 ? 2 : precision, true);
        case 'X': {
            if (!integer) return fallback;
            // Negative values show their 64-bit two's complement form, so -1 is sixteen F's.
            std::string hex = fmt::format("{:X}", static_cast<uint64_t>(raw));
            if (pattern[0] == 'x') for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (static_cast<int>(hex.size()) < precision) hex.insert(0, static_cast<size_t>(precision) - hex.size(), '0');
            return hex;
        }
        default: return fallback;
    }
}

}  // namespace

namespace detail {

std::string FormatInteger(int64_t value, std::string_view pattern) {
    return Format(FromInteger(value), pattern, fmt::format("{}", value), true, value);
}

std::string FormatFloating(double value, int significant, std::string_view pattern) {
    // These must leave before FromFloating, which splits its text at an exponent that they do not
    // have.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Up to 7 digits the value is printed as a float, so a float 0.1 reads "0.1" and not its
    // longer double expansion. Zero is written out because negative zero would print as "-0".
    const std::string fallback =
        value == 0 ? "0" : significant <= 7 ? fmt::format("{}", static_cast<float>(value)) : fmt::format("{}", value);
    return Format(FromFloating(value, significant), pattern, fallback, false, 0);
}

}  // namespace detail
}  // namespace engine
