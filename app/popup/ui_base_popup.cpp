// Opening, closing and the depth bookkeeping of the popup base.
#include "app/popup/ui_base_popup.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "stage/sound_mgr.h"

namespace app {

void UIBasePopup::Awake() { CollectPanels(); }

void UIBasePopup::OnDestroy() {
    if (openStack_ && openStack_->Contains(this)) {
        openStack_->nextDepth -= LayerCount();
        openStack_->Remove(this);
    }
}

void UIBasePopup::CollectPanels() {
    // Layers given by code win; otherwise every Panel of the popup's tree, inactive ones included.
    if (collected_) return;
    collected_ = true;
    if (uiPanels.empty()) gameObject().GetComponentsInChildren<engine::Panel>(uiPanels, true);
}

bool UIBasePopup::IsOpen() const { return gameObject().activeSelf(); }

void UIBasePopup::Open(bool /*reopen*/) {
    CollectPanels();
    const int count = LayerCount();
    // A popup already on the stack is moved to the top, never pushed twice (a second entry would keep
    // its depths reserved after it closed), whether or not the caller asked for a re-open; a re-open of
    // a popup that is not on the stack renumbers nothing.
    if (openStack_ && openStack_->Contains(this)) {
        if (count > 0) {
            auto& list = openStack_->openList;
            for (auto it = list.rbegin(); it != list.rend() && *it != this; ++it) (*it)->SetMinDepth(count);
            openStack_->nextDepth -= count;
        }
        openStack_->Remove(this);
    }
    gameObject().SetActive(true);
    if (openStack_) {
        openStack_->openList.push_back(this);
        openStack_->nextDepth = SetDepth(openStack_->nextDepth);
    }
    if (bgm)
        if (auto* sound = stage::SoundMgr::Ins()) sound->PlayBGMSound(bgm);
}

bool UIBasePopup::Close() {
    if (!IsOpen()) return false;
    if (openStack_ && openStack_->Contains(this)) {
        openStack_->nextDepth -= LayerCount();
        openStack_->Remove(this);
    }
    gameObject().SetActive(false);
    if (bgm)
        if (auto* sound = stage::SoundMgr::Ins()) sound->StopBGMSound();
    return true;
}

int UIBasePopup::SetDepth(int startDepth) {
    CollectPanels();
    int depth = startDepth;
    for (auto* panel : uiPanels) panel->depth = depth++;
    return depth;
}

void UIBasePopup::SetMinDepth(int n) {
    CollectPanels();
    for (auto* panel : uiPanels) panel->depth -= n;
}

}  // namespace app
