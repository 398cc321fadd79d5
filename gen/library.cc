/*
 * Builds one case and returns its two lines as text: a fresh source seeded from the values feeds
 * build_case, and the same kernel then expands each packed line, one character per bit.
 */
#include <string>

#include "gen/case_construction.h"
#include "rotxor/rotxor.h"

namespace rotxor {

namespace {

std::string characters(const BitText& line, const Kernel& kernel) {
  std::string chars(static_cast<std::size_t>(line.length()), '0');
  kernel.expand(line.words(), 0, chars.size(), chars.data());
  return chars;
}

}  // namespace

CaseText generate_case(const RunValues& values) {
  RandomSource source;
  source.seed(values.seed);
  const Kernel& kernel = selected_kernel();
  const CaseLines lines = build_case(values, source, kernel);
  return {characters(lines.difference, kernel), characters(lines.base, kernel)};
}

}  // namespace rotxor
