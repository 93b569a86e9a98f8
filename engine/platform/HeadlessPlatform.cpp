/*
 * Stands in for the browser: an address that passes the check is recorded, a refused one only
 * logged.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Log.h"

namespace eng {

bool HeadlessPlatform::OpenURL(const std::string& url) {
  std::string why;
  if (!IsSafeWebAddress(url, &why)) {
    Log::Warning("Not opening the web page: " + why + ".");
    return false;
  }
  openedUrls.push_back(url);
  return true;
}

}  // namespace eng
