// What the sequence tells a result popup before it shows it: the reward popups their type (0 the play's
// experience and shoes, 1 the drops), the level-up popup the new level. A popup that takes such a
// value derives from this beside ResultPopup.
#pragma once

namespace app {

class ResultPopupValue {
public:
    virtual ~ResultPopupValue() = default;
    virtual void Set(int value) = 0;
};

}  // namespace app
