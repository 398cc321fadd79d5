// The generator's error classes. Each failure is raised where its check fails, carries the
// code address it was raised at, and travels unhandled to the failure report.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "common/caller_address.h"

namespace rotxor {

class Exception : public std::exception {
 public:
  // A fixed message needs no memory, so that it can be raised when none is left.
  Exception(std::string_view message, const void* address)
      : message_(message), address_(address) {}
  Exception(std::string&& message, const void* address)
      : owned_(std::move(message)), owns_(true), message_(owned_), address_(address) {}
  Exception(const Exception& other)
      : owned_(other.owned_),
        owns_(other.owns_),
        message_(owns_ ? std::string_view(owned_) : other.message_),
        address_(other.address_) {}
  Exception& operator=(const Exception&) = delete;
  ~Exception() override = default;

  virtual const char* class_name() const noexcept { return "Exception"; }
  std::string_view message() const noexcept { return message_; }
  const void* address() const noexcept { return address_; }
  const char* what() const noexcept override { return class_name(); }

 private:
  std::string owned_;
  bool owns_ = false;
  std::string_view message_;
  const void* address_;
};

#define ROTXOR_ERROR_CLASS(Name, Base)                                         \
  class Name : public Base {                                                   \
   public:                                                                     \
    using Base::Base;                                                          \
    const char* class_name() const noexcept override { return #Name; }         \
  }

ROTXOR_ERROR_CLASS(EConvertError, Exception);
ROTXOR_ERROR_CLASS(EExternal, Exception);
ROTXOR_ERROR_CLASS(EIntError, EExternal);
ROTXOR_ERROR_CLASS(ERangeError, EIntError);
ROTXOR_ERROR_CLASS(EIntOverflow, EIntError);
ROTXOR_ERROR_CLASS(EHeapException, Exception);
ROTXOR_ERROR_CLASS(EOutOfMemory, EHeapException);

#undef ROTXOR_ERROR_CLASS

class EInOutError : public Exception {
 public:
  EInOutError(int error_code, const void* address);
  const char* class_name() const noexcept override { return "EInOutError"; }
  int error_code() const noexcept { return error_code_; }

 private:
  int error_code_;
};

inline constexpr std::string_view out_of_memory_message = "Out of memory";

// The message of an I/O failure, chosen by what the platform's error code means.
std::string in_out_message(int error_code);

// Each raises its error with the address of the call that raised it.
[[noreturn]] ROTXOR_NOINLINE void raise_convert_error(std::string_view text);
[[noreturn]] ROTXOR_NOINLINE void raise_range_error();
[[noreturn]] ROTXOR_NOINLINE void raise_int_overflow();
[[noreturn]] ROTXOR_NOINLINE void raise_out_of_memory();
[[noreturn]] ROTXOR_NOINLINE void raise_in_out_error(int error_code);

}  // namespace rotxor
