// Both lines of a streamed case as texts, made in blocks of the sizes of `blocks` in turn
// (in words; the last block of a line takes what is left), for tests and fuzzing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "gen/streamed_case.h"

namespace rotxor::testing {

struct StreamedTexts {
  std::string difference;
  std::string base;
};

inline StreamedTexts streamed_texts(StreamedCase& streamed,
                                    const std::vector<std::size_t>& blocks) {
  const auto size = static_cast<std::size_t>(streamed.length());
  const auto line = [&](auto chars) {
    std::string text(size, '?');
    std::size_t turn = 0;
    for (std::size_t first = 0; first < size; ++turn) {
      const std::size_t count = std::min(64 * blocks[turn % blocks.size()], size - first);
      chars(count, text.data() + first);
      first += count;
    }
    return text;
  };
  StreamedTexts texts;
  texts.difference = line([&](std::size_t n, char* out) { streamed.difference_chars(n, out); });
  texts.base = line([&](std::size_t n, char* out) { streamed.base_chars(n, out); });
  return texts;
}

}  // namespace rotxor::testing
