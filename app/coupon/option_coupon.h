// OptionCoupon (`Option.Coupon`): the coupon form (bundle "coupon", template "Coupon"), a popup over
// the song screen. Four boxes of four characters; typing a full box moves the keyboard to the next;
// the redeem button works once the whole 16-character code is typed, and sends CHECK_COUPON with the
// code in upper case. A reward answer is shown through the screen's reward chain; a shoe refund (the
// coupon's song is owned already) is shown at once with the duplicate-song text and also stays
// pending, so the next chain shows it again. A redeemed code is cleared from the boxes. Refusals (19 unknown, 20 used) show the common error.
//
// Keys: Tab, Return and the arrows move between the boxes and the buttons, Enter on the redeem button
// redeems (a completed code puts the focus there), Escape closes.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/popup/ui_base_popup.h"
#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "online/game/player_records.h"
#include "online/protocol/packets.h"

namespace engine {
class Button;
class TextInput;
class UiFocusGroup;
}  // namespace engine

namespace app {

class OptionCoupon final : public UIBasePopup, public engine::SingleInstance<OptionCoupon> {
public:
    // The show type of a shoe refund: the duplicate-song text.
    static constexpr int kShoeRefundShowType = 200;

    // Empties the boxes, disables the redeem button and gives the first box the keyboard.
    void Open(bool reopen) override;
    void OnChange_Input1(const std::string& text) { OnChangeInput(0, text); }
    void OnChange_Input2(const std::string& text) { OnChangeInput(1, text); }
    void OnChange_Input3(const std::string& text) { OnChangeInput(2, text); }
    void OnChange_Input4(const std::string& text) { OnChangeInput(3, text); }
    // Sends the code; false (nothing sent) when it is incomplete, a request is out or there is no web manager.
    bool OnClick_Confirm();
    void OnClick_Close() { Close(); }
    void ReceivePK(const Data::RecvPacket& packet);
    std::string GetCouponKey() const;
    void SetEnableConfirmBtn(bool enabled);
    bool confirmEnabled() const;
    engine::TextInput* box(int index) const { return index >= 0 && index < 4 ? inputs_[index] : nullptr; }

    // Set by the screen that opens the form: shows the pending rewards (the reward chain), and shows
    // one reward at once.
    std::function<void()> openRewardChain;
    std::function<void(const online::RewardInfo&)> showReward;

    engine::GameObject* input1 = nullptr;  // TextInput + Button each, `inputNumber` in order
    engine::GameObject* input2 = nullptr;
    engine::GameObject* input3 = nullptr;
    engine::GameObject* input4 = nullptr;
    engine::GameObject* btnConfirm = nullptr;
    engine::GameObject* closeButton = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<OptionCoupon>& f) {
        f.Add("input1", &OptionCoupon::input1);
        f.Add("input2", &OptionCoupon::input2);
        f.Add("input3", &OptionCoupon::input3);
        f.Add("input4", &OptionCoupon::input4);
        f.Add("btnConfirm", &OptionCoupon::btnConfirm);
        f.Add("closeButton", &OptionCoupon::closeButton);
        f.Method("OnClick_Close", &OptionCoupon::OnClick_Close);
    }

private:
    void OnChangeInput(int index, const std::string& text);
    void OnSubmitInput(int index);
    void ClearBoxes();
    void FocusBox(int index);
    void FocusButton(engine::Button* button);
    void ReceiveCouponReward(const Data::RecvPacket& packet);
    void ReceiveShoeRefund(const Data::RecvPacket& packet);

    std::array<engine::TextInput*, 4> inputs_{};
    engine::Button* confirm_ = nullptr;
    engine::UiFocusGroup* keys_ = nullptr;
    int pendingBox_ = -1;  // the box to give the keyboard at the end of the frame
    bool sending_ = false;
    bool started_ = false;
    std::vector<engine::ScopedConnection> connections_;
    engine::Liveness liveness_;
};

}  // namespace app
