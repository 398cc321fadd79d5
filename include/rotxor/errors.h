// The error classes of rotxor. Every failure is one of them, raised where its check fails;
// each carries its class name, its message and the code address it was raised at.
#pragma once

#include "rotxor/standard.h"
#if ROTXOR_STANDARD_MET

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace rotxor {

// A message that is a literal, kept as it is: raising it needs no memory, so that it can be
// raised when none is left. Only a literal (or another array that lives as long as the
// program) makes one: the constructor runs at compile time, so an array on the stack does
// not compile.
class Literal {
 public:
  template <size_t Size>
  // NOLINTNEXTLINE(google-explicit-constructor): a literal stands for its message
  consteval Literal(const char (&text)[Size]) : text_(text, Size - 1) {}
  constexpr std::string_view text() const noexcept { return text_; }

 private:
  std::string_view text_;
};

// Any other text an error can be made with, a pointer to characters among them: it is
// copied. Arrays are literals.
template <class Text>
concept CopiedMessage = std::is_constructible_v<std::string_view, Text&&> &&
    !std::is_array_v<std::remove_cvref_t<Text>>;

class Exception : public std::exception {
 public:
  Exception(Literal message, const void* address) noexcept
      : message_(message.text()), address_(address) {}
  template <CopiedMessage Text>
  Exception(Text&& message, const void* address) : address_(address) {
    keep(std::string_view(std::forward<Text>(message)));
  }
  // A copy shares the message, which never changes, as the standard's exceptions do:
  // copying an error (as std::exception_ptr may) asks for no memory and raises nothing.
  Exception(const Exception& other) noexcept
      : held_(other.held_),
        copied_(other.copied_),
        message_(other.message_.data() == other.held_.data() ? std::string_view(held_)
                                                             : other.message_),
        address_(other.address_) {}
  Exception& operator=(const Exception&) = delete;
  ~Exception() override = default;

  virtual const char* class_name() const noexcept { return "Exception"; }
  std::string_view message() const noexcept { return message_; }
  const void* address() const noexcept { return address_; }
  // The message, for callers that know only std::exception.
  const char* what() const noexcept override { return message_.data(); }

 private:
  // A short text, as a failed write's message, is held in the error, in a string that keeps
  // it without memory (15 characters, the least any standard library's does); a longer one
  // is shared.
  void keep(std::string_view text) {
    if (text.size() < 16) {
      held_ = text;
      message_ = held_;
    } else {
      copied_ = std::make_shared<const std::string>(text);
      message_ = *copied_;
    }
  }

  std::string held_;
  std::shared_ptr<const std::string> copied_;
  std::string_view message_;
  const void* address_;
};

// A base class cannot be put in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ROTXOR_ERROR_CLASS(Name, Base)                                 \
  class Name : public Base {                                           \
   public:                                                             \
    using Base::Base;                                                  \
    const char* class_name() const noexcept override { return #Name; } \
  }

ROTXOR_ERROR_CLASS(EConvertError, Exception);
ROTXOR_ERROR_CLASS(EExternal, Exception);
ROTXOR_ERROR_CLASS(EIntError, EExternal);
ROTXOR_ERROR_CLASS(ERangeError, EIntError);
ROTXOR_ERROR_CLASS(EIntOverflow, EIntError);
ROTXOR_ERROR_CLASS(EHeapException, Exception);
ROTXOR_ERROR_CLASS(EOutOfMemory, EHeapException);

#undef ROTXOR_ERROR_CLASS
// NOLINTEND(bugprone-macro-parentheses)

class EInOutError : public Exception {
 public:
  EInOutError(int error_code, const void* address);
  const char* class_name() const noexcept override { return "EInOutError"; }
  int error_code() const noexcept { return error_code_; }

 private:
  int error_code_;
};

}  // namespace rotxor

#endif
