// Namespaces closed and opened again: at once, after comments, after another name, and
// after a directive. Shortened, those of one name at once or after comments stay open, the
// others are written again; it prints what it did.
#include <cstdio>

namespace fixture {
int first() { return 1; }
}  // namespace fixture
namespace fixture {
int second() { return 2; }
}  // namespace fixture

// A comment between; and a semicolon; in it.

namespace fixture {
int third() { return 3; }
}  // namespace fixture
namespace fixture::inner {
int fourth() { return 4; }
}  // namespace fixture::inner
namespace fixture::inner {
int fifth() { return 5; }
}  // namespace fixture::inner
#define FIXTURE_SIX 6
namespace fixture {
int sixth() { return FIXTURE_SIX; }
}  // namespace fixture

int main() {
  std::printf("%d\n", fixture::first() + 10 * fixture::second() + 100 * fixture::third() +
                          1000 * fixture::inner::fourth() + 10000 * fixture::inner::fifth() +
                          100000 * fixture::sixth());
}
