// Puts a chart tree built in code into a player, through the writer and the loader as a file would go.
#pragma once

#include <gtest/gtest.h>

#include "chart/step.h"
#include "chart/step_writer.h"

namespace test {

inline ::testing::AssertionResult LoadTree(ZEBMobileStepDLL::Step& player, const ZEBMobileStepDLL::Step_t& chart) {
    ZEBMobileStepDLL::ChartError error;
    const auto bytes = ZEBMobileStepDLL::StepWriter::Write(chart, {}, player.msCustomGap(), &error);
    if (!bytes) return ::testing::AssertionFailure() << "write: " << error.Describe();
    if (!player.Load(*bytes)) return ::testing::AssertionFailure() << "load: " << player.LoadError().Describe();
    return ::testing::AssertionSuccess();
}

}  // namespace test
