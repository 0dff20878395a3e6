// The terms consent popup.
#include "online/account/ui_agreement_popup.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/toggle.h"
#include "online/account/consent_rules.h"
#include "online/account/focus_keys.h"
#include "online/account/login.h"
#include "online/game/game_mgr.h"

namespace online {

void UIAgreementPopup::Awake() {
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::GameObject* toggle = gameObject().Find("Frame/Toggle" + n);
        toggles_[static_cast<size_t>(i)] = toggle ? toggle->GetComponent<engine::Toggle>() : nullptr;
        if (!toggles_[static_cast<size_t>(i)]) {
            engine::LogError("UIAgreementPopup: no toggle Frame/Toggle" + n);
            continue;
        }
        toggles_[static_cast<size_t>(i)]->on_change.Connect(liveness_.Guard([this, i](bool v) { OnChange_Toggle(i + 1, v); }));
        if (auto* key = toggle->GetComponent<engine::Button>())
            key->on_click.Connect(liveness_.Guard([this, i] {
                if (auto* t = toggles_[static_cast<size_t>(i)]) t->set_value(!t->value());
            }));
        if (engine::GameObject* look = gameObject().Find("Frame/Look" + n))
            if (auto* button = look->GetComponent<engine::Button>())
                button->on_click.Connect(liveness_.Guard([this, i] { OnClick_Look(i + 1); }));
    }
    if (engine::GameObject* confirm = gameObject().Find("Frame/Confirm")) confirm_ = confirm->GetComponent<engine::Button>();
    if (confirm_) confirm_->on_click.Connect(liveness_.Guard([this] { OnClick_Confirm(); }));
    else engine::LogError("UIAgreementPopup: no button Frame/Confirm");
}

void UIAgreementPopup::OnDestroy() { liveness_.End(); }

void UIAgreementPopup::Update() { TabMovesFocus(GetComponent<engine::UiFocusGroup>(), input()); }

void UIAgreementPopup::Open(std::function<void()> onConfirm) {
    onConfirm_ = std::move(onConfirm);
    marks_ = {};
    for (auto* t : toggles_)
        if (t) t->SetValueWithoutNotify(false);
    gameObject().SetActive(true);
    Refresh();
}

void UIAgreementPopup::OnChange_Toggle(int index, bool value) {
    if (index < 1 || index > 3) return;
    marks_[static_cast<size_t>(index - 1)] = value;
    Refresh();
}

void UIAgreementPopup::Refresh() {
    if (confirm_) confirm_->set_isEnabled(ConsentRules::CanConfirm(marks_));
}

void UIAgreementPopup::OnClick_Look(int index) {
    const Login* login = Login::Ins();
    if (!login || !login->setup->openUrl || login->setup->policyBaseUrl.empty()) {
        engine::LogWarning("UIAgreementPopup: no policy page address to open");
        return;
    }
    const GameMgr* game = GameMgr::Ins();
    const bool korea = game && game->CurrentCountry == GameMgr::COUNTRY::Kor;
    login->setup->openUrl(ConsentRules::PolicyUrl(login->setup->policyBaseUrl, index, korea));
}

void UIAgreementPopup::OnClick_Confirm() {
    GameMgr* game = GameMgr::Ins();
    base::PreferenceStore* store = game ? game->preferenceStore() : nullptr;
    if (!ConsentRules::CanConfirm(marks_)) return;
    if (store) ConsentRules::Confirm(marks_, *store);
    else engine::LogError("UIAgreementPopup: no preference store; the consent is kept for this run only");
    gameObject().SetActive(false);
    if (auto run = std::move(onConfirm_)) run();
}

}  // namespace online
