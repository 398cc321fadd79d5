// rotxor_gen 1.0.0 as one C++20 source file: g++ -std=c++20 -O2 rotxor_gen.cc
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
#error "rotxor_gen.cc is C++20: compile with g++ -std=c++20, clang++ -std=c++20 or cl /std:c++20"
#else
// ---- gen/program/main.cc ----
// ---- gen/program/failure_report.h ----
// What the generator says when a run fails: one report on standard error, exit status 1.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// ---- gen/errors/raise_error.h ----
// Raising the generator's errors where their checks fail, and the messages of failed writes.

#include <string>

// ---- platform/caller_address.h ----
// Where a failure was raised: the code address of the call that raised it, and the text a
// report gives it.

#include <array>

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
// ---- include/rotxor/errors.h ----
// The error classes of rotxor. Every failure is one of them, raised where its check fails;
// each carries its class name, its message and the code address it was raised at.


#include <exception>
#include <memory>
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


// ---- gen/errors/raise_error.h, on ----
namespace rotxor {

inline constexpr char out_of_memory_message[] = "Out of memory";

// The message of an I/O failure, chosen by what the platform's error code means.
std::string in_out_message(int error_code);

// Each raises its error with the address of the call that raised it.
[[noreturn]] ROTXOR_NOINLINE void raise_convert_error(std::string_view text);
[[noreturn]] ROTXOR_NOINLINE void raise_range_error();
[[noreturn]] ROTXOR_NOINLINE void raise_int_overflow();
[[noreturn]] ROTXOR_NOINLINE void raise_out_of_memory();
[[noreturn]] ROTXOR_NOINLINE void raise_in_out_error(int error_code);

}  // namespace rotxor
// ---- platform/platform.h ----
// The few things a program needs from the system it runs on: its argument words, standard
// output and its kind, standard error, its own file name, where its code is loaded, and the
// system's large pages. One implementation per system (platform_posix.cc,
// platform_windows.cc); what it tells of the processors is in host.h.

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

// ---- gen/program/failure_report.h, on ----
namespace rotxor {

inline constexpr size_t report_limit = 1024;

// "Exception <class> in module <module> at <location>.\r\n<message>[.]\r\n", cut to
// report_limit characters. Needs no memory beyond `out`.
size_t format_failure_report(std::string_view class_name, std::string_view module,
                             uint32_t location, std::string_view message,
                             std::span<char, report_limit> out);

// Writes the report of `error` and one more line end to standard error, unchecked.
void write_failure_report(const Exception& error, std::string_view module);

// Where memory is gone so far that not even an error can be raised, the C++ run-time ends
// the program through std::terminate with no exception. From this call on, such an end is
// reported as EOutOfMemory with exit status 1, in the name of `module`, which must live as
// long as the program; any other end through std::terminate is left as it was.
void report_lost_memory_at_terminate(const platform::ModuleName& module);

}  // namespace rotxor
// ---- gen/program/generator_run.h ----
// One run of the generator: the arguments, the case, the two lines on standard output.


// ---- gen/case/case_construction.h ----
// The case: a random base line, two cyclic rotations of it, the difference line that marks
// where they differ, and random flips on both lines. The order of the draws and of the
// failures belongs to the output (the same values and seed give the same case everywhere)
// and is written here once, whichever way the lines are held.


// ---- gen/case/case_lines.h ----
// The two lines of a case, as the construction makes them and the program reads them. The
// construction takes the steps below in its one order (case_construction.h); how the lines
// are held is the holder's own: kept as packed bits, or streamed, that is drawn again
// where the output needs them.


// ---- gen/flips/progress_fwd.h ----
// The progress of a line's flips (progress.h), declared for the calls that only pass it on.

namespace rotxor::flips {

class FlipProgress;

}  // namespace rotxor::flips
// ---- gen/memory/line_memory.h ----
// LineMemory: the memory of a packed line, its words and one more after them. Large lines
// are laid on large pages (aligned_memory.h). Nothing in it is touched: memory that is
// reserved and never written costs address space, not pages.


// ---- gen/memory/aligned_memory.h ----
// AlignedMemory: a block of memory had without raising, at an alignment of its own, and
// released with it. A large block may be laid on large pages (aligned to the system's
// large page and filled to whole ones), so that the system can back it with them: random
// access then misses the address cache far less often. Nothing in it is touched: the
// system commits its pages only when they are first written.

#include <new>

namespace rotxor {

class AlignedMemory {
 public:
  enum class Pages {
    large,     // on large pages where the block takes half of one or more
    reserved,  // laid out as `large`, but left to small pages: for memory rarely written
  };

  AlignedMemory() = default;

  // At least `bytes`, aligned to `alignment` (a power of two) or more, laid on the system's
  // large pages; empty where the system refuses it.
  static AlignedMemory try_have(size_t bytes, size_t alignment, Pages pages) noexcept;
  // The bytes such a block takes where the large pages have `large_page` bytes (0: none).
  static size_t bytes_for(size_t bytes, size_t large_page);

  void* data() const { return memory_.get(); }
  size_t size() const { return size_; }
  explicit operator bool() const { return memory_ != nullptr; }

 private:
  struct Release {
    std::align_val_t alignment;
    void operator()(unsigned char* memory) const { ::operator delete(memory, alignment); }
  };

  std::unique_ptr<unsigned char, Release> memory_{nullptr, Release{std::align_val_t{1}}};
  size_t size_ = 0;
};

}  // namespace rotxor

// ---- gen/memory/line_memory.h, on ----
namespace rotxor {

class LineMemory {
 public:
  LineMemory() = default;
  // Memory for a line of `length` bits and the word after them, none for a length of 0 or
  // less, or where the system refuses it. A line that is never drawn into is left to small
  // pages (Pages::reserved), so that the few bytes written into it take a small page each.
  static LineMemory try_have(int32_t length, AlignedMemory::Pages pages);
  // The bytes such memory takes where the large pages have `large_page` bytes (0: none).
  static size_t bytes_for(int32_t length, size_t large_page);

  uint64_t* words() const { return static_cast<uint64_t*>(memory_.data()); }
  size_t bytes() const { return memory_.size(); }

 private:
  AlignedMemory memory_;
};

}  // namespace rotxor
// ---- gen/threads/workers.h ----
// Workers: threads that take the tasks of one piece of work between them, the calling
// thread among them. How many there are never changes a case's bytes: work may be cut by
// their number (slices of a line, bucket sets), but the pieces are then flips, which
// commute, or pieces that each make their own words.


// ---- gen/threads/task_ref.h ----
// A task of a piece of work that workers share (workers.h), by reference.


namespace rotxor {

// A task, task(k, worker), by reference: nothing is copied or allocated, so that work can be
// shared out when no memory is left. The callable must outlive the call it is passed to.
class TaskRef {
 public:
  template <class Task>
  requires(!std::is_same_v<std::remove_cvref_t<Task>, TaskRef>)
      // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): excluded by the constraint
      TaskRef(Task&& task)  // NOLINT(google-explicit-constructor): a lambda stands for a task
      : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(task)))),
        call_([](void* callable, size_t k, unsigned worker) {
          (*static_cast<std::remove_reference_t<Task>*>(callable))(k, worker);
        }) {}

  void operator()(size_t k, unsigned worker) const { call_(callable_, k, worker); }

 private:
  void* callable_;
  void (*call_)(void*, size_t, unsigned);
};

}  // namespace rotxor

// ---- gen/threads/workers.h, on ----
namespace rotxor {

// The threads beside the calling one (thread_pool.h), which a program built for one thread
// never starts (workers_small.cc).
class ThreadPool;
struct StopThreadPool {
  void operator()(ThreadPool* pool) const;
};

class Workers {
 public:
  // Up to `wanted` workers (at least 1): the calling thread and threads started when work
  // first comes that more than one can share. A thread that cannot be started means one
  // worker fewer, not a failure.
  explicit Workers(unsigned wanted = 1) : wanted_(wanted > 0 ? wanted : 1) {}

  // The workers there may be, before any thread starts.
  unsigned wanted() const { return wanted_; }

  // How many take part in work of `tasks` tasks: the workers that run, never more than
  // there are tasks. Asked about more than one task, it starts the threads, so that the
  // answer counts only those that did start.
  unsigned count_for(size_t tasks);

  // Runs task(k, worker) once for each k in 0 .. tasks - 1, spread over the workers, and
  // returns when all are done. Where tasks raise exceptions, that of the lowest k is raised
  // here once no task runs, as one worker taking them in order would raise it. A task is
  // told which worker runs it: a number below count_for(tasks), 0 for the calling thread,
  // that no two tasks running at once share, so that memory had for each worker beforehand
  // is used by one task at a time.
  void run(size_t tasks, TaskRef task);

 private:
  unsigned wanted_;
  bool started_ = false;
  std::unique_ptr<ThreadPool, StopThreadPool> pool_;
};

}  // namespace rotxor
// ---- include/rotxor/random_source.h ----
// The generator's only source of randomness: a 32-bit linear congruential generator whose
// sequence, and the way a state maps onto a range, fix every case a seed gives.



namespace rotxor {

// One affine map of the state, x -> multiplier * x + increment (mod 2^32). Maps compose,
// so k steps of the generator are again one map, found in O(log k).
struct LcgStep {
  uint32_t multiplier = 1;
  uint32_t increment = 0;

  constexpr uint32_t operator()(uint32_t state) const { return multiplier * state + increment; }
  // This map after `first`.
  constexpr LcgStep after(LcgStep first) const {
    return {multiplier * first.multiplier, multiplier * first.increment + increment};
  }
};

inline constexpr LcgStep lcg_step{0x08088405u, 1u};

// The map of k consecutive steps.
constexpr LcgStep lcg_steps(uint64_t k) {
  LcgStep result{};
  LcgStep power = lcg_step;
  for (; k != 0; k >>= 1) {
    if (k & 1) result = power.after(result);
    power = power.after(power);
  }
  return result;
}

// The draw's mapping of a state onto a range: the upper half of the 64-bit product.
constexpr int32_t scale_to_range(uint32_t state, int32_t range) {
  return static_cast<int32_t>((static_cast<uint64_t>(static_cast<uint32_t>(range)) * state) >> 32);
}

class RandomSource {
 public:
  void seed(int32_t value) { state_ = static_cast<uint32_t>(value); }

  // Advances the state one step, whatever the range, and maps the new state onto it.
  int32_t draw(int32_t range) {
    state_ = lcg_step(state_);
    return scale_to_range(state_, range);
  }

  // Moves on by k draws at once, as k draws would, in O(log k).
  void advance(uint64_t k) { state_ = lcg_steps(k)(state_); }

  uint32_t state() const { return state_; }
  void set_state(uint32_t state) { state_ = state; }

 private:
  uint32_t state_ = 0;
};

}  // namespace rotxor


// ---- gen/case/case_lines.h, on ----
namespace rotxor {

enum class Line { difference, base };

class CaseLines {
 public:
  virtual ~CaseLines() = default;
  CaseLines(const CaseLines&) = delete;
  CaseLines& operator=(const CaseLines&) = delete;

  // The characters in each line: 0 for a length of 0 or less.
  int32_t length() const { return length_; }

  // The steps of the construction, as the run's plan says (run_plan.h), by `workers`. The
  // lines are made in `memory` had for them (run_memory.h), in pieces of `piece_words`
  // words, a task each.
  // The base line: one draw per position, bit i "1" when draw(range) < ones_below.
  virtual void make_base(RandomSource& source, int32_t range, int32_t ones_below, LineMemory memory,
                         size_t piece_words, Workers& workers) = 0;
  // The difference line: "1" where the base line's rotations that begin at the bits
  // shift_a and shift_b (from 0, below the length) differ.
  virtual void make_difference(uint32_t shift_a, uint32_t shift_b, LineMemory memory,
                               size_t piece_words, Workers& workers) = 0;
  // `count` flips of a line that is not empty, each at draw(length), in order, made the
  // holder's own way; where that makes them a span of the line at a time, `progress` (if
  // not null) is told of each span as it has all its flips.
  virtual void flip(Line line, RandomSource& source, uint32_t count, Workers& workers,
                    flips::FlipProgress* progress) = 0;

  // The characters of `count` positions of a line from `first` on (from 0, a multiple of
  // 64), made in `working`: working_words() words that no other call uses meanwhile. Any
  // part of either line may be read, also from several threads at once.
  virtual void chars(Line line, size_t first, size_t count, char* out, uint64_t* working) const = 0;
  // The working memory of one call of chars, in words. Its caller has it with the rest of
  // its memory, one for each thread that reads, not on the stack: a thread's stack may be
  // limited to a few pages.
  virtual size_t working_words() const { return 0; }

 protected:
  explicit CaseLines(int32_t length) : length_(length > 0 ? length : 0) {}

 private:
  int32_t length_;
};

}  // namespace rotxor
// ---- gen/case/run_memory.h ----
// The memory of a case's two lines, had in one place before any thread starts: threads
// take address space for their stacks, and a line may need all that is left. Where a
// line's cannot be had, the step that needs it finds out where one thread asks for it, so
// that failures come in the order they always do: the base line's raises EOutOfMemory
// there, the difference line's is asked for once more, the base line drawn.


// ---- gen/case/run_plan.h ----
// The plan of a run: every choice of how its case is made and written, taken once from the
// run's values, the kernel, the workers the run may have and the tuning (what depends on the
// host among them, as values), before any thread starts or any byte is written. The lines'
// memory is had for it, and a plan whose memory cannot be had becomes one thread's
// (plan_case, case_construction.h); the construction and the writer then follow it. Only
// what the system gives as they run can still change a step's way, each with a fallback:
// the buckets' memory (else the flips are toggled as drawn), the shared writer's blocks
// (else one thread writes), the threads that start (else fewer work). No choice changes a
// byte, a failure or the order of the draws: only the speed, the threads and the memory a
// case takes.

#include <variant>

// ---- gen/flips/plan.h ----
// How a line's flips are made: the plan that the line's length, the count and the workers
// choose, under a tuning (tuning.h). Every plan gives the same line and leaves the
// same state; they differ only in speed and in the memory they borrow.


// ---- gen/flips/tuning.h ----
// The sizes that choose how a line's flips are made (plan.h). None of them changes a
// line, only how fast it is flipped: they are tuning, measured on the machine of
// bench/README.md (512 KiB of cache to each core, 32 MiB in the last level), and scaled by the
// caches of the processor that runs, where the system tells them.


namespace rotxor::flips {

struct FlipTuning {
  // Fewer flips than this are toggled as they are drawn: too few to pay for more.
  uint32_t few_flips = uint32_t{1} << 20;
  // A line of up to this many positions stays in a core's own cache, where flips are
  // toggled as drawn.
  uint32_t core_cached_line = uint32_t{1} << 22;
  // One worker flips a line of up to most_slices slices of `slice` positions a slice at a
  // time, each slice drawing all flips again. A line of fewer than least_slices slices,
  // which the last-level cache holds with room to spare, is flipped as drawn: there a
  // second drawing of every flip costs more than the line's misses.
  uint32_t slice = uint32_t{1} << 25;
  uint32_t least_slices = 5;
  uint32_t most_slices = 12;
  // Several workers flip lines of up to shared_slices_up_to positions in slices of
  // shared_slice, or in more where that keeps too few of them busy.
  uint32_t shared_slice = uint32_t{1} << 23;
  uint32_t shared_slices_up_to = uint32_t{1} << 27;
  // Longer lines are gathered in buckets; beyond spans_from positions in spans of the line,
  // two where the draws are fast (else one), twice as many by more_spans_workers workers or
  // more. Each span draws all flips again and each round goes through its span alone: the
  // line's traffic is less by the spans, and the more workers share the memory's bandwidth,
  // the more that pays for the drawing.
  uint32_t spans_from = uint32_t{1} << 30;
  unsigned more_spans_workers = 12;
  // Whether the processor asks for a line to be written, ahead of the bucket stores.
  bool write_prefetch = false;

  // The tuning for a processor with `core_cache` bytes of cache to each core and
  // `last_level_cache` in the cache its cores share (0 where unknown: those measured).
  static FlipTuning for_caches(size_t core_cache, size_t last_level_cache);
};

}  // namespace rotxor::flips

// ---- gen/flips/plan.h, on ----
namespace rotxor::flips {

// A line without flips has none to make.
struct NoFlips {
  bool operator==(const NoFlips&) const = default;
};

// Toggled as drawn, over the whole line at once (slices.h).
struct AsDrawn {
  // Whether each word is asked for ahead of its toggle: for a line beyond a core's cache,
  // as within it prefetching only costs instructions.
  bool prefetch = false;
  bool operator==(const AsDrawn&) const = default;
};

// Toggled as drawn, a slice of `slice_length` positions at a time, each slice drawing all
// flips again (slices.h); every word is asked for ahead of its toggle.
struct Slices {
  uint32_t slice_length = 0;
  bool operator==(const Slices&) const = default;
};

// A bucket region holds 2^least_region_bits positions and more (buckets.h).
inline constexpr unsigned least_region_bits = 14;
// Draws a worker takes at a time where flips are gathered in buckets: tuning, measured on
// the machine of bench/README.md, as the budget is.
inline constexpr uint32_t chunk_draws = uint32_t{1} << 16;
// The bucket memory of all sets together: as much as the largest case leaves within 600 MiB
// beside its two lines and the output's buffer, which may be written into while either
// line is flipped, on whole large pages of 2 MiB.
inline constexpr size_t default_budget = size_t{62} << 20;

// Gathered by region in buckets (buckets.h).
struct Buckets {
  unsigned region_bits = least_region_bits;  // a region holds 2^region_bits positions
  size_t budget = default_budget;            // bucket memory, all sets together
  unsigned spans = 1;                        // spans of the line, each drawing all flips
  unsigned sets = 1;                         // bucket sets, one for each worker
  bool write_prefetch = false;               // bucket lines asked for to be written

  bool operator==(const Buckets&) const = default;
};

using FlipPlan = std::variant<NoFlips, AsDrawn, Slices, Buckets>;

// The plan for `count` flips on a line of n positions by up to `worker_count` workers: none for no
// flips or no line. One worker makes a line's flips in slices, each drawing every flip again,
// only with `fast_draws` (a kernel's that draws eight lanes at once). Plans; starts no thread.
FlipPlan plan_flips(uint32_t n, uint32_t count, unsigned worker_count, const FlipTuning& tuning,
                    bool fast_draws);

// The plan of a line too long for one worker's slices, or one whose flips `sharing`
// workers share (more than one): buckets or shared slices (plan_shared.cc), or in a
// program built without either, as drawn (plan_small.cc). Only `fast_draws` draw every
// flip again in more spans of the line than many workers need.
FlipPlan plan_shared_flips(uint32_t n, unsigned sharing, const FlipTuning& tuning, bool fast_draws);

}  // namespace rotxor::flips
// ---- gen/kernels/kernel.h ----
// The bulk work of a case, over packed bits: drawing the base line, the difference of two
// rotations, the flips, and the expansion to "0"/"1". Every kernel gives the same bits and
// leaves the same state as the plain definition the tests hold them against (a bit at a
// time). Each kernel lives in a folder of its own, its names in a namespace of its build's
// name (the single-file sources hold every kernel side by side), and names the processor
// features it needs.


// ---- gen/kernels/cpu_features.h ----
// What the processor offers that a kernel may need: the features by name, and those of the
// processor this runs on.


namespace rotxor {

// A set of the processor's features, as a kernel needs them.
struct CpuFeatures {
  uint32_t bits = 0;

  constexpr bool includes(CpuFeatures wanted) const { return (wanted.bits & ~bits) == 0; }
  friend constexpr CpuFeatures operator|(CpuFeatures a, CpuFeatures b) { return {a.bits | b.bits}; }
};

namespace cpu_feature {
inline constexpr CpuFeatures none{0};
inline constexpr CpuFeatures avx2{1u << 0};
inline constexpr CpuFeatures bmi2{1u << 1};
inline constexpr CpuFeatures popcnt{1u << 2};
}  // namespace cpu_feature

// The features of the processor this runs on.
CpuFeatures detected_cpu_features();

}  // namespace rotxor

// ---- gen/kernels/kernel.h, on ----
namespace rotxor {

struct Kernel {
  const char* name;
  CpuFeatures required;
  // One draw per position, in order: bit i is 1 when draw(range) < ones_below. n > 0; the
  // padding bits of the last word are 0.
  void (*fill_base)(uint64_t* words, uint32_t n, RandomSource& source, int32_t range,
                    int32_t ones_below);
  // Words first_word .. first_word + count - 1 of the line x, into x[0 .. count), where bit
  // i of the line is bit (i + shift_a) % n of s XOR bit (i + shift_b) % n of s; shifts < n.
  // Where the words take in the last, its padding bits are 0.
  void (*xor_rotations)(uint64_t* x, const uint64_t* s, uint32_t n, uint32_t shift_a,
                        uint32_t shift_b, size_t first_word, size_t count);
  // `count` flips, each at index draw(n), in order, made as `plan` says (flips/plan.h) by
  // the workers, telling `progress` (if not null) of each span of the line that has all its
  // flips, where the plan makes them by spans (flips/progress.h). n > 0.
  void (*apply_flips)(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                      const flips::FlipPlan& plan, Workers& workers, flips::FlipProgress* progress);
  // The characters of `count` bits from `first_bit`, a multiple of 64.
  void (*expand)(const uint64_t* words, size_t first_bit, size_t count, char* out);
  // Whether long lines may be streamed rather than kept: drawn again where the output needs
  // them (run_plan.h). That pays only for a kernel that draws a line three times faster
  // than the system clears fresh memory for it.
  bool streams = false;
  // Whether one worker may make a long line's flips in slices, each drawing every flip
  // again (flips/plan.h): that pays only for a kernel that draws eight lanes at once.
  bool fast_draws = false;
};

// Every kernel this build has that this processor runs, best first, the generic kernel,
// which needs nothing, the last (kernel_list.h).
std::span<const Kernel* const> runnable_kernels();

// The first of them: the best this processor runs.
inline const Kernel& selected_kernel() { return *runnable_kernels().front(); }

}  // namespace rotxor
// ---- platform/standard_output.h ----
// Standard output as both programs write it: the one place that owns the stream, its kind,
// its buffer and its failures.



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
// ---- include/rotxor/run_values.h ----
// The values of a run, as the command line gives them, and the conversion of a text to one
// (part of rotxor.h).


#include <optional>

namespace rotxor {

// The run's values, in the order the command line gives them.
struct RunValues {
  int32_t length = 0;
  int32_t ones_below = 0;
  int32_t draw_range = 0;
  int32_t start_a = 0;
  int32_t start_b = 0;
  int32_t diff_flips = 0;
  int32_t base_flips = 0;
  int32_t seed = 0;
};

// The integer a text stands for, or nothing when it is not one: leading spaces, one sign,
// decimal digits or hexadecimal ones after "$", "x", "X", "0x" or "0X", and nothing else.
std::optional<int32_t> try_parse_int32(std::string_view text);

// The same, raising EConvertError with the text when it does not convert.
int32_t parse_int32(std::string_view text);

}  // namespace rotxor


// ---- gen/case/run_plan.h, on ----
namespace rotxor {

// The sizes that choose, all tuning, measured on the machine of bench/README.md, and what
// the plan needs of the host, as values: the flips' sizes follow the processor's caches
// (flips/tuning.h), the flips a streamed line holds follow its large pages, and the CPUs it
// may use come as the run's workers. Nothing here is read from the system: the program reads
// it once (host_options.cc).
struct RunTuning {
  // Lines of this many positions and more are drawn, made and written by several workers,
  // the base and difference lines in pieces of piece_words words; shorter ones by the
  // calling thread alone, for whom starting threads would cost more than it saves. (Flips
  // are shared as their own tuning says, flips/tuning.h.)
  int32_t shared_line = int32_t{1} << 24;
  size_t piece_words = (size_t{1} << 22) / 64;
  // Lines longer than this are streamed, drawn again where the output needs them, by a
  // kernel that draws three times faster than the system clears fresh memory for a line,
  // when neither line has more than one flip for every positions_per_streamed_flip
  // positions, nor more than its memory holds (the rule: streams_lines, line_holding.cc).
  int32_t longest_kept_line = int32_t{1} << 28;
  int32_t positions_per_streamed_flip = 4096;
  // The system's large pages, on which a long line's memory is laid; 0 for none.
  size_t large_page = 0;
  // The buffer of the output the case is written to, which holds each block the writer
  // fills.
  size_t output_capacity = StandardOutput::default_capacity;
  flips::FlipTuning flips;
};

// What a run is planned with: the kernel, and the tuning, which a test may set as it likes.
struct CaseOptions {
  const Kernel* kernel = nullptr;
  RunTuning tuning;

  // The options for `kernel` with the tuning as measured, the same on every machine.
  static CaseOptions for_kernel(const Kernel& kernel) { return {&kernel, {}}; }
};

// The options of this host: the best kernel this processor runs, the flips tuned to its
// caches, its large pages; read once (host_options.cc), or as measured in a program built
// for one thread (host_options_small.cc).
CaseOptions default_case_options();

// Lines kept as packed bits (kept_lines.h), each with the plan of its flips; where neither
// line has flips, the difference line is not kept but made from the base line a block at a
// time as it is written (its memory is had, on small pages, and nothing is drawn into it),
// which spares the memory's traffic and its faults.
struct KeptLinesPlan {
  flips::FlipPlan difference_flips = flips::NoFlips{};
  flips::FlipPlan base_flips = flips::NoFlips{};
  bool difference_as_written = false;
  bool operator==(const KeptLinesPlan&) const = default;
};

// Lines drawn again a block at a time (streamed_lines.h): their flips are kept as drawn,
// sorted, with no plan of their own.
struct StreamedLinesPlan {
  bool operator==(const StreamedLinesPlan&) const = default;
};

using LinesPlan = std::variant<KeptLinesPlan, StreamedLinesPlan>;

enum class WriterWay {
  alone,   // the calling thread fills each block into the output's buffer
  shared,  // the workers fill blocks of their own in turns (shared_writing.h)
};

// How the lines are written: the way, the characters each call of chars gives (a multiple
// of 64) and, shared, the size of the blocks the workers fill in turns; and whether the
// lines go out beside their flips, each span once it is final (by a companion,
// case_writing.cc).
struct WriterPlan {
  WriterWay way = WriterWay::alone;
  size_t block = 0;
  size_t shared_bytes = 0;
  bool beside_flips = false;
  bool operator==(const WriterPlan&) const = default;
};

struct RunPlan {
  // The run's workers, the calling thread among them: those of its widest step (1 starts no
  // thread). Lines of shared_line positions and more are made and written by all; a line's
  // flips by those its plan shares them among, whatever its length.
  unsigned worker_count = 1;
  // The base and difference lines are made in pieces of this many words, a task each.
  size_t piece_words = 0;
  // How the lines are held, and what that way needs.
  LinesPlan lines = KeptLinesPlan{};
  WriterPlan writer;

  bool operator==(const RunPlan&) const = default;
};

// The plan of the case of `values` for up to `worker_count` workers: from these values
// alone, reading nothing.
RunPlan plan_run(const RunValues& values, const CaseOptions& options, unsigned worker_count);

}  // namespace rotxor

// ---- gen/case/run_memory.h, on ----
namespace rotxor {

class RunMemory {
 public:
  RunMemory() = default;
  // The memory of both lines of `length` positions held as `plan` says, as far as the system
  // gives it.
  static RunMemory try_have(const LinesPlan& plan, int32_t length);

  // Whether both lines' memory was had (or there are no lines).
  bool complete() const {
    return length_ <= 0 || (lines_[0].bytes() != 0 && lines_[1].bytes() != 0);
  }
  // A line's memory, none for an empty line; raises EOutOfMemory where it cannot be had.
  LineMemory take(Line line);

 private:
  int32_t length_ = 0;
  // The difference line's, then the base line's.
  std::array<AlignedMemory::Pages, 2> pages_{};
  std::array<LineMemory, 2> lines_;
};

}  // namespace rotxor

// ---- gen/case/case_construction.h, on ----
namespace rotxor {

// A run's plan and the memory it needs, had before any thread starts.
struct PlannedCase {
  RunPlan plan;
  RunMemory memory;
};

// Plans the case of `values` for up to `worker_count` workers and has its lines' memory;
// where that cannot all be had, the plan is one worker's, so that the run ends as one
// thread's would.
PlannedCase plan_case(const RunValues& values, const CaseOptions& options, unsigned worker_count);

// What the construction tells as it goes: each line of the case once it is final, that is
// once no later step changes it, and on the way the prefix of a line that its flips have
// made final. The difference line is final before the base line's flips.
class LineFinal {
 public:
  // The line's flips begin: where to tell how far the line is final as its flips go (all
  // below a position), or null.
  virtual flips::FlipProgress* flipping(const CaseLines& /*lines*/, Line /*line*/) {
    return nullptr;
  }
  virtual void operator()(const CaseLines& /*lines*/, Line /*line*/) {}
  // The construction raised once the lines were made: nothing may read them now.
  virtual void withdraw() {}

 protected:
  ~LineFinal() = default;
};

// Told nothing, by callers that wait for the whole case.
class NothingTold final : public LineFinal {};

// Builds the planned case with the seeded source, after all flips, by `workers`, which
// have at least the plan's, telling `told` of each line as it becomes final.
std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options, PlannedCase& planned,
                                      Workers& workers, LineFinal& told);

}  // namespace rotxor

// ---- gen/program/generator_run.h, on ----
namespace rotxor {

// Converts the eight arguments, builds the case by up to `threads` threads and writes it;
// every failure is raised.
void run_generator(std::span<const std::string> arguments, StandardOutput& out,
                   const CaseOptions& options = default_case_options(), unsigned threads = 1);

// Runs the generator and turns a failure into the report on standard error. Returns the
// exit status: 0 after the case was written, 1 after a failure.
int run_with_report(const platform::CommandLine& command_line, std::string_view module,
                    Channel& channel, unsigned threads);

}  // namespace rotxor
// ---- gen/program/process_threads.h ----
// The threads of this process's runs.


namespace rotxor {

// As ROTXOR_THREADS sets them among the processors the process may use (thread_setting.h),
// after the warning of a value that is not taken, on standard error in the name of
// `program`; the threads are made small, a change for the whole process that the program
// makes and the library never does (process_threads.cc). A program built for one thread
// reads no setting and has one (process_threads_small.cc).
unsigned process_thread_count(std::string_view program);

}  // namespace rotxor

// ---- gen/program/main.cc, on ----
int main(int argc, char** argv) {
  const rotxor::platform::CommandLine command_line{argc, argv};
  // Prepared before anything can fail, so that even the out-of-memory report needs no memory.
  static const rotxor::platform::ModuleName module = rotxor::platform::start_process(command_line);
  rotxor::report_lost_memory_at_terminate(module);
  const unsigned threads = rotxor::process_thread_count(module.view());
  rotxor::StdoutChannel channel;
  return rotxor::run_with_report(command_line, module.view(), channel, threads);
}
// ---- gen/program/failure_report.cc ----

#include <algorithm>
#include <cstdlib>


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
  if (std::current_exception() == nullptr && lost_memory_report.module != nullptr) {
    write_failure_report(EOutOfMemory(out_of_memory_message, calling_address()),
                         lost_memory_report.module->view());
    std::_Exit(1);
  }
  if (lost_memory_report.previous != nullptr) lost_memory_report.previous();
  std::abort();
}

class BoundedText {
 public:
  explicit BoundedText(std::span<char, report_limit> out) : out_(out) {}
  BoundedText& operator<<(std::string_view text) {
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
  const bool needs_period = !message.empty() && message.back() != '.';
  BoundedText text(out);
  text << "Exception " << class_name << " in module " << module << " at "
       << std::string_view(digits.data(), digits.size()) << ".\r\n"
       << message << (needs_period ? "." : "") << "\r\n";
  return text.size();
}

void report_lost_memory_at_terminate(const platform::ModuleName& module) {
  lost_memory_report.module = &module;
  lost_memory_report.previous = std::set_terminate(report_lost_memory);
}

void write_failure_report(const Exception& error, std::string_view module) {
  char report[report_limit];
  const size_t size =
      format_failure_report(error.class_name(), module, platform::image_offset(error.address()),
                            error.message(), std::span<char, report_limit>(report));
  platform::write_stderr(report, size);
  platform::write_stderr("\r\n", 2);
}

}  // namespace rotxor
// ---- gen/program/generator_run.cc ----


// ---- gen/case/case_writing.h ----
// The program's case, built and written to standard output as the run's plan says
// (case_writing.cc), or alone in a program built for one thread (case_writing_small.cc).
// Where the plan says, the lines go out on a companion thread beside their flips, from the
// difference line's flips on, each block once the construction has told that it is final;
// the rest once the case is built. A failed write is raised after the line it fell in.


namespace rotxor {

// Builds the planned case with the seeded source by `workers` (build_case) and writes it
// to `out`, every failure raised.
void build_and_write(const RunValues& values, RandomSource& source, const CaseOptions& options,
                     PlannedCase& planned, Workers& workers, StandardOutput& out);

// Raises the failure of a write to `out`, if there was one.
inline void check_output(StandardOutput& out) {
  if (const int error = out.take_error(); error != 0) raise_in_out_error(error);
}

}  // namespace rotxor
// ---- gen/program/arguments.h ----
// The generator's eight arguments: which word is which, and how a word becomes an integer.



namespace rotxor {

inline constexpr int argument_count = 8;

// Argument k (from 1) of those after the program's name: empty ones do not count, and
// an argument beyond the last is the empty text.
std::string_view argument_text(std::span<const std::string> arguments, int k);

// Converts arguments 1 to 8 in order; the first that does not convert ends the run.
RunValues read_run_values(std::span<const std::string> arguments);

}  // namespace rotxor

// ---- gen/program/generator_run.cc, on ----
namespace rotxor {

namespace {

int report_failure(const Exception& error, StandardOutput& out, std::string_view module) {
  // Bytes still waiting go out before the report; if they are refused, that failure is
  // the one reported.
  try {
    out.flush();
    check_output(out);
  } catch (const EInOutError& flush_error) {
    write_failure_report(flush_error, module);
    return 1;
  } catch (const std::bad_alloc&) {
    // The flush's own report could not be made: keep the first one.
  }
  write_failure_report(error, module);
  return 1;
}

}  // namespace

void run_generator(std::span<const std::string> arguments, StandardOutput& out,
                   const CaseOptions& options, unsigned threads) {
  const RunValues values = read_run_values(arguments);
  // Planned for this output, whose buffer holds each block the writer fills.
  CaseOptions for_output = options;
  for_output.tuning.output_capacity = out.capacity();
  PlannedCase planned = plan_case(values, for_output, threads);
  // No thread starts before the plan's memory is had.
  Workers workers(planned.plan.worker_count);
  RandomSource source;
  source.seed(values.seed);
  build_and_write(values, source, options, planned, workers, out);
  // The last block is checked like every other, and so is the close: a full disk at the
  // end is a failure.
  out.close();
  check_output(out);
}

int run_with_report(const platform::CommandLine& command_line, std::string_view module,
                    Channel& channel, unsigned threads) {
  StandardOutput out(channel, TerminalFlush::line_end);
  try {
    run_generator(platform::arguments(command_line), out, default_case_options(), threads);
    return 0;
  } catch (const Exception& error) {
    return report_failure(error, out, module);
  } catch (const std::bad_alloc&) {
    return report_failure(EOutOfMemory(out_of_memory_message, calling_address()), out, module);
  }
}

}  // namespace rotxor
// ---- gen/program/process_threads.cc ----


// ---- gen/program/thread_setting.h ----
// How many threads a run may use: ROTXOR_THREADS where it is set, never more than the
// processors this process may run on, where more threads would only take turns. The
// setting changes how fast a case is made, never what is written.


namespace rotxor {

struct ThreadSetting {
  const char* value = nullptr;  // ROTXOR_THREADS as the environment holds it, or null
  unsigned usable_cpus = 1;
};

// The most threads a run starts.
inline constexpr unsigned most_threads = 256;

// Whether the setting's value is one the count takes: unset, empty, or a whole number of 0
// or more, written as an argument may be.
bool setting_is_taken(const ThreadSetting& setting);

// A value that is unset, empty or 0 leaves the processors' count, and so does one that is
// not taken; otherwise the value, never more than the usable processors, nor most_threads.
unsigned thread_count(const ThreadSetting& setting);

// The warning of a value that is not taken, one line: `program`, the variable and its value.
template <class Write>
void warn_of_untaken_setting(const ThreadSetting& setting, std::string_view program, Write write) {
  if (setting.value == nullptr || setting_is_taken(setting)) return;
  write(program);
  write(": ROTXOR_THREADS '");
  write(setting.value);
  write("' is not a whole number of 0 or more: it is ignored\r\n");
}

}  // namespace rotxor
// ---- platform/host.h ----
// What the system tells of the processors a program runs on: how many it may use, their
// caches, and how its threads are made. Only a program with threads and a tuning of its own
// asks (platform/host_posix.cc, platform/host_windows.cc).


namespace rotxor::platform {

// The data caches of the processor, in bytes: the one each core has to itself (the largest
// such) and the last level, which its cores share; 0 where the system does not tell.
struct CacheSizes {
  size_t core = 0;
  size_t last_level = 0;
};
CacheSizes cache_sizes();

// Makes the threads this process starts take little address space, which a case's lines may
// need: small stacks, and one allocator arena for all of them where each would reserve its
// own. A process-wide change, made before the first thread starts.
void prefer_small_threads();

// The processors this process may run on: those of its affinity, no more than a container's
// CPU quota allows where there is one; at least 1.
unsigned usable_cpu_count();

}  // namespace rotxor::platform

// ---- gen/program/process_threads.cc, on ----
namespace rotxor {

unsigned process_thread_count(std::string_view program) {
  platform::prefer_small_threads();
  const ThreadSetting setting{std::getenv("ROTXOR_THREADS"), platform::usable_cpu_count()};
  warn_of_untaken_setting(setting, program, [](std::string_view text) {
    platform::write_stderr(text.data(), text.size());
  });
  return thread_count(setting);
}

}  // namespace rotxor
// ---- gen/program/thread_setting.cc ----



namespace rotxor {

namespace {

bool is_set(const ThreadSetting& setting) {
  return setting.value != nullptr && *setting.value != '\0';
}

}  // namespace

bool setting_is_taken(const ThreadSetting& setting) {
  return !is_set(setting) || try_parse_int32(setting.value).value_or(-1) >= 0;
}

unsigned thread_count(const ThreadSetting& setting) {
  const unsigned usable = std::clamp(setting.usable_cpus, 1u, most_threads);
  const int32_t value = is_set(setting) ? try_parse_int32(setting.value).value_or(0) : 0;
  // 0, as unset, is every processor: the usual way to ask for as many as there are. So is a
  // value that is not taken.
  return value <= 0 ? usable : std::min(static_cast<unsigned>(value), usable);
}

}  // namespace rotxor
// ---- gen/case/case_writing.cc ----


// ---- gen/case/planned_writing.h ----
// The writing of a program with threads (case_writing.cc), told by the construction as it
// goes: where the plan says, a companion thread writes the lines beside their flips, from
// the difference line's flips on, each block once it is told final, the difference line and
// then the base line; once the case is built, the rest goes out in the plan's way from where
// the companion stopped.



namespace rotxor {

class PlannedWriting final : public LineFinal {
 public:
  // Writes to `out` as `plan` says; both outlive it.
  PlannedWriting(StandardOutput& out, const WriterPlan& plan);
  // Stops a companion after its block, if one writes.
  ~PlannedWriting();

  // The companion starts as the difference line's flips begin, and is told how far each
  // line is final as its flips go.
  flips::FlipProgress* flipping(const CaseLines& lines, Line line) override;
  // A line is final: a difference line without flips starts the companion.
  void operator()(const CaseLines& lines, Line line) override;
  void withdraw() override;

  // The rest of the case, once it is built, by `workers` where the plan shares it; a failed
  // write is raised after the line it fell in, or, where the companion met it, after the
  // first line the rest of the writing comes to.
  void finish(const CaseLines& lines, Workers& workers);

 private:
  struct Beside;
  // The companion, where the plan says, from the first time a line is told of.
  void start_beside(const CaseLines& lines);

  StandardOutput& out_;
  const WriterPlan& plan_;
  std::unique_ptr<Beside> beside_;
};

}  // namespace rotxor

// ---- gen/case/case_writing.cc, on ----
namespace rotxor {

void build_and_write(const RunValues& values, RandomSource& source, const CaseOptions& options,
                     PlannedCase& planned, Workers& workers, StandardOutput& out) {
  PlannedWriting writing(out, planned.plan.writer);
  const std::unique_ptr<CaseLines> lines =
      build_case(values, source, options, planned, workers, writing);
  writing.finish(*lines, workers);
}

}  // namespace rotxor
// ---- gen/case/planned_writing.cc ----

#include <cassert>

// ---- gen/case/shared_writing.h ----
// The shared way of writing a case's lines: several workers fill one block, a piece each,
// while the block before it is written, so that making and writing overlap and each block
// is still in the cache when it is written (shared_writing.cc); and the writer of both
// ways, as the run's plan says.


// ---- gen/case/write_lines.h ----
// The bytes of a case as both the program and the library write them: the difference line,
// CR LF, the base line, CR LF, in blocks that start at word boundaries. Written alone here,
// the calling thread filling each block straight into the output's buffer; or shared, by
// several workers (shared_writing.h). Everything either way needs is had before the first
// byte (the working memory of chars among it, one for each worker that writes): a want of
// memory leaves the output empty, only a failed write leaves a prefix.

#include <concepts>


namespace rotxor {

// Where the bytes go: a buffer of its own, written into in place or by copy.
template <class Out>
concept CaseOutput = requires(Out& out, const Out& held, size_t count, std::string_view bytes) {
  out.prepare();                                  // has the buffer, or raises
  { out.reserve(count) } -> std::same_as<char*>;  // room for count <= capacity() bytes
  out.commit(count);
  out.write(bytes);
  out.end_line();
  { held.failed() } -> std::convertible_to<bool>;  // a write failed: nothing more goes out
  { held.capacity() } -> std::convertible_to<size_t>;
};

namespace writing {

// A line from its character `from` on (a multiple of 64, or the line's length) by the
// calling thread alone, a block at a time into the output's buffer, until a write fails.
template <CaseOutput Out>
void write_line_alone(const CaseLines& lines, Line line, Out& out, size_t block, uint64_t* working,
                      size_t from) {
  const auto size = static_cast<size_t>(lines.length());
  const size_t room = out.capacity() / block * block;
  for (size_t first = from; first < size && !out.failed(); first += room) {
    const size_t count = std::min(room, size - first);
    lines.chars(line, first, count, out.reserve(count), working);
    out.commit(count);
  }
}

}  // namespace writing

// Both lines by the calling thread alone, in blocks of `block` characters (a multiple of 64
// that the output's buffer holds), the output's buffer and the working memory of chars had
// first (else std::bad_alloc). check() is called after each line's end and raises the
// failure of a write, if there was one.
template <CaseOutput Out, class Check>
void write_lines_alone(const CaseLines& lines, Out& out, size_t block, Check check) {
  out.prepare();
  assert(block >= 64 && block % 64 == 0 && block <= out.capacity());
  const size_t words = lines.working_words();
  const std::unique_ptr<uint64_t[]> working(words > 0 ? new (std::nothrow) uint64_t[words]
                                                      : nullptr);
  if (words > 0 && !working) throw std::bad_alloc();
  for (const Line line : {Line::difference, Line::base}) {
    writing::write_line_alone(lines, line, out, block, working.get(), 0);
    out.end_line();
    check();
  }
}

}  // namespace rotxor


// ---- gen/case/shared_writing.h, on ----
namespace rotxor {

// Where the shared way's blocks go.
class BlockSink {
 public:
  virtual void write(std::string_view bytes) = 0;
  // Whether a write has failed: nothing more goes out.
  virtual bool failed() const = 0;

 protected:
  ~BlockSink() = default;
};

// The shared way with its memory: two blocks, and the working memory of chars for each
// worker that writes.
class SharedWriting {
 public:
  virtual ~SharedWriting() = default;

  // One line of `lines` from its character `from` on (a multiple of 64, or the line's
  // length: nothing), without its end.
  virtual void write_line(const CaseLines& lines, Line line, size_t from, BlockSink& out,
                          Workers& workers) = 0;
};

// The shared way for `lines` in blocks of `shared_bytes` (whole pieces of `block` bytes), or
// none, without raising, where its memory cannot be had.
std::unique_ptr<SharedWriting> try_have_shared_writing(const CaseLines& lines, Workers& workers,
                                                       size_t block, size_t shared_bytes);

namespace writing {

// The output as the shared way writes into it.
template <CaseOutput Out>
class SinkOf final : public BlockSink {
 public:
  explicit SinkOf(Out& out) : out_(out) {}
  void write(std::string_view bytes) override { out_.write(bytes); }
  bool failed() const override { return out_.failed(); }

 private:
  Out& out_;
};

}  // namespace writing

// How far another writer took a case: the lines before `line` with their ends, and `chars`
// characters of `line` (a multiple of 64, or its length).
struct WrittenSoFar {
  Line line = Line::difference;
  size_t chars = 0;
};

// Both lines in the way the run's plan says (run_plan.h), as write_lines_alone says, from
// where another writer left them; where the shared way's memory cannot be had, the calling
// thread writes alone, in the memory one thread needs.
template <CaseOutput Out, class Check>
void write_lines_from(const CaseLines& lines, Out& out, const WriterPlan& plan, Workers& workers,
                      Check check, WrittenSoFar written) {
  // The output's buffer first, as one thread has it first.
  out.prepare();
  const std::unique_ptr<SharedWriting> shared =
      plan.way == WriterWay::shared
          ? try_have_shared_writing(lines, workers, plan.block, plan.shared_bytes)
          : nullptr;
  // Alone, the working memory of chars for the calling thread.
  const size_t words = shared ? 0 : lines.working_words();
  const std::unique_ptr<uint64_t[]> working(words > 0 ? new (std::nothrow) uint64_t[words]
                                                      : nullptr);
  if (words > 0 && !working) throw std::bad_alloc();
  writing::SinkOf<Out> sink(out);
  assert(plan.block >= 64 && plan.block % 64 == 0 && plan.block <= out.capacity());
  for (const Line line : {Line::difference, Line::base}) {
    // A line the other writer ended: the failure of a write in it is raised now.
    if (line != written.line && written.line == Line::base) {
      check();
      continue;
    }
    const size_t from = line == written.line ? written.chars : 0;
    if (shared) {
      shared->write_line(lines, line, from, sink, workers);
    } else {
      writing::write_line_alone(lines, line, out, plan.block, working.get(), from);
    }
    out.end_line();
    check();
  }
}

// Both lines, from the start.
template <CaseOutput Out, class Check>
void write_lines(const CaseLines& lines, Out& out, const WriterPlan& plan, Workers& workers,
                 Check check) {
  write_lines_from(lines, out, plan, workers, check, {});
}

}  // namespace rotxor
// ---- gen/flips/progress.h ----
// What a line's flips tell as they are made: the positions that have had all their flips,
// a prefix of the line, so that a writer may take them while the rest is flipped. Told by
// the thread that called for the flips, between the workers' tasks; a plan that makes the
// line's flips at once tells nothing, as its caller knows the line final when they end.


namespace rotxor::flips {

class FlipProgress {
 public:
  // Every position below `positions` has had all its flips: no later flip of this call
  // changes a word that holds one of them.
  virtual void flipped_below(uint32_t positions) = 0;

 protected:
  ~FlipProgress() = default;
};

}  // namespace rotxor::flips
// ---- gen/threads/companion.h ----
// A companion: one task on a thread of its own while the calling thread goes on with other
// work (the workers' among it), started as the workers' threads are, only while memory stays
// free beside it. Where no thread starts, or the build has none, the task runs on the
// calling thread when it waits for it: a task must give the same bytes either way.



namespace rotxor {

class Companion {
 public:
  Companion();
  Companion(const Companion&) = delete;
  Companion& operator=(const Companion&) = delete;
  // Waits for the task, as wait() does.
  ~Companion();

  // Starts task(0, 0), whose callable outlives the wait and which raises nothing; at most
  // once.
  void start(TaskRef task);
  // Returns once the task has run: on its thread, or here where none started.
  void wait();

 private:
  struct Thread;
  std::optional<TaskRef> task_;
  std::unique_ptr<Thread> thread_;
};

}  // namespace rotxor
// ---- gen/threads/guarded.h ----
// State that a companion's task waits on while the calling thread changes it (companion.h):
// held under a lock where the build has threads. Without them the task runs only when it
// is waited for, after every change, and never needs to wait.


// ---- gen/threads/std_threads.h ----
// The one place that asks whether the standard library has threads: libstdc++ built without
// them (as for mingw-w64's win32 thread model before GCC 13) has no std::thread, std::mutex
// or condition variables, and there the calling thread does all the work.


#if (defined(__GLIBCXX__) && !defined(_GLIBCXX_HAS_GTHREADS)) || defined(_LIBCPP_HAS_NO_THREADS)
#define ROTXOR_STD_THREADS 0
#else
#define ROTXOR_STD_THREADS 1
#endif

// ---- gen/threads/guarded.h, on ----
#if ROTXOR_STD_THREADS
#include <condition_variable>
#include <mutex>
#endif

namespace rotxor {

template <class State>
class Guarded {
 public:
  // Changes the state, change(state), and wakes the task that waits on it. The caller
  // keeps the state alive until the task is waited for.
  template <class Change>
  void change(Change change) {
#if ROTXOR_STD_THREADS
    {
      const std::lock_guard lock(mutex_);
      change(state_);
    }
    changed_.notify_all();
#else
    change(state_);
#endif
  }

  // Waits until ready(state) holds, and returns the state as it was then.
  template <class Ready>
  State wait_until(Ready ready) {
#if ROTXOR_STD_THREADS
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ready(state_); });
#else
    static_cast<void>(ready);  // with NDEBUG, as the assert goes
    assert(ready(state_));
#endif
    return state_;
  }

 private:
  State state_{};
#if ROTXOR_STD_THREADS
  std::mutex mutex_;
  std::condition_variable changed_;
#endif
};

}  // namespace rotxor

// ---- gen/case/planned_writing.cc, on ----
namespace rotxor {

// The companion's task: the case's bytes in order, each block once the construction has
// told that its characters are final, until the construction is over; the base line without
// its end, which the rest of the writing gives.
struct PlannedWriting::Beside {
  // What a line's flips tell, passed on to the companion.
  struct Flipped final : flips::FlipProgress {
    Flipped(Beside& beside, Line line) : beside(beside), line(line) {}
    void flipped_below(uint32_t positions) override { beside.final_below(line, positions); }
    Beside& beside;
    Line line;
  };

  // What the construction has told: the characters of each line that are final.
  struct Told {
    size_t final_chars[2] = {0, 0};  // the difference line's, the base line's
    bool stopping = false;
    size_t& final_of(Line line) { return final_chars[line == Line::base ? 1 : 0]; }
    size_t final_of(Line line) const { return final_chars[line == Line::base ? 1 : 0]; }
  };

  Beside(const CaseLines& lines, StandardOutput& out, size_t block)
      : lines(lines), out(out), block(block) {}

  // Every character of `line` below `chars` is final.
  void final_below(Line line, size_t chars) {
    told.change([&](Told& state) { state.final_of(line) = std::max(state.final_of(line), chars); });
  }
  // The companion goes no further than its block.
  void stop() {
    told.change([](Told& state) { state.stopping = true; });
  }

  void operator()(size_t /*task*/, unsigned /*worker*/) {
    const auto size = static_cast<size_t>(lines.length());
    const size_t room = out.capacity() / block * block;
    assert(room > 0);
    for (const Line line : {Line::difference, Line::base}) {
      for (size_t chars = 0; chars < size;) {
        const size_t count = std::min(room, size - chars);
        if (!final_by(line, chars + count) || out.failed()) return;
        lines.chars(line, chars, count, out.reserve(count), nullptr);
        out.commit(count);
        chars += count;
        written.chars = chars;
      }
      if (line == Line::base) return;
      out.end_line();
      written = {Line::base, 0};
    }
  }

  // Waits until the characters of `line` below `end` are final: false if told to stop first.
  bool final_by(Line line, size_t end) {
    const Told now = told.wait_until(
        [&](const Told& state) { return state.stopping || state.final_of(line) >= end; });
    return !now.stopping;
  }

  const CaseLines& lines;
  StandardOutput& out;
  size_t block;
  Flipped difference_flipped{*this, Line::difference};
  Flipped base_flipped{*this, Line::base};
  Guarded<Told> told;
  WrittenSoFar written;  // by the companion, read once it is waited for
  Companion companion;   // destroyed first: waits for the task
};

PlannedWriting::PlannedWriting(StandardOutput& out, const WriterPlan& plan)
    : out_(out), plan_(plan) {}

PlannedWriting::~PlannedWriting() {
  if (beside_) beside_->stop();
}

flips::FlipProgress* PlannedWriting::flipping(const CaseLines& lines, Line line) {
  if (line == Line::difference) start_beside(lines);
  if (!beside_) return nullptr;
  return line == Line::base ? &beside_->base_flipped : &beside_->difference_flipped;
}

void PlannedWriting::operator()(const CaseLines& lines, Line line) {
  if (line == Line::difference) start_beside(lines);
  if (beside_) beside_->final_below(line, static_cast<size_t>(lines.length()));
}

void PlannedWriting::withdraw() {
  if (!beside_) return;
  beside_->stop();
  beside_->companion.wait();
  beside_.reset();
}

void PlannedWriting::finish(const CaseLines& lines, Workers& workers) {
  WrittenSoFar written;
  if (beside_) {
    beside_->stop();
    beside_->companion.wait();
    written = beside_->written;
  }
  write_lines_from(
      lines, out_, plan_, workers, [&] { check_output(out_); }, written);
}

void PlannedWriting::start_beside(const CaseLines& lines) {
  // The plan writes beside the flips only a long line's case, whose flips raise nothing, so
  // that no failure follows the first byte (and were one raised, withdraw() stops the
  // companion before the lines go).
  if (!plan_.beside_flips || beside_) return;
  // Kept lines with flips, read with no working memory.
  assert(lines.working_words() == 0);
  // The output's buffer first, as the writer has it first; without memory for the rest, the
  // case is written once it is built.
  out_.prepare();
  beside_.reset(new (std::nothrow) Beside(lines, out_, plan_.block));
  if (beside_) beside_->companion.start(*beside_);
}

}  // namespace rotxor
// ---- gen/case/host_options.cc ----
// The options of this host, read once: the best kernel this processor runs, the flips tuned
// to its caches and its prefetches, its large pages.
// ---- gen/kernels/write_prefetch.h ----
// Whether the processor this runs on asks for a cache line to be written (x86's PRFCHW, the
// buckets' write prefetch in flips/buckets.cc).

namespace rotxor {

bool processor_prefetches_to_write();

}  // namespace rotxor

// ---- gen/case/host_options.cc, on ----
namespace rotxor {

CaseOptions default_case_options() {
  static const CaseOptions options = [] {
    CaseOptions read = CaseOptions::for_kernel(selected_kernel());
    const platform::CacheSizes caches = platform::cache_sizes();
    read.tuning.flips = flips::FlipTuning::for_caches(caches.core, caches.last_level);
    read.tuning.flips.write_prefetch = processor_prefetches_to_write();
    read.tuning.large_page = platform::large_page_size();
    return read;
  }();
  return options;
}

}  // namespace rotxor
// ---- gen/case/library.cc ----
// The calls of rotxor.h: the case as text, and as the bytes the program writes.
// ---- gen/case/library.h ----
// The library's calls with the choices a test makes (the kernel, the lines' holding).

#include <functional>

// ---- include/rotxor/rotxor.h ----
// rotxor: test cases for a problem about cyclic rotations of bit strings. A case is two
// lines of "0"/"1" of one length: the difference line, which marks where two rotations of a
// random base line differ, and the base line; both may carry random flips. The same values
// give the same case on every platform. Every failure of the library's is thrown as one of
// the classes of errors.h (EOutOfMemory where memory runs out), all derived from
// std::exception.
//
// Threads: every call here may run at the same time as any other from other threads, each
// with its own arguments; a RandomSource, a stream or a sink must not be shared between
// calls that run at the same time.


#include <iosfwd>

// ---- include/rotxor/version.h ----
// The version of rotxor, as the build was configured.

#define ROTXOR_VERSION_MAJOR 1
#define ROTXOR_VERSION_MINOR 0
#define ROTXOR_VERSION_PATCH 0
#define ROTXOR_VERSION "1.0.0"

// ---- include/rotxor/rotxor.h, on ----
namespace rotxor {

// The case of `values`, drawn from a source seeded with values.seed, as rotxor_gen writes
// it but without the line ends.
struct CaseText {
  std::string difference;
  std::string base;
};
CaseText generate_case(const RunValues& values);

// Writes the bytes rotxor_gen writes for `values`, both lines with their CR LF, in blocks
// and within the program's memory: long cases are never held whole. Whatever the sink
// raises leaves write_case as it was raised, after the blocks before it, but a
// std::bad_alloc, which leaves it as EOutOfMemory, as wherever memory runs out here. A
// failure of the stream, in its state or raised by it (std::ios_base::failure where its
// exceptions are on), is EInOutError. The stream is flushed at the end, and a failure there
// is raised too; it must be a binary one, as a text stream on Windows writes each CR LF as
// CR CR LF.
void write_case(const RunValues& values, std::ostream& out);
void write_case(const RunValues& values, const std::function<void(std::string_view)>& sink);

}  // namespace rotxor


// ---- gen/case/library.h, on ----
namespace rotxor {

void write_case(const RunValues& values, const std::function<void(std::string_view)>& sink,
                const CaseOptions& options);

}  // namespace rotxor

// ---- gen/case/library.cc, on ----
#include <ostream>

// ---- gen/case/unplanned_case.h ----
// The case in one call, for callers without a plan of their own (the library, tests): it
// is planned here, for the workers given.



namespace rotxor {

std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options, Workers& workers);
// The same with one worker.
std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options = default_case_options());

}  // namespace rotxor

// ---- gen/case/library.cc, on ----
namespace rotxor {

namespace {

// Want of memory leaves the library as EOutOfMemory, wherever it arose.
template <class Call>
auto with_library_errors(Call call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    raise_out_of_memory();
  }
}

// A stream's failure, in its state or raised by it (std::ios_base::failure where its
// exceptions are on), is a failed write; the error classes and want of memory stay as
// they are.
template <class Call>
void on_stream(std::ostream& out, Call call) {
  try {
    call();
  } catch (const Exception&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    raise_in_out_error(platform::write_fault_error());
  }
  if (!out) raise_in_out_error(platform::write_fault_error());
}

std::string text_of(const CaseLines& lines, Line line) {
  std::string chars(static_cast<size_t>(lines.length()), '0');
  std::vector<uint64_t> working(lines.working_words());
  lines.chars(line, 0, chars.size(), chars.data(), working.data());
  return chars;
}

// The program's buffer, handed to the sink a block at a time.
class SinkOutput {
 public:
  SinkOutput(const std::function<void(std::string_view)>& sink, size_t capacity)
      : sink_(sink), buffer_(capacity) {}

  // What the sink raises is the caller's own, and leaves as it is.
  void prepare() {}
  char* reserve(size_t) { return buffer_.data(); }
  void commit(size_t count) { sink_({buffer_.data(), count}); }
  void write(std::string_view bytes) { sink_(bytes); }
  void end_line() { sink_("\r\n"); }
  bool failed() const { return false; }
  size_t capacity() const { return buffer_.size(); }

 private:
  const std::function<void(std::string_view)>& sink_;
  std::vector<char> buffer_;
};

}  // namespace

void write_case(const RunValues& values, const std::function<void(std::string_view)>& sink,
                const CaseOptions& options) {
  with_library_errors([&] {
    // Planned as the program plans a run, for the calling thread alone.
    PlannedCase planned = plan_case(values, options, 1);
    RandomSource source;
    source.seed(values.seed);
    Workers one;
    NothingTold told;
    const std::unique_ptr<CaseLines> lines =
        build_case(values, source, options, planned, one, told);
    SinkOutput out(sink, options.tuning.output_capacity);
    write_lines(*lines, out, planned.plan.writer, one, [] {});
  });
}

CaseText generate_case(const RunValues& values) {
  return with_library_errors([&] {
    RandomSource source;
    source.seed(values.seed);
    const std::unique_ptr<CaseLines> lines = build_case(values, source);
    return CaseText{text_of(*lines, Line::difference), text_of(*lines, Line::base)};
  });
}

void write_case(const RunValues& values, const std::function<void(std::string_view)>& sink) {
  write_case(values, sink, default_case_options());
}

void write_case(const RunValues& values, std::ostream& out) {
  with_library_errors([&] {
    write_case(values, [&out](std::string_view bytes) {
      on_stream(out, [&] { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); });
    });
    // The last bytes are checked as every other: a stream that refuses them at its flush
    // has not taken the case.
    on_stream(out, [&] { out.flush(); });
  });
}

}  // namespace rotxor
// ---- gen/case/line_holding.cc ----
// ---- gen/case/line_holding.h ----
// How a case's lines are held, as its plan says: kept as packed bits, or streamed, and when
// they are streamed (line_holding.cc); a program built for kept lines alone takes
// line_holding_small.cc.



namespace rotxor {

// Whether the lines of `values` are streamed rather than kept under `options`, as their
// tuning says (RunTuning::longest_kept_line): the plan asks.
bool streams_lines(const RunValues& values, const CaseOptions& options);

// The holder of a case's lines of `length` positions as `plan` says, which asks for no memory.
std::unique_ptr<CaseLines> make_lines(const LinesPlan& plan, int32_t length, const Kernel& kernel);

}  // namespace rotxor


// ---- gen/case/kept_lines.h ----
// Both lines kept as packed bits, each made in place by the kernel.

// ---- gen/case/bit_text.h ----
// BitText: a line of "0" and "1" kept as packed bits (position p, counted from 1, is bit
// (p - 1) % 64 of word (p - 1) / 64). Bits past the length are 0 once the line is made,
// and one zero word follows the last, so that a 64-bit window may start at any bit.


// ---- gen/bits/bit_words.h ----
// Word-level pieces of packed lines (bit i of a line is bit i % 64 of word i / 64, which
// ties the lines to 64-bit words but not to the byte order): 64-bit windows, the walk of a
// rotation in runs of words with its wrap at the line's end, and the lanes of generator
// states a block of draws needs.


// ---- gen/bits/ceil_div.h ----
// Division that rounds up: how many parts of b a whole of a takes, without the overflow of
// (a + b - 1) / b.


namespace rotxor {

template <std::unsigned_integral A, std::unsigned_integral B>
constexpr std::common_type_t<A, B> ceil_div(A a, B b) {
  return a / b + (a % b != 0 ? 1 : 0);
}

}  // namespace rotxor

// ---- gen/bits/bit_words.h, on ----
namespace rotxor::bit_words {

// The words that hold n bits.
constexpr size_t words_for(uint64_t n) { return static_cast<size_t>(ceil_div(n, 64u)); }

// Bits q .. q + 63 of a packed line; reads the word after q's, which the zero word after
// the line keeps in bounds.
inline uint64_t window(const uint64_t* s, uint64_t q) {
  const uint64_t word = q / 64;
  const unsigned shift = q % 64;
  if (shift == 0) return s[word];
  return (s[word] >> shift) | (s[word + 1] << (64 - shift));
}

inline uint64_t low_bits_mask(uint64_t count) {
  return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

inline uint64_t last_word_mask(uint64_t n) { return low_bits_mask((n - 1) % 64 + 1); }

// The word at q < n of a rotation: the `n - q` bits from q to the line's end, followed by
// the line's first word. Bits beyond the first n are unspecified.
inline uint64_t wrapped_word(uint64_t from_q, uint64_t first_word, uint64_t n, uint64_t q) {
  const uint64_t rest = n - q;
  if (rest >= 64) return from_q;
  return (from_q & low_bits_mask(rest)) | (first_word << rest);
}

// Walks `count` words of rotations of a line of n bits that are at the bits q[i] < n. A run
// of words whose windows all lie inside the line goes to run(at, q, words); a word at which
// a window wraps at the line's end goes to wrap(at, q); `at` counts the words walked.
template <size_t Rotations, class Run, class Wrap>
void walk_rotations(uint64_t n, std::array<uint64_t, Rotations> q, size_t count, Run run,
                    Wrap wrap) {
  for (size_t at = 0; at < count;) {
    uint64_t words = count - at;
    for (const uint64_t position : q) words = std::min(words, (n - position) / 64);
    if (words > 0) {
      run(at, q, words);
    } else {
      wrap(at, q);
      words = 1;
    }
    at += words;
    for (uint64_t& position : q) {
      position += 64 * words;
      if (position >= n) position %= n;
    }
  }
}

// The first `count` words of x from windows of s at qa and qb on, none of which reaches
// the line's end, a word at a time.
inline void xor_inner_windows(uint64_t* x, const uint64_t* s, uint64_t qa, uint64_t qb,
                              size_t count) {
  for (size_t k = 0; k < count; ++k) x[k] = window(s, qa + 64 * k) ^ window(s, qb + 64 * k);
}

inline void toggle(uint64_t* words, uint32_t index) {
  words[index / 64] ^= uint64_t{1} << (index % 64);
}

// Asks for the cache line of `address` ahead of its use; only a hint.
inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address, 0, 3);
#else
  (void)address;
#endif
}

// The states of the next `Lanes` draws, so that lane j holds the state of draw j + 1.
template <size_t Lanes>
std::array<uint32_t, Lanes> lane_states(uint32_t state) {
  std::array<uint32_t, Lanes> lanes{};
  for (size_t j = 0; j < Lanes; ++j) lanes[j] = state = lcg_step(state);
  return lanes;
}

}  // namespace rotxor::bit_words

// ---- gen/case/bit_text.h, on ----
namespace rotxor {

class BitText {
 public:
  BitText() = default;
  // A line of `length` positions (none for 0 or less) in `memory` had for it, whose words
  // the caller fills completely, padding included.
  BitText(int32_t length, LineMemory memory);

  int32_t length() const { return length_; }

  uint64_t* words() { return memory_.words(); }
  const uint64_t* words() const { return memory_.words(); }
  size_t word_count() const {
    return length_ > 0 ? bit_words::words_for(static_cast<uint32_t>(length_)) : 0;
  }

 private:
  int32_t length_ = 0;
  LineMemory memory_;
};

}  // namespace rotxor

// ---- gen/case/kept_lines.h, on ----
namespace rotxor {

class KeptLines final : public CaseLines {
 public:
  // Lines whose flips are made as `plan` says.
  KeptLines(int32_t length, const Kernel& kernel, const KeptLinesPlan& plan)
      : CaseLines(length), kernel_(kernel), plan_(plan) {}

  void make_base(RandomSource& source, int32_t range, int32_t ones_below, LineMemory memory,
                 size_t piece_words, Workers& workers) override;
  void make_difference(uint32_t shift_a, uint32_t shift_b, LineMemory memory, size_t piece_words,
                       Workers& workers) override;
  void flip(Line line, RandomSource& source, uint32_t count, Workers& workers,
            flips::FlipProgress* progress) override;

  // Read from the kept bits; a difference line made as it is written, a block of bits at a
  // time in `working`.
  void chars(Line line, size_t first, size_t count, char* out, uint64_t* working) const override;
  size_t working_words() const override {
    return plan_.difference_as_written ? block_bits / 64 : 0;
  }

 private:
  // The bits of a difference line made as it is written at a time: a block that stays in
  // the core's first cache.
  static constexpr size_t block_bits = size_t{1} << 15;

  uint32_t positions() const { return static_cast<uint32_t>(length()); }

  const Kernel& kernel_;
  KeptLinesPlan plan_;
  BitText base_;
  BitText difference_;
  uint32_t shift_a_ = 0;
  uint32_t shift_b_ = 0;
};

}  // namespace rotxor
// ---- gen/case/streamed_lines.h ----
// Lines that are not kept but drawn again, a block at a time, where the output needs them.
// With the generator's jump-ahead any bit of the base line is one map of its first state
// away, so a rotation is the base line drawn from another bit on; only the flips are kept,
// sorted. This pays when the flips are few: the lines' memory is reserved as kept lines
// would take it, so that a case fails where it would, but it is never written but for
// the flips, and the lines' bits never leave the cache.



namespace rotxor {

// The base line of length n drawn again from the generator's state before its first bit.
class BaseRedraw {
 public:
  BaseRedraw() = default;
  BaseRedraw(uint32_t n, uint32_t first_state, int32_t range, int32_t ones_below,
             const Kernel& kernel);

  // `count` words of the line's bits from bit q on; bits past its end are those the draws
  // after its last would give.
  void words_from(uint64_t q, uint64_t* words, size_t count) const;
  // The words of the rotation that begins at bit `shift`, from its bit q on: the line's
  // bits from (shift + q) mod n on, going on at its start after its end.
  void rotation_words(uint64_t shift, uint64_t q, uint64_t* words, size_t count) const;

 private:
  uint32_t n_ = 0;
  uint32_t first_state_ = 0;
  int32_t range_ = 0;
  int32_t ones_below_ = 0;
  const Kernel* kernel_ = nullptr;
  uint64_t first_word_ = 0;
};

// How many flip positions the memory of a streamed line of `length` positions holds, laid
// on large pages of `large_page` bytes (0: none).
size_t streamed_flip_capacity(int32_t length, size_t large_page);

class StreamedLines final : public CaseLines {
 public:
  StreamedLines(int32_t length, const Kernel& kernel) : CaseLines(length), kernel_(kernel) {}

  // The base line is not drawn: the source moves on past its draws. The lines' memory is
  // reserved (AlignedMemory::Pages::reserved): only their flips are written into it.
  void make_base(RandomSource& source, int32_t range, int32_t ones_below, LineMemory memory,
                 size_t piece_words, Workers& workers) override;
  void make_difference(uint32_t shift_a, uint32_t shift_b, LineMemory memory, size_t piece_words,
                       Workers& workers) override;
  // The positions are drawn in order and kept sorted in the line's memory, at most
  // as many as its memory holds (streamed_flip_capacity); all at once.
  void flip(Line line, RandomSource& source, uint32_t count, Workers& workers,
            flips::FlipProgress* progress) override;

  void chars(Line line, size_t first, size_t count, char* out, uint64_t* working) const override;
  // Two blocks of bits: the difference line is drawn as two rotations.
  size_t working_words() const override { return 2 * block_bits / 64; }

 private:
  // The bits drawn at a time.
  static constexpr size_t block_bits = size_t{1} << 18;

  void block_chars(Line line, size_t first, size_t count, char* out, uint64_t* working) const;

  const Kernel& kernel_;
  LineMemory base_memory_;
  LineMemory difference_memory_;
  BaseRedraw base_;
  uint32_t shift_a_ = 0;
  uint32_t shift_b_ = 0;
  std::span<const uint32_t> base_flips_;
  std::span<const uint32_t> difference_flips_;
};

}  // namespace rotxor

// ---- gen/case/line_holding.cc, on ----
namespace rotxor {

// Long lines with few flips, by a kernel that draws fast enough. A streamed line's flips are
// kept in the memory the line would take, laid on the large pages as the line's would be,
// which holds so many of them.
bool streams_lines(const RunValues& values, const CaseOptions& options) {
  const RunTuning& tuning = options.tuning;
  if (!options.kernel->streams || values.length <= tuning.longest_kept_line) return false;
  const auto held = static_cast<int64_t>(streamed_flip_capacity(values.length, tuning.large_page));
  const int64_t most = std::min<int64_t>(values.length / tuning.positions_per_streamed_flip, held);
  return values.diff_flips <= most && values.base_flips <= most;
}

std::unique_ptr<CaseLines> make_lines(const LinesPlan& plan, int32_t length, const Kernel& kernel) {
  if (const auto* kept = std::get_if<KeptLinesPlan>(&plan)) {
    return std::make_unique<KeptLines>(length, kernel, *kept);
  }
  return std::make_unique<StreamedLines>(length, kernel);
}

}  // namespace rotxor
// ---- gen/case/shared_writing.cc ----



namespace rotxor {

namespace {

// The memory of the shared way: its two blocks of `size` bytes, and the working memory of
// chars, `words` for each of `writers` workers; had together or not at all, without
// raising.
class SharedMemory {
 public:
  SharedMemory() = default;
  static SharedMemory try_have(size_t size, size_t words, unsigned writers) {
    SharedMemory memory;
    memory.blocks_[0].reset(new (std::nothrow) char[size]);
    memory.blocks_[1].reset(new (std::nothrow) char[size]);
    if (words <= SIZE_MAX / sizeof(uint64_t) / writers) {
      memory.working_.reset(new (std::nothrow) uint64_t[words * writers]);
    }
    if (!memory.blocks_[0] || !memory.blocks_[1] || !memory.working_) return {};
    memory.size_ = size;
    memory.words_ = words;
    return memory;
  }
  explicit operator bool() const { return size_ != 0; }
  size_t size() const { return size_; }
  char* block(size_t round) const { return blocks_[round % 2].get(); }
  uint64_t* working(unsigned worker) const { return working_.get() + worker * words_; }

 private:
  std::unique_ptr<char[]> blocks_[2];
  std::unique_ptr<uint64_t[]> working_;
  size_t size_ = 0;
  size_t words_ = 0;
};

// In round r the workers fill block r % 2 while one of them writes the block of round r - 1,
// each worker in working memory of its own.
class SharedWriter final : public SharedWriting {
 public:
  SharedWriter(SharedMemory memory, size_t block) : shared_(std::move(memory)), block_(block) {}

  void write_line(const CaseLines& lines, Line line, size_t from, BlockSink& out,
                  Workers& workers) override {
    const auto size = static_cast<size_t>(lines.length());
    const size_t room = shared_.size();
    const size_t rounds = ceil_div(size - std::min(from, size), room);
    for (size_t round = 0; round <= rounds && !out.failed(); ++round) {
      const size_t first = from + round * room;
      const size_t count = round < rounds ? std::min(room, size - first) : 0;
      const size_t pieces = ceil_div(count, block_);
      char* const filled = shared_.block(round);
      const std::string_view written(shared_.block(round + 1),
                                     round > 0 ? std::min(room, size - (first - room)) : 0);
      // Task 0 writes the block before, the others fill this one.
      workers.run(pieces + 1, [&](size_t k, unsigned worker) {
        if (k == 0) {
          if (!written.empty()) out.write(written);
          return;
        }
        const size_t at = (k - 1) * block_;
        lines.chars(line, first + at, std::min(block_, count - at), filled + at,
                    shared_.working(worker));
      });
    }
  }

 private:
  SharedMemory shared_;
  size_t block_;
};

}  // namespace

std::unique_ptr<SharedWriting> try_have_shared_writing(const CaseLines& lines, Workers& workers,
                                                       size_t block, size_t shared_bytes) {
  const size_t shared_size = std::max(block, shared_bytes / block * block);
  // A round has a task for each piece of a block and one that writes.
  SharedMemory memory = SharedMemory::try_have(shared_size, lines.working_words(),
                                               workers.count_for(shared_size / block + 1));
  if (!memory) return nullptr;
  return std::unique_ptr<SharedWriting>(new (std::nothrow) SharedWriter(std::move(memory), block));
}

}  // namespace rotxor
// ---- gen/case/streamed_lines.cc ----



namespace rotxor {

namespace {

// The memory of a line, as space for flip positions; only ever written and read as such, so
// the byte order does not matter.
std::span<uint32_t> positions_in(const LineMemory& memory) {
  return {reinterpret_cast<uint32_t*>(memory.words()), memory.bytes() / sizeof(uint32_t)};
}

// Toggles the flips among the `count` bits from `first` on, which `words` holds.
void toggle_flips(std::span<const uint32_t> sorted, size_t first, size_t count, uint64_t* words) {
  const size_t end = first + count;
  for (auto at = std::lower_bound(sorted.begin(), sorted.end(), first);
       at != sorted.end() && *at < end; ++at) {
    bit_words::toggle(words, static_cast<uint32_t>(*at - first));
  }
}

}  // namespace

size_t streamed_flip_capacity(int32_t length, size_t large_page) {
  return LineMemory::bytes_for(length, large_page) / sizeof(uint32_t);
}

BaseRedraw::BaseRedraw(uint32_t n, uint32_t first_state, int32_t range, int32_t ones_below,
                       const Kernel& kernel)
    : n_(n), first_state_(first_state), range_(range), ones_below_(ones_below), kernel_(&kernel) {
  words_from(0, &first_word_, 1);
}

void BaseRedraw::words_from(uint64_t q, uint64_t* words, size_t count) const {
  RandomSource source;
  source.set_state(first_state_);
  source.advance(q);
  kernel_->fill_base(words, static_cast<uint32_t>(64 * count), source, range_, ones_below_);
}

void BaseRedraw::rotation_words(uint64_t shift, uint64_t q, uint64_t* words, size_t count) const {
  bit_words::walk_rotations<1>(
      n_, {(shift + q) % n_}, count,
      [&](size_t at, const auto& from, size_t run) { words_from(from[0], words + at, run); },
      [&](size_t at, const auto& from) {
        uint64_t from_q = 0;
        words_from(from[0], &from_q, 1);
        words[at] = bit_words::wrapped_word(from_q, first_word_, n_, from[0]);
      });
}

void StreamedLines::make_base(RandomSource& source, int32_t range, int32_t ones_below,
                              LineMemory memory, size_t /*piece_words*/, Workers& /*workers*/) {
  base_memory_ = std::move(memory);
  const auto n = static_cast<uint32_t>(length());
  base_ = BaseRedraw(n, source.state(), range, ones_below, kernel_);
  source.advance(n);
}

void StreamedLines::make_difference(uint32_t shift_a, uint32_t shift_b, LineMemory memory,
                                    size_t /*piece_words*/, Workers& /*workers*/) {
  difference_memory_ = std::move(memory);
  shift_a_ = shift_a;
  shift_b_ = shift_b;
}

void StreamedLines::flip(Line line, RandomSource& source, uint32_t count, Workers& /*workers*/,
                         flips::FlipProgress* /*progress*/) {
  const std::span<uint32_t> capacity =
      positions_in(line == Line::base ? base_memory_ : difference_memory_);
  // Lines are streamed only with the flips their memory holds; more would want memory that
  // was never had.
  if (count > capacity.size()) raise_out_of_memory();
  const std::span<uint32_t> kept = capacity.first(count);
  for (uint32_t& position : kept) position = static_cast<uint32_t>(source.draw(length()));
  std::sort(kept.begin(), kept.end());
  (line == Line::base ? base_flips_ : difference_flips_) = kept;
}

void StreamedLines::chars(Line line, size_t first, size_t count, char* out,
                          uint64_t* working) const {
  for (size_t done = 0; done < count; done += block_bits) {
    block_chars(line, first + done, std::min(block_bits, count - done), out + done, working);
  }
}

void StreamedLines::block_chars(Line line, size_t first, size_t count, char* out,
                                uint64_t* working) const {
  const size_t words = bit_words::words_for(count);
  uint64_t* const block = working;
  if (line == Line::base) {
    base_.rotation_words(0, first, block, words);
    toggle_flips(base_flips_, first, count, block);
  } else {
    uint64_t* const other = working + block_bits / 64;
    base_.rotation_words(shift_a_, first, block, words);
    base_.rotation_words(shift_b_, first, other, words);
    for (size_t k = 0; k < words; ++k) block[k] ^= other[k];
    toggle_flips(difference_flips_, first, count, block);
  }
  kernel_.expand(block, 0, count, out);
}

}  // namespace rotxor
// ---- gen/case/unplanned_case.cc ----

namespace rotxor {

std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options, Workers& workers) {
  PlannedCase planned = plan_case(values, options, workers.wanted());
  NothingTold told;
  return build_case(values, source, options, planned, workers, told);
}

std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options) {
  Workers one;
  return build_case(values, source, options, one);
}

}  // namespace rotxor
// ---- gen/kernels/avx2/avx2.cc ----
// The fast kernel for processors with AVX2: eight vectors of eight generator lanes draw a
// word of the base line at a time, flips are drawn in 32 lanes that jump ahead together
// (their plan, as for every kernel, is flips/plan.h's), and 32 characters come from 32 bits in a
// few steps. Built on x86-64 with its own target attribute, so that the program still runs
// on any x86-64.
#include <cstring>

// ---- gen/flips/apply.h ----
// The flips of a kernel that draws them with Draws (draws.h): the line's plan (plan.h)
// carried out, toggled as drawn or in slices (slices.h), or in buckets by `bucketed`
// (buckets.h) where the plan says so; buckets that cannot be had, or a build without them,
// leave the flips to be toggled as drawn, slower, in no memory of their own. Every plan
// gives the same line and leaves the same state; buckets tell `progress` (if not null) of
// each span of the line once it has all its flips.


// ---- gen/flips/slices.h ----
// Flips toggled as they are drawn, a slice of the line at a time. Flips commute, so a line
// too large for the cache is flipped in slices that the cache holds: each slice draws all
// flips again and toggles only its own, whose states are one interval. Slices are shared
// out among the workers.


// ---- gen/flips/draws.h ----
// What every way of flipping shares: flip positions drawn many at a time. A kernel's Draws
// is made from the line's length n; start(state) sets the state before the next draw;
// next(positions, count) gives the positions of the next `count` draws in order;
// next_in(span, positions, count) those of the next `count` draws whose states lie in
// `span`, packed in order, and returns how many. `count` is a multiple of `batch`, and
// `positions` has room for count + 8. ScalarDraws (tests/support/scalar_draws.h) is the plain form.


// ---- gen/flips/state_interval.h ----
// An interval of the generator's state circle. A draw maps a state onto its range by a
// product that never decreases as the state grows, so the states whose draws share a
// bound are one interval, possibly wrapping round: the states s with
// (s - low) mod 2^32 < size. A draw and a compare become a subtraction and a compare, which
// vectorizes, and a pass over the flips can pick those of one slice of the line.


namespace rotxor {

struct StateInterval {
  uint32_t low = 0;
  uint64_t size = 0;  // 0 .. 2^32

  // The states whose draw of `range`, read as signed, is below `ones_below`: the states
  // that draw a "1" of the base line.
  static StateInterval drawing_below(int32_t range, int32_t ones_below);
  // The states whose draw of range n lies in [first, first + length).
  static StateInterval drawing_into(uint32_t n, uint32_t first, uint32_t length);

  bool empty() const { return size == 0; }
  bool whole() const { return size == uint64_t{1} << 32; }
  bool contains(uint32_t state) const { return static_cast<uint32_t>(state - low) < size; }
};

}  // namespace rotxor

// ---- gen/flips/draws.h, on ----
namespace rotxor::flip_draws {

inline constexpr unsigned batch = 64;
// Room for a batch and for one vector a kernel may store past it.
inline constexpr unsigned batch_room = batch + 8;

inline uint32_t position_of(uint32_t state, uint32_t n) {
  return static_cast<uint32_t>((uint64_t{n} * state) >> 32);
}

}  // namespace rotxor::flip_draws

// ---- gen/flips/slices.h, on ----
namespace rotxor::flip_slices {

// Positions are drawn this many at a time, onto the stack of the worker that toggles them:
// 8 KiB, which a stack limited to a few pages still holds.
inline constexpr uint32_t drawn_at_once = 2048;

inline void toggle_all(uint64_t* words, const uint32_t* index, uint32_t count, bool prefetch) {
  // Each word is prefetched a little ahead of its toggle, so that many misses overlap.
  constexpr uint32_t ahead = 32;
  uint32_t k = 0;
  if (prefetch) {
#pragma GCC unroll 4
    for (; k + ahead < count; ++k) {
      bit_words::prefetch(words + index[k + ahead] / 64);
      bit_words::toggle(words, index[k]);
    }
  }
#pragma GCC unroll 4
  for (; k < count; ++k) bit_words::toggle(words, index[k]);
}

// `count` flips on a line of n, in slices of about `length` positions (the whole line for n
// and more), each word prefetched where `prefetch` says: the whole batches by slice, shared
// out among the workers; the draws that do not fill a batch one by one at the end. Slices
// begin at word boundaries, so that no two workers toggle in one word.
template <class Draws>
void apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count, uint32_t length,
                 bool prefetch, Workers& workers) {
  const auto slice_length =
      static_cast<uint32_t>(std::min<uint64_t>(n, bit_words::words_for(length) * 64));
  const uint32_t batches = count / drawn_at_once;
  const uint32_t start = source.state();
  const uint32_t slices = ceil_div(n, slice_length);
  workers.run(batches > 0 ? slices : 0, [&](size_t slice, unsigned) {
    const auto first = static_cast<uint32_t>(slice * slice_length);
    const StateInterval span =
        StateInterval::drawing_into(n, first, std::min(slice_length, n - first));
    Draws draws(n);
    draws.start(start);
    alignas(32) uint32_t positions[drawn_at_once + 8];
    for (uint32_t k = 0; k < batches; ++k) {
      const unsigned kept = slices == 1 ? (draws.next(positions, drawn_at_once), drawn_at_once)
                                        : draws.next_in(span, positions, drawn_at_once);
      toggle_all(words, positions, kept, prefetch);
    }
  });
  source.advance(uint64_t{batches} * drawn_at_once);
  const auto range = static_cast<int32_t>(n);
  for (uint32_t k = batches * drawn_at_once; k < count; ++k) {
    bit_words::toggle(words, static_cast<uint32_t>(source.draw(range)));
  }
}

}  // namespace rotxor::flip_slices

// ---- gen/flips/apply.h, on ----
namespace rotxor::flips {

// Flips gathered in buckets: false, having changed nothing, where they cannot be had; null
// in a program built without buckets.
using BucketedFlips = bool (*)(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                               const Buckets& plan, Workers& workers, FlipProgress* progress);

template <class Draws>
void apply_plan(const FlipPlan& plan, uint64_t* words, uint32_t n, RandomSource& source,
                uint32_t count, Workers& workers, FlipProgress* progress, BucketedFlips bucketed) {
  if (const auto* buckets = std::get_if<Buckets>(&plan);
      buckets != nullptr && bucketed != nullptr &&
      bucketed(words, n, source, count, *buckets, workers, progress)) {
    return;
  }
  uint32_t slice_length = n;
  bool prefetch = true;
  if (const auto* as_drawn = std::get_if<AsDrawn>(&plan)) prefetch = as_drawn->prefetch;
  if (const auto* slices = std::get_if<Slices>(&plan)) slice_length = slices->slice_length;
  flip_slices::apply_flips<Draws>(words, n, source, count, slice_length, prefetch, workers);
}

}  // namespace rotxor::flips
// ---- gen/flips/batch_draws.h ----
// A kernel's Draws (draws.h) behind a call a batch, for the ways of flipping that are
// built once for every kernel (buckets.cc): beside a batch's draws the call costs
// nothing.



namespace rotxor::flip_draws {

class BatchDraws {
 public:
  BatchDraws() = default;
  BatchDraws(const BatchDraws&) = delete;
  BatchDraws& operator=(const BatchDraws&) = delete;
  virtual ~BatchDraws() = default;
  virtual void start(uint32_t state) = 0;
  virtual void next(uint32_t* positions, unsigned count) = 0;
  virtual unsigned next_in(const StateInterval& span, uint32_t* positions, unsigned count) = 0;
};

template <class Draws>
class DrawsBehindCall final : public BatchDraws {
 public:
  explicit DrawsBehindCall(uint32_t n) : draws_(n) {}
  void start(uint32_t state) override { draws_.start(state); }
  void next(uint32_t* positions, unsigned count) override { draws_.next(positions, count); }
  unsigned next_in(const StateInterval& span, uint32_t* positions, unsigned count) override {
    return draws_.next_in(span, positions, count);
  }

 private:
  Draws draws_;
};

// Makes the draws of a line of n positions, or nothing where their memory cannot be had.
using MakeDraws = std::unique_ptr<BatchDraws> (*)(uint32_t n);

template <class Draws>
std::unique_ptr<BatchDraws> make_draws(uint32_t n) {
  return std::unique_ptr<BatchDraws>(new (std::nothrow) DrawsBehindCall<Draws>(n));
}

}  // namespace rotxor::flip_draws
// ---- gen/flips/buckets.h ----
// Flips on a line too large for the cache, gathered by region of the line before they are
// toggled. A round draws as many flips as the bucket memory holds and appends each to the
// bucket of its region, as its offset there in three bytes; then the line is toggled a
// region at a time, so that every toggle finds its word in the core's cache. Toggles
// commute, so neither the rounds, nor the workers, nor the order in a bucket change the line.
//
// The flips are taken in chunks, each drawn from its own jump of the generator, so that
// workers share them whatever their number. Each bucket set (one a worker) has a run of
// memory for every region, and its round ends when one of its buckets comes near its end;
// the draws it has no room for wait for the next round.
// The line may be cut into spans, each drawing all flips again and keeping only its own:
// the line goes through memory in fewer rounds, for more drawing. The spans are flipped in
// order, and each is told final as its last round ends.
//
// The Plan is what a caller chooses; buckets.cc carries it out, built once for every
// kernel, whose draws it takes behind a call a batch.



namespace rotxor::flip_buckets {

using Plan = flips::Buckets;
using flips::chunk_draws;
using flips::least_region_bits;

// A region holds 2^14 to 2^21 positions (buckets.cc says why).
inline constexpr unsigned most_region_bits = 21;

// Tuning, measured on the machine of bench/README.md: none of it changes a line.
// Regions in a span: about this many, as many streams of stores as a core keeps going.
inline constexpr uint64_t regions_a_span_wanted = 1024;
// Bucket sets at most: more would leave each bucket too little room.
inline constexpr unsigned most_sets = 64;

// About a thousand regions, none over 256 KiB of line nor under 2 KiB.
inline unsigned region_bits_for(uint32_t n) {
  unsigned bits = least_region_bits;
  while (bits < most_region_bits && (uint64_t{n} >> bits) > regions_a_span_wanted) ++bits;
  return bits;
}

// `count` flips on the line of n positions, each at draw(n) from the source, which moves on
// by `count` draws; each worker draws with draws made by `make_draws`; `progress`, if not
// null, is told of each span's end as its flips are in. Returns false, having changed
// nothing and told nothing, where the buckets cannot be had.
bool apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                 const Plan& plan, Workers& workers, flips::FlipProgress* progress,
                 flip_draws::MakeDraws make_draws);

// The same with a kernel's Draws, as apply.h takes it.
template <class Draws>
bool apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                 const Plan& plan, Workers& workers, flips::FlipProgress* progress) {
  return apply_flips(words, n, source, count, plan, workers, progress,
                     flip_draws::make_draws<Draws>);
}

}  // namespace rotxor::flip_buckets
// ---- gen/kernels/avx2/avx2.h ----
// The fast kernel for processors with AVX2 (avx2.cc), null where the compiler cannot build
// it for this target.


namespace rotxor {

const Kernel* avx2_kernel();

}  // namespace rotxor
// ---- gen/kernels/avx2/avx2_draws.h ----
// The AVX2 kernel's flip draws behind a call, for their tests; null where the compiler does
// not build the kernel (avx2_target.h).


namespace rotxor {

flip_draws::MakeDraws avx2_flip_draws();

}  // namespace rotxor
// ---- gen/kernels/avx2_target.h ----
// The one place that says whether this compiler builds code for processors with AVX2
// beside code for any x86-64, in functions of their own target (ROTXOR_TARGET_AVX2), which
// the kernel list picks as the program runs. GCC for Windows keeps the stack aligned to 16
// bytes only, yet may move 32-byte vectors to and from it with aligned moves: there the
// assembler is given macros of those moves' names (and of AVX-512's, where a build asks for
// it) that make each one the unaligned move, which never faults and is as fast on
// processors with AVX2. GCC writes a file's top-level asm before its functions, and this
// stands before any function of that target. Link-time optimization writes it into one of
// its partitions only: there the build tells the assembler itself (cmake/mingw-w64.cmake).

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ROTXOR_AVX2_BUILT 1
#define ROTXOR_TARGET_AVX2 __attribute__((target("avx2,bmi2,popcnt")))
#if defined(_WIN32) && !defined(__clang__)
#define ROTXOR_UNALIGNED_MOVES 1
__asm__(
    ".ifndef .Lrxm;.Lrxm=1;.irp x,,32,64;.macro vmovdqa\\x a:vararg;vmovdqu\\x \\a;.endm;.endr;"
    ".irp x,ps,pd;.macro vmova\\x a:vararg;vmovu\\x \\a;.endm;.endr;.endif");
#endif
#else
#define ROTXOR_AVX2_BUILT 0
#endif
// ---- gen/kernels/kernel_parts.h ----
// What every fast kernel's parts share: a line's difference of two rotations made in runs of
// words, and its base line from the words a kernel draws.



namespace rotxor::kernel_parts {

// Words first .. first + count - 1 of rotation of s by a XOR rotation of s by b, into x[0 ..
// count), a kernel's xor_rotations. The words whose windows stay inside the line go in runs to
// xor_inner(x, s, qa, qb, count); only the few that wrap at the line's end are made one at
// a time.
template <auto xor_inner>
void xor_rotations_in_runs(uint64_t* x, const uint64_t* s, uint32_t n, uint32_t shift_a,
                           uint32_t shift_b, size_t first, size_t count) {
  const uint64_t q = 64 * uint64_t{first};
  bit_words::walk_rotations<2>(
      n, {(shift_a + q) % n, (shift_b + q) % n}, count,
      [&](size_t at, const auto& from, size_t words) {
        xor_inner(x + at, s, from[0], from[1], words);
      },
      [&](size_t at, const auto& from) {
        x[at] = bit_words::wrapped_word(bit_words::window(s, from[0]), s[0], n, from[0]) ^
                bit_words::wrapped_word(bit_words::window(s, from[1]), s[0], n, from[1]);
      });
  const size_t words = bit_words::words_for(n);
  if (first + count == words) x[count - 1] &= bit_words::last_word_mask(n);
}

// A fast kernel's fill_base, as every one shares it: the source moves on by n draws, a line
// that is all "0" or all "1" needs no draws, and the padding bits are cleared. Otherwise
// draw_words(words, count, start, is_one) fills the `count` words from the state `start`.
template <auto draw_words>
void fill_base_line(uint64_t* words, uint32_t n, RandomSource& source, int32_t range,
                    int32_t ones_below) {
  const StateInterval is_one = StateInterval::drawing_below(range, ones_below);
  const size_t count = bit_words::words_for(n);
  const uint32_t start = source.state();
  source.advance(n);
  if (is_one.empty() || is_one.whole()) {
    std::fill_n(words, count, is_one.whole() ? ~uint64_t{0} : 0);
  } else {
    draw_words(words, count, start, is_one);
  }
  words[count - 1] &= bit_words::last_word_mask(n);
}

}  // namespace rotxor::kernel_parts
// ---- gen/kernels/selected_lanes.h ----
// For each mask of eight lanes, the lanes it selects, first to last, then zeros: the order
// in which a shuffle moves the kept lanes of a vector of eight to its front.


namespace rotxor {

struct SelectedLanes {
  alignas(32) uint32_t lanes[256][8] = {};
  constexpr SelectedLanes() {
    for (unsigned mask = 0; mask < 256; ++mask) {
      for (unsigned lane = 0, kept = 0; lane < 8; ++lane) {
        if (mask >> lane & 1) lanes[mask][kept++] = lane;
      }
    }
  }
};
inline constexpr SelectedLanes selected_lanes;

}  // namespace rotxor

// ---- gen/kernels/avx2/avx2.cc, on ----
#if ROTXOR_AVX2_BUILT

#include <immintrin.h>

#define ROTXOR_AVX2 ROTXOR_TARGET_AVX2

namespace rotxor {

namespace {
namespace avx2 {

// What the target attribute below builds for, as the processor must have it.
constexpr CpuFeatures required = cpu_feature::avx2 | cpu_feature::bmi2 | cpu_feature::popcnt;

using bit_words::lane_states;

// Eight compares of eight lanes packed into bytes come out in the order a0-a3 b0-b3 c0-c3
// d0-d3 a4-a7 b4-b7 c4-c7 d4-d7 for each half of a word; so lane j of vector r of a half
// draws this bit of it.
constexpr unsigned packed_bit(unsigned r, unsigned j) {
  return j < 4 ? 4 * r + j : 16 + 4 * r + (j - 4);
}

// The bits of 32 compares of all ones or zeros, in the order above.
ROTXOR_AVX2 inline uint32_t packed_mask(__m256i a, __m256i b, __m256i c, __m256i d) {
  const __m256i bytes = _mm256_packs_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
  return static_cast<uint32_t>(_mm256_movemask_epi8(bytes));
}

// Each lane draws one bit of every word. A lane holds its state less `offset`, which moves
// the states of a "1" onto the signed numbers below `limit`, so that one compare tells the
// bit; the lane's steps move on in the same terms.
ROTXOR_AVX2 void draw_words(uint64_t* words, size_t count, uint32_t start,
                            const StateInterval& is_one) {
  const auto initial = lane_states<64>(start);
  const uint32_t offset = is_one.low ^ 0x80000000u;
  __m256i lanes[8];
  for (unsigned v = 0; v < 8; ++v) {
    alignas(32) uint32_t moved[8];
    for (unsigned j = 0; j < 8; ++j)
      moved[j] = initial[32 * (v / 4) + packed_bit(v % 4, j)] - offset;
    lanes[v] = _mm256_load_si256(reinterpret_cast<const __m256i*>(moved));
  }
  constexpr LcgStep word_step = lcg_steps(64);
  const __m256i multiplier = _mm256_set1_epi32(static_cast<int>(word_step.multiplier));
  const __m256i increment = _mm256_set1_epi32(
      static_cast<int>(word_step.multiplier * offset + word_step.increment - offset));
  const __m256i limit =
      _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(is_one.size) ^ 0x80000000u));
  for (size_t w = 0; w < count; ++w) {
    __m256i ones[8];
#pragma GCC unroll 8
    for (unsigned v = 0; v < 8; ++v) {
      ones[v] = _mm256_cmpgt_epi32(limit, lanes[v]);
      lanes[v] = _mm256_add_epi32(_mm256_mullo_epi32(lanes[v], multiplier), increment);
    }
    words[w] = packed_mask(ones[0], ones[1], ones[2], ones[3]) |
               uint64_t{packed_mask(ones[4], ones[5], ones[6], ones[7])} << 32;
  }
}

// The positions of eight draws of range n, from eight lanes of states.
ROTXOR_AVX2 inline __m256i scale_lanes(__m256i state, __m256i range) {
  const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(state, range), 32);
  const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(state, 32), range);
  return _mm256_blend_epi32(even, odd, 0xAA);
}

// Flip positions are drawn 32 lanes of the generator at once.
constexpr size_t flip_lanes = 32;

class FlipDraws {
 public:
  ROTXOR_AVX2 explicit FlipDraws(uint32_t n) {
    constexpr LcgStep lanes_step = lcg_steps(flip_lanes);
    multiplier_ = _mm256_set1_epi32(static_cast<int>(lanes_step.multiplier));
    increment_ = _mm256_set1_epi32(static_cast<int>(lanes_step.increment));
    range_ = _mm256_set1_epi64x(n);
  }

  // The next draw moves on from `state`.
  ROTXOR_AVX2 void start(uint32_t state) {
    const auto initial = lane_states<flip_lanes>(state);
    for (size_t v = 0; v < flip_lanes / 8; ++v) {
      state_[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(initial.data() + 8 * v));
    }
  }

  // The positions of the next `count` draws, in order.
  ROTXOR_AVX2 void next(uint32_t* positions, unsigned count) {
    HeldLanes lanes(state_);
    for (size_t at = 0; at < count; at += flip_lanes) {
#pragma GCC unroll 4
      for (size_t v = 0; v < flip_lanes / 8; ++v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(positions + at + 8 * v),
                            scale_lanes(lanes.state[v], range_));
        lanes.state[v] = step(lanes.state[v]);
      }
    }
  }

  // Of the next `count` draws, the positions whose states lie in `span`, in order, packed
  // at the start of `positions`; returns how many.
  ROTXOR_AVX2 unsigned next_in(const StateInterval& span, uint32_t* positions, unsigned count) {
    // A compare below tells at most 2^32 - 1 states in.
    if (span.whole()) {
      next(positions, count);
      return count;
    }
    const __m256i bias = _mm256_set1_epi32(INT32_MIN);
    const __m256i low = _mm256_set1_epi32(static_cast<int>(span.low));
    const __m256i limit =
        _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(span.size) ^ 0x80000000u));
    HeldLanes lanes(state_);
    unsigned size = 0;
    for (size_t at = 0; at < count; at += flip_lanes) {
#pragma GCC unroll 4
      for (size_t v = 0; v < flip_lanes / 8; ++v) {
        // state - low < span.size, unsigned.
        const __m256i inside = _mm256_cmpgt_epi32(
            limit, _mm256_xor_si256(_mm256_sub_epi32(lanes.state[v], low), bias));
        const auto mask = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(inside)));
        const __m256i order =
            _mm256_load_si256(reinterpret_cast<const __m256i*>(selected_lanes.lanes[mask]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(positions + size),
                            _mm256_permutevar8x32_epi32(lanes.state[v], order));
        size += static_cast<unsigned>(__builtin_popcount(mask));
        lanes.state[v] = step(lanes.state[v]);
      }
    }
    for (unsigned k = 0; k < size; k += 8) {
      auto* states = reinterpret_cast<__m256i*>(positions + k);
      _mm256_storeu_si256(states, scale_lanes(_mm256_loadu_si256(states), range_));
    }
    return size;
  }

 private:
  // The lanes, copied out of the object for one batch and back after it: stores of
  // positions may alias any vector, and would otherwise send every step through memory.
  struct HeldLanes {
    ROTXOR_AVX2 explicit HeldLanes(__m256i (&home)[flip_lanes / 8]) : home_(home) {
      for (size_t v = 0; v < flip_lanes / 8; ++v) state[v] = home[v];
    }
    ROTXOR_AVX2 ~HeldLanes() {
      for (size_t v = 0; v < flip_lanes / 8; ++v) home_[v] = state[v];
    }
    HeldLanes(const HeldLanes&) = delete;
    HeldLanes& operator=(const HeldLanes&) = delete;

    __m256i state[flip_lanes / 8];

   private:
    __m256i (&home_)[flip_lanes / 8];
  };

  ROTXOR_AVX2 __m256i step(__m256i state) const {
    return _mm256_add_epi32(_mm256_mullo_epi32(state, multiplier_), increment_);
  }

  __m256i state_[flip_lanes / 8];
  __m256i multiplier_, increment_, range_;
};

void apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                 const flips::FlipPlan& plan, Workers& workers, flips::FlipProgress* progress) {
  flips::apply_plan<FlipDraws>(plan, words, n, source, count, workers, progress,
                               flip_buckets::apply_flips<FlipDraws>);
}

ROTXOR_AVX2 void expand(const uint64_t* words, size_t first_bit, size_t count, char* out) {
  // Bytes of the words in memory order: x86 is little-endian, so byte k holds bits 8k ..
  // 8k + 7.
  const auto* bytes = reinterpret_cast<const unsigned char*>(words + first_bit / 64);
  // Byte k of the 32 bits goes to characters 8k .. 8k + 7, one bit each.
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                          2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
  const __m256i zero_char = _mm256_set1_epi8('0');
  size_t done = 0;
  for (; count - done >= 32; done += 32) {
    uint32_t bits;
    std::memcpy(&bits, bytes + done / 8, sizeof bits);
    const __m256i spread_bits = _mm256_and_si256(
        _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)), spread), bit);
    const __m256i set = _mm256_cmpeq_epi8(spread_bits, bit);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), _mm256_sub_epi8(zero_char, set));
  }
  for (; done < count; ++done) out[done] = (bytes[done / 8] >> (done % 8)) & 1 ? '1' : '0';
}

ROTXOR_AVX2 inline __m256i load_words(const uint64_t* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Four words at a time from windows that stay inside the line: a window is the words at
// and after q / 64, shifted by q % 64 (a shift by 64 gives 0, as a window at a word's
// start needs).
ROTXOR_AVX2 void xor_inner_windows(uint64_t* x, const uint64_t* s, uint64_t qa, uint64_t qb,
                                   size_t count) {
  const uint64_t* a = s + qa / 64;
  const uint64_t* b = s + qb / 64;
  const __m128i a_right = _mm_cvtsi64_si128(static_cast<long long>(qa % 64));
  const __m128i a_left = _mm_cvtsi64_si128(static_cast<long long>(64 - qa % 64));
  const __m128i b_right = _mm_cvtsi64_si128(static_cast<long long>(qb % 64));
  const __m128i b_left = _mm_cvtsi64_si128(static_cast<long long>(64 - qb % 64));
  size_t k = 0;
  for (; k + 4 <= count; k += 4) {
    const __m256i wa = _mm256_or_si256(_mm256_srl_epi64(load_words(a + k), a_right),
                                       _mm256_sll_epi64(load_words(a + k + 1), a_left));
    const __m256i wb = _mm256_or_si256(_mm256_srl_epi64(load_words(b + k), b_right),
                                       _mm256_sll_epi64(load_words(b + k + 1), b_left));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(x + k), _mm256_xor_si256(wa, wb));
  }
  bit_words::xor_inner_windows(x + k, s, qa + 64 * k, qb + 64 * k, count - k);
}

// Draws a line so fast that a long line is better drawn three times where the output needs
// it than kept in fresh memory.
constexpr Kernel kernel{"avx2",
                        required,
                        kernel_parts::fill_base_line<draw_words>,
                        kernel_parts::xor_rotations_in_runs<xor_inner_windows>,
                        apply_flips,
                        expand,
                        true,
                        true};

}  // namespace avx2
}  // namespace

const Kernel* avx2_kernel() { return &avx2::kernel; }

// The kernel's flip draws behind a call, for their tests.
flip_draws::MakeDraws avx2_flip_draws() { return flip_draws::make_draws<avx2::FlipDraws>; }

}  // namespace rotxor

#else

namespace rotxor {
const Kernel* avx2_kernel() { return nullptr; }
flip_draws::MakeDraws avx2_flip_draws() { return nullptr; }
}  // namespace rotxor

#endif
// ---- gen/kernels/generic/generic_buckets.cc ----
// ---- gen/kernels/generic/generic_buckets.h ----
// The generic kernel's flips of each build gathered in buckets (generic_buckets.cc); in a
// program built without buckets, none (generic_buckets_small.cc), which leaves them to be
// toggled as drawn.


namespace rotxor {

// The build for any processor's, then the build for AVX2's where the compiler builds that.
extern const flips::BucketedFlips generic_bucketed_flips[2];

}  // namespace rotxor

// ---- gen/kernels/generic/generic_draws.h ----
// The generic kernel's flip draws in each of its builds: for any processor, and with AVX2
// where the compiler builds that, a span's draws kept by a shuffle (lane_draws.h). Each
// batch is drawn by a function of its build's target; the ways of flipping call them from
// code of any target (generic.cc).


// ---- gen/kernels/generic/lane_draws.h ----
// Flip positions drawn in independent lanes of the generator that jump ahead together, over
// arrays of lanes that compilers vectorize: the generic kernel's Draws (flips/draws.h), built
// for each of its builds (generic_draws.h). A span's draws are picked without a branch: each
// draw's state is stored at the end of the kept ones, which moves on only where the state
// lies in its span (keep_inside), or, in a build for AVX2, the kept states of eight lanes
// moved to their front by one shuffle (keep_inside_shuffled); they become positions
// afterwards, a block at a time.

#include <bit>

// ---- gen/kernels/inlined.h ----
// ROTXOR_INLINED: a body written once and inlined into each caller, so that it is built for
// the caller's target (a kernel's build for AVX2 and its build for any processor).

#if defined(__GNUC__) || defined(__clang__)
#define ROTXOR_INLINED inline __attribute__((always_inline))
#else
#define ROTXOR_INLINED inline
#endif

// ---- gen/kernels/generic/lane_draws.h, on ----
namespace rotxor::flip_draws {

// A batch moves every lane on alike.
inline constexpr size_t lanes = 32;
static_assert(batch % lanes == 0);
using LaneStates = std::array<uint32_t, lanes>;

ROTXOR_INLINED void step(LaneStates& state) {
  constexpr LcgStep lanes_step = lcg_steps(lanes);
  for (uint32_t& lane : state) lane = lanes_step(lane);
}

// The states of the next `count` draws that lie in a span, `low` and `last` (state -
// low <= last, unsigned), stored in order; returns how many. The lanes are a copy: a store
// may alias them.
ROTXOR_INLINED unsigned keep_inside(LaneStates& home, uint32_t low, uint32_t last, uint32_t* kept,
                                    unsigned count) {
  auto state = home;
  unsigned size = 0;
  for (unsigned at = 0; at < count; at += lanes) {
    std::array<uint32_t, lanes> inside;
    for (size_t j = 0; j < lanes; ++j) inside[j] = state[j] - low <= last;
#pragma GCC unroll 32
    for (size_t j = 0; j < lanes; ++j) {
      kept[size] = state[j];
      size += inside[j];
    }
    step(state);
  }
  home = state;
  return size;
}

#if ROTXOR_AVX2_BUILT
// Not inlined: a batch's call costs nothing beside it, and code of any target may make it.
ROTXOR_TARGET_AVX2 inline unsigned keep_inside_shuffled(LaneStates& home, uint32_t low,
                                                        uint32_t last, uint32_t* kept,
                                                        unsigned count) {
  using Eight = uint32_t __attribute__((vector_size(32)));
  using Signed = int __attribute__((vector_size(32)));
  constexpr LcgStep lanes_step = lcg_steps(lanes);
  Eight state[lanes / 8];
  for (size_t v = 0; v < lanes / 8; ++v) __builtin_memcpy(&state[v], &home[8 * v], sizeof state[v]);
  unsigned size = 0;
  for (unsigned at = 0; at < count; at += lanes) {
    // Bit j of byte v: lane j of vector v is inside.
    Eight mask = {};
#pragma GCC unroll 4
    for (size_t v = 0; v < lanes / 8; ++v) {
      mask |= (Eight)(state[v] - low <= last) & (Eight{1, 2, 4, 8, 16, 32, 64, 128} << 8 * v);
    }
    unsigned all = 0;
    for (size_t j = 0; j < 8; ++j) all |= mask[j];
#pragma GCC unroll 4
    for (size_t v = 0; v < lanes / 8; ++v) {
      const unsigned selected = all >> 8 * v & 255;
      Eight order;
      __builtin_memcpy(&order, selected_lanes.lanes[selected], sizeof order);
      // AVX2's vpermd, the builtin that GCC's and Clang's _mm256_permutevar8x32_epi32 is.
      const Eight inside = (Eight)__builtin_ia32_permvarsi256((Signed)state[v], (Signed)order);
      __builtin_memcpy(kept + size, &inside, sizeof inside);
      size += static_cast<unsigned>(std::popcount(selected));
      state[v] = state[v] * lanes_step.multiplier + lanes_step.increment;
    }
  }
  for (size_t v = 0; v < lanes / 8; ++v) __builtin_memcpy(&home[8 * v], &state[v], sizeof state[v]);
  return size;
}
#else
constexpr auto keep_inside_shuffled = keep_inside;
#endif

// Of the next `count` draws, the positions of those whose states lie in `span`, packed in
// order, kept by keep_inside_shuffled or keep_inside; returns how many.
template <bool Shuffled>
ROTXOR_INLINED unsigned next_positions_kept(LaneStates& home, uint32_t n, const StateInterval& span,
                                            uint32_t* positions, unsigned count) {
  if (span.empty()) {
    for (uint32_t& lane : home) lane = lcg_steps(count)(lane);
    return 0;
  }
  // state - low <= last, unsigned, for a span of 1 to 2^32 states.
  const auto last = static_cast<uint32_t>(span.size - 1);
  const unsigned size = Shuffled ? keep_inside_shuffled(home, span.low, last, positions, count)
                                 : keep_inside(home, span.low, last, positions, count);
  unsigned k = 0;
  for (; k + 8 <= size; k += 8) {
    for (unsigned j = k; j < k + 8; ++j) positions[j] = position_of(positions[j], n);
  }
  for (; k < size; ++k) positions[k] = position_of(positions[k], n);
  return size;
}

// The draws of a line of n positions; a span's kept by the shuffle where `Shuffled` says.
template <bool Shuffled>
class LaneDraws {
 public:
  explicit LaneDraws(uint32_t n) : n_(n) {}
  void start(uint32_t state) { state_ = bit_words::lane_states<lanes>(state); }

  ROTXOR_INLINED void next(uint32_t* positions, unsigned count) {
    // The lanes and n are copied out of the object: a store of a position may alias either.
    const uint32_t n = n_;
    auto state = state_;
    for (unsigned at = 0; at < count; at += lanes) {
      for (size_t j = 0; j < lanes; ++j) positions[at + j] = position_of(state[j], n);
      step(state);
    }
    state_ = state;
  }

  ROTXOR_INLINED unsigned next_in(const StateInterval& span, uint32_t* positions, unsigned count) {
    return next_positions_kept<Shuffled>(state_, n_, span, positions, count);
  }

 private:
  uint32_t n_;
  LaneStates state_{};
};

}  // namespace rotxor::flip_draws

// ---- gen/kernels/generic/generic_draws.h, on ----
namespace rotxor::generic_draws {

using Draws = flip_draws::LaneDraws<false>;

#if ROTXOR_AVX2_BUILT
class Avx2Draws {
 public:
  explicit Avx2Draws(uint32_t n) : lanes_(n) {}
  void start(uint32_t state) { lanes_.start(state); }
  ROTXOR_TARGET_AVX2 void next(uint32_t* positions, unsigned count) {
    lanes_.next(positions, count);
  }
  ROTXOR_TARGET_AVX2 unsigned next_in(const StateInterval& span, uint32_t* positions,
                                      unsigned count) {
    return lanes_.next_in(span, positions, count);
  }

 private:
  flip_draws::LaneDraws<true> lanes_;
};
#endif

}  // namespace rotxor::generic_draws

// ---- gen/kernels/generic/generic_buckets.cc, on ----
namespace rotxor {

const flips::BucketedFlips generic_bucketed_flips[2] = {
    flip_buckets::apply_flips<generic_draws::Draws>,
#if ROTXOR_AVX2_BUILT
    flip_buckets::apply_flips<generic_draws::Avx2Draws>,
#else
    nullptr,
#endif
};

}  // namespace rotxor
// ---- gen/kernels/kernel_list.cc ----
// ---- gen/kernels/kernel_list.h ----
// The kernels a build has, best first, each declared in its folder (null where the compiler
// cannot build it for this target), and how a processor's features pick among them
// (kernel.h selects the first it runs).


// ---- gen/kernels/generic/generic.h ----
// The generic kernel's two builds (generic.cc): for any processor, and for processors with
// AVX2, null where the compiler cannot build that for this target.


namespace rotxor {

const Kernel* generic_avx2_kernel();
// Needs nothing of the processor.
const Kernel& generic_kernel();

}  // namespace rotxor

// ---- gen/kernels/kernel_list.h, on ----
namespace rotxor {

// The kernels this build has, best first, the generic one last (kernel_set.cc), that
// runnable_kernels picks from (kernel_list.cc; a program built with the generic kernel
// alone takes kernel_list_small.cc instead of both).
std::span<const Kernel* const> built_kernels();

// The kernels of `kernels`, in their order, that a processor with `available` features runs.
std::vector<const Kernel*> supported_kernels(std::span<const Kernel* const> kernels,
                                             CpuFeatures available);

}  // namespace rotxor

// ---- gen/kernels/kernel_list.cc, on ----
namespace rotxor {

std::vector<const Kernel*> supported_kernels(std::span<const Kernel* const> kernels,
                                             CpuFeatures available) {
  std::vector<const Kernel*> supported;
  for (const Kernel* kernel : kernels) {
    if (kernel != nullptr && available.includes(kernel->required)) supported.push_back(kernel);
  }
  return supported;
}

std::span<const Kernel* const> runnable_kernels() {
  static const std::vector<const Kernel*> kernels =
      supported_kernels(built_kernels(), detected_cpu_features());
  return kernels;
}

}  // namespace rotxor
// ---- gen/kernels/kernel_set.cc ----
// The kernels of a program with every kernel this compiler builds.

namespace rotxor {

std::span<const Kernel* const> built_kernels() {
  static const Kernel* const kernels[] = {avx2_kernel(), generic_avx2_kernel(), &generic_kernel()};
  return kernels;
}

}  // namespace rotxor
// ---- gen/kernels/write_prefetch.cc ----

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

namespace rotxor {

bool processor_prefetches_to_write() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // The extended features' bit 8 of ECX.
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx) != 0 && (ecx & (1u << 8)) != 0;
#else
  return false;
#endif
}

}  // namespace rotxor
// ---- gen/flips/buckets.cc ----

#include <atomic>


namespace rotxor::flip_buckets {

// What the design rests on. A bucket entry is the offset of a flip in its region, in three
// bytes; a region is whole words, so that the workers that toggle two regions never share
// a word; buckets begin on cache lines, on which a bucket's end is watched.
constexpr size_t entry_bytes = 3;
constexpr size_t cache_line = 64;
static_assert(most_region_bits <= 8 * entry_bytes, "an offset in a region fits its entry");
static_assert(least_region_bits >= 6, "a region is whole words");
static_assert(entry_bytes < cache_line, "an entry that crosses a line ends in the next");

using flip_draws::batch;
using flip_draws::batch_room;

// Draws a bucket set takes from its chunk at a time: enough to keep a few hundred of a
// span's in a call.
constexpr unsigned gather_draws = 4096;
static_assert(gather_draws % batch == 0 && chunk_draws % gather_draws == 0);
// A set's drawn positions, on cache lines of their own.
constexpr size_t drawn_bytes =
    (size_t{gather_draws + batch_room} * sizeof(uint32_t) + cache_line - 1) / cache_line *
    cache_line;

namespace {

// Asks for the cache line of `address` to be written, where the processor can (the caller
// knows: an x86 processor without the instruction may fault on it); only a hint.
inline void prefetch_to_write(const void* address) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(address)));
#elif defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address, 1, 3);
#else
  (void)address;
#endif
}

// The sizes that a plan comes to on a line of n positions with `count` flips.
struct Layout {
  // What a bucket may take past its room before its round ends: the rest of the cache line
  // in which it passes the room (its end is looked at only as it enters a line), with the
  // fourth byte its last entry writes.
  static constexpr size_t overrun = cache_line + entry_bytes + 4;
  // A bucket has room for at least a line of entries besides that.
  static constexpr size_t least_lines = overrun / cache_line + 2;

  unsigned bits = 0;
  uint32_t regions = 0;
  uint32_t regions_a_span = 0;
  uint32_t spans = 0;  // as many as the regions make: none of them empty
  unsigned sets = 0;
  uint32_t chunks = 0;
  size_t stride = 0;  // between two buckets' starts: an odd number of cache lines, so
                      // that the buckets' open lines fall in different cache sets
  size_t room = 0;    // bytes a bucket fills before its round ends
  size_t bytes = 0;   // of all sets
  bool write_prefetch = false;

  static Layout of(uint32_t n, uint32_t count, const Plan& plan) {
    assert(plan.region_bits >= least_region_bits && plan.region_bits <= most_region_bits);
    Layout layout;
    layout.bits = plan.region_bits;
    layout.regions = static_cast<uint32_t>((uint64_t{n} + (1u << layout.bits) - 1) >> layout.bits);
    const unsigned spans = std::max(1u, plan.spans);
    layout.regions_a_span = ceil_div(layout.regions, spans);
    layout.spans = ceil_div(layout.regions, layout.regions_a_span);
    layout.sets = std::max(1u, plan.sets);
    layout.chunks = static_cast<uint32_t>(ceil_div(count, chunk_draws));
    // The sets' drawn positions come out of the budget.
    const size_t all_drawn = size_t{layout.sets} * drawn_bytes;
    const size_t budget = plan.budget > all_drawn ? plan.budget - all_drawn : 0;
    const size_t lines =
        (std::max(budget / cache_line / layout.sets / layout.regions_a_span, least_lines + 1) - 1) |
        1;
    layout.stride = lines * cache_line;
    layout.room = layout.stride - overrun;
    layout.bytes = size_t{layout.sets} * layout.regions_a_span * layout.stride;
    layout.write_prefetch = plan.write_prefetch;
    return layout;
  }
};

// One span of the line: its regions, its positions and the states that draw into them.
struct LineSpan {
  uint32_t first_region = 0;
  uint32_t regions = 0;
  bool whole = false;  // this span is the whole line: every draw is its own
  StateInterval states;

  static LineSpan of(const Layout& layout, uint32_t n, uint32_t span) {
    LineSpan p;
    p.first_region = span * layout.regions_a_span;
    p.regions = std::min(layout.regions_a_span, layout.regions - p.first_region);
    const uint32_t first = p.first_region << layout.bits;
    const auto length = static_cast<uint32_t>(
        std::min<uint64_t>(n, uint64_t{p.first_region + p.regions} << layout.bits) - first);
    p.whole = length == n;
    p.states = StateInterval::drawing_into(n, first, length);
    return p;
  }
};

// An entry is written as four bytes, whose last the next entry takes: the offset must be
// in the first three in memory, the low bytes of the value on a little-endian machine and
// the high ones on a big-endian one.
inline void store_entry(unsigned char* at, uint32_t offset) {
  const uint32_t value = std::endian::native == std::endian::little ? offset : offset << 8;
  std::memcpy(at, &value, sizeof value);
}
inline uint32_t load_entry(const unsigned char* at) {
  uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return std::endian::native == std::endian::little ? value & 0xFFFFFF : value >> 8;
}

// One set of buckets, on cache lines of its own: for each region a run of `stride` bytes.
struct alignas(cache_line) BucketSet {
  unsigned char* base = nullptr;  // bucket b starts at base + b * stride
  size_t stride = 0;
  size_t room = 0;
  bool write_prefetch = false;
  std::vector<unsigned char*> next;
  bool full = false;

  const unsigned char* begin(uint32_t b) const { return base + stride * b; }

  void start_round(uint32_t buckets) {
    full = false;
    for (uint32_t b = 0; b < buckets; ++b) next[b] = base + stride * b;
  }
  // Each flip goes to the end of its region's bucket; on entering a cache line the line
  // after the next is asked for, so that no store waits for memory, and the bucket's end
  // is looked at: the flips after one that brings its bucket near its end wait for the
  // next round. Returns how many were taken.
  unsigned add(const uint32_t* positions, unsigned count, unsigned region_bits,
               uint32_t first_region) {
    unsigned char** const ends = next.data();
    const uint32_t offset_mask = (uint32_t{1} << region_bits) - 1;
    for (unsigned i = 0; i < count; ++i) {
      const uint32_t b = (positions[i] >> region_bits) - first_region;
      unsigned char* at = ends[b];
      store_entry(at, positions[i] & offset_mask);
      at += entry_bytes;
      ends[b] = at;
      if ((reinterpret_cast<uintptr_t>(at) % cache_line) < entry_bytes) [[unlikely]] {
        if (write_prefetch) {
          prefetch_to_write(at + 2 * cache_line);
        } else {
          bit_words::prefetch(at + 2 * cache_line);
        }
        if (static_cast<size_t>(at - base) >= stride * b + room) [[unlikely]] {
          full = true;
          return i + 1;
        }
      }
    }
    return count;
  }
};

// Where a worker is in its chunk of draws, from one round to the next.
struct alignas(cache_line) Cursor {
  std::unique_ptr<flip_draws::BatchDraws> draws;
  // Drawn positions that wait for the next round: those from `kept_from` to `kept_to`.
  uint32_t* positions = nullptr;
  unsigned kept_from = 0;
  unsigned kept_to = 0;
  uint32_t at = 0;
  uint32_t end = 0;
};

// The buckets of a layout and their bookkeeping, had without raising: where they cannot be
// had, the caller flips another way, so that memory runs out where it would anyway.
struct BucketMemory {
  AlignedMemory memory;
  std::vector<BucketSet> sets;
  std::vector<Cursor> cursors;

  static std::optional<BucketMemory> try_have(const Layout& layout, uint32_t n,
                                              flip_draws::MakeDraws make_draws) {
    BucketMemory buckets;
    // The sets' buckets, then each set's drawn positions.
    buckets.memory = AlignedMemory::try_have(layout.bytes + layout.sets * drawn_bytes, cache_line,
                                             AlignedMemory::Pages::large);
    if (!buckets.memory) return std::nullopt;
    auto* const base = static_cast<unsigned char*>(buckets.memory.data());
    assert(reinterpret_cast<uintptr_t>(base) % cache_line == 0);
    try {
      buckets.cursors.resize(layout.sets);
      for (unsigned s = 0; s < layout.sets; ++s) {
        Cursor& cursor = buckets.cursors[s];
        cursor.positions = reinterpret_cast<uint32_t*>(base + layout.bytes + s * drawn_bytes);
        cursor.draws = make_draws(n);
        if (!cursor.draws) return std::nullopt;
      }
      buckets.sets.resize(layout.sets);
      for (unsigned s = 0; s < layout.sets; ++s) {
        BucketSet& set = buckets.sets[s];
        set.base = base + size_t{s} * layout.regions_a_span * layout.stride;
        set.stride = layout.stride;
        set.room = layout.room;
        set.write_prefetch = layout.write_prefetch;
        set.next.resize(layout.regions_a_span);
      }
    } catch (const std::bad_alloc&) {
      return std::nullopt;
    }
    return buckets;
  }
};

// The positions of the cursor's next draws that fall in the span, at the start of its
// positions; returns how many.
unsigned draw(Cursor& cursor, const LineSpan& span, uint32_t n, uint32_t start) {
  uint32_t* const positions = cursor.positions;
  const uint32_t left = cursor.end - cursor.at;
  if (left >= batch) {
    const unsigned drawn = std::min(left, gather_draws) / batch * batch;
    cursor.at += drawn;
    if (!span.whole) return cursor.draws->next_in(span.states, positions, drawn);
    cursor.draws->next(positions, drawn);
    return drawn;
  }
  // The last draws of the count, one at a time, from the state of the next.
  unsigned kept = 0;
  uint32_t state = lcg_steps(cursor.at)(start);
  for (; cursor.at < cursor.end; ++cursor.at) {
    state = lcg_step(state);
    if (span.whole || span.states.contains(state)) {
      positions[kept++] = flip_draws::position_of(state, n);
    }
  }
  return kept;
}

// One round: every set takes chunks of draws, those of this span to its buckets, until one
// of its buckets is near its end or the draws are gone; draws that its round has no room
// for wait for the next. Returns whether draws are left.
bool gather_round(BucketMemory& buckets, const Layout& layout, const LineSpan& span, uint32_t n,
                  uint32_t count, uint32_t start, std::atomic<uint32_t>& next_chunk,
                  Workers& workers) {
  workers.run(layout.sets, [&](size_t s, unsigned) {
    BucketSet& set = buckets.sets[s];
    Cursor& cursor = buckets.cursors[s];
    const uint32_t* const positions = cursor.positions;
    set.start_round(span.regions);
    while (!set.full) {
      if (cursor.kept_from == cursor.kept_to) {
        if (cursor.at == cursor.end) {
          const uint32_t chunk = next_chunk.fetch_add(1);
          if (chunk >= layout.chunks) return;
          cursor.at = chunk * chunk_draws;
          cursor.end =
              static_cast<uint32_t>(std::min<uint64_t>(count, uint64_t{cursor.at} + chunk_draws));
          cursor.draws->start(lcg_steps(cursor.at)(start));
        }
        cursor.kept_from = 0;
        cursor.kept_to = draw(cursor, span, n, start);
      }
      cursor.kept_from += set.add(positions + cursor.kept_from, cursor.kept_to - cursor.kept_from,
                                  layout.bits, span.first_region);
    }
  });
  bool left = next_chunk.load() < layout.chunks;
  for (const auto& cursor : buckets.cursors) {
    left |= cursor.at != cursor.end || cursor.kept_from != cursor.kept_to;
  }
  return left;
}

// Toggles what the round gathered: the regions a few at a time, each from every bucket
// set, the next region's words prefetched at a pace that spreads them over the toggles.
void toggle_regions(uint64_t* words, uint32_t n, const BucketMemory& buckets, const Layout& layout,
                    const LineSpan& span, Workers& workers) {
  const size_t line_words = bit_words::words_for(n);
  const unsigned word_bits = layout.bits - 6;
  const uint32_t step = std::max<uint32_t>(1, span.regions / (8 * layout.sets));
  workers.run(ceil_div(span.regions, step), [&](size_t task, unsigned) {
    const auto from = static_cast<uint32_t>(task * step);
    const uint32_t to = std::min(span.regions, from + step);
    for (uint32_t b = from; b < to; ++b) {
      uint64_t* const region = words + (size_t{span.first_region + b} << word_bits);
      const size_t next_first =
          std::min(line_words, size_t{span.first_region + b + 1} << word_bits);
      const size_t next_end =
          b + 1 < to ? std::min(line_words, next_first + (size_t{1} << word_bits)) : 0;
      const uint64_t* ahead = words + next_first;
      const uint64_t* const ahead_end = words + std::max(next_first, next_end);
      size_t toggles = 0;
      for (const auto& set : buckets.sets) {
        toggles += static_cast<size_t>(set.next[b] - set.begin(b));
      }
      toggles /= entry_bytes;
      const auto lines_ahead = static_cast<size_t>(ahead_end - ahead + 7) / 8;
      const size_t every = lines_ahead > 0 ? std::max<size_t>(1, toggles / lines_ahead) : SIZE_MAX;
      size_t until = every;
      for (const auto& set : buckets.sets) {
        const unsigned char* entry = set.begin(b);
        const unsigned char* const end = set.next[b];
        while (entry < end) {
          // The toggles until the next line is asked for, in a loop of their own.
          const size_t run = std::min(until, static_cast<size_t>(end - entry) / entry_bytes);
          const unsigned char* const run_end = entry + run * entry_bytes;
#pragma GCC unroll 4
          for (; entry < run_end; entry += entry_bytes) {
            bit_words::toggle(region, load_entry(entry));
          }
          until -= run;
          if (until == 0) {
            until = every;
            if (ahead < ahead_end) {
              bit_words::prefetch(ahead);
              ahead += 8;
            }
          }
        }
      }
    }
  });
}

}  // namespace

bool apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count,
                 const Plan& plan, Workers& workers, flips::FlipProgress* progress,
                 flip_draws::MakeDraws make_draws) {
  const Layout layout = Layout::of(n, count, plan);
  std::optional<BucketMemory> buckets = BucketMemory::try_have(layout, n, make_draws);
  if (!buckets) return false;
  const uint32_t start = source.state();
  for (uint32_t p = 0; p < layout.spans; ++p) {
    const LineSpan span = LineSpan::of(layout, n, p);
    for (auto& cursor : buckets->cursors) {
      cursor.at = cursor.end = 0;
      cursor.kept_from = cursor.kept_to = 0;
    }
    std::atomic<uint32_t> next_chunk{0};
    for (bool drawing = true; drawing;) {
      drawing = gather_round(*buckets, layout, span, n, count, start, next_chunk, workers);
      toggle_regions(words, n, *buckets, layout, span, workers);
    }
    if (progress != nullptr) {
      progress->flipped_below(static_cast<uint32_t>(
          std::min<uint64_t>(n, uint64_t{span.first_region + span.regions} << layout.bits)));
    }
  }
  source.advance(count);
  return true;
}

}  // namespace rotxor::flip_buckets
// ---- gen/flips/plan_shared.cc ----


namespace rotxor::flips {

FlipPlan plan_shared_flips(uint32_t n, unsigned sharing, const FlipTuning& tuning,
                           bool fast_draws) {
  unsigned spans = 1;
  if (sharing > 1 && n <= tuning.shared_slices_up_to) {
    // Enough slices to keep half the workers busy: each slice draws all flips again.
    const uint32_t slices = std::max(ceil_div(n, tuning.shared_slice), sharing / 2);
    if (slices == 1) return AsDrawn{true};
    return Slices{ceil_div(n, slices)};
  }
  if (n > tuning.spans_from) {
    spans = (fast_draws ? 2 : 1) * (sharing >= tuning.more_spans_workers ? 2 : 1);
  }
  return Buckets{.region_bits = flip_buckets::region_bits_for(n / spans),
                 .spans = spans,
                 .sets = std::min(sharing, flip_buckets::most_sets),
                 .write_prefetch = tuning.write_prefetch};
}

}  // namespace rotxor::flips
// ---- gen/flips/tuning.cc ----


namespace rotxor::flips {

FlipTuning FlipTuning::for_caches(size_t core_cache, size_t last_level_cache) {
  // Caches of sizes no processor has are taken for a misreading.
  core_cache =
      core_cache == 0 ? size_t{512} << 10 : std::clamp<size_t>(core_cache, 64 << 10, 8 << 20);
  last_level_cache = last_level_cache == 0
                         ? size_t{32} << 20
                         : std::clamp<size_t>(last_level_cache, 2 << 20, 256 << 20);
  FlipTuning tuning;
  tuning.core_cached_line = static_cast<uint32_t>(8 * core_cache);
  // A slice an eighth of the last-level cache for one worker (a bit a position), a
  // thirty-second for each of several; several share slices up to half that cache.
  tuning.slice = static_cast<uint32_t>(last_level_cache);
  tuning.shared_slice = static_cast<uint32_t>(last_level_cache / 4);
  tuning.shared_slices_up_to = static_cast<uint32_t>(4 * last_level_cache);
  return tuning;
}

}  // namespace rotxor::flips
// ---- gen/threads/companion.cc ----

// ---- gen/threads/thread_pool.h ----
// The threads that Workers share work with beside the calling thread (thread_pool.cc).



namespace rotxor {

// What a run may still ask for once its lines are had, its output buffer among it, with
// room to spare: threads start only while this much stays free beside them, so that they
// never take memory that one thread would have had.
inline constexpr size_t thread_memory_left_free = size_t{1} << 20;

// Up to `threads` threads that wait for work, or null where none could be started.
ThreadPool* start_thread_pool(unsigned threads);

// The threads that did start.
unsigned thread_pool_size(const ThreadPool& pool);

// Runs task(k, worker) for each k below `tasks` on the calling thread (worker 0) and the
// pool's threads numbered below `taking_part`, as Workers::run does.
void run_on_pool(ThreadPool& pool, size_t tasks, unsigned taking_part, TaskRef task);

}  // namespace rotxor

// ---- gen/threads/companion.cc, on ----
#if !ROTXOR_STD_THREADS

namespace rotxor {

// No threads in this build: the task waits for wait().
struct Companion::Thread {
  void join() {}
};

void Companion::start(TaskRef task) { task_ = task; }

}  // namespace rotxor

#else

#include <system_error>
#include <thread>

namespace rotxor {

struct Companion::Thread {
  std::thread thread;
  void join() { thread.join(); }
};

void Companion::start(TaskRef task) {
  task_ = task;
  const std::unique_ptr<char[]> kept_free(new (std::nothrow) char[thread_memory_left_free]);
  if (!kept_free) return;
  try {
    auto thread = std::make_unique<Thread>();
    thread->thread = std::thread([run = *task_] { run(0, 0); });
    thread_ = std::move(thread);
  } catch (const std::system_error&) {
    // No thread: the task runs at the wait.
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace rotxor

#endif

namespace rotxor {

Companion::Companion() = default;

Companion::~Companion() { wait(); }

void Companion::wait() {
  if (thread_) {
    thread_->join();
    thread_.reset();
  } else if (task_) {
    (*task_)(0, 0);
  }
  task_.reset();
}

}  // namespace rotxor
// ---- gen/threads/workers.cc ----



namespace rotxor {

unsigned Workers::count_for(size_t tasks) {
  if (tasks > 1 && !started_) {
    started_ = true;
    if (wanted_ > 1) pool_.reset(start_thread_pool(wanted_ - 1));
  }
  const size_t running = pool_ ? thread_pool_size(*pool_) + 1 : 1;
  return static_cast<unsigned>(std::min(running, std::max<size_t>(tasks, 1)));
}

void Workers::run(size_t tasks, TaskRef task) {
  if (tasks == 0) return;
  const unsigned taking_part = count_for(tasks);
  if (taking_part == 1) {
    for (size_t k = 0; k < tasks; ++k) task(k, 0);
    return;
  }
  run_on_pool(*pool_, tasks, taking_part, task);
}

}  // namespace rotxor
// ---- gen/threads/thread_pool.cc ----


// Without the library's threads, the calling thread is the one worker.
#if !ROTXOR_STD_THREADS

namespace rotxor {

class ThreadPool {};

ThreadPool* start_thread_pool(unsigned /*threads*/) { return nullptr; }
unsigned thread_pool_size(const ThreadPool& /*pool*/) { return 0; }
void run_on_pool(ThreadPool& /*pool*/, size_t /*tasks*/, unsigned /*taking_part*/,
                 TaskRef /*task*/) {}
void StopThreadPool::operator()(ThreadPool* pool) const { delete pool; }

}  // namespace rotxor

#else

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace rotxor {

class ThreadPool {
 public:
  ThreadPool() = default;
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  ~ThreadPool() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void start(unsigned threads) {
    const std::unique_ptr<char[]> kept_free(new (std::nothrow) char[thread_memory_left_free]);
    if (!kept_free) return;
    try {
      threads_.reserve(threads);
      while (threads_.size() < threads) {
        const auto worker = static_cast<unsigned>(threads_.size() + 1);
        threads_.emplace_back([this, worker] { serve(worker); });
      }
    } catch (const std::system_error&) {
      // The threads that did start do the work.
    } catch (const std::bad_alloc&) {
    }
  }

  unsigned size() const { return static_cast<unsigned>(threads_.size()); }

  void run(size_t tasks, unsigned taking_part, TaskRef task) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      task_ = &task;
      tasks_ = tasks;
      taking_part_ = taking_part;
      next_ = 0;
      error_ = nullptr;
      busy_ = size();
      ++generation_;
    }
    wake_.notify_all();
    take_tasks(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    if (error_) std::rethrow_exception(error_);
  }

 private:
  void take_tasks(unsigned worker) {
    for (size_t k = next_++; k < tasks_; k = next_++) {
      try {
        (*task_)(k, worker);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!error_ || k < error_task_) {
          error_ = std::current_exception();
          error_task_ = k;
        }
        next_ = tasks_;  // no new task starts
      }
    }
  }

  void serve(unsigned worker) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      const bool taking_part = worker < taking_part_;
      lock.unlock();
      if (taking_part) take_tasks(worker);
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const TaskRef* task_ = nullptr;
  size_t tasks_ = 0;
  unsigned taking_part_ = 0;  // the workers numbered below it take tasks
  std::atomic<size_t> next_{0};
  uint64_t generation_ = 0;
  unsigned busy_ = 0;
  bool stopping_ = false;
  std::exception_ptr error_;
  size_t error_task_ = 0;
};

ThreadPool* start_thread_pool(unsigned threads) {
  auto* const pool = new (std::nothrow) ThreadPool;
  if (pool == nullptr) return nullptr;
  pool->start(threads);
  if (pool->size() > 0) return pool;
  delete pool;
  return nullptr;
}

unsigned thread_pool_size(const ThreadPool& pool) { return pool.size(); }

void run_on_pool(ThreadPool& pool, size_t tasks, unsigned taking_part, TaskRef task) {
  pool.run(tasks, taking_part, task);
}

void StopThreadPool::operator()(ThreadPool* pool) const { delete pool; }

}  // namespace rotxor

#endif
// ---- gen/program/arguments.cc ----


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
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  bool negative = false;
  if (text.starts_with('-') || text.starts_with('+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const size_t prefix = hexadecimal_prefix_size(text);
  text.remove_prefix(prefix);
  if (text.empty()) return std::nullopt;

  if (prefix > 0) {
    const auto pattern = hexadecimal_pattern(text);
    if (!pattern) return std::nullopt;
    // The pattern is a two's complement value; a sign negates it modulo 2^32.
    return static_cast<int32_t>(negative ? 0u - *pattern : *pattern);
  }
  const auto magnitude = decimal_magnitude(text);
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
// ---- gen/case/bit_text.cc ----


namespace rotxor {

BitText::BitText(int32_t length, LineMemory memory)
    : length_(length > 0 ? length : 0), memory_(std::move(memory)) {
  if (length_ > 0) words()[word_count()] = 0;
}

}  // namespace rotxor
// ---- gen/case/case_construction.cc ----

// ---- gen/case/checked_int.h ----
// The construction's additions and subtractions of 1, checked for signed 32-bit overflow.



namespace rotxor {

inline int32_t checked_add_one(int32_t value) {
  if (value == INT32_MAX) raise_int_overflow();
  return value + 1;
}

inline int32_t checked_sub_one(int32_t value) {
  if (value == INT32_MIN) raise_int_overflow();
  return value - 1;
}

}  // namespace rotxor

// ---- gen/case/case_construction.cc, on ----
namespace rotxor {

namespace {

// A start of 0 is drawn, from 1 to the length; any other start is kept.
int32_t drawn_start(int32_t start, int32_t length, RandomSource& source) {
  return start == 0 ? checked_add_one(source.draw(length)) : start;
}

// How far the rotation that starts at `start` is shifted against the line: start - 1 for a
// start in 1 .. length, 0 otherwise. A start of -2147483648 raises EIntOverflow, as the
// subtraction of 1 comes before the start is compared.
uint32_t rotation_shift(int32_t length, int32_t start) {
  const int32_t before_start = checked_sub_one(start);
  if (start >= 1 && start <= length) return static_cast<uint32_t>(before_start);
  return 0;
}

void flip_line(CaseLines& lines, Line line, int32_t flips, int32_t length, RandomSource& source,
               Workers& workers, LineFinal& told) {
  if (flips <= 0) return;
  if (lines.length() == 0) {
    // The position is drawn and only then found outside the empty line.
    const int32_t position = checked_add_one(source.draw(length));
    (void)position;
    raise_range_error();
  }
  lines.flip(line, source, static_cast<uint32_t>(flips), workers, told.flipping(lines, line));
}

}  // namespace

PlannedCase plan_case(const RunValues& values, const CaseOptions& options, unsigned worker_count) {
  PlannedCase planned{plan_run(values, options, worker_count), {}};
  planned.memory = RunMemory::try_have(planned.plan.lines, values.length);
  // The lines' memory is that of one worker's plan too: where it cannot be had, the run
  // ends as one thread's would, starting none.
  if (!planned.memory.complete()) planned.plan = plan_run(values, options, 1);
  return planned;
}

std::unique_ptr<CaseLines> build_case(const RunValues& values, RandomSource& source,
                                      const CaseOptions& options, PlannedCase& planned,
                                      Workers& workers, LineFinal& told) {
  const RunPlan& plan = planned.plan;
  std::unique_ptr<CaseLines> lines = make_lines(plan.lines, values.length, *options.kernel);
  Workers one;
  Workers& step_workers = plan.worker_count > 1 ? workers : one;
  const int32_t length = values.length;
  const int32_t start_a = drawn_start(values.start_a, length, source);
  const int32_t start_b = drawn_start(values.start_b, length, source);
  lines->make_base(source, values.draw_range, values.ones_below, planned.memory.take(Line::base),
                   plan.piece_words, step_workers);
  const uint32_t shift_a = rotation_shift(length, start_a);
  const uint32_t shift_b = rotation_shift(length, start_b);
  lines->make_difference(shift_a, shift_b, planned.memory.take(Line::difference), plan.piece_words,
                         step_workers);
  try {
    flip_line(*lines, Line::difference, values.diff_flips, length, source, step_workers, told);
    told(*lines, Line::difference);
    flip_line(*lines, Line::base, values.base_flips, length, source, step_workers, told);
    told(*lines, Line::base);
  } catch (...) {
    told.withdraw();
    throw;
  }
  return lines;
}

}  // namespace rotxor
// ---- gen/case/kept_lines.cc ----



namespace rotxor {

namespace {

// The pieces of `words` words, `piece_words` each but the last.
size_t pieces_of(size_t words, size_t piece_words) { return ceil_div(words, piece_words); }

}  // namespace

void KeptLines::make_base(RandomSource& source, int32_t range, int32_t ones_below,
                          LineMemory memory, size_t piece_words, Workers& workers) {
  base_ = BitText(length(), std::move(memory));
  if (length() == 0) return;
  // Each piece draws from the state its first bit is reached at.
  const uint32_t start = source.state();
  const size_t words = base_.word_count();
  workers.run(pieces_of(words, piece_words), [&](size_t piece, unsigned) {
    const size_t first = piece * piece_words;
    const uint64_t first_bit = 64 * uint64_t{first};
    const auto bits = static_cast<uint32_t>(std::min<uint64_t>(
        64 * uint64_t{std::min(piece_words, words - first)}, positions() - first_bit));
    RandomSource piece_source;
    piece_source.set_state(start);
    piece_source.advance(first_bit);
    kernel_.fill_base(base_.words() + first, bits, piece_source, range, ones_below);
  });
  source.advance(positions());
}

void KeptLines::make_difference(uint32_t shift_a, uint32_t shift_b, LineMemory memory,
                                size_t piece_words, Workers& workers) {
  difference_ = BitText(length(), std::move(memory));
  shift_a_ = shift_a;
  shift_b_ = shift_b;
  if (length() == 0 || plan_.difference_as_written) return;
  const size_t words = difference_.word_count();
  workers.run(pieces_of(words, piece_words), [&](size_t piece, unsigned) {
    const size_t first = piece * piece_words;
    kernel_.xor_rotations(difference_.words() + first, base_.words(), positions(), shift_a, shift_b,
                          first, std::min(piece_words, words - first));
  });
}

void KeptLines::flip(Line line, RandomSource& source, uint32_t count, Workers& workers,
                     flips::FlipProgress* progress) {
  const bool base = line == Line::base;
  BitText& text = base ? base_ : difference_;
  kernel_.apply_flips(text.words(), positions(), source, count,
                      base ? plan_.base_flips : plan_.difference_flips, workers, progress);
}

void KeptLines::chars(Line line, size_t first, size_t count, char* out, uint64_t* working) const {
  if (line == Line::base || !plan_.difference_as_written) {
    kernel_.expand((line == Line::base ? base_ : difference_).words(), first, count, out);
    return;
  }
  // No flip has changed the base line the difference is made from.
  for (size_t done = 0; done < count; done += block_bits) {
    const size_t bits = std::min(block_bits, count - done);
    kernel_.xor_rotations(working, base_.words(), positions(), shift_a_, shift_b_,
                          (first + done) / 64, bit_words::words_for(bits));
    kernel_.expand(working, 0, bits, out + done);
  }
}

}  // namespace rotxor
// ---- gen/case/run_memory.cc ----



namespace rotxor {

RunMemory RunMemory::try_have(const LinesPlan& plan, int32_t length) {
  RunMemory memory;
  // Streamed lines' memory is reserved: only their flips are written into it; so is that of a
  // difference line made as it is written, into which nothing is.
  const auto* kept = std::get_if<KeptLinesPlan>(&plan);
  const auto pages = [](bool drawn) {
    return drawn ? AlignedMemory::Pages::large : AlignedMemory::Pages::reserved;
  };
  memory.pages_ = {pages(kept != nullptr && !kept->difference_as_written), pages(kept != nullptr)};
  memory.length_ = length;
  // The base line's first, as one thread asks for it first.
  for (const int line : {1, 0}) {
    memory.lines_[line] = LineMemory::try_have(length, memory.pages_[line]);
  }
  return memory;
}

LineMemory RunMemory::take(Line line) {
  LineMemory& memory = lines_[line == Line::base ? 1 : 0];
  if (memory.bytes() == 0 && line == Line::difference) {
    memory = LineMemory::try_have(length_, pages_[0]);
  }
  if (memory.bytes() == 0 && length_ > 0) raise_out_of_memory();
  return std::move(memory);
}

}  // namespace rotxor
// ---- gen/case/run_plan.cc ----



namespace rotxor {

namespace {

// The characters a call of a holder's chars gives at a time: kept lines from a block of bits
// that stays in the core's cache, streamed ones from the bits they draw at a time.
constexpr size_t kept_block = size_t{1} << 16;
constexpr size_t streamed_block = size_t{1} << 18;
// The blocks of the shared writer: small enough to be written from the cache, large enough
// for a few pieces for each of several workers.
constexpr size_t shared_block_bytes = size_t{2} << 20;

flips::FlipPlan flips_of(int32_t count, int32_t length, unsigned worker_count,
                         const CaseOptions& options) {
  if (count <= 0 || length <= 0) return flips::NoFlips{};
  return flips::plan_flips(static_cast<uint32_t>(length), static_cast<uint32_t>(count),
                           worker_count, options.tuning.flips, options.kernel->fast_draws);
}

// Whether a line's flips are work for more than one worker: slices of the line, or buckets.
bool shared(const flips::FlipPlan& plan) {
  return std::holds_alternative<flips::Slices>(plan) ||
         std::holds_alternative<flips::Buckets>(plan);
}

}  // namespace

RunPlan plan_run(const RunValues& values, const CaseOptions& options, unsigned worker_count) {
  const RunTuning& tuning = options.tuning;
  RunPlan plan;
  // Long lines are made and written by all workers; flips by as many as their plan shares
  // them among, whatever the length.
  const bool several = values.length >= tuning.shared_line && worker_count > 1;
  plan.piece_words =
      several ? tuning.piece_words
              : bit_words::words_for(static_cast<uint32_t>(std::max(values.length, int32_t{0})));
  bool flips_shared = false;
  size_t block = kept_block;
  if (streams_lines(values, options)) {
    plan.lines = StreamedLinesPlan{};
    block = streamed_block;
  } else {
    const KeptLinesPlan kept{flips_of(values.diff_flips, values.length, worker_count, options),
                             flips_of(values.base_flips, values.length, worker_count, options),
                             values.diff_flips <= 0 && values.base_flips <= 0};
    flips_shared = shared(kept.difference_flips) || shared(kept.base_flips);
    plan.lines = kept;
  }
  plan.worker_count = several || (flips_shared && worker_count > 1) ? worker_count : 1;
  // Blocks begin at word boundaries, and the output's buffer (of a word's characters at
  // least) holds one. Where a line's flips are work for all, the lines go out beside them,
  // as their spans become final: a long line's, whose flips raise nothing.
  plan.writer = {.way = several ? WriterWay::shared : WriterWay::alone,
                 .block = std::max<size_t>(64, std::min(block, tuning.output_capacity) / 64 * 64),
                 .shared_bytes = shared_block_bytes,
                 .beside_flips = several && flips_shared};
  return plan;
}

}  // namespace rotxor
// ---- gen/kernels/cpu_features.cc ----

namespace rotxor {

CpuFeatures detected_cpu_features() {
  CpuFeatures found = cpu_feature::none;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (__builtin_cpu_supports("avx2")) found = found | cpu_feature::avx2;
  if (__builtin_cpu_supports("bmi2")) found = found | cpu_feature::bmi2;
  if (__builtin_cpu_supports("popcnt")) found = found | cpu_feature::popcnt;
#endif
  return found;
}

}  // namespace rotxor
// ---- gen/kernels/generic/generic.cc ----
// The generic kernel: the base line drawn in independent lanes that jump ahead together,
// lines handled a vector of words at a time, flips drawn in 32 lanes, all in the vector
// extensions of GCC and Clang (or, for a compiler without them, a bit at a time). Built for
// any processor, four lanes to a vector of the base line, which closes every kernel list;
// and for processors with AVX2 where the compiler builds that (avx2_target.h), eight lanes
// to a vector and a span's flip draws kept by a shuffle.
// ---- gen/kernels/generic/vectors.h ----
// The generic kernel's loops in vectors, with the vector extensions of GCC and Clang: the base
// line in vectors of L lanes (L = 4 for any processor, 8 for one with AVX2), the difference
// of two rotations a vector of words at a time, and the characters sixteen at once. Each is
// inlined into the build that takes it (generic.cc).


// ---- gen/kernels/generic/scalar.h ----
// The generic kernel's base line and characters one bit at a time, in standard C++: the
// forms for a compiler without vector extensions, and the characters of a line's last bits.



namespace rotxor::generic_scalar {

// One draw after another, bit i of the words from the state i + 1 steps on.
inline void draw_words_scalar(uint64_t* words, size_t count, uint32_t start,
                              const StateInterval& is_one) {
  for (size_t i = 0; i < 64 * count; ++i) {
    start = lcg_step(start);
    words[i / 64] = (i % 64 ? words[i / 64] : 0) | uint64_t{is_one.contains(start)} << i % 64;
  }
}

// A bit at a time.
inline void expand_scalar(const uint64_t* words, size_t first_bit, size_t count, char* out) {
  const uint64_t* word = words + first_bit / 64;
  for (size_t i = 0; i < count; ++i) out[i] = (word[i / 64] >> (i % 64)) & 1 ? '1' : '0';
}

}  // namespace rotxor::generic_scalar

// ---- gen/kernels/generic/vectors.h, on ----
#if defined(__GNUC__)
namespace rotxor::generic_vectors {

// Vectors of L lanes of 32 bits, of 16 bytes for any processor and of 32 for one with AVX2.
template <unsigned L>
struct VectorsOf;
template <>
struct VectorsOf<4> {
  using Vector = uint32_t __attribute__((vector_size(16)));
  using Signed = int32_t __attribute__((vector_size(16)));
  // The lowest bit of byte j % 4, in lane j.
  static constexpr Vector byte_bit = {1, 1u << 8, 1u << 16, 1u << 24};
};
template <>
struct VectorsOf<8> {
  using Vector = uint32_t __attribute__((vector_size(32)));
  using Signed = int32_t __attribute__((vector_size(32)));
  static constexpr Vector byte_bit = {1, 1u << 8, 1u << 16, 1u << 24,
                                      1, 1u << 8, 1u << 16, 1u << 24};
};

// The 64 lanes in 64 / L vectors of L, unrolled so that they stay in registers: lane j of
// vector v draws bit v % 8 of byte j % 4 of half j / 4 + v / 8 of a word. A lane holds its
// state less `offset`, which moves the states of a "1" onto the signed numbers below
// `limit`, so that one compare tells the bit; the lane's steps move on in the same terms.
template <unsigned L>
ROTXOR_INLINED void draw_words_in(uint64_t* words, size_t count, uint32_t start,
                                  const StateInterval& is_one) {
  using Vector = typename VectorsOf<L>::Vector;
  using Signed = typename VectorsOf<L>::Signed;
  constexpr unsigned vectors = 64 / L;
  const uint32_t offset = is_one.low ^ 0x80000000u;
  const auto initial = bit_words::lane_states<64>(start);
  Vector state[vectors];
  for (unsigned j = 0; j < L; ++j) {
    for (unsigned v = 0; v < vectors; ++v) {
      state[v][j] = initial[v % 8 + 8 * (j % 4) + 32 * (j / 4 + v / 8)] - offset;
    }
  }
  constexpr LcgStep word_step = lcg_steps(64);
  const uint32_t increment = word_step.multiplier * offset + word_step.increment - offset;
  const auto limit = static_cast<int32_t>(static_cast<uint32_t>(is_one.size) ^ 0x80000000u);
  for (size_t w = 0; w < count; ++w) {
    Vector bits[vectors / 8] = {};
#pragma GCC unroll 16
    for (unsigned v = 0; v < vectors; ++v) {
      bits[v / 8] |= (Vector)((Signed)state[v] < limit) & (VectorsOf<L>::byte_bit << v % 8);
      state[v] = state[v] * word_step.multiplier + increment;
    }
    uint32_t half[2];
    if constexpr (L == 4) {
      for (unsigned h = 0; h < 2; ++h) {
        Vector b = bits[h] | __builtin_shufflevector(bits[h], bits[h], 2, 3, 0, 1);
        half[h] = b[0] | b[1];
      }
    } else {
      Vector b = bits[0] | __builtin_shufflevector(bits[0], bits[0], 2, 3, 0, 1, 6, 7, 4, 5);
      b |= __builtin_shufflevector(b, b, 1, 0, 3, 2, 5, 4, 7, 6);
      half[0] = b[0];
      half[1] = b[4];
    }
    words[w] = half[0] | uint64_t{half[1]} << 32;
  }
}

// Sixteen characters at once: byte k of a word spread to eight bytes, each tested on its
// own bit. The word's bytes go into the vector from the lowest, whatever the byte order.
ROTXOR_INLINED void expand_in(const uint64_t* words, size_t first_bit, size_t count, char* out) {
  using Pairs = uint16_t __attribute__((vector_size(16)));
  using Bytes = unsigned char __attribute__((vector_size(16)));
  using TwoWords = uint64_t __attribute__((vector_size(16)));
  using Quads = VectorsOf<4>::Vector;
  const Bytes bit = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  size_t done = 0;
  for (; count - done >= 64; done += 64) {
    uint64_t word = words[(first_bit + done) / 64];
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const auto bytes = (Bytes)TwoWords{word, 0};
    const auto pairs = (Pairs)__builtin_shufflevector(bytes, bytes, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5,
                                                      5, 6, 6, 7, 7);
    const Quads quads[] = {(Quads)__builtin_shufflevector(pairs, pairs, 0, 0, 1, 1, 2, 2, 3, 3),
                           (Quads)__builtin_shufflevector(pairs, pairs, 4, 4, 5, 5, 6, 6, 7, 7)};
#pragma GCC unroll 4
    for (size_t k = 0; k < 4; ++k) {
      const auto q = quads[k / 2];
      const auto eight = (Bytes)(k % 2 ? __builtin_shufflevector(q, q, 2, 2, 3, 3)
                                       : __builtin_shufflevector(q, q, 0, 0, 1, 1));
      const Bytes chars = '0' - (Bytes)((eight & bit) == bit);
      std::memcpy(out + done + 16 * k, &chars, sizeof chars);
    }
  }
  generic_scalar::expand_scalar(words, first_bit + done, count - done, out + done);
}

// Words of x from windows of s at qa and qb on that stay inside the line, a vector of
// words at a time: a window is the words at and after q / 64, shifted by q % 64, the word
// after in two steps, so that a window at a word's start shifts none of it in.
ROTXOR_INLINED void xor_windows_in(uint64_t* x, const uint64_t* s, uint64_t qa, uint64_t qb,
                                   size_t count) {
  using Words = uint64_t __attribute__((vector_size(32)));
  const uint64_t* a = s + qa / 64;
  const uint64_t* b = s + qb / 64;
  const unsigned ra = qa % 64;
  const unsigned rb = qb % 64;
  size_t k = 0;
  for (; k + 4 <= count; k += 4) {
    Words w[4];
#pragma GCC unroll 4
    for (size_t i = 0; i < 4; ++i) std::memcpy(&w[i], (i < 2 ? a : b) + k + i % 2, sizeof w[i]);
    const Words both =
        (w[0] >> ra | w[1] << 1 << (63 - ra)) ^ (w[2] >> rb | w[3] << 1 << (63 - rb));
    std::memcpy(x + k, &both, sizeof both);
  }
  bit_words::xor_inner_windows(x + k, s, qa + 64 * k, qb + 64 * k, count - k);
}

}  // namespace rotxor::generic_vectors
#else

// A compiler without vector extensions: a bit at a time, and a word at a time.
namespace rotxor::generic_vectors {
template <unsigned L>
constexpr auto draw_words_in = generic_scalar::draw_words_scalar;
constexpr auto expand_in = generic_scalar::expand_scalar;
constexpr auto xor_windows_in = bit_words::xor_inner_windows;
}  // namespace rotxor::generic_vectors

#endif

// ---- gen/kernels/generic/generic.cc, on ----
namespace rotxor {

namespace {

// One build of the kernel: its parts (vectors.h, generic_draws.h) inlined into functions of
// the target TARGET names (nothing: any processor), the base line in vectors of LANES lanes,
// the flips drawn by DRAWS and gathered in buckets by BUCKETED where a program has them.
// (Its lines stand without indentation: a line that goes on in the next keeps its blanks
// in a shortened single file. A target attribute and a type cannot be put in parentheses.)
// clang-format off
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ROTXOR_GENERIC_BUILD(TARGET, LANES, DRAWS, BUCKETED) \
TARGET void draw_words(uint64_t* words, size_t count, uint32_t start, \
const StateInterval& is_one) { \
generic_vectors::draw_words_in<LANES>(words, count, start, is_one); \
} \
TARGET void xor_windows(uint64_t* x, const uint64_t* s, uint64_t qa, uint64_t qb, \
size_t count) { \
generic_vectors::xor_windows_in(x, s, qa, qb, count); \
} \
TARGET void expand(const uint64_t* words, size_t first_bit, size_t count, char* out) { \
generic_vectors::expand_in(words, first_bit, count, out); \
} \
void apply_flips(uint64_t* words, uint32_t n, RandomSource& source, uint32_t count, \
const flips::FlipPlan& plan, Workers& workers, flips::FlipProgress* progress) { \
flips::apply_plan<DRAWS>(plan, words, n, source, count, workers, progress, BUCKETED); \
}
// NOLINTEND(bugprone-macro-parentheses)
// clang-format on

namespace generic {
ROTXOR_GENERIC_BUILD(, 4, generic_draws::Draws, generic_bucketed_flips[0])
constexpr Kernel kernel{"generic",
                        CpuFeatures{},
                        kernel_parts::fill_base_line<draw_words>,
                        kernel_parts::xor_rotations_in_runs<xor_windows>,
                        apply_flips,
                        expand};
}  // namespace generic

#if ROTXOR_AVX2_BUILT
namespace generic_avx2 {
ROTXOR_GENERIC_BUILD(ROTXOR_TARGET_AVX2, 8, generic_draws::Avx2Draws, generic_bucketed_flips[1])
constexpr Kernel kernel{"generic_avx2",
                        cpu_feature::avx2 | cpu_feature::bmi2 | cpu_feature::popcnt,
                        kernel_parts::fill_base_line<draw_words>,
                        kernel_parts::xor_rotations_in_runs<xor_windows>,
                        apply_flips,
                        expand,
                        false,
                        true};
}  // namespace generic_avx2
#endif

}  // namespace

const Kernel& generic_kernel() { return generic::kernel; }

const Kernel* generic_avx2_kernel() {
#if ROTXOR_AVX2_BUILT
  return &generic_avx2::kernel;
#else
  return nullptr;
#endif
}

}  // namespace rotxor
// ---- gen/flips/plan.cc ----



namespace rotxor::flips {

FlipPlan plan_flips(uint32_t n, uint32_t count, unsigned worker_count, const FlipTuning& tuning,
                    bool fast_draws) {
  if (count == 0 || n == 0) return NoFlips{};
  const bool beyond_cache = n > tuning.core_cached_line;
  const AsDrawn whole{beyond_cache};
  if (count < tuning.few_flips || !beyond_cache) return whole;
  // A worker for each chunk of draws at most.
  const unsigned sharing = std::max(1u, std::min(worker_count, count / chunk_draws));
  if (sharing == 1) {
    const uint32_t slices = ceil_div(n, tuning.slice);
    if (slices < tuning.least_slices) return whole;
    if (fast_draws && slices <= tuning.most_slices) return Slices{ceil_div(n, slices)};
  }
  return plan_shared_flips(n, sharing, tuning, fast_draws);
}

}  // namespace rotxor::flips
// ---- gen/flips/state_interval.cc ----



namespace rotxor {

namespace {

constexpr uint64_t state_count = uint64_t{1} << 32;

// The smallest state whose draw of `range`, read unsigned, is at least `value`; 2^32 where
// none is. A state s draws range * s / 2^32, rounded down.
uint64_t first_state_reaching(uint32_t range, uint64_t value) {
  if (range == 0) return value == 0 ? 0 : state_count;
  return std::min(ceil_div(value << 32, range), state_count);
}

}  // namespace

StateInterval StateInterval::drawing_below(int32_t range, int32_t ones_below) {
  const auto unsigned_range = static_cast<uint32_t>(range);
  // A draw read as signed is below ones_below when, read unsigned, it lies in
  // [0, ones_below) or [2^31, 2^32) for ones_below >= 0, and in [2^31, 2^32 + ones_below)
  // otherwise. Either way that is one interval of states, possibly wrapping around.
  const uint64_t negative_from = first_state_reaching(unsigned_range, uint64_t{1} << 31);
  if (ones_below >= 0) {
    const uint64_t below_until =
        first_state_reaching(unsigned_range, static_cast<uint64_t>(ones_below));
    return {static_cast<uint32_t>(negative_from), state_count - negative_from + below_until};
  }
  const uint64_t negative_until = first_state_reaching(
      unsigned_range, state_count - static_cast<uint64_t>(-int64_t{ones_below}));
  return {static_cast<uint32_t>(negative_from), negative_until - negative_from};
}

StateInterval StateInterval::drawing_into(uint32_t n, uint32_t first, uint32_t length) {
  const uint64_t low = first_state_reaching(n, first);
  return {static_cast<uint32_t>(low), first_state_reaching(n, uint64_t{first} + length) - low};
}

}  // namespace rotxor
// ---- gen/memory/aligned_memory.cc ----



namespace rotxor {

namespace {

// The large page of `page` bytes a block of `bytes` is laid on, or 0 for none: half a page
// and more, as the whole pages cost at most twice the block's address space, never its
// memory, pages that are never written being never had.
size_t large_page_for(size_t bytes, size_t page) {
  return page != 0 && bytes >= page / 2 ? page : 0;
}

}  // namespace

size_t AlignedMemory::bytes_for(size_t bytes, size_t large_page) {
  const size_t page = large_page_for(bytes, large_page);
  if (page == 0) return bytes;
  // A size no whole pages can hold stays one that no system gives.
  if (bytes > SIZE_MAX - (page - 1)) return SIZE_MAX;
  return ceil_div(bytes, page) * page;
}

AlignedMemory AlignedMemory::try_have(size_t bytes, size_t alignment, Pages pages) noexcept {
  AlignedMemory memory;
  if (bytes == 0) return memory;
  const size_t page = large_page_for(bytes, platform::large_page_size());
  const std::align_val_t align{std::max(alignment, page)};
  const size_t size = bytes_for(bytes, page);
  // The run-time rounds the size up to the alignment, which must not wrap round.
  if (size > SIZE_MAX - static_cast<size_t>(align)) return memory;
  memory.memory_ = {static_cast<unsigned char*>(::operator new(size, align, std::nothrow)),
                    Release{align}};
  if (!memory) return memory;
  memory.size_ = size;
  if (page != 0 && pages == Pages::large) platform::prefer_large_pages(memory.data(), size);
  return memory;
}

}  // namespace rotxor
// ---- gen/memory/line_memory.cc ----


namespace rotxor {

namespace {

// The line's words and the zero word after them.
size_t line_bytes(int32_t length) {
  if (length <= 0) return 0;
  return (bit_words::words_for(static_cast<uint32_t>(length)) + 1) * sizeof(uint64_t);
}

}  // namespace

size_t LineMemory::bytes_for(int32_t length, size_t large_page) {
  return AlignedMemory::bytes_for(line_bytes(length), large_page);
}

LineMemory LineMemory::try_have(int32_t length, AlignedMemory::Pages pages) {
  LineMemory memory;
  const size_t bytes = line_bytes(length);
  if (bytes == 0) return memory;
  memory.memory_ = AlignedMemory::try_have(bytes, alignof(uint64_t), pages);
  return memory;
}

}  // namespace rotxor
// ---- gen/errors/raise_error.cc ----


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
  return "I/O error " + std::to_string(error_code);
}

EInOutError::EInOutError(int error_code, const void* address)
    : Exception(in_out_message(error_code), address), error_code_(error_code) {}

void raise_convert_error(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 32);
  message.append("'").append(text).append("' is not a valid integer value");
  throw EConvertError(std::move(message), ROTXOR_CALLER_ADDRESS());
}

void raise_range_error() { throw ERangeError("Range check error", ROTXOR_CALLER_ADDRESS()); }

void raise_int_overflow() { throw EIntOverflow("Integer overflow", ROTXOR_CALLER_ADDRESS()); }

void raise_out_of_memory() { throw EOutOfMemory(out_of_memory_message, ROTXOR_CALLER_ADDRESS()); }

void raise_in_out_error(int error_code) { throw EInOutError(error_code, ROTXOR_CALLER_ADDRESS()); }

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
// ---- platform/host_posix.cc ----
// ---- platform/cgroup.h ----
// The CPU quota of a Linux container, as the cgroup file system sets it: a part of
// usable_cpu_count, apart so that tests can give it a file system of their own.

namespace rotxor::platform {

// The CPUs that the quotas of the process's cgroups allow, rounded up, or 0 where none
// applies: `groups` is the process's list of its cgroups (/proc/self/cgroup) and `mount`
// the folder the cgroup file system is mounted at (/sys/fs/cgroup). Its few kilobytes of
// memory are had without raising (none had, no quota known), as it runs before the run's
// failure report could tell of a failure.
unsigned cgroup_cpu_limit(const char* groups, const char* mount);

}  // namespace rotxor::platform

// ---- platform/host_posix.cc, on ----
#if !ROTXOR_WINDOWS

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#endif
#include <sched.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>

namespace rotxor::platform {

namespace {

// The caches of the first processor as Linux describes them: the level-2 cache is the
// core's own, the level-3 one shared.
CacheSizes read_cache_sizes() {
  CacheSizes sizes;
  for (int index = 0; index < 8; ++index) {
    char path[96];
    char text[32];
    const auto entry = [&](const char* name) {
      std::snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu0/cache/index%d/%s", index,
                    name);
      return read_system_file(path, text);
    };
    const std::string_view type = entry("type");
    if (type.empty()) break;
    if (!type.starts_with("Data") && !type.starts_with("Unified")) continue;
    const std::string_view level_text = entry("level");
    if (level_text.empty()) continue;
    const long level = std::strtol(level_text.data(), nullptr, 10);
    char* unit = nullptr;
    const std::string_view size = entry("size");
    if (size.empty()) continue;
    size_t bytes = std::strtoull(size.data(), &unit, 10);
    if (*unit == 'K') bytes <<= 10;
    if (*unit == 'M') bytes <<= 20;
    if (level == 2) sizes.core = bytes;
    if (level == 3) sizes.last_level = bytes;
  }
  return sizes;
}

}  // namespace

CacheSizes cache_sizes() {
  static const CacheSizes sizes = read_cache_sizes();
  return sizes;
}

namespace {

// What reading the quotas takes, had from the heap, not the stack: main reads them first,
// on a stack that may be limited to a few pages.
struct CgroupReading {
  char list[8192];      // the process's list of its cgroups, as much as fits
  char path[PATH_MAX];  // the path of one group's file
};

// The text of the file `name` of a cgroup, as read_system_file reads it: `group` is the
// group's path, under the mount's `folder` ("" for v2, the controller's for v1).
template <size_t Size>
std::string_view read_cgroup_file(char (&text)[Size], CgroupReading& reading, const char* mount,
                                  const char* folder, std::string_view group, const char* name) {
  const int size = std::snprintf(reading.path, sizeof reading.path, "%s%s%.*s/%s", mount, folder,
                                 static_cast<int>(group.size()), group.data(), name);
  if (size < 0 || static_cast<size_t>(size) >= sizeof reading.path) return {};
  return read_system_file(reading.path, text);
}

// The number a file's text starts with, after blanks, or nothing; the text runs to the
// file's end, where read_system_file ends it with a NUL.
std::optional<double> leading_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.data(), &end);
  return end != text.data() ? std::optional<double>(value) : std::nullopt;
}

bool names_controller(std::string_view controllers, std::string_view name) {
  while (!controllers.empty()) {
    const auto comma = controllers.find(',');
    if (controllers.substr(0, comma) == name) return true;
    if (comma == std::string_view::npos) break;
    controllers.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

// Under cgroup v2 every group from the process's own up to the root may set a quota in
// cpu.max; under v1 the cpu controller's group sets cpu.cfs_quota_us.
unsigned cgroup_cpu_limit(const char* groups, const char* mount) {
  // Where even this little cannot be had, no quota is known.
  const std::unique_ptr<CgroupReading> reading(new (std::nothrow) CgroupReading);
  if (!reading) return 0;
  char(&list)[sizeof reading->list] = reading->list;
  std::string_view lines = read_system_file(groups, list);
  unsigned limit = 0;
  const auto take = [&limit](std::optional<double> quota, std::optional<double> period) {
    // A quota or period that is not a finite number is no quota.
    if (!quota || !period || !std::isfinite(*quota) || !std::isfinite(*period) || *quota <= 0 ||
        *period <= 0) {
      return;
    }
    // A quota may allow more CPUs than an unsigned holds; no machine has a million.
    const auto cpus = static_cast<unsigned>(std::clamp(std::ceil(*quota / *period), 1.0, 1e6));
    limit = limit == 0 ? cpus : std::min(limit, cpus);
  };
  // A last line that the buffer cut short is not read.
  const bool whole = lines.size() + 1 < sizeof list;
  while (!lines.empty()) {
    const auto end = lines.find('\n');
    if (end == std::string_view::npos && !whole) break;
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    const auto first = line.find(':');
    const auto second = line.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) continue;
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    std::string_view path = line.substr(second + 1);
    if (controllers.empty()) {
      for (;;) {
        char max[64];
        const std::string_view text = read_cgroup_file(max, *reading, mount, "", path, "cpu.max");
        const auto blank = text.find(' ');
        if (blank != std::string_view::npos && text.substr(0, blank) != "max") {
          take(leading_number(text), leading_number(text.substr(blank)));
        }
        const auto parent = path.rfind('/');
        if (path.empty() || path == "/" || parent == std::string_view::npos) break;
        path = path.substr(0, parent);
      }
    } else if (names_controller(controllers, "cpu")) {
      for (const char* folder : {"/cpu,cpuacct", "/cpu"}) {
        char quota[32];
        char period[32];
        const auto q = leading_number(
            read_cgroup_file(quota, *reading, mount, folder, path, "cpu.cfs_quota_us"));
        const auto p = leading_number(
            read_cgroup_file(period, *reading, mount, folder, path, "cpu.cfs_period_us"));
        if (q && p) {
          take(q, p);
          break;
        }
      }
    }
  }
  return limit;
}

void prefer_small_threads() {
#if defined(__GLIBC__)
  // glibc would reserve 64 MiB of address space for each thread's own arena.
  mallopt(M_ARENA_MAX, 1);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  if (pthread_attr_setstacksize(&attributes, size_t{256} << 10) == 0) {
    pthread_setattr_default_np(&attributes);
  }
  pthread_attr_destroy(&attributes);
#endif
}

unsigned usable_cpu_count() {
  unsigned count = 0;
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) count = static_cast<unsigned>(CPU_COUNT(&set));
#endif
  if (count == 0) {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    count = online > 0 ? static_cast<unsigned>(online) : 1;
  }
  const unsigned limit = cgroup_cpu_limit("/proc/self/cgroup", "/sys/fs/cgroup");
  return limit > 0 ? std::min(count, limit) : count;
}

}  // namespace rotxor::platform

#endif
// ---- platform/host_windows.cc ----

#if ROTXOR_WINDOWS

#include <windows.h>


namespace rotxor::platform {

CacheSizes cache_sizes() {
  CacheSizes sizes;
  SYSTEM_LOGICAL_PROCESSOR_INFORMATION info[256];
  DWORD length = sizeof info;
  if (GetLogicalProcessorInformation(info, &length) == 0) return sizes;
  for (DWORD k = 0; k < length / sizeof info[0]; ++k) {
    if (info[k].Relationship != RelationCache) continue;
    const CACHE_DESCRIPTOR& cache = info[k].Cache;
    if (cache.Type != CacheData && cache.Type != CacheUnified) continue;
    if (cache.Level == 2) sizes.core = cache.Size;
    if (cache.Level == 3) sizes.last_level = cache.Size;
  }
  return sizes;
}

// Threads take the stack size the executable names, and the allocator shares its heap.
void prefer_small_threads() {}

unsigned usable_cpu_count() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
    return static_cast<unsigned>(std::popcount(process));
  }
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

}  // namespace rotxor::platform

#endif
#endif
