/*
 * Turns a loaded chart, or the player's position at one moment, into compact JSON by appending
 * text to a string. DumpJson walks the chart from the outside in: header fields, then blocks, then
 * the divisions of each block through AppendDiv, and their lines through AppendLine. Floats pass
 * through FormatFloat, so they share one spelling. The field order is simply the order of the
 * append calls. Strings are not escaped, as the output consists of fixed names, numbers and the
 * words FormatFloat may return.
 */
#include "tools/rhythm_chart/chart_json.h"

#include <charconv>
#include <cmath>

namespace rhythm::tools {
namespace {

using namespace ZEBMobileStepDLL;

template <typename T>
void AppendInts(std::string& out, const std::vector<T>& values) {
    out += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    out += ']';
}

void AppendLine(std::string& out, const Line* line) {
    // A missing line and a line whose slots are all empty both print as null, so the dump does not
    // tell them apart.
    if (!line || line->AllSlotsEmpty()) {
        out += "null";
        return;
    }
    out += '[';
    for (int lane = 0; lane < line->size(); ++lane) {
        if (lane) out += ',';
        const Note* cell = line->slot(lane);
        // A missing cell prints as 0, which keeps the array as long as the line has lanes and a
        // cell's index equal to its lane.
        out += std::to_string(cell ? cell->dw : 0u);
    }
    out += ']';
}

void AppendDiv(std::string& out, const Div& div) {
    out += "{\"msStart\":" + FormatFloat(div.msStart);
    out += ",\"msPerLine\":" + FormatFloat(div.msPerLine());
    out += ",\"BeatPerLine\":" + FormatFloat(div.BeatPerLine);
    out += ",\"Gap\":" + FormatFloat(div.Gap());
    out += ",\"Speed\":" + FormatFloat(div.Speed);
    out += ",\"nBeatSplit\":" + std::to_string(div.nBeatSplit);
    out += ",\"nBeatPerMeasure\":" + std::to_string(div.nBeatPerMeasure);
    out += ",\"bmFlags\":" + std::to_string(div.bmFlags);
    out += ",\"params\":";
    AppendInts(out, div.pParam);
    // Printed separately from the array below, which has one entry per element of pLine rather
    // than nLine entries.
    out += ",\"nLine\":" + std::to_string(div.nLine);
    out += ",\"lines\":[";
    for (size_t l = 0; l < div.pLine.size(); ++l) {
        if (l) out += ',';
        AppendLine(out, div.pLine[l].get());
    }
    out += "]}";
}

}  // namespace

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buffer[32];
    // Without a format argument, to_chars picks the shorter of fixed and scientific notation, and
    // 32 characters are enough for any float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Whole numbers get ".0" so that they still read as floats. Text with an exponent, such as
    // "1e+10", is left alone, since a suffix there would break the number.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// The player must already hold a chart, because step() is dereferenced without a test.
std::string DumpJson(const Step& player) {
    const Step_t& chart = *player.step();
    std::string out;
    out.reserve(1024);
    out += "{\"nNoteOffset\":" + std::to_string(chart.nNoteOffset);
    out += ",\"nNote\":" + std::to_string(chart.nNote);
    out += ",\"bDirect\":" + std::to_string(chart.bDirect);
    out += ",\"pitch\":" + std::to_string(player.Pitch());
    // Only the size of the auxiliary data is printed, or null when there is none.
    out += ",\"aux\":" + (player.Aux().empty() ? std::string("null") : std::to_string(player.Aux().size()));
    out += ",\"params\":";
    AppendInts(out, chart.pParam);
    out += ",\"divTbl\":";
    AppendInts(out, player.DivTbl());
    out += ",\"blocks\":[";
    for (size_t b = 0; b < chart.pBlock.size(); ++b) {
        const Block& block = chart.pBlock[b];
        if (b) out += ',';
        out += "{\"DivSel\":" + std::to_string(block.DivSel);
        out += ",\"dummy\":[" + std::to_string(block.dummy1) + ',' + std::to_string(block.dummy2) + ',' +
               std::to_string(block.dummy3) + ']';
        out += ",\"params\":";
        AppendInts(out, block.pParam);
        out += ",\"divs\":[";
        for (size_t d = 0; d < block.pDiv.size(); ++d) {
            if (d) out += ',';
            AppendDiv(out, *block.pDiv[d]);
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

// `ms` is printed as given, while block, line and beat come from the player's present state, so
// the caller must have moved the player to that time first.
std::string TimeJson(float ms, const Step& player) {
    return "{\"ms\":" + FormatFloat(ms) + ",\"block\":" + std::to_string(player.CurPos().block) +
           ",\"line\":" + std::to_string(player.CurPos().line) + ",\"beat\":" + FormatFloat(player.Beat()) + "}";
}

}  // namespace rhythm::tools
