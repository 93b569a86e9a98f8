// The desktop window's size for a display, and the saved text of where the player left
// it: what reads, and what falls back to the default place.
#include <gtest/gtest.h>

#include "engine/platform/SdlApp.h"

namespace {

TEST(SdlApp, LandscapeWindowFitsTheDisplay) {
  struct Caso {
    int usableW, usableH, w, h;
  } casos[] = {
      {1920, 1080, 1280, 720},                          // 1080p: two thirds of the height
      {1920, 1050, 1244, 700},                          // a panel takes some of the height
      {2560, 1440, 1706, 960}, {1024, 1280, 920, 518},  // a portrait display: the width limits it
      {300, 200, 480, 270},                             // never smaller than this
  };
  for (const Caso& c : casos) {
    int w = 0, h = 0;
    eng::SdlApp::LandscapeSize(c.usableW, c.usableH, &w, &h);
    EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
  }
}

TEST(SdlApp, SavedWindowPlaceReadsOrIsRefused) {
  eng::WindowPlacement p;
  ASSERT_TRUE(eng::WindowPlacement::Parse("150 -20 800 450 1", &p));
  EXPECT_EQ(p.x, 150);
  EXPECT_EQ(p.y, -20);
  EXPECT_EQ(p.width, 800);
  EXPECT_EQ(p.height, 450);
  EXPECT_TRUE(p.fullscreen);
  EXPECT_EQ(p.ToString(), "150 -20 800 450 1");
  for (const char* mala : {"", "150 90 800 450", "150 90 800 450 2", "150 90 0 450 0", "a b c d e",
                           "150 90 800 450 0 extra", "1 1 99999999 1 0", "150 90 -800 450 0"}) {
    eng::WindowPlacement q;
    EXPECT_FALSE(eng::WindowPlacement::Parse(mala, &q)) << mala;
    EXPECT_FALSE(q.valid()) << mala;
  }
}

}  // namespace
