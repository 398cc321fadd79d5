/*
 * Converts argument text, decimal or hexadecimal, to 32-bit integers and gathers the run's eight
 * values. read_run_values finds each argument with argument_text and hands it to parse_int32,
 * which raises the error where try_parse_int32 gives no value. A missing argument arrives as empty
 * text and fails there like a malformed one.
 */
#include "gen/program/arguments.h"

#include "gen/errors/raise_error.h"

namespace rotxor {

namespace {

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<uint32_t> decimal_magnitude(std::string_view digits) {
  uint32_t value = 0;
  for (const char c : digits) {
    // Testing before the multiplication keeps value from wrapping: at most 214748364 * 10 + 9 =
    // 2147483649, which fits. The exact limit depends on the sign and is left to the caller.
    if (c < '0' || c > '9' || value > 214748364u) return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value;
}

// Any number of leading zeros, then at most eight significant digits.
std::optional<uint32_t> hexadecimal_pattern(std::string_view digits) {
  uint32_t value = 0;
  for (const char c : digits) {
    const int digit = hex_digit_value(c);
    if (digit < 0 || value > 0x0FFFFFFFu) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

size_t hexadecimal_prefix_size(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) return 2;
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
  return 0;
}

}  // namespace

std::optional<int32_t> try_parse_int32(std::string_view text) {
  // For text of blanks only the search gives npos, which min cuts to the size, so that all of it
  // goes.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  bool negative = false;
  if (text.starts_with('-') || text.starts_with('+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const size_t prefix = hexadecimal_prefix_size(text);
  text.remove_prefix(prefix);
  // Also refuses a sign or a prefix with no digits after it, such as "-" or "0x".
  if (text.empty()) return std::nullopt;

  if (prefix > 0) {
    const auto pattern = hexadecimal_pattern(text);
    if (!pattern) return std::nullopt;
    // The pattern is a two's complement value; a sign negates it modulo 2^32.
    return static_cast<int32_t>(negative ? 0u - *pattern : *pattern);
  }
  const auto magnitude = decimal_magnitude(text);
  // The negative side reaches one further: "-2147483648" converts, "2147483648" does not.
  if (!magnitude || *magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<int32_t>(negative ? 0u - *magnitude : *magnitude);
}

int32_t parse_int32(std::string_view text) {
  const auto value = try_parse_int32(text);
  if (!value) raise_convert_error(text);
  return *value;
}

std::string_view argument_text(std::span<const std::string> arguments, int k) {
  for (const std::string& argument : arguments) {
    if (argument.empty()) continue;
    // Counts k down over the non-empty arguments: of "", "5", "", "7", k = 2 gives "7".
    if (--k == 0) return argument;
  }
  return {};
}

RunValues read_run_values(std::span<const std::string> arguments) {
  int32_t values[argument_count];
  for (int k = 1; k <= argument_count; ++k)
    values[k - 1] = parse_int32(argument_text(arguments, k));
  return RunValues{values[0], values[1], values[2], values[3],
                   values[4], values[5], values[6], values[7]};
}

}  // namespace rotxor
