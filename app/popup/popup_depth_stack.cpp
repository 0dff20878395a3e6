// The open-popup stack's bookkeeping.
#include "app/popup/popup_depth_stack.h"

#include <algorithm>

namespace app {

// Finds popups by address and leaves nextDepth alone; UIBasePopup lowers that itself whenever it
// calls Remove.
bool PopupDepthStack::Contains(const UIBasePopup* popup) const {
    return std::find(openList.begin(), openList.end(), popup) != openList.end();
}

void PopupDepthStack::Remove(const UIBasePopup* popup) { std::erase(openList, popup); }

}  // namespace app
