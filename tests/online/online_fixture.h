// A stepped world with the game state and the web manager on a persistent object, a popup that
// records what it shows, small game tables, and a memory preference store.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "content/db_mgr.h"
#include "engine/net/http_client.h"
#include "engine/scene/game_object.h"
#include "online/game/error_popup_view.h"
#include "online/game/game_mgr.h"
#include "online/web/web_manager.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/stepped_world.h"

namespace online::test {

class RecordingPopup final : public ErrorPopupView {
public:
    void Open(const std::string& text, std::function<void()> onClose) override {
        shown = true;
        texts.push_back(text);
        action = std::move(onClose);
    }
    bool Close() override {
        if (!shown) return false;
        // The popup is marked closed and its action taken out before the action runs, because the
        // action may open the popup again, and clearing afterwards would wipe the newly stored
        // action.
        shown = false;
        auto run = std::move(action);
        action = nullptr;
        if (run) run();
        return true;
    }
    bool IsShown() const override { return shown; }
    bool HasAction() const { return static_cast<bool>(action); }

    bool shown = false;
    std::vector<std::string> texts;
    std::function<void()> action;
};


inline DB::Quest QuestRow(int id, int family, DB::Quest::KIND kind, DB::Quest::TYPE type, int target) {
    DB::Quest q;
    q.ID = id;
    q.Family = family;
    q.MainQuest = family == 0 ? 0 : 1;
    q.Kind = kind;
    q.Type = type;
    q.Value = target;
    return q;
}

// Fresh tables for each test; the identity statics back to "nobody signed in".
struct OnlineTables {
    OnlineTables() {
        content::DBMgr::Release();
        // The session key is static and outlives a test, so the last test's sign-in would
        // otherwise show up in this one's envelopes.
        WebManager::SetSessionKey(Data::LOGIN_TYPE::None, "", 0);
    }
    ~OnlineTables() { content::DBMgr::Release(); }
    content::DBMgr& db() { return content::DBMgr::Ins(); }
    void AddQuest(DB::Quest row) { db().QuestTable.Add(row.Kind, row.Family, row); }
    void SetExpCurve(const std::vector<std::pair<int, int>>& levelTotals) {
        // The old curve is dropped first; each pair then becomes a row with the running total that
        // ends the level.
        db().ExpTable.clear();
        for (auto [level, total] : levelTotals) db().ExpTable.push_back({level, total, 0});
    }
    void AddSong(const std::string& id, std::vector<int> single, std::vector<int> dbl) {
        DB::Song song;
        song.ID = id;
        song.Levels->Set(DB::Song::STEP::Single, std::move(single));
        song.Levels->Set(DB::Song::STEP::Double, std::move(dbl));
        db().SongTable.Set(id, song);
    }
    // The progress of the first family of `type` in `kind`, or -99 when the player has none.
    int Progress(const GameMgr& game, DB::Quest::KIND kind, int family) {
        auto k = game.MyQuestList.find(kind);
        if (k == game.MyQuestList.end()) return -99;
        auto f = k->second.find(family);
        return f == k->second.end() ? -99 : f->second.Value;
    }
};

struct OnlineWorld {
    ::test::SteppedWorld stepped;
    engine::World& world = stepped.world();
    engine::GameObject* root = nullptr;
    GameMgr* game = nullptr;
    WebManager* web = nullptr;
    engine::GameObject* waiting = nullptr;
    RecordingPopup popup;
    ::test::MemoryPreferences store;

    // The web manager first, so that the game state finds it when it starts.
    explicit OnlineWorld(bool withWeb = true) {
        root = world.CreateObject("Managers");
        world.DontDestroyOnLoad(root);
        root->SetActive(false);
        if (withWeb) {
            web = root->AddComponent<WebManager>();
            waiting = world.CreateObject("WaitingPopup", root);
            web->goWaitingPopup = waiting;
        }
        game = root->AddComponent<GameMgr>();
        game->SetPreferenceStore(&store);
        game->errorPopUp = &popup;
        root->SetActive(true);
        stepped.Frame();  // Start
    }
    // The objects go before the popup and the store they point to.
    ~OnlineWorld() { world.DestroyAll(); }

    // Frames until `done` holds or `limit` of wall time has passed: the server on the other end of
    // the transfers and the web manager's time-outs run on the wall clock.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        return stepped.WaitUntil(done, limit, [this] {
            if (web) web->client().Wait(std::chrono::milliseconds(2));
        });
    }
};

}  // namespace online::test
