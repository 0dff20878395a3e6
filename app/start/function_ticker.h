// The ticker that scrolls the captions of the active play functions: each label moves left at
// `moveSpeed` units a second; one that passes x = -110 takes the next caption and jumps 220 to the
// right, so two labels 110 apart follow each other round.
#pragma once

#include <string>
#include <vector>

namespace app {

class FunctionTicker {
public:
    static constexpr float kLeftEdge = -110;
    static constexpr float kJump = 220;

    struct Line {
        float x = 0;
        std::string text;
    };

    float moveSpeed = 100;

    // Restarts the captions: label i shows captions[i mod count], or "" when there are none.
    void Reset(std::vector<Line>& lines, const std::vector<std::string>& captions);
    // One frame of `dt` seconds; nothing moves while there are no captions.
    void Step(std::vector<Line>& lines, const std::vector<std::string>& captions, float dt);

    int showFunctionIndex() const { return showFunctionIndex_; }

private:
    int showFunctionIndex_ = 0;
};

}  // namespace app
