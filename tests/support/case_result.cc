/*
 * Turns a case, whether built by the program or by the reference model, into a CaseResult that
 * tests can compare with ==. Built lines are read through CaseLines in blocks of chosen sizes, and
 * an Exception becomes its class name with empty lines and state 0, so two failures are equal when
 * their classes are. Further helpers force streaming and print results.
 */
#include "tests/support/case_result.h"

#include <map>

#include <algorithm>

#include "gen/case/unplanned_case.h"
#include "tests/reference/reference_case.h"

namespace rotxor::testing {

namespace {

// Words past the working memory the lines state, which they must leave as they are.
constexpr size_t guard_words = 8;
constexpr uint64_t guard = 0x5A5A5A5A5A5A5A5A;

// Blocks are counted in words of 64 characters: a length of 100 with blocks {1} is read as 64,
// then 36. The list must not hold only zeros, or `first` would never advance.
std::string read_line(const CaseLines& lines, Line line, const std::vector<size_t>& blocks) {
  const auto size = static_cast<size_t>(lines.length());
  std::string text(size, '?');
  std::vector<uint64_t> working(lines.working_words() + guard_words, guard);
  size_t turn = 0;
  for (size_t first = 0; first < size; ++turn) {
    const size_t block = blocks.empty() ? size : 64 * blocks[turn % blocks.size()];
    const size_t count = std::min(block, size - first);
    lines.chars(line, first, count, text.data() + first, working.data());
    first += count;
  }
  // A holder that works past what it states would spoil the memory of whoever reads next.
  if (!std::all_of(working.end() - guard_words, working.end(),
                   [](uint64_t word) { return word == guard; })) {
    // No line of "0"s and "1"s equals this text, so the comparison fails and its message names the
    // cause.
    return "working memory overrun";
  }
  return text;
}

}  // namespace

CaseResult read_case(const CaseLines& lines, const std::vector<size_t>& blocks) {
  return {read_line(lines, Line::difference, blocks), read_line(lines, Line::base, blocks), 0, ""};
}

CaseResult built_case(const RunValues& values, const CaseOptions& options,
                      const std::vector<size_t>& blocks, Workers* workers) {
  RandomSource source;
  source.seed(values.seed);
  Workers one;
  try {
    CaseResult result = read_case(
        *build_case(values, source, options, workers != nullptr ? *workers : one), blocks);
    // read_case leaves the state at 0; the source that build_case was given supplies it.
    result.state = source.state();
    return result;
  } catch (const Exception& error) {
    return {"", "", 0, error.class_name()};
  }
}

CaseResult reference_case(const RunValues& values) {
  try {
    reference::Case built = reference::build_case(values);
    return {std::move(built.difference), std::move(built.base), built.state, ""};
  } catch (const Exception& error) {
    return {"", "", 0, error.class_name()};
  }
}

const Kernel& streaming(const Kernel& kernel) {
  // One copy of each kernel, kept for the tests' whole run.
  static std::map<const Kernel*, Kernel> copies;
  // Only the first call for a kernel copies it. Map nodes don't move, so references handed out
  // earlier stay valid as others are added.
  Kernel& copy = copies.try_emplace(&kernel, kernel).first->second;
  copy.streams = true;
  return copy;
}

CaseOptions streaming_options(const Kernel& kernel) {
  CaseOptions options = CaseOptions::for_kernel(streaming(kernel));
  options.tuning.longest_kept_line = 0;
  options.tuning.positions_per_streamed_flip = 1;
  return options;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in CaseResult's namespace. A
// line of 100 characters prints as its first 80 and "... (100)".
void PrintTo(const CaseResult& result, std::ostream* out) {
  const auto head = [](const std::string& line) {
    return line.size() <= 80 ? line
                             : line.substr(0, 80) + "... (" + std::to_string(line.size()) + ")";
  };
  *out << "{" << head(result.difference) << " / " << head(result.base) << " state " << result.state
       << (result.failure.empty() ? "" : " " + result.failure) << "}";
}

}  // namespace rotxor::testing

namespace rotxor {

std::ostream& operator<<(std::ostream& out, const RunValues& values) {
  return out << values.length << " " << values.ones_below << " " << values.draw_range << " "
             << values.start_a << " " << values.start_b << " " << values.diff_flips << " "
             << values.base_flips << " " << values.seed;
}

}  // namespace rotxor
