// The other source that defines twice: see clash_first.cc.
namespace rotxor {

namespace {

int twice(int x) { return x + x; }

}  // namespace

int second() { return twice(2); }

}  // namespace rotxor
