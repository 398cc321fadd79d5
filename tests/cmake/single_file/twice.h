// A header whose definition two copies of would not compile.
#pragma once

inline int twice(int x) { return 2 * x; }
int other();
