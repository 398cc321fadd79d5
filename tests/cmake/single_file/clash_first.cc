// One of two sources that both define an internal name of their own: one translation unit
// cannot hold both.
namespace rotxor {

namespace {

int twice(int x) { return 2 * x; }

}  // namespace

int first() { return twice(1); }

}  // namespace rotxor
