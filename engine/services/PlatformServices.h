#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/services/ServiceOptions.h"

namespace eng {

class Engine;
class Ads;
class FileKeyValueStore;
class CurlHttpClient;
class DesktopPlatform;
class LocalAdsPanel;

// The real platform services of the game, made from the command-line options in one
// step: the saved-data store in the data folder (--data-dir, else the user's data
// folder), the HTTP client, the desktop platform (--platform, --lang, --dpi) and the
// advertising provider (--ads). Install() hands them to an engine and hooks the HTTP
// client and the advertising package into its frames; with `--ads local` it also puts
// the stand-in's panel and banner strip on the screen (LocalAdsPanel) as soon as the
// engine has a UI system (at once, or at the first frame after one is attached). The bundle must outlive that engine's
// use of them (Uninstall, or destroy the bundle before the engine).
class PlatformServices {
 public:
  // Returns null, with the reason in `error`, when a service cannot be made (no data
  // folder, an unknown advertising provider).
  static std::unique_ptr<PlatformServices> Create(const ServiceOptions& options, std::string* error);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  void Install(Engine& engine);
  void Uninstall();

  FileKeyValueStore& store() { return *store_; }
  CurlHttpClient& http() { return *http_; }
  DesktopPlatform& platform() { return *platform_; }
  Ads& ads() { return *ads_; }
  const ServiceOptions& options() const { return options_; }

 private:
  PlatformServices() = default;
  ServiceOptions options_;
  std::unique_ptr<FileKeyValueStore> store_;
  std::unique_ptr<CurlHttpClient> http_;
  std::unique_ptr<DesktopPlatform> platform_;
  std::unique_ptr<Ads> ads_;
  Engine* engine_ = nullptr;
  Ref<LocalAdsPanel> panel_;
  int panelHook_ = 0;
};

}  // namespace eng
