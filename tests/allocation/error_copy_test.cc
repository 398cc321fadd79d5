// Errors made while memory lasts and copied when none is left, as the run-time may copy the
// error it carries out of a worker or a catch: a copy asks for nothing.
#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "rotxor/errors.h"
#include "tests/allocation/refused_allocation.h"

namespace rotxor {
namespace {

static_assert(std::is_nothrow_copy_constructible_v<EConvertError>);
static_assert(std::is_nothrow_copy_constructible_v<EOutOfMemory>);
static_assert(std::is_nothrow_copy_constructible_v<EInOutError>);

TEST(ErrorCopies, AskForNoMemory) {
  const EConvertError converted("'" + std::string(100, '9') + "' is not a valid integer value",
                                nullptr);
  const EInOutError in_out(32, nullptr);
  bool shared = false;
  std::exception_ptr carried;
  bool made_of_a_literal = false;
  bool made_of_a_short_text = false;
  bool made_of_a_text = false;
  {
    // No check of the test's own in here: a failed one asks for memory.
    const testing::RefusedAllocations refused;
    const EConvertError copy(converted);  // NOLINT(performance-unnecessary-copy-initialization)
    shared = copy.message().data() == converted.message().data();
    carried = std::make_exception_ptr(in_out);
    // Made of a literal or a short text (a failed write's), an error needs no memory either;
    // of a longer text, it does.
    made_of_a_literal = EOutOfMemory("Out of memory", nullptr).message() == "Out of memory";
    made_of_a_short_text = EInOutError(105, nullptr).message() == "I/O error 105";
    try {
      const EConvertError made(std::string_view("a text of its own, longer than a few words"),
                               nullptr);
      made_of_a_text = true;
    } catch (const std::bad_alloc&) {
    }
  }
  EXPECT_TRUE(shared);
  EXPECT_TRUE(made_of_a_literal);
  EXPECT_TRUE(made_of_a_short_text);
  EXPECT_FALSE(made_of_a_text);
  try {
    std::rethrow_exception(carried);
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.message(), "I/O error 32");
    EXPECT_EQ(error.error_code(), 32);
  }
}

}  // namespace
}  // namespace rotxor
