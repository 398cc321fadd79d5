#!/usr/bin/env python3
"""Argument vectors for comparing a cross-built rotxor_gen with the native one: one vector
per line, its words separated by tabs. Deterministic, so two runs compare the same cases."""
import random
import sys

count = int(sys.argv[1]) if len(sys.argv) > 1 else 400
rng = random.Random(20240601)
edges = [0, 1, 2, -1, 3, 63, 64, 65, 127, 128, 129, 255, 256, 257, 4095, 4096, 4097,
         2147483647, -2147483648, -2147483647, 2147483646]


def length():
    r = rng.random()
    if r < 0.15:
        return rng.choice([0, 1, 2, 3, 31, 32, 33, 63, 64, 65, 100, 127, 128, 129, 255, 256,
                           257, 511, 512, 513, 1023, 1024, 1025, -1, -5, -2147483648])
    if r < 0.75:
        return rng.randint(1, 3000)
    if r < 0.95:
        return rng.randint(3000, 300000)
    return rng.randint(300000, 3000000)


def vector():
    n = length()
    m = max(n, 1)
    draw_range = rng.choice([2, 2, 3, 10, 1, 0, -1, 1000, 2147483647, -2147483648,
                             rng.randint(1, 100)])
    ones_below = rng.choice([1, 0, -1, draw_range, draw_range + 1 if draw_range < 2**31 - 1
                             else draw_range, rng.randint(-5, 100), 2147483647, -2147483648])

    def start():
        return rng.choice([0, 0, 1, m, m + 1, -1, rng.randint(1, m), rng.randint(1, m),
                           rng.choice(edges)])

    def flips():
        return rng.choice([0, 0, 1, 2, rng.randint(0, 3 * m), rng.randint(0, 50), -1,
                           rng.choice(edges)])

    words = [n, ones_below, draw_range, start(), start(), flips(), flips(),
             rng.choice([0, 1, -1, rng.randint(-2**31, 2**31 - 1), 2147483647, -2147483648])]
    # Billions of flips on a line are slow under an emulator and tell nothing new; on an
    # empty line any count fails at once, so the edges stay there.
    if n > 0:
        for i in (5, 6):
            words[i] = min(words[i], 3 * n + 100)
    text = [str(w) for w in words]
    r = rng.random()
    if r < 0.05:
        i = rng.randrange(8)
        text[i] = rng.choice(["x", "", "12 ", " 7", "+5", "$FF", "0x1F", "X10", "$FFFFFFFF",
                              "2147483648", "-2147483649", "0x", "--1", "1e3"])
    elif r < 0.08:
        text = text[: rng.randrange(8)]
    elif r < 0.10:
        text.append("ninth")
    return text


fixed = [
    "8 1 2 3 5 1 1 0", "10 1 2 0 0 0 0 12345", "12 1 2 0 0 2 2 7", "6 1 2 9 -4 0 0 3",
    "0 1 2 0 0 0 0 0", "5 1 0 1 1 0 0 9", "5 1 2 -2147483648 1 0 0 0",
    "-1 1 2 5 5 1 0 -1498392781", "0 1 2 0 0 1 0 0", "0 1 2 0 0 0 3 0",
    "300 1 3 7 0 4 4 99", "2000000 1 2 0 0 0 0 5", "3000000 1 2 0 0 5 5 1",
]
for line in fixed:
    print("\t".join(line.split()))
for _ in range(count - len(fixed)):
    print("\t".join(vector()))
