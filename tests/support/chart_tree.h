// Builds loaded chart trees in code: divisions with a given timing and lines of given cells.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "chart/step_t.h"

namespace test {

using namespace ZEBMobileStepDLL;

// A loaded division: msStart, msPerLine and nLine lines of `lanes` zero cells (or empty lines).
inline std::shared_ptr<Div> MakeDiv(float msStart, float msPerLine, int lines, int lanes = 5, bool emptyLines = false) {
    auto div = std::make_shared<Div>();
    div->msStart = msStart;
    div->set_msPerLine(msPerLine);
    div->BeatPerLine = 0.5f;
    div->Speed = 1;
    div->nBeatSplit = 2;
    div->nBeatPerMeasure = 4;
    div->nLine = lines;
    for (int l = 0; l < lines; ++l) {
        auto line = std::make_shared<Line>(lanes);
        if (!emptyLines) {
            for (int lane = 0; lane < lanes; ++lane) line->Set(lane, Note{});
        }
        div->pLine.push_back(line);
    }
    return div;
}

// A loaded division whose line l holds the cells of rows[l] (one word per lane; mVisualEffect 3 is added
// to every non-zero cell that has none). An empty row makes an empty line (no cells at all).
inline std::shared_ptr<Div> MakeDivOfCells(float msStart, float msPerLine, const std::vector<std::vector<uint32_t>>& rows,
                                           int lanes = 5) {
    auto div = MakeDiv(msStart, msPerLine, static_cast<int>(rows.size()), lanes, true);
    for (size_t l = 0; l < rows.size(); ++l) {
        if (rows[l].empty()) continue;
        for (int lane = 0; lane < lanes; ++lane) {
            uint32_t word = lane < static_cast<int>(rows[l].size()) ? rows[l][lane] : 0;
            if (word != 0 && (word & 0xFF00u) == 0) word |= 0x0300u;
            div->pLine[l]->Set(lane, Note(word));
        }
    }
    return div;
}

inline Block MakeBlock(std::initializer_list<std::shared_ptr<Div>> divs, uint8_t divSel = 0) {
    Block block;
    block.DivSel = divSel;
    block.pDiv = divs;
    block.nDiv = static_cast<int32_t>(block.pDiv.size());
    return block;
}

inline std::unique_ptr<Step_t> MakeChart(std::vector<Block> blocks, int lanes = 5) {
    auto chart = std::make_unique<Step_t>();
    chart->nNote = lanes;
    chart->pBlock = std::move(blocks);
    chart->nBlock = static_cast<int32_t>(chart->pBlock.size());
    return chart;
}

}  // namespace test
