// The single file's own check, and more after it: refused, as what follows would be left out
// with it.
#pragma once

#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "fixture: compile with -std=c++20"
#define ROTXOR_STANDARD_MET 0
#else
#define ROTXOR_STANDARD_MET 1
#endif
inline int more() { return 1; }
