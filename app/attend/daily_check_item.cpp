/*
 * Fills one tile of the attendance board from the content tables. Set asks AttendanceBoard which
 * table and row hold the day's reward in the player's cycle, copies that row's reward fields, and
 * draws either a song picture with a title or a goods picture with an amount. SetTrigger marks the
 * tile afterwards, through the animator or directly on the check mark.
 */
#include "app/attend/daily_check_item.h"

#include "app/attend/attendance_board.h"
#include "app/attend/monthly_check.h"
#include "content/db_mgr.h"
#include "content/reward_type.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/text/number_format.h"
#include "engine/text/text_format.h"
#include "online/game/game_mgr.h"

namespace app {

void DailyCheckItem::SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

void DailyCheckItem::Set(int day) {
    // The index and day label change before the tables are read, so a missing row leaves the new
    // day beside the reward shown before.
    Index = day;
    content::DBMgr& db = content::DBMgr::Ins();
    SetText(dayLabel, engine::FormatText(db.GetString("DailyCheck.Day"), day));
    auto* game = online::GameMgr::Ins();
    // Without a GameMgr the tile shows the first cycle.
    const int cycle = game ? game->MyInfo.AttendanceCycle() : 1;
    // Day 5 of cycle 2 reads check row 5 + 42 − 21 = 26, while day 21 of cycle 2 reads check-song
    // row 2.
    const AttendanceBoard::Row row = AttendanceBoard::RowOf(day, cycle);
    // The two tables have different row types, so their common fields are copied out and the
    // drawing below is written once.
    DB::REWARD_TYPE kind{};
    std::string subType, imageId;
    int value = 0;
    if (row.song) {
        const DB::CheckSong* r = db.DailyCheckSongTable.Find(row.key);
        if (!r) {
            engine::LogWarning("DailyCheckItem: day " + std::to_string(day) + ": no check-song row " + std::to_string(row.key));
            return;
        }
        kind = r->ItemMainType, subType = r->ItemSubType, imageId = r->ImageID, value = r->ItemValue;
    } else {
        const DB::Check* r = db.DailyCheckTable.Find(row.key);
        if (!r) {
            engine::LogWarning("DailyCheckItem: day " + std::to_string(day) + ": no check row " + std::to_string(row.key));
            return;
        }
        kind = r->ItemMainType, subType = r->ItemSubType, imageId = r->ImageID, value = r->ItemValue;
    }
    if (kind == DB::REWARD_TYPE::Music) {
        if (icon) icon->SetActive(false);
        // For a song reward the sub type is the key into the song table; the row's image and
        // amount are not used.
        const DB::Song* song = db.SongTable.Find(subType);
        if (songIcon) {
            songIcon->SetActive(song != nullptr);
            auto* sprite = songIcon->GetComponent<engine::SpriteRenderer>();
            // The picture comes from the board, not from the song's row, so without a live board
            // the sprite stays as it was.
            const MonthlyCheck* board = MonthlyCheck::Ins();
            if (sprite && board && !board->SongIcon.empty()) sprite->set_sprite(board->SongIcon);
        }
        // A song the table does not know shows no title.
        SetText(rewardLabel, song ? song->GetTitle(game && game->IsKorean()) : std::string());
        return;
    }
    // Each branch hides the other's picture, so a tile can be set again with another kind of
    // reward.
    if (songIcon) songIcon->SetActive(false);
    if (icon) {
        icon->SetActive(true);
        const DB::ResourcePath* path = db.ResourcePathTable.Find(imageId);
        auto* sprite = icon->GetComponent<engine::SpriteRenderer>();
        if (sprite && path) sprite->set_sprite(path->Path);
        else if (!path) engine::LogWarning("DailyCheckItem: day " + std::to_string(day) + ": no picture " + imageId);
    }
    // An amount of 1500 reads "1,500", and 0 still shows one digit.
    SetText(rewardLabel, engine::FormatNumber(value, "###,##0"));
}

void DailyCheckItem::SetTrigger(const std::string& name) {
    // marked() turns true as soon as the trigger is given, whether or not an animation plays.
    if (name == "Get") marked_ = true;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(name);
    else if (name == "Get" && checkMark) checkMark->SetActive(true);
}

}  // namespace app
