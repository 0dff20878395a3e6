// UIBasePopup: the base of the screens' popups. Its drawing layers (the Panels of its tree, or those
// given) take consecutive depths on the screen's open-popup stack; optional music plays while it is open.
#pragma once

#include <vector>

#include "app/popup/popup_depth_stack.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/panel.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UIBasePopup : public engine::Component {
public:
    // The stack of the screen that owns this popup; without one the popup only shows and hides.
    void set_openStack(PopupDepthStack* stack) { openStack_ = stack; }
    PopupDepthStack* openStack() const { return openStack_; }

    // Shows it on top of the stack. A popup already on the stack moves to the top and the popups above
    // it move down (the re-open flag of the screens asks for exactly that, and is kept for them).
    virtual void Open(bool reopen);
    // True when it was open and is now closed; false (nothing changed) when it was hidden.
    virtual bool Close();
    bool IsOpen() const;

    // Gives the layers the depths startDepth, startDepth + 1, ...; returns the next free depth.
    int SetDepth(int startDepth);
    // Lowers every layer's depth by n.
    void SetMinDepth(int n);

    std::vector<engine::Panel*> uiPanels;
    engine::SharedClip bgm = nullptr;

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UIBasePopup>& f) {
        f.Method("Open", &UIBasePopup::OpenFromEvent);
        f.Method("Close", &UIBasePopup::CloseFromEvent);
    }

protected:
    int LayerCount() const { return static_cast<int>(uiPanels.size()); }

private:
    void CollectPanels();
    void OpenFromEvent() { Open(false); }
    void CloseFromEvent() { Close(); }

    PopupDepthStack* openStack_ = nullptr;
    bool collected_ = false;
};

}  // namespace app
