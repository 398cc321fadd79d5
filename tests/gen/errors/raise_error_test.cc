/*
 * Checks the text given for each errno value, the classes and bases that the raise functions
 * throw, and who owns an error's message. The first two tests call the functions directly; the
 * last builds errors from a string, a view and a character pointer whose storage ends first, then
 * reads them back.
 */
#include "gen/errors/raise_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace rotxor {
namespace {

TEST(RaiseError, InOutMessagesByMeaning) {
  EXPECT_EQ(in_out_message(ENOENT), "File not found");
  EXPECT_EQ(in_out_message(EMFILE), "Too many open files");
  EXPECT_EQ(in_out_message(ENFILE), "Too many open files");
  EXPECT_EQ(in_out_message(EACCES), "File access denied");
  EXPECT_EQ(in_out_message(EPERM), "File access denied");
  EXPECT_EQ(in_out_message(ENOSPC), "Disk full");
  EXPECT_EQ(in_out_message(EDQUOT), "Disk full");
  EXPECT_EQ(in_out_message(EFBIG), "Disk full");
  // A code with no text of its own falls back to its number; EPIPE is 32 on Linux.
  EXPECT_EQ(in_out_message(EPIPE), "I/O error 32");
  EXPECT_EQ(in_out_message(105), "I/O error 105");
}

TEST(RaiseError, ErrorClassesAndTheirBases) {
  // EXPECT_THROW accepts a class derived from the one named, so these two checks together show
  // that the error is both an EIntError and an EExternal.
  EXPECT_THROW(raise_range_error(), EIntError);
  EXPECT_THROW(raise_range_error(), EExternal);
  EXPECT_THROW(raise_int_overflow(), EIntError);
  EXPECT_THROW(raise_out_of_memory(), EHeapException);
  EXPECT_THROW(raise_convert_error("q"), Exception);
  try {
    raise_in_out_error(EPIPE);
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.class_name(), "EInOutError");
    EXPECT_EQ(error.error_code(), EPIPE);
  }
  try {
    raise_out_of_memory();
  } catch (const Exception& error) {
    // Caught as the base, the error must still name the class it was thrown as.
    EXPECT_STREQ(error.class_name(), "EOutOfMemory");
    EXPECT_EQ(error.message(), "Out of memory");
  }
}

TEST(RaiseError, AnErrorKeepsItsOwnCopyOfAnyTextButALiteral) {
  // Callers, a library's sinks among them, build errors from texts that end before the
  // error is read.
  const auto from_string = [] {
    std::string text = "the sink refused block " + std::to_string(12345);
    return EConvertError(text, nullptr);
  };
  const auto from_view = [] {
    const std::string text = "a long text of which only a part is the message";
    // Characters 2 to 10 are "long text", and the source runs on with " of which" rather than a
    // terminator, so what() below needs an ended copy.
    return EConvertError(std::string_view(text).substr(2, 9), nullptr);
  };
  const auto from_characters = [] {
    const std::string text = "a text whose characters are freed " + std::to_string(678);
    return EConvertError(text.c_str(), nullptr);
  };
  const EConvertError copied = from_string();
  EXPECT_EQ(from_characters().message(), "a text whose characters are freed 678");
  EXPECT_EQ(copied.message(), "the sink refused block 12345");
  const EConvertError part = from_view();
  EXPECT_EQ(part.message(), "long text");
  EXPECT_STREQ(part.what(), "long text");
  // A copy keeps the text when the error it was copied from ends, as a thrown error does.
  const EConvertError copy = [&] {
    const EConvertError original = from_view();
    return EConvertError(original);
  }();
  EXPECT_STREQ(copy.what(), "long text");
  // A literal needs no memory: it is the literal itself.
  static constexpr char literal[] = "kept as it is";
  // Compares addresses, not characters: a copy with equal text would fail here.
  EXPECT_EQ(EConvertError(literal, nullptr).message().data(), literal);
}

}  // namespace
}  // namespace rotxor
