// The coupon form: its boxes, the redeem request and its answers.
#include "app/coupon/option_coupon.h"

#include "app/coupon/coupon_code.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/text_input.h"
#include "online/account/focus_keys.h"
#include "online/game/game_mgr.h"
#include "online/protocol/answer_records.h"
#include "online/protocol/request_records.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"

namespace app {
namespace {

using Data::PROTOCOLDATA;

engine::Button* ButtonOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Button>() : nullptr; }

}  // namespace

void OptionCoupon::Awake() {
    UIBasePopup::Awake();
    SetIns(this);
    const std::array<engine::GameObject*, 4> boxes{input1, input2, input3, input4};
    for (int i = 0; i < 4; ++i) {
        inputs_[i] = boxes[i] ? boxes[i]->GetComponent<engine::TextInput>() : nullptr;
        if (!inputs_[i]) engine::LogError("OptionCoupon: box " + std::to_string(i + 1) + " has no TextInput");
    }
    confirm_ = ButtonOf(btnConfirm);
    if (!confirm_) engine::LogError("OptionCoupon: no redeem button (btnConfirm)");
    keys_ = gameObject().GetComponent<engine::UiFocusGroup>();
    SetEnableConfirmBtn(false);
}

void OptionCoupon::Start() {
    const std::array<engine::GameObject*, 4> boxes{input1, input2, input3, input4};
    const std::array<void (OptionCoupon::*)(const std::string&), 4> changes{
        &OptionCoupon::OnChange_Input1, &OptionCoupon::OnChange_Input2, &OptionCoupon::OnChange_Input3,
        &OptionCoupon::OnChange_Input4};
    for (int i = 0; i < 4; ++i) {
        engine::TextInput* box = inputs_[i];
        if (!box) continue;
        box->char_limit = static_cast<int>(CouponCode::kBoxLength);
        box->validator = [](const std::u32string&, char32_t c) { return CouponCode::Accepts(c); };
        auto change = changes[i];
        connections_.emplace_back(box->on_change.Connect([this, change](const std::string& t) { (this->*change)(t); }));
        connections_.emplace_back(box->on_submit.Connect([this, i](const std::string&) { OnSubmitInput(i); }));
        // A press on the box (or Enter on it) gives it the keyboard.
        if (engine::Button* b = ButtonOf(boxes[i])) {
            connections_.emplace_back(b->on_click.Connect([box] { box->Focus(); }));
            if (keys_) keys_->AddButton(b);
        }
    }
    if (confirm_) {
        connections_.emplace_back(confirm_->on_click.Connect([this] { OnClick_Confirm(); }));
        if (keys_) keys_->AddButton(confirm_);
    }
    if (engine::Button* close = ButtonOf(closeButton)) {
        connections_.emplace_back(close->on_click.Connect([this] { OnClick_Close(); }));
        if (keys_) {
            keys_->AddButton(close);
            keys_->set_cancel_button(close);
        }
    }
    started_ = true;
    FocusBox(0);
}

void OptionCoupon::OnDestroy() {
    ClearIns(this);
    connections_.clear();
    liveness_.End();
    UIBasePopup::OnDestroy();
}

void OptionCoupon::Open(bool reopen) {
    UIBasePopup::Open(reopen);
    ClearBoxes();
}

void OptionCoupon::ClearBoxes() {
    for (engine::TextInput* box : inputs_)
        if (box) box->set_value("");
    SetEnableConfirmBtn(false);
    pendingBox_ = -1;
    if (started_) FocusBox(0);  // else Start does
}

void OptionCoupon::LateUpdate() {
    if (pendingBox_ < 0) return;
    const int box = pendingBox_;
    pendingBox_ = -1;
    FocusBox(box);
}

void OptionCoupon::Update() {
    // Tab while no box has the keyboard moves the focus as the arrows do (a box with the keyboard
    // hands Tab in as a submit, which moves on too).
    for (engine::TextInput* box : inputs_)
        if (box && box->focused()) return;
    online::TabMovesFocus(keys_, input());
}

std::string OptionCoupon::GetCouponKey() const {
    std::array<std::string, 4> boxes;
    for (int i = 0; i < 4; ++i)
        if (inputs_[i]) boxes[i] = inputs_[i]->value();
    return CouponCode::Join(boxes);
}

void OptionCoupon::SetEnableConfirmBtn(bool enabled) {
    if (confirm_) confirm_->set_isEnabled(enabled);
}

bool OptionCoupon::confirmEnabled() const { return confirm_ && confirm_->isEnabled(); }

void OptionCoupon::OnChangeInput(int index, const std::string& text) {
    // Shown as sent: in upper case (setting the value raises no change).
    const std::string upper = CouponCode::Key(text);
    if (upper != text && inputs_[index]) inputs_[index]->set_value(upper);
    // The button follows the whole code after every change, so that shortening any box disables it.
    SetEnableConfirmBtn(!sending_ && CouponCode::CanRedeem(GetCouponKey()));
    switch (CouponCode::AfterChange(index, upper.size())) {
    case CouponCode::Focus::Stay: break;
    // The next box takes the keyboard after this frame: given it now, it would read this frame's
    // typing too and fill up with the same characters.
    case CouponCode::Focus::Next: pendingBox_ = index + 1; break;
    case CouponCode::Focus::Release:
        if (inputs_[index]) inputs_[index]->Unfocus();
        FocusButton(confirmEnabled() ? confirm_ : ButtonOf(input1));
        break;
    }
}

void OptionCoupon::OnSubmitInput(int index) {
    // Return or Tab in a box: on to the next box, or from the last one to the redeem button.
    if (index < 3) pendingBox_ = index + 1;
    else FocusButton(confirm_);
}

void OptionCoupon::FocusBox(int index) {
    const std::array<engine::GameObject*, 4> boxes{input1, input2, input3, input4};
    if (index < 0 || index >= 4 || !inputs_[index]) return;
    FocusButton(ButtonOf(boxes[index]));
    inputs_[index]->Focus();
}

void OptionCoupon::FocusButton(engine::Button* button) {
    if (keys_ && button) keys_->Focus(button);
}

bool OptionCoupon::OnClick_Confirm() {
    const std::string code = CouponCode::Key(GetCouponKey());
    if (sending_ || !CouponCode::CanRedeem(code)) return false;
    auto* web = online::WebManager::Ins();
    if (!web) {
        engine::LogError("OptionCoupon: no web manager for check_coupon.php");
        return false;
    }
    sending_ = true;
    SetEnableConfirmBtn(false);
    Data::CheckCouponRequest body;
    body.Key = code;
    web->Send(online::WebManager::MakePacket(PROTOCOLDATA::CHECK_COUPON, engine::WriteRecord(body)), "check_coupon.php",
              liveness_.Guard([this](const Data::RecvPacket& p) { ReceivePK(p); }), true);
    return true;
}

void OptionCoupon::ReceivePK(const Data::RecvPacket& packet) {
    sending_ = false;
    SetEnableConfirmBtn(CouponCode::CanRedeem(GetCouponKey()));
    switch (packet.eDType) {
    case PROTOCOLDATA::CHECK_COUPON: ReceiveCouponReward(packet); break;
    case PROTOCOLDATA::REWARD_SHOE: ReceiveShoeRefund(packet); break;
    case PROTOCOLDATA::ERROR: online::ShowCommonError(packet); break;
    default: engine::LogError("OptionCoupon: an answer of kind " + std::to_string(static_cast<int>(packet.eDType))); break;
    }
}

void OptionCoupon::ReceiveCouponReward(const Data::RecvPacket& packet) {
    const auto answer = engine::ReadRecord<Data::RewardCouponInfo>(packet.strJson);
    auto* game = online::GameMgr::Ins();
    if (!answer || !game) {
        engine::LogError("OptionCoupon: an unreadable coupon answer");
        return;
    }
    // A redeemed code leaves the form, so that a second press cannot send it again.
    ClearBoxes();
    game->SetReward(answer->reward_main_type, answer->reward_sub_type, answer->reward_value, true, -1);
    if (openRewardChain) openRewardChain();
}

void OptionCoupon::ReceiveShoeRefund(const Data::RecvPacket& packet) {
    const auto answer = engine::ReadRecord<Data::ReceiveUnlockReward>(packet.strJson);
    auto* game = online::GameMgr::Ins();
    if (!answer || !game) {
        engine::LogError("OptionCoupon: an unreadable shoe refund answer");
        return;
    }
    ClearBoxes();
    game->SetReward(answer->RewardMainType, "", answer->RewardCount, true, -1);
    online::RewardInfo shown;
    shown.MainType = answer->RewardMainType;
    shown.Value = answer->RewardValue;
    shown.ShowType = kShoeRefundShowType;
    if (showReward) showReward(shown);
}

}  // namespace app
