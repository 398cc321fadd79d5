// One of two kernels written with vector extensions, each with a type of one name in the
// namespace of its own name, as the tree's kernels keep their internal names.
namespace rotxor {

namespace {
namespace first {

// A typedef with an attribute, which the concatenation passes on untouched.
typedef unsigned v4u __attribute__((vector_size(16)));  // NOLINT(modernize-use-using)

v4u doubled(v4u v) { return v + v; }

}  // namespace first
}  // namespace

unsigned first_lane() { return first::doubled(first::v4u{1, 2, 3, 4})[0]; }

}  // namespace rotxor
