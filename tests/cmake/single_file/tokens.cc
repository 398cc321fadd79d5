// Tokens that a shortened file must keep as they are: comment marks inside literals, quotes
// that are not literals, blanks that part two tokens, blanks beside brackets in literals,
// and directives between lines of code. It prints what it sees, the same shortened or not.
#include <cstdio>
#include <cstring>

#define LITERAL_SLASHES "a // b /* c */ d"
#define OBJECT_LIKE (1 + 2)
#define FUNCTION_LIKE(x) ((x)*10)
// clang-format off
#define TWO_WORDS unsigned\
 int
#define CONTINUED(x) \
  ((x) -         \
   1)
// clang-format on

int global_value = 3;

namespace {

template <typename T>
struct Box {
  T value;
};

int minus_minus(int a, int b) { return a - -b; }
int plus_plus(int a, int b) { return a + +b; }

int after_directives() {
#if defined(OBJECT_LIKE)
  return (OBJECT_LIKE);
#endif
}

// A directive spelt with the digraph of #.
// clang-format off
int after_digraph() {
%:if 1
  return 2;
%:endif
}
// clang-format on

}  // namespace

int main() {
  const char* strings[] = {LITERAL_SLASHES,
                           "/* not a comment */",
                           "// nor this",
                           "\"//\"",
                           "tab\there",
                           "( [ { ; , } ] )",
                           ("a"
                            "b")};
  for (const char* s : strings) std::printf("%s|%zu\n", s, std::strlen(s));
  const char quotes[] = {'"', '\'', '/', '*', '\\', ' ', ';'};
  for (char c : quotes) std::printf("%c", c);
  std::printf("\n");
  const long separated = 1'000'000;
  const int hex = 0xE + 1;
  const int exponent = 0x1e - 1;
  const double scaled = 1.5e+1;
  const double binary = 0x1p-2;
  int /**/ spaced = 7;
  const TWO_WORDS words = 4u;
  Box<Box<int>> nested{{3}};
  const int shifted = nested.value.value >> 1;
  std::printf("%ld %d %d %g %g %d %d %u\n", separated, hex, exponent, scaled, binary, spaced,
              shifted, words);
  std::printf("%d %d %d %d %d %d\n", OBJECT_LIKE, FUNCTION_LIKE(2), CONTINUED(5), minus_minus(3, 4),
              plus_plus(3, 4), after_directives());
  int a = 5, b = 5, c = 5, d = 5;
  const int up = a++ + ++b;
  const int down = c-- - --d;
  std::printf("%d %d %d %d %d %d\n", a, b, c, d, up, down);
  // Marks that would join: <: is a digraph of [, / * would open a comment.
  const bool less = a < ::global_value;
  int* pointer = &a;
  const int ratio = 12 / *pointer;
  // clang-format off
  const int split = a /
    *pointer -
    -b - 0xE
    -1;
  // clang-format on
  std::printf("%d %d %d %d\n", less, ratio, split, after_digraph());
  // Code and literals on one line: the blanks inside the literals stay, and a quote that
  // parts a number's digits is no literal.
  // clang-format off
  const int mixed = static_cast<int>(std::strlen("a ( b ; c")) + 'x' - 'a' + L'c' - u'c' + +'\'';
  std::printf("%d %s %ld %d\n", mixed, "x " "y", 1'0L + -1'0L, hex - -exponent);
  // clang-format on
  switch (quotes[2]) {
    case '/':
      std::printf("%zu %zu\n", sizeof(L'x'), sizeof(u8"ab"));
      break;
    default:
      break;
  }
  return 0;
}
