// What the note field, the stage and the result ask of the driver: cells, beats and screen heights of
// lines, and where the judgement has passed.
#include <algorithm>
#include <limits>

#include "stage/global_func.h"
#include "stage/player/new_kv_player_script.h"

namespace stage {

using ZEBMobileStepDLL::Div;
using ZEBMobileStepDLL::Line;
using ZEBMobileStepDLL::NewKVPlayer;
using ZEBMobileStepDLL::Note;
using ZEBMobileStepDLL::Position;

namespace {
constexpr int kChartRow = 3;

// Lines of a division that can be indexed (nLine bounded by the line list).
int Lines(const Div& div) {
    const int listed = static_cast<int>(div.pLine.size());
    return std::clamp(div.nLine, 0, listed);
}

float BeatsOf(const Div* div) { return div ? div->BeatPerLine * static_cast<float>(div->nLine) : 0.0f; }
float GapOf(const Div* div) { return div ? div->Gap() : 0.0f; }
}  // namespace

bool NewKVPlayerScript::IsDouble() const { return m_player.step() && m_player.step()->IsDouble(); }

int32_t NewKVPlayerScript::StepNoteCount() const { return m_player.step() ? m_player.step()->nNote : 0; }

const Line* NewKVPlayerScript::GetNotes(int block, int line) const {
    const Div* div = m_player.GetDiv(block);
    if (!div || line < 0 || line >= Lines(*div)) return nullptr;
    return div->pLine[static_cast<size_t>(line)].get();
}

const Note* NewKVPlayerScript::GetNote(int block, int line, int split) const {
    const Line* cells = GetNotes(block, line);
    if (!cells || split < 0 || split >= cells->size()) return nullptr;
    return cells->slot(split);
}

float NewKVPlayerScript::GetBeatInBlock(int block, int line) const {
    const Div* div = m_player.GetDiv(block);
    if (!div) return std::numeric_limits<float>::infinity();
    return div->BeatPerLine * static_cast<float>(line);
}

float NewKVPlayerScript::GetBlockBeat(int block, int /*line*/) const {
    const Position cur = m_player.CurPos();
    const Div* c = m_player.GetDiv(cur.block);
    if (!c) return 0;
    // Minus the beats already played in the current division.
    float beat = m_player.Beat() - c->BeatPerLine * static_cast<float>(cur.line);
    // Blocks beyond the chart hold nothing, so the walk stops at its ends.
    const int blocks = m_player.step() ? static_cast<int>(m_player.step()->pBlock.size()) : 0;
    if (block > cur.block) {
        const int last = std::min(block, blocks - 1);
        for (int k = cur.block + 1; k <= last; ++k) {
            beat += BeatsOf(m_player.GetDiv(k - 1));
            beat += GapOf(m_player.GetDiv(k));
        }
    } else if (block < cur.block) {
        const int first = std::max(block, 0);
        for (int k = cur.block - 1; k >= first; --k) {
            beat -= GapOf(m_player.GetDiv(k + 1));
            beat -= BeatsOf(m_player.GetDiv(k));
        }
    }
    return beat;
}

float NewKVPlayerScript::GetScreenY(int block, int line) const {
    return GlobalFunc::GetBaseArrowDrawYOLD() -
           (GetBlockBeat(block, line) + GetBeatInBlock(block, line)) * TOKA_ARROW_Y * m_player.HighSpeed();
}

bool NewKVPlayerScript::IsEndJudgement(const Position& pos) const {
    const Position cur = m_player.CurPos();
    if (pos.block < cur.block) return true;
    return pos.block == cur.block && cur.line - pos.line > 1;
}

int32_t NewKVPlayerScript::GetScoreWithBonus() const {
    return m_player.GetScoreWithBonus(m_player.State(kChartRow, NewKVPlayer::kScore));
}

float NewKVPlayerScript::GetBaseArrowDrawX(int num) const { return GlobalFunc::GetBaseArrowDrawX(IsDouble(), num); }

}  // namespace stage
