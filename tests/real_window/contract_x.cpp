// The window-system contract's table against the platform's own layer, on
// the display DISPLAY names (a private Xvfb: see contract_x.sh).
#include "../contract/ContractTable.h"

#include "framework/PlatformWindows.h"

#include <gtest/gtest.h>

#include <chrono>

namespace gv::contract {
namespace {

// Runs each entry of kClauses as its own test case, with the clause as the parameter.
class PlatformContract : public ::testing::TestWithParam<Clause> {};

TEST_P(PlatformContract, Holds) {
    const Layer layer {
        .open =
            [] {
                // Each clause gets a fresh connection; if opening fails, the failure is recorded
                // and the process aborts.
                auto opened = open_window_system({ .program = "contract", .largest_artwork = { 800, 600 } });
                if (opened.is_error()) {
                    ADD_FAILURE() << opened.error();
                    std::abort();
                }
                return opened.release_value();
            },
        .now_ms =
            [] {
                using namespace std::chrono;
                // Wall time from a monotonic clock, so waits are measured as the display actually
                // takes them.
                return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
            },
    };
    // Tags every failure inside the check with the clause's sentence.
    SCOPED_TRACE(GetParam().says);
    GetParam().check(layer);
}

// Each test is named after its clause's name, which gtest takes as the test's name.
INSTANTIATE_TEST_SUITE_P(Clauses, PlatformContract, ::testing::ValuesIn(kClauses),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gv::contract
