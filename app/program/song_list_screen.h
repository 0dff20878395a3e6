// A plain song list standing in for the song-selection screen until it is built: every chart of the
// demo songs on a line, chosen with the arrow keys and Enter or by a click, played through the same
// road as --stage. It is the whole "SelectMusic" scene. It reads the keys only while its focus group
// has them, so a popup over it (an error, the quit question, the busy indicator) takes them instead.
#pragma once

#include <vector>

#include "app/program/program_options.h"
#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace engine {
class Label;
class SceneManager;
class UiFocusGroup;
}  // namespace engine

namespace app {

class StageSession;

class SongListScreen final : public engine::Component {
public:
    static constexpr int kVisibleRows = 14;
    // The colour of the chosen row's text; the others are white.
    static constexpr engine::Color kLitColor{1, 0.85f, 0.2f, 1};

    StageSession* session = nullptr;  // set by the scene's builder

    // Registers the "SelectMusic" scene made of this screen.
    static void RegisterScene(engine::SceneManager& scenes, StageSession* session);
    // Every chart of the song table, songs in table order, singles then doubles.
    static std::vector<StageRequest> Charts();

    void Start() override;
    void Update() override;

private:
    void Show();
    void Choose(int index);

    std::vector<StageRequest> charts_;
    std::vector<engine::Label*> rows_;
    std::vector<engine::ScopedConnection> clicks_;
    engine::Label* title_ = nullptr;
    engine::UiFocusGroup* keys_ = nullptr;
    // The list is built again after each play; the chart last chosen stays chosen.
    static inline int lastSelected_ = 0;
    int selected_ = 0;
    int first_ = 0;
};

}  // namespace app
