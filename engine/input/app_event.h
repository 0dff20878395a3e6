// Changes of the app's life: sent to the background or back (window focus counts), asked to quit.
#pragma once

namespace engine {

enum class AppEvent { kPause, kResume, kQuit };

}  // namespace engine
