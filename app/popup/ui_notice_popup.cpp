// The notice popup's modes, buttons and picture.
#include "app/popup/ui_notice_popup.h"

#include "app/popup/text_wrap.h"
#include "content/asset_bundle_mgr.h"
#include "content/bundle_assets.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/text/text_format.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "online/game/game_mgr.h"

namespace app {
namespace {

engine::Button* ButtonOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

void ClearAfterPatch() {
    if (auto* game = online::GameMgr::Ins()) game->AfterPatchConnect = false;
}

}  // namespace

void UINoticePopup::Awake() {
    if (ConfirmButton) confirmPosition_ = ConfirmButton->transform().localPosition();
}

void UINoticePopup::Start() {
    if (auto* button = ButtonOf(ConfirmButton)) confirmClick_ = button->on_click.Connect([this] { OnClick_Confirm(); });
    if (auto* button = ButtonOf(CancelButton)) cancelClick_ = button->on_click.Connect([this] { OnClick_Cancel(); });
    // The back key with the cancel button hidden (Notice mode) dismisses, as the confirm button does.
    if (auto* group = GetComponent<engine::UiFocusGroup>()) back_ = group->on_back.Connect([this] { OnClick_Confirm(); });
    LoadPicture();
}

void UINoticePopup::OnDestroy() { liveness_.End(); }

void UINoticePopup::LoadPicture() {
    auto* bundles = content::AssetBundleMgr::Ins();
    if (!bundles || !texture) return;
    // The bundle stays cached; its loads may be shared with others, so the callback checks that the
    // popup still lives.
    auto show = liveness_.Guard([this](content::Bundle bundle, const std::string& name) {
        auto* sprite = texture ? texture->GetComponent<engine::SpriteRenderer>() : nullptr;
        auto* device = world().service<engine::RenderDevice>();
        if (!bundle || !sprite || !device) return;  // no bundle: the popup goes without its picture
        auto picture = content::LoadTexture(*bundle, name, *device);
        if (!picture) {
            engine::LogWarning("UINoticePopup: " + picture.error().message);
            return;
        }
        sprite->set_texture(*picture);
        texture->SetActive(true);  // hidden until then: an empty picture would draw as a blank card
    });
    StartRoutine(bundles->LoadAssetBundleAsync(kBundle, kTexture, std::move(show)));
}

void UINoticePopup::SetText(const std::string& key) {
    std::string text = key.empty() ? std::string() : engine::FormatText(content::DBMgr::Ins().GetString(key), "");
    if (auto* label = noticetext ? noticetext->GetComponent<engine::Label>() : nullptr)
        label->set_text(WrapText(text, maxLineColumns));
}

void UINoticePopup::Open(MODE mode) {
    CommonPopupMode = mode;
    gameObject().SetActive(true);
    const bool confirm = mode == MODE::Confirm;
    SetText(confirm ? "UICommonPopup_AskTutorialSkip" : mode == MODE::Notice ? "UICommonPopup_SongFileError" : "");
    if (CancelButton) CancelButton->SetActive(confirm);
    if (ConfirmButton) {
        ConfirmButton->SetActive(true);
        ConfirmButton->transform().set_localPosition(
            confirm ? confirmPosition_ : engine::Vec3{kNoticeConfirmPosition.x, kNoticeConfirmPosition.y, confirmPosition_.z});
    }
}

void UINoticePopup::OnClick_Confirm() {
    if (!IsShown()) return;
    auto* game = online::GameMgr::Ins();
    const bool tutorial = CommonPopupMode == MODE::Confirm && game && game->AfterPatchConnect;
    gameObject().SetActive(false);  // hidden before the screens it opens come up over it
    if (!tutorial) return;
    game->AfterPatchConnect = false;
    if (!hooks.tutorialVideoPage.empty() && hooks.openPage) hooks.openPage(hooks.tutorialVideoPage);
    if (hooks.openOptionAndTiming) hooks.openOptionAndTiming();
}

void UINoticePopup::OnClick_Cancel() {
    if (!IsShown()) return;
    ClearAfterPatch();
    gameObject().SetActive(false);
}

bool UINoticePopup::IsShown() const { return gameObject().activeSelf(); }

}  // namespace app
