// Reads the user step text format: ":Format=1", a mode line, then sections of header lines (tempo,
// delay, beats per measure, lines per beat) followed by rows of lane characters.
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "chart/debug.h"
#include "chart/step_loader.h"

namespace ZEBMobileStepDLL {
namespace {

// Every section starts from these defaults; nothing carries over from the section before. Left
// unchanged, they give 60000 / (120 * 2) = 250 ms per line.
struct SectionSettings {
    double tempo = 120;
    double gapMs = 0;
    bool hasDelay = false;
    int linesPerBeat = 2;
    int beatsPerMeasure = 4;
};

// A whole header value as a finite decimal number; surrounding blanks are allowed.
std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so one is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The number must use up the whole text, so "120x" is refused. The finite test is needed
    // because from_chars also parses "inf" and "nan".
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The cell of a row character, or nothing for a character outside the table.
std::optional<Note> CellOf(char c) {
    uint8_t attr = 0;
    switch (c) {
        case '.': attr = 0x00; break;
        case 'X': attr = 0x43; break;  // tap
        case 'M': attr = 0x57; break;  // hold head
        case 'H': attr = 0x5B; break;  // hold body
        case 'W': attr = 0x5F; break;  // hold tail
        default: return std::nullopt;
    }
    // A '.' also yields a cell, so an empty result means only an unknown character. Letters are
    // matched by case: 'x' is refused.
    Note cell;
    cell.set_Attr(attr);
    cell.set_VisualEffect(Effects::Visible);
    return cell;
}

// Blank lines inside the text are kept, because the caller stops at one and uses index + 1 as the
// line number. One trailing '\r' per line is dropped, so both kinds of line end work. "a\nb\n"
// gives two lines, not three, and empty text gives none.
std::vector<std::string> ReadLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (last && line.empty()) break;  // the final line end
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

// Cuts at the first '=', so ":a=b=c" has key "a" and value "b=c". The leading ':' puts that '=' at
// index 1 or later, so the key length cannot wrap. Blanks are kept.
std::string StepLoader::Split(const std::string& line, bool IsValue) {
    if (line.empty() || line[0] != ':') return {};
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return {};
    return IsValue ? line.substr(equals + 1) : line.substr(1, equals - 1);
}

// Each section becomes one block holding a single division. The target is replaced only at the
// very end, so every early return leaves it alone. A file with just the two opening lines loads as
// a chart without blocks.
bool StepLoader::LoadUserStep(const std::string& path, std::unique_ptr<Step_t>& step, float customGap) {
    mError = {};
    // This replaces mError instead of keeping the first failure as Fail does, so each caller must
    // return right after it. Line number 0 means the file itself could not be opened or read.
    auto fail = [this](std::string reason, size_t lineNumber) {
        mError = ChartError{std::move(reason), lineNumber, true};
        Utility::Debug::Log("!!! User step load failed: " + mError.Describe());
        return false;
    };

    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path, 0);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("cannot read " + path, 0);
    const std::vector<std::string> lines = ReadLines(text);

    if (lines.empty() || lines[0] != ":Format=1") return fail("the first line is not \":Format=1\"", 1);
    if (lines.size() < 2 || Split(lines[1], false) != "Mode") return fail("the second line is not a Mode line", 2);
    auto chart = std::make_unique<Step_t>();
    // The comparison is exact: any value other than "D" gives 5 lanes.
    chart->nNote = Split(lines[1], true) == "D" ? 10 : 5;
    const int lanes = chart->nNote;

    // Each section's start is relative to the end of the previous one. The running time is kept in
    // double so that a chart of many sections does not drift; each division stores it rounded once.
    // The custom gap shifts the whole chart once, as it shifts every division of a binary chart.
    double time = customGap;
    size_t at = 2;
    // An empty line ends the chart, and whatever follows it is not read. Each pass consumes at
    // least one header line or row, so the loop cannot stall.
    while (at < lines.size() && !lines[at].empty()) {
        SectionSettings settings;
        for (; at < lines.size() && !lines[at].empty() && lines[at][0] == ':'; ++at) {
            const std::string& header = lines[at];
            const size_t lineNumber = at + 1;
            const std::string key = Split(header, false);
            // Reports its own failure, so the branches below only need to return false. Both
            // limits are inclusive.
            auto number = [&](double low, double high, const char* what) -> std::optional<double> {
                const auto value = ParseNumber(Split(header, true));
                if (!value) {
                    fail(std::string(what) + " value \"" + Split(header, true) + "\" is not a number", lineNumber);
                    return std::nullopt;
                }
                if (*value < low || *value > high) {
                    fail(std::string(what) + " " + Split(header, true) + " lies outside " + std::to_string(low) + " to " +
                             std::to_string(high),
                         lineNumber);
                    return std::nullopt;
                }
                return value;
            };
            // First match wins, so ":BeatSplit=4" is a Beat line.
            if (key == "BPM") {
                // The lower limit also keeps the tempo away from zero, which the line time below
                // divides by.
                const auto v = number(0.1, 999, "BPM");
                if (!v) return false;
                settings.tempo = *v;
            } else if (header.find("Delay") != std::string::npos) {
                // The name is searched for in the whole header line, not just its key. A header
                // that matches no branch is skipped without an error.
                const auto v = number(-999999, 999999, "Delay");
                if (!v) return false;
                settings.gapMs = *v;
                settings.hasDelay = true;
            } else if (header.find("Beat") != std::string::npos) {
                const auto v = number(1, 64, "Beat");
                if (!v) return false;
                // Fractions are cut off, so 4.9 becomes 4. The limits here and for Split keep both
                // values within the uint8_t fields they are stored in later.
                settings.beatsPerMeasure = static_cast<int>(*v);
            } else if (header.find("Split") != std::string::npos) {
                const auto v = number(1, 128, "Split");
                if (!v) return false;
                settings.linesPerBeat = static_cast<int>(*v);
            }
        }
        if (at >= lines.size() || lines[at].empty()) return fail("the file ends inside a section's header lines", at + 1);

        const size_t firstRow = at;
        for (; at < lines.size() && !lines[at].empty() && lines[at][0] != ':'; ++at) {}
        // At least 1, since the header loop and the check after it leave a line that is neither
        // empty nor a header.
        const size_t rows = at - firstRow;

        // At 120 BPM with 4 lines per beat this is 60000 / 480 = 125 ms.
        const double msPerLine = 60000.0 / (settings.tempo * settings.linesPerBeat);
        const double start = time + settings.gapMs;
        // The gap before the first section also covers the custom gap.
        const double gapMs = start - (chart->pBlock.empty() ? 0.0 : time);
        auto div = std::make_shared<Div>();
        div->msStart = static_cast<float>(start);
        div->set_msPerLine(static_cast<float>(msPerLine));
        div->BeatPerLine = static_cast<float>(1.0 / settings.linesPerBeat);
        // Dividing by the length of a beat turns milliseconds into beats: 150 ms at 500 ms per
        // beat is 0.3.
        div->set_Gap(static_cast<float>(gapMs / (msPerLine * settings.linesPerBeat)));
        div->Speed = 1;
        div->nBeatSplit = static_cast<uint8_t>(settings.linesPerBeat);
        div->nBeatPerMeasure = static_cast<uint8_t>(settings.beatsPerMeasure);
        div->bmFlags = 0;
        div->nLine = static_cast<int32_t>(rows);

        const auto pool = std::make_shared<Line[]>(rows, Line(lanes));
        div->pLine.reserve(rows);
        for (size_t r = 0; r < rows; ++r) {
            const std::string& row = lines[firstRow + r];
            // Must come before the cells are read, as row[lane] relies on it. Characters beyond
            // the last lane are ignored.
            if (row.size() < static_cast<size_t>(lanes)) {
                return fail("row \"" + row + "\" has fewer than " + std::to_string(lanes) + " lanes", firstRow + r + 1);
            }
            Line& line = pool[r];
            for (int lane = 0; lane < lanes; ++lane) {
                const auto cell = CellOf(row[lane]);
                if (!cell) {
                    return fail(std::string("row character '") + row[lane] + "' is not one of . X M H W", firstRow + r + 1);
                }
                line.Set(lane, *cell);
            }
            // The pointer shares ownership of the whole pool, so holding one line keeps all of the
            // section's lines alive.
            div->pLine.emplace_back(pool, &line);
        }

        Block block;
        block.nDiv = 1;
        block.pDiv.push_back(std::move(div));
        chart->pBlock.push_back(std::move(block));
        // The next section counts from the end of the last row: 16 rows of 125 ms move the time to
        // start + 2000. A negative delay there makes the sections overlap.
        time = start + msPerLine * static_cast<double>(rows);
    }

    chart->nBlock = static_cast<int32_t>(chart->pBlock.size());
    step = std::move(chart);
    return true;
}

}  // namespace ZEBMobileStepDLL
