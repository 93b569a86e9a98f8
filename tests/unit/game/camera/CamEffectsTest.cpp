// The camera's effects: the shake, the kill zoom, centring a room and following the player.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/camera/DisplayMetricsUtil.h"
#include "game/world/Mapa.h"
#include "tests/helpers/CameraRig.h"

namespace {

using cameratest::Rig;
using game::CamEffects;
using game::CamRatio;

TEST(CamEffectsTest, ShakeVisitsFourSidesAndReturns) {
  Rig r(540, 960, eng::RuntimePlatform::LinuxPlayer);
  r.Frames(1);
  eng::GameObject& camObj = r.cam->gameObject();
  std::vector<eng::Vec3> seen;
  r.effects->CamShake(0.1f);
  for (int i = 0; i < 12; ++i) {
    r.Frames(1);
    // The offset is taken from the camera's resting place in its rig, (0, 0, -10).
    eng::Vec3 d = camObj.localPosition() - eng::Vec3(0, 0, -10);
    // Frames that repeat an offset are merged, so the test fixes the order of the sides and not
    // how long each one lasts. The last entry has to be zero: the camera ends where it began.
    if (seen.empty() || !(seen.back() == d)) seen.push_back(d);
  }
  std::vector<eng::Vec3> want = {{-0.1f, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, -0.1f, 0}, {0, 0, 0}};
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(seen[i] == want[i]) << i;
}

TEST(CamEffectsTest, KillZoomPunchesInAndComesBackExactly) {
  Rig r(540, 960, eng::RuntimePlatform::LinuxPlayer);
  r.Frames(1);
  r.cam->orthographicSize = 17;
  r.effects->MatarEnemigo();
  // The 0.1 comes off within the call itself, before a frame has run.
  EXPECT_FLOAT_EQ(r.cam->orthographicSize, 16.9f);
  r.Frames(1);
  EXPECT_GT(r.cam->orthographicSize, 16.9f);
  EXPECT_LT(r.cam->orthographicSize, 17.0f);
  // One frame gives back 2 / 30, to about 16.967; a second full step would pass 17, so it has to
  // stop exactly there.
  r.Frames(1);  // 0.05 s at 2 a second is two frames of 1/30 s
  EXPECT_EQ(r.cam->orthographicSize, 17.0f);
  // A second kill during a running zoom starts afresh from the partly restored size.
  r.effects->MatarEnemigo();
  r.Frames(1);
  float partway = r.cam->orthographicSize;
  r.effects->MatarEnemigo();
  // The new zoom takes the current size as the one to return to: from about 16.967 it drops to
  // 16.867 and comes back to 16.967, not to 17.
  EXPECT_FLOAT_EQ(r.cam->orthographicSize, partway - 0.1f);
  r.Frames(3);
  EXPECT_EQ(r.cam->orthographicSize, partway);
}

TEST(CamEffectsTest, CentringFixesTheRigAndFollowingTracksTheTargetOnX) {
  Rig r(540, 960, eng::RuntimePlatform::LinuxPlayer);
  game::Mapa* mapa;
  {
    eng::ConstructionScope scope(r.e);
    mapa = r.e.CreateObject("Mapa")->AddComponent<game::Mapa>();
  }
  r.Frames(1);
  r.effects->mapa = mapa;
  mapa->centroSalaActual = {9.5f, 12, 0};
  // Kept from before the centring: the room's centre has y 12, yet the rig must take only its x.
  float y = r.rig->position().y;
  r.effects->ZoomMap();
  EXPECT_TRUE(r.rig->position() == eng::Vec3(9.5f, y, -10));
  eng::GameObject* player = r.e.CreateObject("Player");
  player->SetLocalPosition({3, 4, 0});
  r.effects->ZoomObjeto(player);
  // The rig is on the target at once, without waiting for a frame.
  EXPECT_FLOAT_EQ(r.rig->position().x, 3);
  for (float x : {4.0f, 5.0f, -2.0f}) {
    player->SetLocalPosition({x, player->localPosition().y, player->localPosition().z});
    r.Frames(1);
    EXPECT_FLOAT_EQ(r.rig->position().x, x);
    EXPECT_FLOAT_EQ(r.rig->position().y, y);
  }
  // Centring also ends the following, so the player's move to x 30 leaves the rig at 9.5.
  r.effects->ZoomMap();
  player->SetLocalPosition({30, player->localPosition().y, player->localPosition().z});
  r.Frames(2);
  EXPECT_FLOAT_EQ(r.rig->position().x, 9.5f);
}

}  // namespace
