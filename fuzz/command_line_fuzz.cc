// The splitting of a command line against a plain model: a three-state machine that reads
// one character at a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"

namespace {

std::vector<std::string> model(std::string_view text) {
  enum class State { between, word, quoted } state = State::between;
  std::vector<std::string> words;
  std::string word;
  for (size_t at = 0; at < text.size() && text[at] != '\0'; ++at) {
    const char c = text[at];
    const bool separator = static_cast<unsigned char>(c) <= 32;
    switch (state) {
      case State::between:
        if (separator) break;
        if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
          ++at;  // an empty pair where a word would start is dropped
          break;
        }
        state = c == '"' ? State::quoted : State::word;
        word = c == '"' ? "" : std::string(1, c);
        break;
      case State::word:
        if (separator) {
          words.push_back(word);
          state = State::between;
        } else if (c == '"') {
          state = State::quoted;
        } else {
          word += c;
        }
        break;
      case State::quoted:
        if (c == '"') {
          state = State::word;
        } else {
          word += c;
        }
        break;
    }
  }
  if (state != State::between) words.push_back(word);
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (rotxor::split_command_line(text) != model(text)) std::abort();
  return 0;
}
