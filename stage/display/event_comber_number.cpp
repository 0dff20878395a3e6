/*
 * Sends each combo count from the judgement manager to the display for its number of digits, then
 * plays the state of the same index on its own animator. Start finds the displays, subscribes and
 * hides them; from then on counts arrive through the subscription until OnDestroy drops it.
 */
#include "stage/display/event_comber_number.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "stage/display/display_refs.h"
#include "stage/new_kv_judgement_mgr.h"

namespace stage {

int EventComberNumber::DisplayIndex(int count) {
    if (count < 10) return 0;
    if (count < 100) return 1;
    if (count < 1000) return 2;
    return 3;
}

void EventComberNumber::Resolve() {
    if (resolved_) return;
    // Set before the search, so a failed lookup is neither repeated nor logged again with every
    // count.
    resolved_ = true;
    mAnimator = DisplayRefs::Resolve(mAnimator, animObject_, gameObject());
    if (!list.empty()) return;
    if (!listPaths_.empty()) {
        for (const auto& path : listPaths_) {
            engine::GameObject* display = gameObject().Find(path);
            auto* number = display ? display->GetComponent<NewKVComboNumberScript>() : nullptr;
            if (!number)
                engine::LogWarning("EventComberNumber on '" + gameObject().name() + "': no combo number display '" + path + "'");
            // A null is stored for a missing display, because the position in the list is the
            // digit index and skipping one would shift the later displays.
            list.push_back(number);
        }
        return;
    }
    for (const auto& child : gameObject().children())
        if (auto* number = child->GetComponent<NewKVComboNumberScript>()) list.push_back(number);
}

void EventComberNumber::Start() {
    Resolve();
    if (NewKVJudgementMgr::Ins())
        subscription_ = NewKVJudgementMgr::Ins()->ComboCounthandler.Connect([this](int n) { ComboCountHandeler(n); });
    for (NewKVComboNumberScript* number : list)
        if (number) number->gameObject().SetActive(false);
}

void EventComberNumber::OnDestroy() { subscription_ = {}; }

void EventComberNumber::ComboCountHandeler(int count) {
    Resolve();
    const int index = DisplayIndex(count);
    // A short list or a null entry skips only the number; the animator still changes state.
    if (static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)])
        list[static_cast<size_t>(index)]->ComboCountHandeler(count);
    if (mAnimator) mAnimator->Play("ComboNumber" + std::to_string(index));
}

}  // namespace stage
