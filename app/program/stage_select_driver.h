// What `rhythm --stage` does on the song screen, the way a player would: brings the song to the front
// of the ring (the all-songs channel, then Right until it is there), opens it with Enter, answers the
// music download when the song's music is not here yet, chooses the chart on the start popup and
// presses Start. Each step waits until the screen can take it (the loading screen down, the ring at
// rest, the popup shown); a step that cannot be taken ends the run with a message that says where.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/program/program_options.h"
#include "engine/input/input_event.h"
#include "engine/scene/component.h"

namespace app {

class StageSelectDriver final : public engine::Component {
public:
    // What the driver reads of the screen; set by the app root (the screen's classes live above it).
    struct Screen {
        std::function<bool()> ready;                       // the song screen is current and its ring exists
        std::function<bool()> ringAtRest;
        std::function<std::optional<std::string>()> frontSong;
        std::function<int()> channel;                      // 0 = all songs
        std::function<bool(const std::string&)> listed;    // the song is on the ring now
        std::string channelListButton;                     // opens the channel panel
        std::string allChannelButton;                      // the all-songs channel on it
        std::string unlockPopup, downloadPopup, downloadOk, startPopup, startButton;
        // The chart's button on the start popup by its place in the song's single-then-double list, and
        // the row that holds them (it scrolls sideways when the song has more charts than it shows).
        std::function<std::string(int place)> chartButton;
        std::string chartRow;
        std::function<bool()> downloading;                 // a music download runs
    };

    StageRequest request;
    Screen screen;
    std::function<void(const engine::InputEvent&)> sink;
    // Ends the run (the message says which step could not be taken).
    std::function<void(const std::string&)> fail;
    // Seconds between two actions; game seconds the whole walk may take.
    double spacing = 0.25;
    double giveUpAfter = 300;

    // The chart's place in the song's single-then-double level list, or none when the table lacks it.
    static std::optional<int> ChartPlace(const StageRequest& request);

    bool done() const { return step_ == Step::Done; }
    void Update() override;

private:
    enum class Step { Wait, Channel, Turn, Open, Download, Chart, Start, Done };

    void Tap(const std::string& path);
    void Key(int key);
    // A sideways drag of `dx` screen pixels across the object at `path`.
    void Drag(const std::string& path, float dx);
    // How far (screen pixels, + right) the object at `path` stands outside the row's view; 0 inside.
    float OutsideRow(const std::string& path);
    bool Shown(const std::string& path) const;
    void Fail(const std::string& why);

    Step step_ = Step::Wait;
    double nextAt_ = 0;
    double startedAt_ = -1;
    int turns_ = 0;
    int drags_ = 0;
    bool openedPanel_ = false;
};

}  // namespace app
