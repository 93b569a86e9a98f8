/*
 * Builds the store, HTTP client, platform and advertising provider as one owned bundle and lends
 * them to an engine as plain pointers. Create returns the whole bundle or null. Install publishes
 * the pointers and adds a begin-frame hook, and Uninstall takes both back, which also happens on
 * reinstalling and on destruction.
 */
#include "engine/services/PlatformServices.h"

#include "engine/ads/LocalAds.h"
#include "engine/ads/LocalAdsPanel.h"
#include "engine/ads/NoAds.h"
#include "engine/core/Engine.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/store/FileKeyValueStore.h"

namespace eng {

std::unique_ptr<PlatformServices> PlatformServices::Create(const ServiceOptions& options, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<PlatformServices> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // make_unique cannot reach the private constructor.
  std::unique_ptr<PlatformServices> s(new PlatformServices());
  s->options_ = options;
  if (options.ads == "none")
    s->ads_ = std::make_unique<NoAds>();
  else if (options.ads == "local")
    s->ads_ = std::make_unique<LocalAds>();
  else
    return fail("unknown advertising provider '" + options.ads + "' (none or local)");
  std::string folder = options.dataDir.empty() ? DesktopPlatform::UserDataFolder() : options.dataDir;
  if (folder.empty()) return fail("no folder for saved data; give one with --data-dir DIR");
  s->store_ = std::make_unique<FileKeyValueStore>(folder);
  s->http_ = std::make_unique<CurlHttpClient>();
  s->platform_ =
      std::make_unique<DesktopPlatform>(DesktopPlatform::Options{options.platform, options.lang, options.dpi});
  return s;
}

// The engine must lose its pointers before the members they point to are destroyed.
PlatformServices::~PlatformServices() { Uninstall(); }

void PlatformServices::Install(Engine& engine) {
  Uninstall();
  engine_ = &engine;
  engine.services.store = store_.get();
  engine.services.http = http_.get();
  engine.services.platform = platform_.get();
  engine.services.ads = ads_.get();
  http_->AttachTo(engine);
  ads_->AttachTo(engine);
  // The renderer and the UI may be attached after this call: every frame makes sure
  // the screen they read has the density of --dpi, and that the local advertising
  // stand-in has its panel once there is a UI system.
  auto* local = dynamic_cast<LocalAds*>(ads_.get());
  // The hook holds this bundle's address, so it has to be removed before the bundle dies. With
  // NoAds, local is null and the panel half does nothing.
  auto keep = [this, local](Engine& e) {
    if (options_.dpi > 0 && e.services.render) e.services.render->screen.dpi = options_.dpi;
    if (local && !panel_ && e.services.ui) panel_ = LocalAdsPanel::Create(e, *local);
  };
  keep(engine);
  panelHook_ = engine.AddBeginFrameHook(keep);
}

void PlatformServices::Uninstall() {
  // A null engine_ means nothing is installed, so a repeated call does nothing.
  if (!engine_) return;
  http_->Detach();
  ads_->Detach();
  if (panelHook_) engine_->RemoveHook(panelHook_);
  panelHook_ = 0;
  if (LocalAdsPanel* p = panel_.get()) {
    if (!engine_->inFrame())
      engine_->DestroyImmediate(&p->gameObject());
    else
      engine_->Destroy(&p->gameObject());
  }
  panel_.reset();
  // The provider outlives the panel, so it must not keep pointing at it.
  if (auto* local = dynamic_cast<LocalAds*>(ads_.get())) local->SetView(nullptr);
  Services& s = engine_->services;
  // A slot is cleared only while it still holds this bundle's service, so one that was replaced
  // since Install stays in place.
  if (s.store == store_.get()) s.store = nullptr;
  if (s.http == http_.get()) s.http = nullptr;
  if (s.platform == platform_.get()) s.platform = nullptr;
  if (s.ads == ads_.get()) s.ads = nullptr;
  engine_ = nullptr;
}

}  // namespace eng
