// Blocks of one condition one after another, and headers included again. Shortened, two
// blocks of a project macro's condition are one where nothing in the first changes it or
// has an #else, and a header's include again in its block or one inside it goes; it prints
// what it did.
#define ROTXOR_FIXTURE_ON 1
#include <cstdio>

#if ROTXOR_FIXTURE_ON
#include <cstring>
int first() { return 1; }
#endif
#if ROTXOR_FIXTURE_ON
#include <cstdio>
#include <cstring>
int second() { return static_cast<int>(std::strlen("ab")); }
#endif

// Not one: the first block defines the macro its condition names.
#if !ROTXOR_FIXTURE_DONE
int third() { return 3; }
#define ROTXOR_FIXTURE_DONE 1
#endif
#if !ROTXOR_FIXTURE_DONE
int third() { return 33; }
#endif

// Not one: the first block has an #else, whose branch has none of the other's headers.
#if ROTXOR_FIXTURE_OFF
#include <cstdlib>
int fourth() { return 40; }
#else
#include <cstdlib>
int fourth() { return std::abs(-4); }
#endif
#if ROTXOR_FIXTURE_OFF
int fifth() { return 50; }
#endif

// Not one: a macro of the system's.
#ifdef EOF
int sixth() { return 6; }
#endif
#ifdef EOF
int seventh() { return 7; }
#endif

// Not one: the condition's macro stands for one that the first block defines.
#define ROTXOR_FIXTURE_LATER (FIXTURE_VALUE)
#if !ROTXOR_FIXTURE_LATER
int eighth() { return 8; }
#define FIXTURE_VALUE 1
#endif
#if !ROTXOR_FIXTURE_LATER
int eighth() { return 88; }
#endif

// Directives spelled with a blank after the #, whose #else the includes see.
// clang-format off
# if ROTXOR_FIXTURE_OFF
#include <climits>
# else
#include <climits>
int eleventh() { return INT_MAX > 0 ? 11 : 0; }
# endif
// clang-format on

// Read again on purpose: assert follows NDEBUG as it stands at each include.
#include <cassert>
#define NDEBUG
#include <cassert>

int main() {
  assert(false);
  std::printf("%d\n", first() + 10 * second() + 100 * third() + 1000 * fourth() + 10000 * sixth() +
                          100000 * seventh());
  std::printf("%d %d\n", eighth(), eleventh());
  return 0;
}
