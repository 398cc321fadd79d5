// The other kernel with a v4u of its own: see vectors_first.cc.
namespace rotxor {

namespace {
namespace second {

// A typedef with an attribute, which the concatenation passes on untouched.
typedef unsigned v4u __attribute__((vector_size(16)));  // NOLINT(modernize-use-using)

v4u squared(v4u v) { return v * v; }

}  // namespace second
}  // namespace

unsigned second_lane() { return second::squared(second::v4u{1, 2, 3, 4})[1]; }

}  // namespace rotxor
