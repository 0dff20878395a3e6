// The result scene's song line.
#include "app/result/ui_song_info.h"

#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/text/text_format.h"
#include "online/game/game_mgr.h"

namespace app {
namespace {

void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

}  // namespace

void UISongInfo::Refresh() {
    auto* game = online::GameMgr::Ins();
    if (!game) return;
    auto& db = content::DBMgr::Ins();
    const Data::SendResult& sent = game->SendResultData;
    const DB::Song* song = db.SongTable.Find(sent.strSongIndex);
    const bool korean = game->IsKorean();
    // A song missing from the table shows its key and no artist rather than nothing at all.
    SetText(title, song ? song->GetTitle(korean) : sent.strSongIndex);
    SetText(artist, song ? song->GetArtist(korean) : "");
    SetText(bpm, engine::FormatText("BPM {0}", song ? song->Bpm : std::string("-")));
    SetText(stepType, db.GetString(sent.nStepType == 1 ? "SONGSTEP.Double" : "SONGSTEP.Single"));
    SetText(level, engine::FormatText(db.GetString("Level{0}"), sent.nStepLevel));
}

}  // namespace app
