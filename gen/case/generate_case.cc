// The library's whole case as text.
#include <string>

#include "gen/case/case_construction.h"
#include "rotxor/rotxor.h"

namespace rotxor {

namespace {

std::string text_of(const CaseLines& lines, Line line) {
  std::string chars(static_cast<std::size_t>(lines.length()), '0');
  lines.chars(line, 0, chars.size(), chars.data());
  return chars;
}

}  // namespace

CaseText generate_case(const RunValues& values) {
  RandomSource source;
  source.seed(values.seed);
  // The source must be seeded by now, as the construction draws from it. Both texts are read
  // afterwards, so they show the flips.
  const std::unique_ptr<CaseLines> lines = build_case(values, source);
  return {text_of(*lines, Line::difference), text_of(*lines, Line::base)};
}

}  // namespace rotxor
