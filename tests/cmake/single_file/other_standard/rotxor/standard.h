// A check of another standard than the single file's opening makes: refused, as the file
// would then hold what it cannot compile.
#pragma once

#if __cplusplus < 201703L
#error "fixture: compile with -std=c++17"
#define ROTXOR_STANDARD_MET 0
#else
#define ROTXOR_STANDARD_MET 1
#endif
