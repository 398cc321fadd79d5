// parse_int32 against a plain model of its grammar: the value of the digits in wide
// arithmetic, checked once against the limits at the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "rotxor/rotxor.h"

namespace {

std::optional<int32_t> model(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  // At most one sign is taken; a second one reaches the digit loop and is refused there.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  unsigned base = 10;
  const std::string_view rest = text.substr(at);
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    base = 16;
    at += 2;
  } else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    base = 16;
    at += 1;
  }
  // Catches an empty text, a bare sign and a bare prefix such as "$" or "0x".
  if (at == text.size()) return std::nullopt;
  unsigned __int128 value = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    // 99 is above both bases, so a character that sets no digit is refused below.
    unsigned digit = 99;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    if (digit >= base) return std::nullopt;
    value = value * base + digit;
    // Capping at 2^40 keeps an overlong number above both limits; without it, enough digits would
    // wrap the 128 bits and might land back in range.
    if (value > (static_cast<unsigned __int128>(1) << 40))
      value = static_cast<unsigned __int128>(1) << 40;
  }
  if (base == 16) {
    if (value > 0xFFFFFFFFu) return std::nullopt;
    const auto pattern = static_cast<uint32_t>(value);
    // Hexadecimal digits give a 32-bit pattern, negated modulo 2^32: "$FFFFFFFF" is -1 and
    // "-$FFFFFFFF" is 1.
    return static_cast<int32_t>(negative ? 0u - pattern : pattern);
  }
  // The negative side reaches one further, and the 64-bit magnitude lets 2147483648 be negated
  // without overflow.
  if (value > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  const auto magnitude = static_cast<int64_t>(value);
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Comparing the optionals checks refusal as well as value.
  if (rotxor::try_parse_int32(text) != model(text)) std::abort();
  return 0;
}
