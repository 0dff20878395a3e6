// TabGroup: which of a row of tabs is open. Selecting a tab presses it and releases the others;
// selecting the open one again changes nothing (no second change event); an index outside the row is
// refused and leaves the row as it was.
#pragma once

#include <vector>

namespace app {

class TabGroup {
public:
    explicit TabGroup(int count = 0) : count_(count) {}
    void set_count(int count) {
        count_ = count;
        if (selected_ >= count_) selected_ = -1;
    }
    // True when the open tab changed.
    bool Select(int index) {
        if (index < 0 || index >= count_ || index == selected_) return false;
        selected_ = index;
        return true;
    }
    int selected() const { return selected_; }
    bool IsPressed(int index) const { return index == selected_; }
    std::vector<bool> PressedStates() const {
        std::vector<bool> out(static_cast<size_t>(count_ > 0 ? count_ : 0));
        for (int i = 0; i < count_; ++i) out[static_cast<size_t>(i)] = i == selected_;
        return out;
    }

private:
    int count_ = 0;
    int selected_ = -1;
};

}  // namespace app
