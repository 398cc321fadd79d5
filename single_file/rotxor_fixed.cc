// rotxor_fixed 1.0.0 as one C++20 source file: g++ -std=c++20 -O2 rotxor_fixed.cc
// 
// Written by cmake/single_file.cmake from the sources of rotxor, the ones to change.
//
// MIT License
//
// Copyright (c) 2026 the rotxor authors
//
// Permission is hereby granted, free of charge, to any person obtaining a copy
// of this software and associated documentation files (the "Software"), to deal
// in the Software without restriction, including without limitation the rights
// to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
// copies of the Software, and to permit persons to whom the Software is
// furnished to do so, subject to the following conditions:
//
// The above copyright notice and this permission notice shall be included in all
// copies or substantial portions of the Software.
//
// THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
// IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
// FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
// AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
// LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
// OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
// SOFTWARE.

#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "rotxor_fixed.cc is C++20: compile with g++ -std=c++20, clang++ -std=c++20 or cl /std:c++20"
#else
// ---- fixed/main.cc ----
// ---- fixed/fixed_case.h ----
// rotxor_fixed: the one case of length 100 that is built in, and the run-error report that
// ends it when standard output refuses a write.

#include <array>
#include <cstdint>

// ---- platform/standard_output.h ----
// Standard output as both programs write it: the one place that owns the stream, its kind,
// its buffer and its failures.

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

// ---- platform/platform.h ----
// The few things a program needs from the system it runs on: its argument words, standard
// output and its kind, standard error, its own file name, where its code is loaded, and the
// system's large pages. One implementation per system (platform_posix.cc,
// platform_windows.cc); what it tells of the processors is in host.h.

#include <string>
#include <vector>

namespace rotxor::platform {

enum class StreamKind {
  terminal,  // an interactive device: each line goes out as soon as it ends
  other,     // a file, a pipe or a device that is not a terminal
  unusable,  // closed, or of a kind the system cannot name
};

// The error number of a standard output that is unusable.
inline constexpr int unusable_stream_error = 105;

// What main received, untouched.
struct CommandLine {
  int argc = 0;
  char** argv = nullptr;
};

// The file name of the running executable, without its directory, held without asking for
// memory: a report may need it when none is left.
class ModuleName {
 public:
  static constexpr size_t most = 255;  // the longest file name the systems allow

  ModuleName() = default;
  explicit ModuleName(std::string_view name) : size_(name.size() < most ? name.size() : most) {
    name.copy(text_, size_);
  }
  std::string_view view() const { return {text_, size_}; }

 private:
  char text_[most] = {};
  size_t size_ = 0;
};

// Prepares the process once, before anything is written: failed writes must come back as
// error codes rather than signals, and standard output must carry bytes unchanged.
// Returns the name of the running executable; asks for no memory.
ModuleName start_process(const CommandLine& command_line);

// The words after the program's own name, as the system hands them over.
std::vector<std::string> arguments(const CommandLine& command_line);

StreamKind stdout_kind();

// Writes all bytes to standard output, continuing short writes and retrying interrupted ones.
// Returns 0, or the error code of the write that failed.
int write_stdout(const char* data, size_t size);

// Closes standard output, so that a failure that shows only then (some network file
// systems, some devices) is seen. Returns 0, or the error code of the failed close.
int close_stdout();

// What a platform error code of a failed write means, as far as a report tells it apart.
enum class ErrorMeaning { file_not_found, too_many_open_files, access_denied, disk_full, other };
ErrorMeaning error_meaning(int error_code);

// The error code of a write that failed without one of the system's own.
int write_fault_error();

// Writes to standard error; nothing is reported back.
void write_stderr(const char* data, size_t size);

// The size of the large pages that prefer_large_pages asks for, or 0 where there are none.
size_t large_page_size();

// Asks for large pages behind a large block of memory, where the system has them: random
// access to a long line then misses the address cache far less often. Only a hint.
void prefer_large_pages(void* memory, size_t size);

// The offset of a code address from the start of the loaded executable image.
uint32_t image_offset(const void* address);

}  // namespace rotxor::platform

// ---- platform/standard_output.h, on ----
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

// ---- fixed/fixed_case.h, on ----
namespace rotxor {

inline constexpr size_t run_error_report_size = 30;

// "Runtime error NNN at LLLLLLLL" and a NUL: the number right-aligned to end at the 17th
// character, the location in uppercase hexadecimal in the last eight places.
std::array<char, run_error_report_size> run_error_report(int number, uint32_t location);

// Writes the fixed case, checking after every write. Returns the exit status: 0, or the
// error number modulo 256 after the run-error report.
int write_fixed_case(Channel& channel);

}  // namespace rotxor

// ---- fixed/main.cc, on ----
int main(int argc, char** argv) {
  rotxor::platform::start_process({argc, argv});
  rotxor::StdoutChannel channel;
  return rotxor::write_fixed_case(channel);
}
// ---- fixed/fixed_case.cc ----


// ---- platform/caller_address.h ----
// Where a failure was raised: the code address of the call that raised it, and the text a
// report gives it.


#if defined(__GNUC__) || defined(__clang__)
// Inside a function that is never inlined, the address its caller continues at. One byte
// back lies in the call instruction itself, so the address names the raising line.
#define ROTXOR_CALLER_ADDRESS() \
  (static_cast<const void*>(static_cast<const char*>(__builtin_return_address(0)) - 1))
#define ROTXOR_NOINLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#include <intrin.h>
#define ROTXOR_CALLER_ADDRESS() \
  (static_cast<const void*>(static_cast<const char*>(_ReturnAddress()) - 1))
#define ROTXOR_NOINLINE __declspec(noinline)
#else
// A compiler that names no return address: a report's location is then meaningless.
#define ROTXOR_CALLER_ADDRESS() (static_cast<const void*>(nullptr))
#define ROTXOR_NOINLINE
#endif

namespace rotxor {
// The code address that called this.
ROTXOR_NOINLINE inline const void* calling_address() { return ROTXOR_CALLER_ADDRESS(); }

// An offset into the loaded image as a report writes it: eight uppercase hexadecimal digits.
constexpr std::array<char, 8> location_digits(uint32_t offset) {
  std::array<char, 8> digits{};
  for (size_t i = digits.size(); i-- > 0; offset >>= 4) {
    digits[i] = "0123456789ABCDEF"[offset & 15];
  }
  return digits;
}
}  // namespace rotxor

// ---- fixed/fixed_case.cc, on ----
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
// ---- platform/command_line.cc ----
// ---- platform/command_line.h ----
// The words of a command line that arrives as one text, as on Windows.


namespace rotxor {

// Splits a command line into words, the program's own name first. Characters 1 to 32
// separate words; a double quote opens a part that runs to the next double quote (or the
// end) and may hold separators; the quotes are dropped, and quoted and unquoted parts that
// touch make one word. There is no escape character. A pair of double quotes at the start
// of a word is dropped with the separators after it, so an empty argument vanishes. The
// text ends at its end or at its first NUL.
std::vector<std::string> split_command_line(std::string_view text);

}  // namespace rotxor

// ---- platform/command_line.cc, on ----
namespace rotxor {

namespace {

bool is_separator(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

}  // namespace

std::vector<std::string> split_command_line(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> words;
  size_t at = 0;
  while (true) {
    while (true) {
      while (at < text.size() && is_separator(text[at])) ++at;
      if (text.compare(at, 2, "\"\"") != 0) break;
      at += 2;
    }
    if (at == text.size()) return words;

    std::string word;
    while (at < text.size() && !is_separator(text[at])) {
      if (text[at] != '"') {
        word += text[at++];
        continue;
      }
      const size_t close = text.find('"', at + 1);
      const size_t end = close == std::string_view::npos ? text.size() : close;
      word.append(text.substr(at + 1, end - at - 1));
      at = close == std::string_view::npos ? end : end + 1;
    }
    words.push_back(std::move(word));
  }
}

}  // namespace rotxor
// ---- platform/standard_output.cc ----

#include <cstring>
#include <new>

namespace rotxor {

StandardOutput::StandardOutput(Channel& channel, TerminalFlush terminal_flush, size_t capacity)
    : channel_(channel),
      terminal_(channel.kind() == platform::StreamKind::terminal),
      flush_each_write_(terminal_ && terminal_flush == TerminalFlush::each_write),
      capacity_(capacity) {}

StandardOutput::StandardOutput(Channel& channel, TerminalFlush terminal_flush,
                               std::span<char> buffer)
    : StandardOutput(channel, terminal_flush, buffer.size()) {
  buffer_ = buffer.data();
}

char* StandardOutput::buffer() {
  if (buffer_ == nullptr) {
    owned_ = std::make_unique_for_overwrite<char[]>(capacity_);
    buffer_ = owned_.get();
  }
  return buffer_;
}

void StandardOutput::send(const char* data, size_t size) {
  pending_ = 0;
  if (failed_ || size == 0) return;
  error_ = channel_.write(data, size);
  failed_ = error_ != 0;
}

void StandardOutput::flush() { send(buffer_, pending_); }

void StandardOutput::close() {
  flush();
  if (failed_) return;
  error_ = channel_.close();
  failed_ = error_ != 0;
}

void StandardOutput::after_write() {
  if (flush_each_write_) flush();
}

// A stream that cannot be used refuses the first write at once, not at a flush.
bool StandardOutput::accepting() {
  if (!failed_ && channel_.kind() == platform::StreamKind::unusable) {
    failed_ = true;
    error_ = platform::unusable_stream_error;
  }
  return !failed_;
}

void StandardOutput::write(std::string_view bytes) {
  if (!accepting()) return;
  if (bytes.size() > capacity_ - pending_) {
    flush();
    if (bytes.size() >= capacity_) {
      send(bytes.data(), bytes.size());
      return;
    }
    if (failed_) return;
  }
  std::memcpy(buffer() + pending_, bytes.data(), bytes.size());
  pending_ += bytes.size();
  after_write();
}

char* StandardOutput::reserve(size_t size) {
  if (accepting() && size > capacity_ - pending_) flush();
  return buffer() + pending_;
}

void StandardOutput::commit(size_t size) {
  if (failed_) return;
  pending_ += size;
  after_write();
}

void StandardOutput::end_line() {
  write("\r\n");
  if (terminal_) flush();
}

int StandardOutput::take_error() {
  const int error = error_;
  error_ = 0;
  return error;
}

}  // namespace rotxor
// ---- platform/platform_posix.cc ----
// ---- platform/system.h ----
// The one place that tells the systems apart: each implementation file of the platform is
// built everywhere and holds its code only on its own system.

#if defined(_WIN32)
#define ROTXOR_WINDOWS 1
#else
#define ROTXOR_WINDOWS 0
#endif
// ---- platform/system_file.h ----
// Reading the small files a POSIX system describes itself in (/proc, /sys).


#if !ROTXOR_WINDOWS

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace rotxor::platform {

// The start of a small file of the system's, read without asking for memory, as a run may
// read it when little is left; empty where it cannot be read.
template <size_t Size>
std::string_view read_system_file(const char* path, char (&text)[Size]) {
  const int file = open(path, O_RDONLY);
  if (file < 0) return {};
  size_t size = 0;
  while (size < Size - 1) {
    const ssize_t got = read(file, text + size, Size - 1 - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size += static_cast<size_t>(got);
  }
  close(file);
  text[size] = '\0';
  return {text, size};
}

}  // namespace rotxor::platform

#endif

// ---- platform/platform_posix.cc, on ----
#if !ROTXOR_WINDOWS

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

#if defined(__ELF__)
// The start of this executable's image, placed by the linker: weak, so that a linker that
// does not place it leaves it null rather than failing.
extern "C" [[gnu::weak]] const char __ehdr_start;  // NOLINT(bugprone-reserved-identifier)
#endif

namespace rotxor::platform {

namespace {

std::string_view base_name(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

ModuleName start_process(const CommandLine& command_line) {
  // A reader that has gone and a file-size limit are failed writes, not deaths by signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // The image the kernel started, so that a symbolic link to it does not change the name.
  // The stack may be limited to a few pages and nothing may be asked of the heap yet: a
  // path too long for this, which readlink cuts short, leaves the command line's name.
  char path[512];
  const ssize_t size = readlink("/proc/self/exe", path, sizeof path);
  if (size > 0 && static_cast<size_t>(size) < sizeof path) {
    return ModuleName(base_name({path, static_cast<size_t>(size)}));
  }
  if (command_line.argc > 0 && command_line.argv[0] != nullptr) {
    return ModuleName(base_name(command_line.argv[0]));
  }
  return {};
}

std::vector<std::string> arguments(const CommandLine& command_line) {
  std::vector<std::string> words;
  for (int i = 1; i < command_line.argc; ++i) words.emplace_back(command_line.argv[i]);
  return words;
}

StreamKind stdout_kind() {
  struct stat status {};
  if (fstat(STDOUT_FILENO, &status) != 0) return StreamKind::unusable;
  return isatty(STDOUT_FILENO) ? StreamKind::terminal : StreamKind::other;
}

int write_stdout(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return write_fault_error();
    data += written;
    size -= static_cast<size_t>(written);
  }
  return 0;
}

int close_stdout() {
  // Interrupted, the descriptor is closed all the same and must not be closed again.
  return close(STDOUT_FILENO) == 0 || errno == EINTR ? 0 : errno;
}

int write_fault_error() { return EIO; }

ErrorMeaning error_meaning(int error_code) {
  switch (error_code) {
    case ENOENT:
      return ErrorMeaning::file_not_found;
    case EMFILE:
    case ENFILE:
      return ErrorMeaning::too_many_open_files;
    case EACCES:
    case EPERM:
      return ErrorMeaning::access_denied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorMeaning::disk_full;
    default:
      return ErrorMeaning::other;
  }
}

void write_stderr(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDERR_FILENO, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

namespace {

// The size of the system's transparent large pages.
size_t read_large_page_size() {
#ifdef MADV_HUGEPAGE
  char text[32];
  if (read_system_file("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size", text).empty()) {
    return 0;
  }
  const unsigned long long size = std::strtoull(text, nullptr, 10);
  return size > 0 && (size & (size - 1)) == 0 ? static_cast<size_t>(size) : 0;
#else
  return 0;
#endif
}

}  // namespace

size_t large_page_size() {
  static const size_t size = read_large_page_size();
  return size;
}

void prefer_large_pages(void* memory, size_t size) {
#ifdef MADV_HUGEPAGE
  // madvise wants a page boundary; the pages the block only partly covers are left as they are.
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t misalignment = reinterpret_cast<uintptr_t>(memory) % page;
  const size_t skip = misalignment == 0 ? 0 : page - misalignment;
  if (size <= skip) return;
  madvise(static_cast<char*>(memory) + skip, (size - skip) / page * page, MADV_HUGEPAGE);
#else
  (void)memory;
  (void)size;
#endif
}

uint32_t image_offset(const void* address) {
  uintptr_t image = 0;
#if defined(__ELF__)
  image = reinterpret_cast<uintptr_t>(&__ehdr_start);
#endif
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) - image);
}

}  // namespace rotxor::platform

#endif
// ---- platform/platform_windows.cc ----

#if ROTXOR_WINDOWS

#include <windows.h>


extern "C" IMAGE_DOS_HEADER __ImageBase;  // the start of this executable's image

namespace rotxor::platform {

namespace {

HANDLE stdout_handle() { return GetStdHandle(STD_OUTPUT_HANDLE); }

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != 0;
}

int write_all(HANDLE handle, const char* data, size_t size) {
  while (size > 0) {
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD written = 0;
    if (WriteFile(handle, data, chunk, &written, nullptr) == 0) {
      return static_cast<int>(GetLastError());
    }
    if (written == 0) return write_fault_error();
    data += written;
    size -= written;
  }
  return 0;
}

}  // namespace

ModuleName start_process(const CommandLine& command_line) {
  (void)command_line;
  char path[MAX_PATH + 1];
  const DWORD size = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string_view name(path, size);
  const auto separator = name.find_last_of("\\/");
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  return ModuleName(name);
}

// Windows hands over the command line as one text; the words are split here by one rule on
// every machine, not by the C runtime's.
std::vector<std::string> arguments(const CommandLine& command_line) {
  (void)command_line;
  std::vector<std::string> words = split_command_line(GetCommandLineA());
  if (!words.empty()) words.erase(words.begin());
  return words;
}

StreamKind stdout_kind() {
  const HANDLE handle = stdout_handle();
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return StreamKind::unusable;
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) return StreamKind::unusable;
  return is_console(handle) ? StreamKind::terminal : StreamKind::other;
}

int write_stdout(const char* data, size_t size) {
  const int error = write_all(stdout_handle(), data, size);
  // A handle that is not one is a standard output that cannot be used.
  return error == ERROR_INVALID_HANDLE ? unusable_stream_error : error;
}

int close_stdout() {
  return CloseHandle(stdout_handle()) != 0 ? 0 : static_cast<int>(GetLastError());
}

int write_fault_error() { return ERROR_WRITE_FAULT; }

ErrorMeaning error_meaning(int error_code) {
  switch (error_code) {
    case ERROR_FILE_NOT_FOUND:
      return ErrorMeaning::file_not_found;
    case ERROR_TOO_MANY_OPEN_FILES:
      return ErrorMeaning::too_many_open_files;
    case ERROR_ACCESS_DENIED:
      return ErrorMeaning::access_denied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ErrorMeaning::disk_full;
    default:
      return ErrorMeaning::other;
  }
}

// A console shows its own code page: the text goes there from the program's, through wide
// characters, in buffers on the stack so that even the out-of-memory report needs no memory.
void write_stderr(const char* data, size_t size) {
  const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  constexpr int most = 2048;
  if (!is_console(handle) || size > static_cast<size_t>(most)) {
    write_all(handle, data, size);
    return;
  }
  wchar_t wide[most];
  char converted[4 * most];
  const int wide_size = MultiByteToWideChar(CP_ACP, 0, data, static_cast<int>(size), wide, most);
  const int converted_size = WideCharToMultiByte(GetConsoleOutputCP(), 0, wide, wide_size,
                                                 converted, sizeof converted, nullptr, nullptr);
  if (wide_size <= 0 || converted_size <= 0) {
    write_all(handle, data, size);
    return;
  }
  write_all(handle, converted, static_cast<size_t>(converted_size));
}

// Large pages need a privilege that a program of test data should not ask for.
size_t large_page_size() { return 0; }

void prefer_large_pages(void* memory, size_t size) {
  (void)memory;
  (void)size;
}

uint32_t image_offset(const void* address) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) -
                               reinterpret_cast<uintptr_t>(&__ImageBase));
}

}  // namespace rotxor::platform

#endif
#endif
