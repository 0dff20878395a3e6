// ShopMain: the shop (bundle "shoppopup", template "ShopPopup"), a popup over the song screen. It lists
// the shop table's rows of one tab that are offered in the player's country for goods, three to a line
// (ShopScrollRow), fetches the purchase limits once per run (GET_MY_LIMIT_BUY_SHOP) and redraws every
// row when they arrive, and opens the buy popup (ShopBuyPopup) for a row.
//
// Keys: Left / Right change the tab (gold shoes, shoes, season songs; no wrap), Up / Down move between
// the buy buttons, Enter opens the focused row's purchase, Escape closes the shop.
#pragma once

#include <functional>
#include <vector>

#include "app/popup/ui_base_popup.h"
#include "app/shop/shop_rules.h"
#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "online/protocol/packets.h"

namespace engine {
class Button;
class UiFocusGroup;
}

namespace app {

class ShopScrollRow;
class ShopBuyPopup;

class ShopMain final : public UIBasePopup, public engine::SingleInstance<ShopMain> {
public:
    using TAB = ShopRules::TAB;
    // The lines' spacing in the grid.
    static constexpr float kRowSpacing = 375;

    void Open(TAB tab, bool isOpen);
    void Open(bool reopen) override { Open(TAB::GoldShoes, reopen); }
    bool Close() override;
    void OnClick_TabGoldShoes() { SetTab(TAB::GoldShoes); }
    void OnClick_TabShoes() { SetTab(TAB::Shoes); }
    void OnClick_TabSeasonSong() { SetTab(TAB::SeasonSong); }
    void OnClick_Close() { Close(); }
    void SetTab(TAB tab);
    // Redraws every row from the game state.
    void ResetUI();
    void OpenBuyPopup(const DB::Shop& entry);
    void ReceivePK(const Data::RecvPacket& packet);

    TAB currentTab() const { return currentTab_; }
    const std::vector<DB::Shop>& newTables() const { return newTables_; }
    const std::vector<ShopScrollRow*>& rows() const { return rows_; }
    ShopBuyPopup* BuyPopup() const { return buy_; }

    // Shows the rewards the game state holds (the song screen's reward chain); set by the song screen.
    std::function<void()> openRewardPopup;

    engine::GameObject* goldShoesTab = nullptr;  // Buttons, held pressed while their tab is shown
    engine::GameObject* shoesTab = nullptr;
    engine::GameObject* seasonSongTab = nullptr;
    engine::GameObject* catDesc = nullptr;       // Label: "Shop.CatDesc_{0}"
    engine::GameObject* scroll = nullptr;        // ScrollPanel over the grid
    engine::GameObject* row = nullptr;           // ShopScrollRow: the first line; more are copies of it
    engine::GameObject* buyPopup = nullptr;      // ShopBuyPopup
    engine::GameObject* closeButton = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<ShopMain>& f) {
        f.Add("goldShoesTab", &ShopMain::goldShoesTab);
        f.Add("shoesTab", &ShopMain::shoesTab);
        f.Add("seasonSongTab", &ShopMain::seasonSongTab);
        f.Add("catDesc", &ShopMain::catDesc);
        f.Add("scroll", &ShopMain::scroll);
        f.Add("row", &ShopMain::row);
        f.Add("buyPopup", &ShopMain::buyPopup);
        f.Add("closeButton", &ShopMain::closeButton);
        f.Method("OnClick_TabGoldShoes", &ShopMain::OnClick_TabGoldShoes);
        f.Method("OnClick_TabShoes", &ShopMain::OnClick_TabShoes);
        f.Method("OnClick_TabSeasonSong", &ShopMain::OnClick_TabSeasonSong);
        f.Method("OnClick_Close", &ShopMain::OnClick_Close);
    }

private:
    void SendLimitList();
    ShopScrollRow* AddRow();
    void AddKeys(ShopScrollRow& line);
    // Scrolls the grid to the line of the focused buy button, so that the keys never work out of sight.
    void ShowFocusedLine();

    TAB currentTab_ = TAB::GoldShoes;
    std::vector<DB::Shop> newTables_;
    std::vector<ShopScrollRow*> rows_;
    ShopBuyPopup* buy_ = nullptr;
    bool started_ = false;
    bool limitsAsked_ = false;  // a fetch is out
    bool focusFirst_ = false;
    engine::UiFocusGroup* keys_ = nullptr;
    engine::Button* shownFocus_ = nullptr;  // the focused button the grid was last scrolled to
    std::vector<engine::ScopedConnection> connections_;
    engine::Liveness liveness_;
};

}  // namespace app
