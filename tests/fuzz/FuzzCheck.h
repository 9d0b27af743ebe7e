#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A broken property is a crash, so libFuzzer keeps the input that shows it.
inline void FuzzCheck(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::abort();
}
