// A JSON division is stored as the binary file stores one (tempo, gap in ms, start without the custom
// gap), and its start follows the user step rule: the previous block's end plus the division's delay.
#include "tools/rhythm_content/chart_source.h"

#include <algorithm>
#include <memory>

#include "chart/step_loader.h"
#include "chart/step_writer.h"
#include "tools/rhythm_content/source_json.h"

namespace rhythm_content {
namespace {

using namespace ZEBMobileStepDLL;

// An empty result means an unknown character, which differs from '.', a valid empty cell of value
// 0. Case matters: 'x' is refused.
std::optional<std::uint8_t> CellAttr(char c) {
    switch (c) {
    case '.': return 0x00;
    case 'X': return 0x43;
    case 'M': return 0x57;
    case 'H': return 0x5B;
    case 'W': return 0x5F;
    default: return std::nullopt;
    }
}

// Packs the attribute into the low byte, 3 into bits 8-9 and the parameter into the upper 16 bits.
// Attribute 0x43 gives 0x00000343; 0x41 with parameter 0xC005 gives 0xC0050341. An empty cell with
// no parameter stays entirely 0.
Note Cell(std::uint8_t attr, std::uint16_t bankParam = 0) {
    Note note;
    note.dw = attr | (attr ? 3u << 8 : 0u) | (static_cast<std::uint32_t>(bankParam) << 16);
    return note;
}

// `stored` picks the writer: true for charts built from JSON, whose divisions already hold stored
// values, and false for those from the user step loader.
engine::Result<std::vector<std::uint8_t>> Write(const Step_t& chart, bool stored, const std::string& shownName) {
    ChartError error;
    auto bytes = stored ? StepWriter::WriteStored(chart, {}, &error) : StepWriter::Write(chart, {}, 0, &error);
    if (!bytes) return engine::Error{shownName + ": cannot be written as a binary chart: " + error.Describe()};
    return std::move(*bytes);
}

engine::Result<std::vector<std::uint8_t>> FromUserStep(const std::filesystem::path& source, const std::string& shownName,
                                                       int lanes) {
    StepLoader loader;
    std::unique_ptr<Step_t> chart;
    if (!loader.LoadUserStep(source.string(), chart, 0) || !chart) {
        const ChartError& e = loader.LastError();
        return engine::Error{shownName + ":" + std::to_string(e.offset) + ": " + e.reason};
    }
    // The lane count comes from the file's own mode, so it can only be compared once the file is
    // loaded. The message names the mode line that would fit.
    if (chart->nNote != lanes)
        return engine::Error{shownName + ":2: the mode gives " + std::to_string(chart->nNote) + " lanes, this chart needs " +
                             std::to_string(lanes) + " (\":Mode=" + (lanes == 10 ? "D" : "S") + "\")"};
    return Write(*chart, false, shownName);
}

// A missing field counts as success and leaves `out` alone, so the value the caller put there is
// the default. A field that is present must have the right type.
template <class T>
engine::Status Optional(const Json& object, const char* name, T& out, const std::string& where) {
    if (!object.contains(name)) return {};
    if constexpr (std::is_same_v<T, bool>) {
        if (!object[name].is_boolean()) return engine::Error{where + "." + name + ": expected true or false"};
        out = object[name].template get<bool>();
        return {};
    } else {
        return ReadField(object[name], out, where + "." + name);
    }
}

// Refusing unknown keys keeps a misspelt optional field from silently falling back to its default.
// It also establishes that the value is an object before callers look up fields in it.
engine::Status CheckKeys(const Json& object, std::initializer_list<std::string_view> keys, const std::string& where) {
    if (!object.is_object()) return engine::Error{where + ": expected an object"};
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            return engine::Error{where + "." + it.key() + ": no such field"};
    return {};
}

// `start` is the end of the previous block. On an error `div` may be left half filled, so the
// caller must drop it.
engine::Status ReadDivision(const Json& json, int lanes, float start, Div& div, const std::string& where) {
    if (auto s = CheckKeys(json, {"bpm", "delay", "beat", "split", "speed", "speedRamp", "noTime", "rows", "items"}, where); !s)
        return s;
    float bpm = 120, delay = 0, speed = 1;
    std::int32_t beat = 4, split = 2;
    bool ramp = false, noTime = false;
    // The whole list is read before the loop starts, and the first failure in this order is the
    // one reported.
    for (auto s : {Optional(json, "bpm", bpm, where), Optional(json, "delay", delay, where), Optional(json, "speed", speed, where),
                   Optional(json, "beat", beat, where), Optional(json, "split", split, where),
                   Optional(json, "speedRamp", ramp, where), Optional(json, "noTime", noTime, where)})
        if (!s) return s;
    // These limits also protect later steps: split and beat must fit in a uint8_t, and neither BPM
    // nor split may be 0 because line times are found by dividing by them.
    if (bpm < 0.1f || bpm > 999) return engine::Error{where + ".bpm: outside 0.1-999"};
    if (split < 1 || split > 128) return engine::Error{where + ".split: outside 1-128"};
    if (beat < 1 || beat > 64) return engine::Error{where + ".beat: outside 1-64"};
    if (speed < 0) return engine::Error{where + ".speed: negative"};
    if (!json.contains("rows") || !json["rows"].is_array()) return engine::Error{where + ".rows: expected a list of rows"};

    // With a start of 2000 and a delay of 150 the division begins at 2150, and the 150 is kept as
    // its gap as well.
    div.msStart = start + delay;
    div.BPM_ = bpm;
    div.BeatPerLine = 1.0f / static_cast<float>(split);
    div.msGap_ = delay;
    div.Speed = speed;
    div.nBeatSplit = static_cast<std::uint8_t>(split);
    div.nBeatPerMeasure = static_cast<std::uint8_t>(beat);
    div.bmFlags = static_cast<std::uint8_t>((ramp ? Div_h_t::kFlagSpeedRamp : 0) | (noTime ? Div_h_t::kFlagNoTime : 0));
    const Json& rows = json["rows"];
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string at = where + ".rows[" + std::to_string(r) + "]";
        if (!rows[r].is_string()) return engine::Error{at + ": expected a text"};
        const std::string row = rows[r].get<std::string>();
        // A row may be longer than the lane count; characters past the last lane are not looked
        // at.
        if (static_cast<int>(row.size()) < lanes)
            return engine::Error{at + ": " + std::to_string(row.size()) + " characters, " + std::to_string(lanes) + " needed"};
        auto line = std::make_shared<Line>(lanes);
        for (int lane = 0; lane < lanes; ++lane) {
            const auto attr = CellAttr(row[static_cast<std::size_t>(lane)]);
            if (!attr) return engine::Error{at + ": character '" + std::string(1, row[static_cast<std::size_t>(lane)]) +
                                            "' at " + std::to_string(lane + 1) + " is not one of . X M H W"};
            line->Set(lane, Cell(*attr));
        }
        div.pLine.push_back(std::move(line));
    }
    // Items come after the rows because they point into them. An item replaces whatever the row
    // text put in that cell, and a later item on the same cell replaces an earlier one.
    if (json.contains("items")) {
        const Json& items = json["items"];
        if (!items.is_array()) return engine::Error{where + ".items: expected a list"};
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string at = where + ".items[" + std::to_string(i) + "]";
            if (auto s = CheckKeys(items[i], {"row", "lane", "param"}, at); !s) return s;
            // Row and lane start at -1 so that leaving either out fails the range checks below,
            // while a missing param simply means 0.
            std::int32_t row = -1, lane = -1, param = 0;
            for (auto s : {Optional(items[i], "row", row, at), Optional(items[i], "lane", lane, at), Optional(items[i], "param", param, at)})
                if (!s) return s;
            if (row < 0 || row >= static_cast<std::int32_t>(div.pLine.size())) return engine::Error{at + ".row: no such row"};
            if (lane < 0 || lane >= lanes) return engine::Error{at + ".lane: no such lane"};
            // The parameter has 14 bits, which keeps it clear of the two top bits set by 0xC000:
            // param 5 is stored as 0xC005.
            if (param < 0 || param > 0x3FFF) return engine::Error{at + ".param: outside 0-16383"};
            // An item cell: judged, type Item, kept in bank 3 with its parameter.
            div.pLine[static_cast<std::size_t>(row)]->Set(lane, Cell(0x41, static_cast<std::uint16_t>(0xC000 | param)));
        }
    }
    div.nLine = static_cast<std::int32_t>(div.pLine.size());
    return {};
}

// `lanes` is what the caller needs. The file's own "lanes" is optional and serves only as a check
// against it.
engine::Result<std::vector<std::uint8_t>> FromJson(const std::filesystem::path& source, const std::string& shownName, int lanes) {
    auto json = ReadJsonFile(source, shownName);
    if (!json) return json.error();
    if (auto s = CheckKeys(*json, {"lanes", "blocks"}, shownName); !s) return s.error();
    std::int32_t fileLanes = lanes;
    if (auto s = Optional(*json, "lanes", fileLanes, shownName); !s) return s.error();
    if (fileLanes != lanes)
        return engine::Error{shownName + ": lanes: " + std::to_string(fileLanes) + ", this chart needs " + std::to_string(lanes)};
    if (!json->contains("blocks") || !(*json)["blocks"].is_array() || (*json)["blocks"].empty())
        return engine::Error{shownName + ": blocks: expected a list of blocks"};

    Step_t chart;
    chart.nNote = lanes;
    float t = 0;
    const Json& blocks = (*json)["blocks"];
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::string where = shownName + ": blocks[" + std::to_string(b) + "]";
        if (auto s = CheckKeys(blocks[b], {"group", "random", "follows", "divisions"}, where); !s) return s.error();
        std::int32_t group = 0;
        bool random = false, follows = false;
        for (auto s : {Optional(blocks[b], "group", group, where), Optional(blocks[b], "random", random, where),
                       Optional(blocks[b], "follows", follows, where)})
            if (!s) return s.error();
        if (group < 0 || group > Block_h_t::kGroupMask) return engine::Error{where + ".group: outside 0-31"};
        if (!blocks[b].contains("divisions") || !blocks[b]["divisions"].is_array() || blocks[b]["divisions"].empty())
            return engine::Error{where + ".divisions: expected a list of divisions"};
        Block block;
        block.DivSel = static_cast<std::uint8_t>(group | (follows ? Block_h_t::kFollowsGroup : 0) |
                                                 (random ? Block_h_t::kRandomDiv : 0));
        // The divisions of a block all start from the same `t`, and the block lasts until the
        // latest of them ends. Beginning with `t` means a negative delay can't make the block end
        // before it starts.
        float end = t;
        const Json& divisions = blocks[b]["divisions"];
        for (std::size_t d = 0; d < divisions.size(); ++d) {
            auto div = std::make_shared<Div>();
            if (auto s = ReadDivision(divisions[d], lanes, t, *div, where + ".divisions[" + std::to_string(d) + "]"); !s)
                return s.error();
            // At 120 BPM and split 2 a line lasts 60000 / 240 = 250 ms, so 8 lines from 1000 end
            // at 3000. A noTime division takes no time and ends where it starts.
            const float msPerLine = (div->bmFlags & Div_h_t::kFlagNoTime) ? 0.0f : 60000.0f / (div->BPM_ * div->nBeatSplit);
            end = std::max(end, div->msStart + msPerLine * static_cast<float>(div->nLine));
            // The move empties `div`, so its end has to be worked out before this.
            block.pDiv.push_back(std::move(div));
        }
        block.nDiv = static_cast<std::int32_t>(block.pDiv.size());
        chart.pBlock.push_back(std::move(block));
        // Set only after the whole block, since each division above must still see the old start.
        t = end;
    }
    chart.nBlock = static_cast<std::int32_t>(chart.pBlock.size());
    return Write(chart, true, shownName);
}

}  // namespace

// The choice rests on the file name alone and is case-sensitive: "a.chart.json" is read as JSON,
// while a plain "a.json" goes to the user step loader.
engine::Result<std::vector<std::uint8_t>> BuildChart(const std::filesystem::path& source, const std::string& shownName, int lanes) {
    const std::string name = source.filename().string();
    if (name.ends_with(".chart.json")) return FromJson(source, shownName, lanes);
    return FromUserStep(source, shownName, lanes);
}

}  // namespace rhythm_content
