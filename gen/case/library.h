// The library's calls with the choices a test makes (the kernel, the lines' holding).
#pragma once

#include <functional>
#include <string_view>

#include "gen/case/case_construction.h"
#include "rotxor/rotxor.h"

namespace rotxor {

void write_case(const RunValues& values, const std::function<void(std::string_view)>& sink,
                const CaseOptions& options);

}  // namespace rotxor
