/*
 * Builds the on-screen view of LocalAds from UI objects: a banner strip and a full-screen panel
 * with a countdown, a progress bar and a skip button. Create makes the tree once, hidden, and
 * registers it with the package, which then drives it through the show, update and hide methods.
 * The skip button sends control the other way, to LocalAds::Skip. Banner sizes are worked out in
 * screen pixels, then divided by the canvas scale.
 */
#include "engine/ads/LocalAdsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/LocalAds.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Gives each object its RectTransform at once; the layout code below fetches that component
// without a null test.
GameObject* Child(Engine& e, GameObject* parent, const char* name) {
  GameObject* g = e.CreateObject(name, parent);
  g->AddComponent<RectTransform>();
  return g;
}

Label* AddLabel(Engine& e, GameObject* parent, const char* name, const char* text, float size, Color color) {
  GameObject* g = Child(e, parent, name);
  auto* l = g->AddComponent<Label>();
  l->text = text;
  l->fontSize = size;
  l->color = color;
  l->alignment = TextAlign::Center;
  return l;
}

}  // namespace

LocalAdsPanel* LocalAdsPanel::Create(Engine& engine, LocalAds& ads) {
  ConstructionScope scope(engine);
  GameObject* root = engine.CreateObject("LocalAds");
  root->DontDestroyOnLoad();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 30000;  // above every canvas of the game
  canvas->referenceResolution = {540, 960};
  canvas->matchWidthOrHeight = 1;
  auto* p = root->AddComponent<LocalAdsPanel>();
  p->ads_ = &ads;
  p->Build();
  // Build has to come first: SetView calls ShowTexts straight away, and that writes to the labels
  // Build creates.
  ads.SetView(p);
  return p;
}

void LocalAdsPanel::Build() {
  Engine& e = engine();
  GameObject* root = &gameObject();

  // The strip first, so the rewarded panel covers it as a full-screen advertisement would.
  banner_ = Child(e, root, "BannerStrip");
  banner_->AddComponent<Image>()->color = Color(0.93f, 0.88f, 0.66f, 1);
  const LocalAdsTexts words;  // until the game passes its own
  bannerText_ = AddLabel(e, banner_, "Text", words.banner.c_str(), 16, Color(0.2f, 0.16f, 0.1f, 1));
  bannerText_->GetComponent<RectTransform>()->Stretch(8, 0, 8, 0);
  bannerText_->wordWrap = false;
  banner_->SetActive(false);

  panel_ = Child(e, root, "RewardedPanel");
  panel_->GetComponent<RectTransform>()->Stretch();
  auto* shade = panel_->AddComponent<Image>();
  shade->color = Color(0.03f, 0.02f, 0.06f, 0.94f);  // takes every press while it shows

  GameObject* box = Child(e, panel_, "Box");
  box->GetComponent<RectTransform>()->Pin({0.5f, 0.5f}, {0, 0}, {460, 380});
  box->AddComponent<Image>()->color = Color(0.16f, 0.12f, 0.24f, 1);

  title_ = AddLabel(e, box, "Title", words.title.c_str(), 34, Color::White());
  title_->bold = true;
  box->Find("Title")->GetComponent<RectTransform>()->Pin({0.5f, 1}, {0, -24}, {420, 48});
  note_ = AddLabel(e, box, "Note", words.note.c_str(), 20, Color::Grey(0.85f));
  note_->GetComponent<RectTransform>()->Pin({0.5f, 1}, {0, -84}, {410, 84});

  countdown_ = AddLabel(e, box, "Countdown", "", 26, Color::White());
  countdown_->GetComponent<RectTransform>()->Pin({0.5f, 0.5f}, {0, -20}, {420, 40});

  GameObject* barBack = Child(e, box, "BarBack");
  barBack->GetComponent<RectTransform>()->Pin({0.5f, 0.5f}, {0, -72}, {400, 18});
  barBack->AddComponent<Image>()->color = Color::Grey(0.3f);
  GameObject* barObj = Child(e, barBack, "Bar");
  barObj->GetComponent<RectTransform>()->Stretch();
  bar_ = barObj->AddComponent<Image>();
  bar_->color = Color(0.95f, 0.75f, 0.25f, 1);
  bar_->fillMethod = Image::FillMethod::Horizontal;
  bar_->fillAmount = 0;
  bar_->raycastTarget = false;

  skip_ = Child(e, box, "Skip");
  skip_->GetComponent<RectTransform>()->Pin({0.5f, 0}, {0, 24}, {170, 58});
  skip_->AddComponent<Image>()->color = Color(0.42f, 0.36f, 0.55f, 1);
  auto* button = skip_->AddComponent<Button>();
  Engine* engine = &e;
  button->onClick.AddListener([engine] {
    // The package is looked up at each press, not captured. With no package, or another provider
    // in its place, the cast gives null and the press does nothing.
    if (auto* ads = dynamic_cast<LocalAds*>(engine->services.ads)) ads->Skip();
  });
  skipText_ = AddLabel(e, skip_, "Text", words.skip.c_str(), 26, Color::White());
  skipText_->GetComponent<RectTransform>()->Stretch();
  panel_->SetActive(false);
}

void LocalAdsPanel::ShowRewardedPanel(float durationSeconds) {
  // Filled in before the panel is activated, so it does not open with the previous countdown and
  // bar.
  UpdateRewardedPanel(durationSeconds, 0);
  panel_->SetActive(true);
}

void LocalAdsPanel::UpdateRewardedPanel(float secondsLeft, float progress) {
  secondsLeft_ = secondsLeft;
  // Rounds up, so 4.2 seconds left reads as 5 and 0 appears only when no time remains.
  const int s = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
  std::string text = countdownFormat_;
  // Replaces the first "{s}" only, 3 being its length. A format without it is shown as it stands.
  if (size_t at = text.find("{s}"); at != std::string::npos) text.replace(at, 3, std::to_string(s));
  countdown_->text = std::move(text);
  bar_->fillAmount = progress;
}

void LocalAdsPanel::ShowTexts(const LocalAdsTexts& texts) {
  title_->text = texts.title;
  note_->text = texts.note;
  skipText_->text = texts.skip;
  bannerText_->text = texts.banner;
  countdownFormat_ = texts.countdown;
  // Repeats the last values through the new format, so words changed while the panel is open show
  // without waiting for the next update.
  UpdateRewardedPanel(secondsLeft_, bar_->fillAmount);
}

void LocalAdsPanel::HideRewardedPanel() { panel_->SetActive(false); }

void LocalAdsPanel::ShowBannerStrip(BannerPosition position, BannerSize size) {
  // Both are stored because LateUpdate lays the strip out again from them while it is active.
  bannerPosition_ = position;
  bannerSize_ = size;
  LayoutBanner();
  banner_->SetActive(true);
}

void LocalAdsPanel::HideBannerStrip() { banner_->SetActive(false); }

// On a screen 1920 pixels high at 320 dpi, the adaptive height is 90 dp, or 180 pixels. Without a
// renderer, the defaults of Screen are used.
int LocalAdsPanel::BannerHeightPixels() const {
  Screen screen;
  if (engine().services.render) screen = engine().services.render->screen;
  int dp = bannerSize_.adaptive ? Ads::AdaptiveBannerHeightDp(screen.height, screen.dpi) : bannerSize_.heightDp;
  return Ads::DpToPixels(dp, screen.dpi);
}

void LocalAdsPanel::LayoutBanner() {
  auto* canvas = gameObject().GetComponent<Canvas>();
  float scale = canvas ? canvas->scaleFactor() : 1;
  // Keeps the divisions below away from zero and from negative sizes.
  if (scale <= 0) scale = 1;
  float h = static_cast<float>(BannerHeightPixels()) / scale;
  auto* rt = banner_->GetComponent<RectTransform>();
  // Serves as both anchor and pivot, so the strip lies against its edge of the screen and grows
  // inward.
  float y = bannerPosition_ == BannerPosition::Top ? 1.0f : 0.0f;
  if (bannerSize_.adaptive) {
    rt->anchorMin = {0, y};
    rt->anchorMax = {1, y};
    rt->pivot = {0.5f, y};
    rt->anchoredPosition = {0, 0};
    // The anchors already span the width, so no extra width is added.
    rt->sizeDelta = {0, h};
  } else {
    // The width follows from the rounded pixel height, which keeps the proportions asked for: 320
    // by 50 dp at 320 dpi is 100 pixels high, and 100 * 320 / 50 = 640 wide before scaling. The
    // max avoids dividing by a height of zero.
    float w =
        static_cast<float>(BannerHeightPixels()) * bannerSize_.widthDp / std::max(1, bannerSize_.heightDp) / scale;
    rt->Pin({0.5f, y}, {0, 0}, {w, h});
  }
  // A strip 50 units high gets size 16; one of 90 would get 28.8 and is held to 24.
  bannerText_->fontSize = std::clamp(h * 0.32f, 10.0f, 24.0f);
}

void LocalAdsPanel::LateUpdate() {
  if (banner_->activeSelf()) LayoutBanner();  // the window may have been resized
}

void LocalAdsPanel::OnDestroy() {
  // Clears the view only while it is still this panel; otherwise destroying an old panel would
  // disconnect the one that replaced it.
  if (ads_ && ads_->view() == this) ads_->SetView(nullptr);
}

}  // namespace eng
