#include "fixed/fixed_case.h"

#include <array>
#include <string_view>

#include "platform/caller_address.h"
#include "platform/platform.h"

namespace rotxor {

namespace {

// The case as it is written: difference line "1"s at 52 and 53, base line "1" at 51.
struct Piece {
  std::string_view text;  // empty for a line end
  int times;
};

constexpr Piece fixed_case_pieces[] = {
    {"0", 51}, {"11", 1}, {"0", 47}, {"", 1}, {"0", 50}, {"1", 1}, {"0", 49}, {"", 1},
};

int end_with_run_error(StandardOutput& out, Channel& channel, int error,
                       const void* check_address) {
  const int number = error % 256;
  const auto report = run_error_report(number, platform::image_offset(check_address));
  out.flush();
  channel.write(report.data(), report.size());
  channel.write("\r\n", 2);
  return number;
}

}  // namespace

std::array<char, run_error_report_size> run_error_report(int number, uint32_t location) {
  std::array<char, run_error_report_size> report{};
  constexpr std::string_view form = "Runtime error     at 00000000";
  std::copy(form.begin(), form.end(), report.begin());
  for (int place = 16; place >= 14; --place) {
    report[static_cast<size_t>(place)] = static_cast<char>('0' + number % 10);
    number /= 10;
    if (number == 0) break;
  }
  const std::array<char, 8> digits = location_digits(location);
  std::copy(digits.begin(), digits.end(), report.begin() + 21);
  return report;
}

int write_fixed_case(Channel& channel) {
  // A buffer of its own: the fixed case asks for no memory, so that it is written however
  // little there is.
  std::array<char, 4096> buffer;
  StandardOutput out(channel, TerminalFlush::each_write, buffer);
  for (const Piece& piece : fixed_case_pieces) {
    for (int i = 0; i < piece.times; ++i) {
      if (piece.text.empty()) {
        out.end_line();
      } else {
        out.write(piece.text);
      }
      if (const int error = out.take_error(); error != 0) {
        return end_with_run_error(out, channel, error, calling_address());
      }
    }
  }
  // What the buffer still holds is checked too, and the close: a refused last block is a
  // failure.
  out.close();
  if (const int error = out.take_error(); error != 0) {
    return end_with_run_error(out, channel, error, calling_address());
  }
  return 0;
}

}  // namespace rotxor
