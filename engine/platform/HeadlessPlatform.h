#pragma once
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace eng {

// A device that tests set up as they need: platform, language, date and density are
// plain fields, and web pages are not opened but remembered (after the same address
// check as the real platform), so a test can see what the game asked to open.
class HeadlessPlatform : public Platform {
 public:
  RuntimePlatform runtimePlatform = RuntimePlatform::LinuxPlayer;
  SystemLanguage language = SystemLanguage::English;
  LocalDate today{2024, 3, 5};
  float screenDpi = 160;
  std::vector<std::string> openedUrls;

  RuntimePlatform platform() const override { return runtimePlatform; }
  SystemLanguage systemLanguage() const override { return language; }
  LocalDate Today() const override { return today; }
  float dpi() const override { return screenDpi; }
  bool OpenURL(const std::string& url) override;
};

}  // namespace eng
