#pragma once
// The text the store writer saves on iteration k: its length changes from one
// iteration to the next, so a torn write would show as a file of the wrong size.
#include <string>

#include "engine/store/KeyValueStore.h"

inline std::string StoreWriterText(int k) {
  std::string s = "iteración " + std::to_string(k) + " |";
  s.append(static_cast<size_t>(k % 97) * 7, static_cast<char>('a' + k % 26));
  return s;
}

// What a killed writer may leave: it writes counter = k, then text(k), then half = k/2,
// so whatever was cut short, text and half hold the value of k or of k - 1, and the
// counter never goes back. Returns what is wrong, or an empty string.
inline std::string StoreWriterCheck(const eng::KeyValueStore& s, const std::string& p, int& lastCounter) {
  int k = s.GetInt(p + ".counter", -1);
  if (k < 1) return "no counter saved";
  if (k < lastCounter)
    return "a saved counter went back from " + std::to_string(lastCounter) + " to " + std::to_string(k);
  lastCounter = k;
  std::string text = s.GetString(p + ".text", "<none>");
  float half = s.GetFloat(p + ".half", -1);
  bool textOk = text == StoreWriterText(k) || (k == 1 ? text == "<none>" : text == StoreWriterText(k - 1));
  bool halfOk = half == k * 0.5f || (k == 1 ? half == -1 : half == (k - 1) * 0.5f);
  if (!textOk) return "counter " + std::to_string(k) + " with text " + text;
  if (!halfOk) return "counter " + std::to_string(k) + " with half " + std::to_string(half);
  return "";
}
