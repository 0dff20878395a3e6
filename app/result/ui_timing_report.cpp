// The timing report's bars, texts and offer.
#include "app/result/ui_timing_report.h"

#include <algorithm>
#include <string>

#include "app/result/timing_report.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/text/text_format.h"
#include "engine/ui/button.h"

namespace app {
namespace {

using stage::TimingErrors;

// Draws timing errors as a histogram with texts and handles the offer to shift the play's timing
// setting. Show copies the errors, keeps the setting pointer and works out offer_. Apply and No
// both use up offer_, and ShowOffer swaps the offer panel with the Close button. The setting isn't
// copied, so it must stay alive for as long as Apply can be pressed.
void SetText(engine::GameObject* o, const std::string& text) {
    if (auto* label = o ? o->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

std::string Text(const std::string& key) {
    return content::DBMgr::Ins().GetString(key);
}

// Early bars blue, the bin of 0 ms green, late bars orange.
engine::Color BarColour(int bin) {
    // Integer division gives the middle index of an odd number of bins: 21 bins, for example,
    // would have their centre at 10.
    const int centre = TimingErrors::kBins / 2;
    if (bin < centre) return {0.35f, 0.65f, 1.0f, 1};
    if (bin > centre) return {1.0f, 0.6f, 0.25f, 1};
    return {0.4f, 0.95f, 0.5f, 1};
}

}  // namespace

void UITimingReport::MakeBars() {
    // Start and Show both call this, and the first call with a histogram makes the bars. Without
    // one bars_ stays empty and Show fills in only the texts.
    if (!bars_.empty() || !histogram) return;
    const int centre = TimingErrors::kBins / 2;
    for (int bin = 0; bin < TimingErrors::kBins; ++bin) {
        engine::GameObject* bar = world().CreateObject("Bar" + std::to_string(bin), histogram);
        bar->set_layer(histogram->layer());
        // Positions count from the centre bin: at the default pitch of 12, the bar two bins to its
        // left sits at x = -24.
        bar->transform().set_localPosition({static_cast<float>(bin - centre) * barPitch, 0, -1});
        auto* sprite = bar->AddComponent<engine::SpriteRenderer>();
        sprite->set_pivot({0.5f, 0});  // grows upwards from the base line
        sprite->set_size({barWidth, 0});
        sprite->color = BarColour(bin);
        sprite->order = 3;
        bars_.push_back(bar);
    }
}

void UITimingReport::Show(const TimingErrors& errors, Data::PlaySetting* setting) {
    MakeBars();
    gameObject().SetActive(true);
    shown_ = true;
    errors_ = errors;
    setting_ = setting;
    const int fullest = *std::max_element(errors.bins.begin(), errors.bins.end());
    for (size_t bin = 0; bin < bars_.size(); ++bin) {
        // Heights scale to the fullest bin. At the default 220 units, 25 taps against a fullest
        // bin of 50 give 110; one tap against 200 works out at 1.1 and is raised to 2.
        const int n = errors.bins[bin];
        // An empty bin draws nothing; any other at least a sliver, so a single tap is seen.
        const float h =
            fullest > 0 && n > 0 ? std::max(2.0f, barHeight * static_cast<float>(n) / fullest) : 0;
        bars_[bin]->GetComponent<engine::SpriteRenderer>()->set_size({barWidth, h});
        bars_[bin]->SetActive(n > 0);
    }
    if (errors.count == 0) {
        SetText(meanText, Text("Result.Timing.NoTaps"));
        SetText(spreadText, "");
    } else {
        SetText(meanText, engine::FormatText(Text("Result.Timing.Mean"), TimingReport::SignedMs(errors.mean),
                                             errors.count));
        SetText(spreadText,
                engine::FormatText(Text("Result.Timing.Spread"), TimingReport::Ms(errors.spread)));
    }
    // Without a setting there is nothing for Apply to move, so offer_ stays empty and Close is
    // shown straight away.
    offer_ = setting ? TimingReport::OfferedOffset(errors) : std::nullopt;
    if (offer_)
        SetText(offerText, engine::FormatText(Text("Result.Timing.Offer"), TimingReport::SignedMs(*offer_)));
    // The panel can be shown again, and a text from an earlier Apply must not carry over.
    if (appliedText) appliedText->SetActive(false);
    ShowOffer(offer_.has_value());
}

void UITimingReport::OnClick_Apply() {
    // offer_ is also the guard against a second tap: it is emptied right after the change, so one
    // offer moves the setting once.
    if (!offer_ || !setting_) return;
    const float now = TimingReport::ApplyOffset(*setting_, *offer_);
    offer_.reset();
    ShowOffer(false);
    if (appliedText) {
        SetText(appliedText, engine::FormatText(Text("Result.Timing.Applied"), TimingReport::SignedMs(now)));
        appliedText->SetActive(true);
    }
    // Called last, when the panel is already in its applied state, so the callback may close it or
    // show it anew.
    if (onApplied) onApplied(now);
}

void UITimingReport::OnClick_No() {
    // The player has seen the report and declined: nothing more to read.
    offer_.reset();
    ShowOffer(false);
    Close();
}

void UITimingReport::OnClick_Close() {
    // While an offer waits it takes the answer: Close is not shown then.
    if (!offer_) Close();
}

void UITimingReport::Close() {
    if (!shown_) return;
    // Cleared before onClose runs, so a callback that calls Close again returns at once, and one
    // that calls Show begins a new showing.
    shown_ = false;
    gameObject().SetActive(false);
    if (onClose) onClose();
}

// shown_ stays true when a parent is deactivated, so the object's state in the hierarchy is
// checked too.
bool UITimingReport::IsShown() const { return shown_ && gameObject().activeInHierarchy(); }

void UITimingReport::ShowOffer(bool shown) {
    if (offerPanel) offerPanel->SetActive(shown);
    if (closeButton) closeButton->SetActive(!shown);
}

void UITimingReport::Start() {
    MakeBars();
    // Each button is optional: a missing object or Button component leaves just that click
    // unwired.
    if (auto* button = applyButton ? applyButton->GetComponent<engine::Button>() : nullptr)
        applyClick_ = button->on_click.Connect([this] { OnClick_Apply(); });
    if (auto* button = noButton ? noButton->GetComponent<engine::Button>() : nullptr)
        noClick_ = button->on_click.Connect([this] { OnClick_No(); });
    if (auto* button = closeButton ? closeButton->GetComponent<engine::Button>() : nullptr)
        closeClick_ = button->on_click.Connect([this] { OnClick_Close(); });
}

}  // namespace app
