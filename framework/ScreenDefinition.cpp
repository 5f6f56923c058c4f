/*
 * Runs the registry check at run time and answers with a Status.
 */
#include "ScreenDefinition.h"

namespace gv {

Status validate_registry(std::span<const ScreenDefinition> registry) {
    std::string problem = registry_problem(registry);
    // An empty sentence means every rule held; any other becomes the failure's message.
    return problem.empty() ? Status::ok() : Status::failure(std::move(problem));
}

} // namespace gv
