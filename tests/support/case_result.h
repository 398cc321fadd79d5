// What a case comes to, as tests compare it: both lines as text, the generator's state after
// the last draw, or the class of the error that was raised instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gen/case/case_construction.h"
#include "gen/kernels/kernel_list.h"
#include "tests/support/portable_kernel.h"

namespace rotxor::testing {

struct CaseResult {
  std::string difference;
  std::string base;
  uint32_t state = 0;
  std::string failure;  // the error's class name, or empty

  bool operator==(const CaseResult&) const = default;
};

// Both lines of a built case, read in blocks of the sizes of `blocks` in turn (in words;
// the last block of a line takes what is left), or in one piece when `blocks` is empty.
CaseResult read_case(const CaseLines& lines, const std::vector<size_t>& blocks = {});

// The case built under `options` by `workers` (one where none are given), read as
// read_case does.
CaseResult built_case(const RunValues& values, const CaseOptions& options,
                      const std::vector<size_t>& blocks = {}, Workers* workers = nullptr);

// The reference model's case.
CaseResult reference_case(const RunValues& values);

// `kernel` as one that streams long lines, whether it draws fast enough or not.
const Kernel& streaming(const Kernel& kernel);

// Options under which a case is streamed, with `kernel`, whenever its length is above 0
// and neither line has more flips than positions or than its memory holds.
CaseOptions streaming_options(const Kernel& kernel);

// Short, so that a failed comparison of long lines stays readable.
void PrintTo(const CaseResult& result, std::ostream* out);

}  // namespace rotxor::testing

namespace rotxor {
// The eight values as on the command line.
std::ostream& operator<<(std::ostream& out, const RunValues& values);
}  // namespace rotxor
