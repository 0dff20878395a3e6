/*
 * Calls a line empty when its index or pointer is missing, or when its cells carry only visual or
 * bank bits.
 */
#include "chart/div.h"

namespace ZEBMobileStepDLL {

bool Div::IsLineEmpty(int line) const {
    if (line < 0 || static_cast<size_t>(line) >= pLine.size() || !pLine[line]) return true;
    const Line& cells = *pLine[line];
    for (int lane = 0; lane < cells.size(); ++lane) {
        const Note* cell = cells.slot(lane);
        if (cell && cell->Attr() != 0) return false;
    }
    return true;
}

}  // namespace ZEBMobileStepDLL
