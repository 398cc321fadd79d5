// Standard output as both programs write it: the one place that owns the stream, its kind,
// its buffer and its failures.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "platform/platform.h"

namespace rotxor {

// Where the buffered bytes go. The real one is standard output; tests put in their own.
class Channel {
 public:
  virtual ~Channel() = default;
  virtual platform::StreamKind kind() const = 0;
  // Writes all bytes; returns 0 or the error code of the failed write.
  virtual int write(const char* data, size_t size) = 0;
  // Ends the stream; returns 0 or the error code of the failed close.
  virtual int close() { return 0; }
};

class StdoutChannel final : public Channel {
 public:
  StdoutChannel() : kind_(platform::stdout_kind()) {}
  platform::StreamKind kind() const override { return kind_; }
  int write(const char* data, size_t size) override { return platform::write_stdout(data, size); }
  int close() override { return platform::close_stdout(); }

 private:
  platform::StreamKind kind_;
};

// When a terminal receives what was written: at each line end, or after every write.
enum class TerminalFlush { line_end, each_write };

// Bytes go out in large blocks, to a terminal also at the points TerminalFlush names. The
// first failed write ends the output for good: whatever was waiting and whatever comes
// after is dropped, so that what reached the stream is a prefix of what was written.
class StandardOutput {
 public:
  // 256 KiB: large writes, and few fresh pages to fault in for a short case.
  static constexpr size_t default_capacity = size_t{1} << 18;

  // The buffer is taken at the first write, so that a run that fails before it has asked
  // for nothing.
  StandardOutput(Channel& channel, TerminalFlush terminal_flush,
                 size_t capacity = default_capacity);
  // The same in the caller's buffer, which it keeps until the output ends: no memory is
  // asked for.
  StandardOutput(Channel& channel, TerminalFlush terminal_flush, std::span<char> buffer);

  // Takes the buffer now rather than at the first write: a writer that must have all its
  // memory before its first byte asks for it here (raises std::bad_alloc).
  void prepare() { buffer(); }

  void write(std::string_view bytes);

  // Room for `size` bytes (at most the capacity) for the caller to fill, then commit.
  // After a failure the room is scratch and what is committed is dropped.
  char* reserve(size_t size);
  void commit(size_t size);

  void end_line();
  void flush();
  // Flushes and ends the stream, where no write has failed: a failed close is a failed
  // write. Nothing is written after it.
  void close();

  // Whether a write has failed; nothing goes out after that.
  bool failed() const { return failed_; }

  // The error code of the failed write the first time it is asked for, 0 otherwise.
  int take_error();

  size_t capacity() const { return capacity_; }

 private:
  bool accepting();
  char* buffer();
  void send(const char* data, size_t size);
  void after_write();

  Channel& channel_;
  bool terminal_;
  bool flush_each_write_;
  size_t capacity_;
  std::unique_ptr<char[]> owned_;
  char* buffer_ = nullptr;
  size_t pending_ = 0;
  bool failed_ = false;
  int error_ = 0;  // of the failed write, until it is taken
};

}  // namespace rotxor
