// What the start popup asks of the selection screen (MusicSelect implements it): the choice being made,
// the ring, the popup stack, the download of a damaged music bundle, the notice and the play start.
// Kept apart so the popup can be built and tested without the screen.
#pragma once

#include <functional>
#include <string>

#include "chart/play_song.h"
#include "content/song.h"

namespace app {

class UIBasePopup;

class StartPopupHost {
public:
    using ProgressCallback = std::function<void(int percent)>;
    using DoneCallback = std::function<void()>;

    virtual ~StartPopupHost() = default;

    // The play being chosen (Index, Type, Level, LevelListIndex, Channel).
    virtual Data::PlaySong& CurrentInfo() = 0;
    // The sprite of the ring's current channel (shown on the popup), and the ring's stop (the popup
    // opens on a still ring).
    virtual std::string RingChannelIcon() const = 0;
    virtual void StopMoveScroll() = 0;
    // Every card re-evaluates its lock and download display.
    virtual void UpdateLock() = 0;
    // Pushes the popup on the screen's open-popup stack (the back key closes the topmost).
    virtual void AddOpenList(UIBasePopup& popup) = 0;
    // Downloads the song's music bundle again (the popup asks first; confirm runs when the player agrees).
    virtual void OpenUnLockMusicDownLoadPopup(const DB::Song& song, ProgressCallback onProgress, DoneCallback onFinished,
                                              DoneCallback onConfirm) = 0;
    // The screen's notice popup in Notice mode: "UICommonPopup_SongFileError", a confirm button only.
    virtual void OpenSongFileErrorNotice() = 0;
    // The screen's waiting popup (a download of the music runs).
    virtual void SetWaitingPopup(bool shown) = 0;
    // The game's error popup with a string-table text (already looked up).
    virtual void OpenErrorPopup(const std::string& text) = 0;
    // Sends the play start for CurrentInfo (the screen checks the music file, sends PLAY_START and
    // changes to the stage on the answer).
    virtual void SendPKStartGame() = 0;
};

}  // namespace app
