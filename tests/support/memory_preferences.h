// The one preference store of the tests, held in memory: the chart's memory store (types kept apart,
// writes counted), under a name of the tests' own.
#pragma once

#include "chart/memory_preference_store.h"

namespace test {

using MemoryPreferences = Utility::MemoryPreferenceStore;

}  // namespace test
