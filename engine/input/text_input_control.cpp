// SDL's text input switch.
#include "engine/input/text_input_control.h"

#include <SDL.h>

namespace engine {

// Passes each call straight to SDL and keeps no flag of its own that could drift.
void SdlTextInputControl::Start() { SDL_StartTextInput(); }
void SdlTextInputControl::Stop() { SDL_StopTextInput(); }
bool SdlTextInputControl::active() const { return SDL_IsTextInputActive() == SDL_TRUE; }

}  // namespace engine
