/*
 * Formats an error into a fixed buffer on the stack and writes it to standard error.
 * write_failure_report serves both errors handed to it and report_lost_memory, the terminate
 * handler, which finds its module name and the handler it replaced in lost_memory_report.
 */
#include "gen/program/failure_report.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "platform/caller_address.h"
#include "platform/platform.h"

namespace rotxor {

namespace {

// What the report of lost memory needs, set up once at start: at the end it can ask for
// nothing. The one state of the program's that is not its run's.
struct LostMemoryReport {
  const platform::ModuleName* module = nullptr;
  std::terminate_handler previous = nullptr;
};
LostMemoryReport lost_memory_report;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

[[noreturn]] void report_lost_memory() {
  // An exception in flight means the end has another cause than the one reported here, so it goes
  // to the previous handler.
  if (std::current_exception() == nullptr && lost_memory_report.module != nullptr) {
    write_failure_report(EOutOfMemory(out_of_memory_message, calling_address()),
                         lost_memory_report.module->view());
    std::_Exit(1);
  }
  if (lost_memory_report.previous != nullptr) lost_memory_report.previous();
  // A terminate handler must not return, so this covers a previous handler that is null or comes
  // back.
  std::abort();
}

class BoundedText {
 public:
  explicit BoundedText(std::span<char, report_limit> out) : out_(out) {}
  BoundedText& operator<<(std::string_view text) {
    // size_ never passes out_.size(), so this cannot wrap; once the buffer is full, further text
    // is dropped.
    const size_t room = out_.size() - size_;
    const size_t taken = std::min(room, text.size());
    std::copy_n(text.data(), taken, out_.data() + size_);
    size_ += taken;
    return *this;
  }
  size_t size() const { return size_; }

 private:
  std::span<char, report_limit> out_;
  size_t size_ = 0;
};

}  // namespace

size_t format_failure_report(std::string_view class_name, std::string_view module,
                             uint32_t location, std::string_view message,
                             std::span<char, report_limit> out) {
  const std::array<char, 8> digits = location_digits(location);
  // "Disk full" gains a period, a message ending in one keeps it, and an empty message stays
  // empty.
  const bool needs_period = !message.empty() && message.back() != '.';
  BoundedText text(out);
  text << "Exception " << class_name << " in module " << module << " at "
       << std::string_view(digits.data(), digits.size()) << ".\r\n"
       << message << (needs_period ? "." : "") << "\r\n";
  return text.size();
}

void report_lost_memory_at_terminate(const platform::ModuleName& module) {
  // Stored before the handler is installed, since the handler reads it.
  lost_memory_report.module = &module;
  lost_memory_report.previous = std::set_terminate(report_lost_memory);
}

void write_failure_report(const Exception& error, std::string_view module) {
  char report[report_limit];
  const size_t size =
      format_failure_report(error.class_name(), module, platform::image_offset(error.address()),
                            error.message(), std::span<char, report_limit>(report));
  platform::write_stderr(report, size);
  // A report cut at report_limit can lose its own line end; this one still ends the line.
  platform::write_stderr("\r\n", 2);
}

}  // namespace rotxor
