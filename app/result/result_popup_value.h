// A value the sequence gives a popup of its own kind before it shows it (the reward popups and the
// level-up popup take theirs through their own Set); such a popup derives from this beside ResultPopup.
#pragma once

namespace app {

class ResultPopupValue {
public:
    virtual ~ResultPopupValue() = default;
    virtual void Set(int value) = 0;
};

}  // namespace app
