/*
 * Creates the platform services from options, installs them in an engine and checks what the
 * engine then sees, from the service pointers to HTTP replies and the local advertising panel.
 * Create either returns the services or fails with an error text; Install connects them to the
 * engine, whose frames then drive them, and Uninstall takes the pointers and hooks away again. The
 * temporary folder is declared first in each test, so it outlasts the store that uses it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/ads/Ads.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/services/PlatformServices.h"
#include "engine/store/FileKeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "tests/helpers/TempFolder.h"
#include "tests/helpers/TestHttpServer.h"

namespace {

// The options take the whole path here: declared on the command line, parsed, read into
// ServiceOptions and handed to Create.
TEST(PlatformServices, MadeFromTheCommandLineAndHookedIntoFrames) {
  TempFolder data;
  eng::CommandLine cl;
  eng::ServiceOptions::Declare(cl);
  ASSERT_TRUE(cl.Parse({"--data-dir", data.path(), "--platform", "iphone", "--lang", "it", "--ads", "none"}));
  std::string error;
  auto services = eng::PlatformServices::Create(eng::ServiceOptions::Read(cl), &error);
  ASSERT_TRUE(services) << error;
  eng::Engine engine;
  services->Install(engine);
  ASSERT_EQ(engine.services.store, &services->store());
  ASSERT_EQ(engine.services.platform, &services->platform());
  EXPECT_TRUE(services->platform().isMobile());
  EXPECT_EQ(services->platform().systemLanguage(), eng::SystemLanguage::Italian);
  EXPECT_STREQ(services->ads().providerName(), "none");
  EXPECT_EQ(services->store().folder(), data.path());

  // The frames drive the HTTP client.
  TestHttpServer server;
  std::optional<eng::HttpResponse> got;
  services->http().Get(server.Url("/ok"), [&](const eng::HttpResponse& r) { got = r; });
  eng::HeadlessDriver driver(engine);
  // Headless frames needn't take real time, so each waits two milliseconds to let the local server
  // answer.
  driver.beforeFrame = [](int64_t) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
  ASSERT_TRUE(driver.RunUntil([&] { return got.has_value(); }, 5000));
  EXPECT_TRUE(got->ok());

  services->Uninstall();
  EXPECT_EQ(engine.services.store, nullptr);
  EXPECT_EQ(engine.services.ads, nullptr);
  driver.RunFrames(3);  // no hooks left behind
}

// The panel can't be built at Install, as there is no UI yet; it appears within the first frame
// after the UI is attached.
TEST(PlatformServices, LocalAdvertisingGetsItsPanelOnceTheUiIsThere) {
  TempFolder data;
  eng::ServiceOptions o;
  o.dataDir = data.path();
  o.dpi = 240;
  std::string error;
  auto s = eng::PlatformServices::Create(o, &error);
  ASSERT_TRUE(s) << error;
  eng::Engine engine;
  s->Install(engine);  // before the window and UI exist, as the game's main does
  EXPECT_EQ(engine.FindRoot("LocalAds"), nullptr);
  eng::HeadlessRenderer render;
  render.Attach(engine);
  eng::UiSystem ui;
  ui.Attach(engine);
  eng::HeadlessDriver(engine).RunFrames(1);
  ASSERT_NE(engine.FindRoot("LocalAds"), nullptr);
  EXPECT_EQ(render.screen.dpi, 240.f);  // the renderer and the platform agree
  EXPECT_EQ(s->platform().dpi(), 240.f);
  s->ads().Initialize();
  s->ads().ShowBanner(eng::BannerPosition::Top, eng::BannerSize::AdaptiveFullWidth());
  eng::HeadlessDriver(engine).RunFrames(2);
  // 960 px at 240 dpi is 640 dp: a 50 dp strip of 75 pixels across the top.
  EXPECT_FALSE(ui.RaycastAll({270, 890}).empty());
  EXPECT_TRUE(ui.RaycastAll({270, 880}).empty());
  s->Uninstall();
  EXPECT_EQ(engine.FindRoot("LocalAds"), nullptr);
  s->ads().HideBanner();  // no view left: nothing to touch
  ui.Detach();
}

// Only the data folder is set, so the first services show the defaults. The same options with a
// provider Create doesn't accept then give no services and an error that names it.
TEST(PlatformServices, DefaultsAndRefusals) {
  TempFolder data;
  eng::ServiceOptions o;
  o.dataDir = data.path();
  std::string error;
  auto s = eng::PlatformServices::Create(o, &error);
  ASSERT_TRUE(s) << error;
  EXPECT_STREQ(s->ads().providerName(), "local");
  EXPECT_FALSE(s->platform().isMobile());
  o.ads = "network";
  EXPECT_FALSE(eng::PlatformServices::Create(o, &error));
  EXPECT_NE(error.find("network"), std::string::npos);
}

}  // namespace
