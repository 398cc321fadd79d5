// The C++ standard the headers of rotxor need, checked once for all of them: an older one
// stops at one error that says how to compile, and leaves the headers empty.
#pragma once

// MSVC keeps __cplusplus at 199711L unless told otherwise; _MSVC_LANG is its standard.
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "rotxor is C++20: compile with -std=c++20 (cl: /std:c++20)"
#define ROTXOR_STANDARD_MET 0
#else
#define ROTXOR_STANDARD_MET 1
#endif
