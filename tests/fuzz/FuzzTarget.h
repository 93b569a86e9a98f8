#pragma once
// What every fuzz target of the game's readers of outside input defines: one input in,
// any crash, sanitizer report or broken promise of the reader is a finding. Built with
// clang's libFuzzer (LAB_FUZZ) it is fuzzed; built with the ordinary compiler it is
// linked with ReplayMain.cpp and replays a corpus, so every test run checks it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A promise of the reader that does not hold: report it and stop, so the fuzzer keeps
// the input.
[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
  std::abort();
}

}  // namespace fuzz
