// The open-popup stack of a screen and its next free drawing depth: a popup opened on it takes the
// depths above every popup already open, and closing gives them back, so the newest draws on top.
#pragma once

#include <vector>

namespace app {

class UIBasePopup;

struct PopupDepthStack {
    std::vector<UIBasePopup*> openList;  // bottom first
    int nextDepth = 0;

    bool Contains(const UIBasePopup* popup) const;
    void Remove(const UIBasePopup* popup);
    UIBasePopup* Top() const { return openList.empty() ? nullptr : openList.back(); }
};

}  // namespace app
