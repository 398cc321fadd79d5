/*
 * Turns failures into thrown errors: each raise function takes its own caller's address, so it
 * must be called directly where the check fails, and an I/O error's text is worked out from its
 * code during construction.
 */
#include "gen/errors/raise_error.h"

#include "platform/platform.h"

namespace rotxor {

std::string in_out_message(int error_code) {
  using platform::ErrorMeaning;
  switch (platform::error_meaning(error_code)) {
    case ErrorMeaning::file_not_found:
      return "File not found";
    case ErrorMeaning::too_many_open_files:
      return "Too many open files";
    case ErrorMeaning::access_denied:
      return "File access denied";
    case ErrorMeaning::disk_full:
      return "Disk full";
    case ErrorMeaning::other:
      break;
  }
  // Codes without a text of their own keep their number, so 99 of meaning other gives "I/O error
  // 99".
  return "I/O error " + std::to_string(error_code);
}

EInOutError::EInOutError(int error_code, const void* address)
    : Exception(in_out_message(error_code), address), error_code_(error_code) {}

void raise_convert_error(std::string_view text) {
  std::string message;
  // The fixed text takes 31 characters, so the appends fit without growing the string again.
  message.reserve(text.size() + 32);
  message.append("'").append(text).append("' is not a valid integer value");
  throw EConvertError(std::move(message), ROTXOR_CALLER_ADDRESS());
}

void raise_range_error() { throw ERangeError("Range check error", ROTXOR_CALLER_ADDRESS()); }

void raise_int_overflow() { throw EIntOverflow("Integer overflow", ROTXOR_CALLER_ADDRESS()); }

void raise_out_of_memory() { throw EOutOfMemory(out_of_memory_message, ROTXOR_CALLER_ADDRESS()); }

void raise_in_out_error(int error_code) { throw EInOutError(error_code, ROTXOR_CALLER_ADDRESS()); }

}  // namespace rotxor
