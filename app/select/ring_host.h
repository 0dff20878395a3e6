// What the song ring and its cards ask of the selection screen (MusicSelect implements it): the jacket
// picture queue, the popups a tap on the front card opens, and the choice being made. Kept apart so the
// ring can be built and tested without the screen.
#pragma once

#include <functional>
#include <string>

#include "chart/play_song.h"
#include "engine/core/result.h"
#include "engine/render/image.h"
#include "content/song.h"

namespace app {

class RingHost {
public:
    // (the song index, its jacket decoded off the frame, or why there is none): the card only makes the
    // texture, so a turning ring never waits for a file or a decoder.
    using PictureCallback = std::function<void(const std::string& songIndex, engine::Result<engine::Image> picture)>;
    using ProgressCallback = std::function<void(int percent)>;
    using DoneCallback = std::function<void()>;

    virtual ~RingHost() = default;

    // Queues the load of a song's jacket (from its PV bundle). Pictures load one after another.
    virtual void SetLoadPV(const std::string& songIndex, PictureCallback callback) = 0;
    // A locked song at the front was tapped.
    virtual void OpenUnLockMusicPopup(const DB::Song& song) = 0;
    // A song whose music is not downloaded was tapped: the download popup (progress 0 … 100, finished
    // once the file is verified and recorded; confirm when the player said yes, may be empty).
    virtual void OpenUnLockMusicDownLoadPopup(const DB::Song& song, ProgressCallback onProgress, DoneCallback onFinished,
                                              DoneCallback onConfirm) = 0;
    // A playable song at the front was tapped (or Enter pressed): the start popup.
    virtual void OnClickSelectMusic(const DB::Song& song) = 0;
    // The play being chosen: the ring sets its Index (the song at the front) and its Channel.
    virtual Data::PlaySong& CurrentInfo() = 0;
    // The game's error popup with a string-table text (already looked up).
    virtual void OpenErrorPopup(const std::string& text) = 0;
};

}  // namespace app
