// Web addresses handed to the browser, and text escaped into addresses: whatever the
// text, an address built from its escape passes the check, and an address the check
// lets through holds no byte a shell or an opener could take apart.
#include <cctype>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(fuzz::Text(data, size));
  std::string why;
  if (eng::Platform::IsSafeWebAddress(text, &why)) {
    for (size_t i = 0; i < 8; ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != "https://"[i]) fuzz::Broken("only https addresses pass");
    for (unsigned char c : text)
      if (c <= 0x20 || c >= 0x7F || c == '"' || c == '`' || c == '\\' || c == '<' || c == '>' || c == '|')
        fuzz::Broken("a passed address holds only address characters");
  } else if (why.empty()) {
    fuzz::Broken("a refused address says why");
  }
  std::string escaped = eng::HttpClient::EscapeUrl(text);
  for (unsigned char c : escaped)
    if (!(std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%'))
      fuzz::Broken("an escape holds only unreserved characters and %XX");
  if (escaped.size() < 1900 && !eng::Platform::IsSafeWebAddress("https://example.org/search?q=" + escaped, &why))
    fuzz::Broken("an address built from an escape passes the check");
  return 0;
}
