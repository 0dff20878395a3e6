// The shop: tabs, lines, the limit list and the buy popup.
#include "app/shop/shop_main.h"

#include <array>

#include "app/shop/shop_buy_popup.h"
#include "app/shop/shop_scroll_item.h"
#include "app/shop/shop_scroll_row.h"
#include "content/db_mgr.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/text/text_format.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/scroll_panel.h"
#include "online/game/game_mgr.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"
#include "stage/sound_mgr.h"

namespace app {
namespace {

using Data::PROTOCOLDATA;

engine::Button* ButtonOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Button>() : nullptr; }

// The tabs with handlers, in key order.
constexpr std::array<ShopRules::TAB, 3> kTabs{ShopRules::TAB::GoldShoes, ShopRules::TAB::Shoes,
                                              ShopRules::TAB::SeasonSong};

}  // namespace

void ShopMain::Awake() {
    // The shop's layers are its tree's but the buy popup's, which takes its own depths when it opens.
    std::vector<engine::Panel*> panels;
    gameObject().GetComponentsInChildren<engine::Panel>(panels, true);
    // Walks up from the panel's own object to the root. With no buy popup set nothing matches, and
    // every panel counts as the shop's.
    auto inBuyPopup = [this](const engine::GameObject* o) {
        for (; o; o = o->parent())
            if (o == buyPopup) return true;
        return false;
    };
    for (engine::Panel* panel : panels)
        if (!inBuyPopup(&panel->gameObject())) uiPanels.push_back(panel);
    // Runs after uiPanels is filled, so the base class finds the complete list.
    UIBasePopup::Awake();
    SetIns(this);
    buy_ = buyPopup ? buyPopup->GetComponent<ShopBuyPopup>() : nullptr;
    if (!buy_) engine::LogError("ShopMain: the shop has no buy popup (ShopBuyPopup)");
    // Only this first line comes from the template. AddRow copies it for the others, so without it
    // the shop can show no goods.
    if (auto* first = row ? row->GetComponent<ShopScrollRow>() : nullptr) rows_.push_back(first);
    else engine::LogError("ShopMain: the shop has no first line (ShopScrollRow)");
    keys_ = gameObject().GetComponent<engine::UiFocusGroup>();
}

void ShopMain::Start() {
    auto connect = [this](engine::GameObject* object, void (ShopMain::*method)()) {
        if (auto* button = ButtonOf(object))
            connections_.emplace_back(button->on_click.Connect([this, method] { (this->*method)(); }));
    };
    connect(goldShoesTab, &ShopMain::OnClick_TabGoldShoes);
    connect(shoesTab, &ShopMain::OnClick_TabShoes);
    connect(seasonSongTab, &ShopMain::OnClick_TabSeasonSong);
    connect(closeButton, &ShopMain::OnClick_Close);
    // Runs after a purchase has changed the game state: the rewards are opened first, then the
    // lines are redrawn from the new state.
    if (buy_) buy_->onBought = liveness_.Guard([this] {
        if (openRewardPopup) openRewardPopup();
        ResetUI();
    });
    for (ShopScrollRow* line : rows_) AddKeys(*line);
    if (keys_) keys_->set_cancel_button(ButtonOf(closeButton));
    started_ = true;
    // Shows the tab that Open recorded if it was called before Start, or else the default one.
    SetTab(currentTab_);
}

void ShopMain::OnDestroy() {
    ClearIns(this);
    connections_.clear();
    UIBasePopup::OnDestroy();
}

void ShopMain::AddKeys(ShopScrollRow& line) {
    if (!keys_) return;
    // The close button stays last in the focus order: the group is rebuilt around the new line.
    for (ShopScrollItem* item : line.items()) keys_->AddButton(ButtonOf(item->buyButton));
}

void ShopMain::Open(TAB tab, bool isOpen) {
    // The shop has no music of its own: the song's preview stops while it is open.
    if (auto* sound = stage::SoundMgr::Ins()) sound->StopMusicSound();
    UIBasePopup::Open(isOpen);
    // Done after the base Open, so the buy popup takes over the stack value the shop has once it
    // is open.
    if (buy_) buy_->set_openStack(openStack());
    currentTab_ = tab;
    auto* game = online::GameMgr::Ins();
    // The limits are fetched until one answer has been read. After a failure the flag is still
    // false, so the next Open asks again.
    if (game && !game->IsGetShopLimitBuy) SendLimitList();
    if (started_) SetTab(tab);  // else Start shows it
}

bool ShopMain::Close() {
    // The question closes first, so it cannot stay on the screen after the shop has gone.
    if (buy_) buy_->Close();
    return UIBasePopup::Close();
}

void ShopMain::SendLimitList() {
    // Opening the shop again before the answer is back must not send a second request.
    if (limitsAsked_) return;
    auto* web = online::WebManager::Ins();
    if (!web) {
        engine::LogError("ShopMain: no web manager for get_limit_buy_shop.php");
        return;
    }
    // Set only once there is a web manager, so a try without one does not block later tries.
    limitsAsked_ = true;
    web->Send(online::WebManager::MakePacket(PROTOCOLDATA::GET_MY_LIMIT_BUY_SHOP, online::WebManager::MakeToJson()),
              "get_limit_buy_shop.php", liveness_.Guard([this](const Data::RecvPacket& p) { ReceivePK(p); }), true);
}

void ShopMain::ReceivePK(const Data::RecvPacket& packet) {
    // Cleared for errors too, or one failed request would keep SendLimitList from ever asking
    // again.
    limitsAsked_ = false;
    auto* game = online::GameMgr::Ins();
    switch (packet.eDType) {
    case PROTOCOLDATA::GET_MY_LIMIT_BUY_SHOP: {
        const auto answer = engine::ReadRecord<Data::ReceiveLimitBuyShop>(packet.strJson);
        if (!answer || !game) {
            engine::LogError("ShopMain: get_limit_buy_shop.php: an unreadable answer");
            return;
        }
        game->ShopLimitBuyList = ShopRules::ReadLimits(*answer, game->ShopLimitBuyList);
        game->IsGetShopLimitBuy = true;
        // The lines may have been drawn before the limits arrived, so they are refreshed now.
        ResetUI();
        break;
    }
    case PROTOCOLDATA::ERROR: online::ShowCommonError(packet); break;
    default: engine::LogError("ShopMain: an answer of kind " + std::to_string(static_cast<int>(packet.eDType))); break;
    }
}

// Shows a tab from start to end: description, pressed tab, its entries, the lines and the scroll
// length. Lines are kept and reused between tabs. They are added when a tab needs more, but never
// removed.
void ShopMain::SetTab(TAB tab) {
    currentTab_ = tab;
    const auto& db = content::DBMgr::Ins();
    if (auto* label = catDesc ? catDesc->GetComponent<engine::Label>() : nullptr)
        label->set_text(db.GetString(engine::FormatText("Shop.CatDesc_{0}", static_cast<int>(tab))));
    const std::array<std::pair<TAB, engine::GameObject*>, 3> tabs{
        {{TAB::GoldShoes, goldShoesTab}, {TAB::Shoes, shoesTab}, {TAB::SeasonSong, seasonSongTab}}};
    for (const auto& [t, object] : tabs)
        if (auto* b = ButtonOf(object)) b->SetForcedPressed(t == tab);
    if (auto* panel = scroll ? scroll->GetComponent<engine::ScrollPanel>() : nullptr) panel->ResetPosition();

    auto* game = online::GameMgr::Ins();
    // Without a game state the entries are chosen for country 0.
    const int country = game ? static_cast<int>(game->CurrentCountry) : 0;
    newTables_ = ShopRules::TabEntries(db.ShopTable, tab, country);
    if (newTables_.empty()) {
        for (ShopScrollRow* line : rows_) line->gameObject().SetActive(false);
        focusFirst_ = true;
        return;
    }
    // Lines beyond the new tab's end are set as well, so that they do not go on showing the last
    // tab's goods.
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->Set(static_cast<int>(i), newTables_);
    // Lines until one starts past the end (count / 3 + 1 of them).
    while (rows_.size() <= newTables_.size() / 3) {
        ShopScrollRow* line = AddRow();
        // Without this break a failed copy would repeat forever, because rows_ would not grow.
        if (!line) break;
        // AddRow has already appended the line, so its index is the size less one.
        line->Set(static_cast<int>(rows_.size()) - 1, newTables_);
    }
    if (auto* panel = scroll ? scroll->GetComponent<engine::ScrollPanel>() : nullptr) {
        // Rounds up to whole lines of three: 7 entries give 9 / 3 = 3 lines, 6 give 8 / 3 = 2. The
        // spare line that the loop above makes for 6 entries adds no scroll length.
        panel->content_length = kRowSpacing * static_cast<float>((newTables_.size() + 2) / 3);
        // Reset again, because the first reset was made with the last tab's length.
        panel->ResetPosition();
    }
    // Only a request: the next Update moves the focus, choosing among the buttons that are usable
    // by then.
    focusFirst_ = true;
}

// Copies the first line and puts the copy below the existing ones. Returns null, with rows_
// unchanged, if there is no first line or the copy fails.
ShopScrollRow* ShopMain::AddRow() {
    if (rows_.empty()) return nullptr;
    engine::GameObject& first = rows_.front()->gameObject();
    auto copy = engine::CloneObject(world(), first, first.parent());
    if (!copy) {
        engine::LogError("ShopMain: a shop line cannot be copied: " + copy.error().message);
        return nullptr;
    }
    (*copy)->set_name(first.name() + std::to_string(rows_.size() + 1));
    auto* line = (*copy)->GetComponent<ShopScrollRow>();
    if (!line) return nullptr;
    engine::Vec3 p = first.transform().localPosition();
    // rows_ does not hold the new line yet, so its size is the new line's index: the second line
    // sits one spacing below the first, the third two. Appending earlier would leave a gap.
    p.y -= kRowSpacing * static_cast<float>(rows_.size());
    (*copy)->transform().set_localPosition(p);
    rows_.push_back(line);
    // Each new line's buy buttons must join the focus group, or the keys could not reach them.
    AddKeys(*line);
    return line;
}

void ShopMain::ResetUI() {
    for (ShopScrollRow* line : rows_) line->ResetUI();
}

void ShopMain::OpenBuyPopup(const DB::Shop& entry) {
    if (buy_) buy_->Open(entry);
}

// Scrolls a line into view when the focus moves to one of its buttons. It acts only when the focus
// changes. Otherwise it would pull the list back each frame while the player scrolls by hand.
void ShopMain::ShowFocusedLine() {
    engine::Button* focused = keys_ ? keys_->focused() : nullptr;
    if (focused == shownFocus_) return;
    // Stored before the checks below, so a focus on nothing also counts as seen, and returning to
    // the same button scrolls to it again.
    shownFocus_ = focused;
    auto* panel = scroll ? scroll->GetComponent<engine::ScrollPanel>() : nullptr;
    if (!focused || !panel) return;
    // The line is found through its buy buttons. The close button belongs to no line, so focusing
    // it scrolls nothing.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        for (ShopScrollItem* item : rows_[i]->items())
            if (item->buyButton == &focused->gameObject()) {
                const float range = panel->content_length - panel->view_length;
                // The whole list fits into the view: there is nothing to scroll, and the division
                // below would be by zero or less.
                if (range <= 0) return;
                const float offset = ShopRules::OffsetToShow(static_cast<int>(i), kRowSpacing, panel->view_length,
                                                             panel->content_length, panel->offset());
                // The panel takes a fraction of the scroll range, not a distance: with a content
                // of 1000 and a view of 400 the range is 600, and an offset of 150 becomes 0.25.
                panel->set_position(offset / range);
                return;
            }
}

void ShopMain::Update() {
    if (focusFirst_ && keys_) {
        // Cleared even if no button is usable, so an empty tab does not grab the focus later on.
        focusFirst_ = false;
        const auto usable = keys_->buttons();
        if (!usable.empty()) keys_->Focus(usable.front());
    }
    // Focus tracking and tab switching both stop while the shop's group does not have the keys.
    if (!keys_ || !keys_->HasKeys()) return;
    ShowFocusedLine();
    const engine::InputState& in = input();
    // Finds the current tab's place in kTabs. For a tab that is not in the list it ends at
    // kTabs.size(), and both conditions below then fail.
    std::size_t at = 0;
    while (at < kTabs.size() && kTabs[at] != currentTab_) ++at;
    // The tabs do not wrap around: Left on the first and Right on the last do nothing.
    if (in.KeyPressed(engine::kKeyLeft) && at > 0 && at < kTabs.size()) SetTab(kTabs[at - 1]);
    else if (in.KeyPressed(engine::kKeyRight) && at + 1 < kTabs.size()) SetTab(kTabs[at + 1]);
}

}  // namespace app
