// UIUnlockMusicPopup: the price of a locked song and the question whether to pay it. Confirm sends the
// unlock when the player has the goods (the answer shows the reward), else shows the lack-of-goods
// error and sends nothing; Cancel closes it. Songs that only drop or come daily cannot be paid: they
// show no goods icon and always answer with the error.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/popup/ui_base_popup.h"
#include "content/song.h"
#include "engine/core/signal.h"

namespace app {

class UIUnlockMusicPopup : public UIBasePopup {
public:
    // The goods icon of a price by lock type; "" for a type no goods pay.
    static std::string GoodsIcon(DB::Song::LOCK_TYPE type);
    // Whether the goods of that type cover the price (gold shoes, shoes, rainbow shoes, PP by the
    // player's goods counts; any other type cannot be paid).
    static bool IsEnablePay(DB::Song::LOCK_TYPE type, int price, const std::array<int, 4>& goods);

    // Keeps the song, shows the popup with its icon and price ("###,##0").
    void Open(const DB::Song& song);
    void OnClick_Confirm();
    void OnClick_Cancel();
    const DB::Song& data() const { return data_; }

    // The song screen's unlock request (MusicSelect.SendPKUnlockMusic); unset: nothing is sent.
    std::function<void(const DB::Song&)> sendUnlock;

    engine::GameObject* icon = nullptr;   // SpriteRenderer: the goods icon
    engine::GameObject* value = nullptr;  // Label: the price
    engine::GameObject* BGImage = nullptr;
    engine::GameObject* PopupObject = nullptr;  // the body, hidden once the request is sent
    engine::GameObject* confirmButton = nullptr;
    engine::GameObject* cancelButton = nullptr;

    void Start() override;

    static void DescribeFields(engine::FieldList<UIUnlockMusicPopup>& f) {
        f.Add("icon", &UIUnlockMusicPopup::icon);
        f.Add("value", &UIUnlockMusicPopup::value);
        f.Add("BGImage", &UIUnlockMusicPopup::BGImage);
        f.Add("PopupObject", &UIUnlockMusicPopup::PopupObject);
        f.Add("confirmButton", &UIUnlockMusicPopup::confirmButton);
        f.Add("cancelButton", &UIUnlockMusicPopup::cancelButton);
        f.Method("OnClick_Confirm", &UIUnlockMusicPopup::OnClick_Confirm);
        f.Method("OnClick_Cancel", &UIUnlockMusicPopup::OnClick_Cancel);
    }

private:
    DB::Song data_;
    engine::ScopedConnection confirmClick_, cancelClick_;
};

}  // namespace app
