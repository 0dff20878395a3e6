// UIBottomInfo: the song screen's bottom panel. A bar along the bottom edge holds the player's goods,
// nickname and level (their own widgets) and the ring position "({0}/{1})"; a score panel (at the
// right in landscape, above the bar in portrait) shows the world best and one UILevelInfo row per
// chart of the song at the front, single charts first. While a best-score request runs it shows a
// busy indicator instead of the list. The screen wires it with Listen().
//
// The engine has no screen anchors, so the panel places the bar and the score panel itself from the
// window's shape at start and at each size check (one second after start, then every second), when it
// also scales the score panel on windows narrower than 16:9.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class GameObject;
}

namespace app {

class UILevelInfo;

class UIBottomInfo : public engine::Component {
public:
    engine::GameObject* positionText = nullptr;   // Label
    engine::GameObject* busy = nullptr;           // shown while a request runs; a SpriteRenderer on it spins
    engine::GameObject* scoreList = nullptr;      // the list, hidden while busy
    engine::GameObject* scrollPanel = nullptr;    // ScrollPanel of the list
    engine::GameObject* rowTemplate = nullptr;    // the first row (UILevelInfo); more are copied from it
    engine::GameObject* worldBestNick = nullptr;  // Label
    engine::GameObject* worldBestNickUID = nullptr;  // Label
    engine::GameObject* worldBestScore = nullptr;    // Label
    engine::GameObject* bar = nullptr;
    engine::GameObject* scorePanel = nullptr;
    float rowHeight = 40;
    float barCenterFromBottom = 80;   // the bar's centre above the bottom edge
    float landscapePanelInset = 250;  // the score panel's centre left of the right edge
    float landscapePanelY = -60;
    float portraitPanelFromBottom = 400;  // the score panel's centre above the bottom edge

    // The song whose scores are shown (the screen's CurrentInfo.Index).
    std::function<std::string()> currentSongIndex;

    // Listens to a request starting, best scores changing and the ring's position (list index, count).
    void Listen(engine::Signal<>& sendPKBestScore, engine::Signal<>& updateBestScore,
                engine::Signal<int, int>& updateSongInfo);

    void OnSendPKBestScore();
    void OnUpdateBestScore();
    void OnUpdateSongInfo(int listIndex, int count);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The rows made so far (the template's first).
    const std::vector<UILevelInfo*>& rows() const { return rows_; }
    bool IsBusy() const;

    static void DescribeFields(engine::FieldList<UIBottomInfo>& f) {
        f.Add("positionText", &UIBottomInfo::positionText);
        f.Add("busy", &UIBottomInfo::busy);
        f.Add("scoreList", &UIBottomInfo::scoreList);
        f.Add("scrollPanel", &UIBottomInfo::scrollPanel);
        f.Add("rowTemplate", &UIBottomInfo::rowTemplate);
        f.Add("worldBestNick", &UIBottomInfo::worldBestNick);
        f.Add("worldBestNickUID", &UIBottomInfo::worldBestNickUID);
        f.Add("worldBestScore", &UIBottomInfo::worldBestScore);
        f.Add("bar", &UIBottomInfo::bar);
        f.Add("scorePanel", &UIBottomInfo::scorePanel);
        f.Add("rowHeight", &UIBottomInfo::rowHeight);
        f.Add("barCenterFromBottom", &UIBottomInfo::barCenterFromBottom);
        f.Add("landscapePanelInset", &UIBottomInfo::landscapePanelInset);
        f.Add("landscapePanelY", &UIBottomInfo::landscapePanelY);
        f.Add("portraitPanelFromBottom", &UIBottomInfo::portraitPanelFromBottom);
    }

private:
    UILevelInfo* Row(std::size_t index);
    void ShowWorldBest(const std::string& nick, const std::string& uid, const std::string& score);
    void ResetScroll(std::size_t rowCount);
    void CheckSize();

    std::vector<UILevelInfo*> rows_;
    std::vector<engine::ScopedConnection> listening_;
    float lastAspect_ = 0;
    double sizeTimer_ = 1;  // the first check one second after start
    double spinTimer_ = 0;
    int spinFrame_ = 0;
    // Scores known at once (a song whose bests are cached, as on the way back from a play) arrive
    // before Start has laid the panel out: they are shown at its end.
    bool started_ = false;
    bool updateBeforeStart_ = false;
};

}  // namespace app
