// Rich text of labels (texts of the language sheet, names from the leaderboard): every
// byte of plain text comes out but the line breaks (and carriage returns, which are not
// drawn), and no run holds a line break.
#include <cmath>
#include <string>

#include "engine/ui/RichText.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  for (bool rich : {true, false}) {
    size_t bytes = 0;
    for (const auto& run : eng::RichText::Parse(text, rich)) {
      if (run.text.find('\n') != std::string::npos) fuzz::Broken("no line break inside a run");
      if (!std::isfinite(run.size) || run.size < 0) fuzz::Broken("a run's size is a size");
      bytes += run.text.size();
    }
    if (!rich) {
      size_t breaks = 0;
      for (char c : text) breaks += c == '\n' || c == '\r';
      if (bytes + breaks != text.size()) fuzz::Broken("plain text comes out whole");
    }
  }
  return 0;
}
