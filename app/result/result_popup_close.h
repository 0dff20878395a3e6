// Wires a result popup's close control (a Button on `closeControl`) to its Close: a tap closes it only
// once the control takes taps, so a keyboard or a stray event cannot skip the 2 s hold either.
#pragma once

#include "app/result/result_popup.h"
#include "engine/core/signal.h"

namespace app {

engine::ScopedConnection ConnectCloseControl(ResultPopup& popup);

}  // namespace app
