/*
 * Moves one index forward over the text, by turns skipping separators and gathering a word up to
 * the next separator outside quotes.
 */
#include "platform/command_line.h"

namespace rotxor {

namespace {

bool is_separator(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

}  // namespace

std::vector<std::string> split_command_line(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> words;
  size_t at = 0;
  while (true) {
    while (true) {
      while (at < text.size() && is_separator(text[at])) ++at;
      // Near the end compare takes only what is left, so a lone last quote is no pair and opens a
      // word instead.
      if (text.compare(at, 2, "\"\"") != 0) break;
      at += 2;
    }
    if (at == text.size()) return words;

    std::string word;
    while (at < text.size() && !is_separator(text[at])) {
      if (text[at] != '"') {
        word += text[at++];
        continue;
      }
      const size_t close = text.find('"', at + 1);
      // Without a closing quote the part runs to the end: a"b c gives ab c.
      const size_t end = close == std::string_view::npos ? text.size() : close;
      word.append(text.substr(at + 1, end - at - 1));
      at = close == std::string_view::npos ? end : end + 1;
    }
    words.push_back(std::move(word));
  }
}

}  // namespace rotxor
