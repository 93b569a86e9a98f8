#pragma once
// The text the store writer saves on iteration k: its length changes from one
// iteration to the next, so a torn write would show as a file of the wrong size.
#include <string>

inline std::string StoreWriterText(int k) {
  std::string s = "iteración " + std::to_string(k) + " |";
  s.append(static_cast<size_t>(k % 97) * 7, static_cast<char>('a' + k % 26));
  return s;
}
