// Guards whose bodies are not braced, after directives and among lines long enough to be
// parted: shortened, none may seem to guard a statement after its body. It prints a sum.
#include <cstdio>

// clang-format off
int main() {
  int sum = 0;
#pragma GCC unroll 2
  for (int i = 0; i < 4; ++i) sum += i;
  sum *= 2;
#if 1
  // Doubled, the sum is 12, so the body runs and leaves 11.
  if (sum > 3)
    sum -= 1;
  // Runs whatever the test gave, and makes 21. Joined to the line of the if, it would look like
  // part of its body.
  sum += 10;
#endif
  // Multiplied before the remainder is taken: 21 * 3 % 1000003 + 1 is 64. The remainder keeps the
  // sum near a million at most, so that three times it fits an int in each step like this one.
  sum = sum * 3 % 1000003 + 1;
  sum = sum * 3 % 1000003 + 2;
  sum = sum * 3 % 1000003 + 3;
  sum = sum * 3 % 1000003 + 4;
  sum = sum * 3 % 1000003 + 5;
  sum = sum * 3 % 1000003 + 6;
  // A guard and its body on one line among plain steps: 15852 % 7 is 4, so nothing is added here.
  if (sum % 7 == 1) sum += 7;
  sum = sum * 3 % 1000003 + 8;
  sum = sum * 3 % 1000003 + 9;
  sum = sum * 3 % 1000003 + 10;
  // The else must stay with this if, and the step after it outside both. Here 428113 % 11 is 4, so
  // 22 is added, giving 428135.
  if (sum % 11 == 2)
    sum -= 11;
  else
    sum += 2 * 11;
  sum = sum * 3 % 1000003 + 12;
  // Toggling with 0, 1 and 2 in turn is toggling with 3: 284414 becomes 284413.
  for (int j = 0; j < 3; ++j) sum ^= j;
  if (sum % 14 == 1) sum += 14;
  sum = sum * 3 % 1000003 + 15;
  sum = sum * 3 % 1000003 + 16;
  sum = sum * 3 % 1000003 + 17;
  sum = sum * 3 % 1000003 + 18;
  sum = sum * 3 % 1000003 + 19;
  sum = sum * 3 % 1000003 + 20;
  if (sum % 21 == 1) sum += 21;
  if (sum % 22 == 2)
    sum -= 22;
  else
    sum += 2 * 22;
  sum = sum * 3 % 1000003 + 23;
  sum = sum * 3 % 1000003 + 24;
  sum = sum * 3 % 1000003 + 25;
  // Its only pass toggles with 0, which changes nothing.
  for (int j = 0; j < 1; ++j) sum ^= j;
  sum = sum * 3 % 1000003 + 27;
  if (sum % 28 == 1) sum += 28;
  sum = sum * 3 % 1000003 + 29;
  sum = sum * 3 % 1000003 + 30;
  sum = sum * 3 % 1000003 + 31;
  sum = sum * 3 % 1000003 + 32;
  if (sum % 33 == 2)
    sum -= 33;
  else
    sum += 2 * 33;
  sum = sum * 3 % 1000003 + 34;
  if (sum % 35 == 1) sum += 35;
  sum = sum * 3 % 1000003 + 36;
  sum = sum * 3 % 1000003 + 37;
  sum = sum * 3 % 1000003 + 38;
  // 0 ^ 1 ^ 2 ^ 3 is 0, so four passes leave the sum as it was.
  for (int j = 0; j < 4; ++j) sum ^= j;
  sum = sum * 3 % 1000003 + 40;
  sum = sum * 3 % 1000003 + 41;
  if (sum % 42 == 1) sum += 42;
  sum = sum * 3 % 1000003 + 43;
  if (sum % 44 == 2)
    sum -= 44;
  else
    sum += 2 * 44;
  sum = sum * 3 % 1000003 + 45;
  sum = sum * 3 % 1000003 + 46;
  sum = sum * 3 % 1000003 + 47;
  sum = sum * 3 % 1000003 + 48;
  if (sum % 49 == 1) sum += 49;
  sum = sum * 3 % 1000003 + 50;
  sum = sum * 3 % 1000003 + 51;
  // Two passes toggle the lowest bit alone: 293345 becomes 293344.
  for (int j = 0; j < 2; ++j) sum ^= j;
  sum = sum * 3 % 1000003 + 53;
  sum = sum * 3 % 1000003 + 54;
  if (sum % 55 == 2)
    sum -= 55;
  else
    sum += 2 * 55;
  if (sum % 56 == 1) sum += 56;
  sum = sum * 3 % 1000003 + 57;
  sum = sum * 3 % 1000003 + 58;
  sum = sum * 3 % 1000003 + 59;
  sum = sum * 3 % 1000003 + 60;
  sum = sum * 3 % 1000003 + 61;
  sum = sum * 3 % 1000003 + 62;
  if (sum % 63 == 1) sum += 63;
  sum = sum * 3 % 1000003 + 64;
  // The body never runs, yet the if below must still read as a statement of its own.
  for (int j = 0; j < 0; ++j) sum ^= j;
  if (sum % 66 == 2)
    sum -= 66;
  else
    sum += 2 * 66;
  sum = sum * 3 % 1000003 + 67;
  sum = sum * 3 % 1000003 + 68;
  sum = sum * 3 % 1000003 + 69;
  if (sum % 70 == 1) sum += 70;
  sum = sum * 3 % 1000003 + 71;
  sum = sum * 3 % 1000003 + 72;
  sum = sum * 3 % 1000003 + 73;
  sum = sum * 3 % 1000003 + 74;
  sum = sum * 3 % 1000003 + 75;
  sum = sum * 3 % 1000003 + 76;
  if (sum % 77 == 1) sum += 77;
  for (int j = 0; j < 3; ++j) sum ^= j;
  sum = sum * 3 % 1000003 + 79;
  sum = sum * 3 % 1000003 + 80;
  sum = sum * 3 % 1000003 + 81;
  sum = sum * 3 % 1000003 + 82;
  sum = sum * 3 % 1000003 + 83;
  if (sum % 84 == 1) sum += 84;
  sum = sum * 3 % 1000003 + 85;
  sum = sum * 3 % 1000003 + 86;
  sum = sum * 3 % 1000003 + 87;
  if (sum % 88 == 2)
    sum -= 88;
  else
    sum += 2 * 88;
  sum = sum * 3 % 1000003 + 89;
  sum = sum * 3 % 1000003 + 90;
  if (sum % 91 == 1) sum += 91;
  sum = sum * 3 % 1000003 + 92;
  sum = sum * 3 % 1000003 + 93;
  sum = sum * 3 % 1000003 + 94;
  sum = sum * 3 % 1000003 + 95;
  sum = sum * 3 % 1000003 + 96;
  sum = sum * 3 % 1000003 + 97;
  if (sum % 98 == 1) sum += 98;
  // Two guards in a row: this one is tested whether or not the one above added its 98. 677501 % 99
  // is 44, so the else adds 198.
  if (sum % 99 == 2)
    sum -= 99;
  else
    sum += 2 * 99;
  sum = sum * 3 % 1000003 + 100;
  sum = sum * 3 % 1000003 + 101;
  sum = sum * 3 % 1000003 + 102;
  sum = sum * 3 % 1000003 + 103;
  for (int j = 0; j < 4; ++j) sum ^= j;
  if (sum % 105 == 1) sum += 105;
  sum = sum * 3 % 1000003 + 106;
  sum = sum * 3 % 1000003 + 107;
  sum = sum * 3 % 1000003 + 108;
  sum = sum * 3 % 1000003 + 109;
  if (sum % 110 == 2)
    sum -= 110;
  else
    sum += 2 * 110;
  sum = sum * 3 % 1000003 + 111;
  if (sum % 112 == 1) sum += 112;
  sum = sum * 3 % 1000003 + 113;
  sum = sum * 3 % 1000003 + 114;
  sum = sum * 3 % 1000003 + 115;
  sum = sum * 3 % 1000003 + 116;
  for (int j = 0; j < 2; ++j) sum ^= j;
  sum = sum * 3 % 1000003 + 118;
  if (sum % 119 == 1) sum += 119;
  sum = sum * 3 % 1000003 + 120;
  // Prints 442473. A step taken into a guard's body, or out of it, would be likely to change this
  // number, as each later step builds on the sum.
  std::printf("%d\n", sum);
}
// clang-format on
