#include "platform/platform.h"
#include "platform/system.h"

#if ROTXOR_WINDOWS

#include <windows.h>

#include "platform/command_line.h"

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
