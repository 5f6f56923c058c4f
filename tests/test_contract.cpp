// The window-system contract's table against the headless desktop.
#include "contract/ContractTable.h"

#include "framework/Clock.h"
#include "framework/headless/HeadlessDesktop.h"

#include <gtest/gtest.h>

namespace gv::contract {
namespace {

// Runs one test per entry of kClauses, each named after its clause's name.
class HeadlessContract : public ::testing::TestWithParam<Clause> {};

TEST_P(HeadlessContract, Holds) {
    // The clock is declared before the layer whose lambdas capture it by reference, so it outlives
    // every desktop opened. Each open makes a new 1024 x 768 desktop on this shared clock, so all
    // the desktops a clause opens read one time through now_ms.
    VirtualClock clock;
    const Layer layer {
        .open =
            [&clock] {
                auto desktop = std::make_unique<HeadlessDesktop>(Size { 1024, 768 });
                desktop->set_clock(&clock);
                return std::unique_ptr<WindowSystem>(std::move(desktop));
            },
        .now_ms = [&clock] { return clock.now_ms(); },
    };
    SCOPED_TRACE(GetParam().says);
    GetParam().check(layer);
}

INSTANTIATE_TEST_SUITE_P(Clauses, HeadlessContract, ::testing::ValuesIn(kClauses),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gv::contract
