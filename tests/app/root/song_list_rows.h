// What a screen test reads off the stand-in song list: the text of the row that is lit.
#pragma once

#include <string>

#include "app/program/song_list_screen.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "tests/support/screen_harness.h"

namespace test {

// The lit row's text, "" when none is lit.
inline std::string LitRow(ScreenHarness& h) {
    for (int i = 0; i < app::SongListScreen::kVisibleRows; ++i) {
        engine::GameObject* row = h.Find("SongList/Row" + std::to_string(i));
        const auto* label = row ? row->GetComponent<engine::Label>() : nullptr;
        if (label && label->color == app::SongListScreen::kLitColor) return label->text();
    }
    return "";
}

}  // namespace test
