// Errors as values: the engine's names for the one value-or-error type of the codebase (base/result.h).
// Nothing in the engine throws across a module boundary; an Error's message names the file and the place.
#pragma once

#include "base/result.h"

namespace engine {

using base::Error;
using base::Result;
using base::Status;

}  // namespace engine
