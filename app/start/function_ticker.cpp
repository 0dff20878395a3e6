#include "app/start/function_ticker.h"

namespace app {

void FunctionTicker::Reset(std::vector<Line>& lines, const std::vector<std::string>& captions) {
    showFunctionIndex_ = 0;
    for (size_t i = 0; i < lines.size(); ++i) lines[i].text = captions.empty() ? "" : captions[i % captions.size()];
}

void FunctionTicker::Step(std::vector<Line>& lines, const std::vector<std::string>& captions, float dt) {
    if (captions.empty()) return;
    const int count = static_cast<int>(captions.size());
    for (Line& line : lines) {
        line.x -= moveSpeed * dt;
        if (line.x < kLeftEdge) {
            // The list may have shrunk since the index was set: the modulo keeps it on a caption.
            showFunctionIndex_ = (showFunctionIndex_ + 1) % count;
            line.text = captions[static_cast<size_t>(showFunctionIndex_)];
            line.x += kJump;
        }
    }
}

}  // namespace app
