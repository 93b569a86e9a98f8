#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Engine;

// Who served an advertisement event: the ad network and the placement (the game
// receives both and ignores them).
struct AdInfo {
  std::string network;
  std::string placement;
};

enum class BannerPosition { Top, Bottom };

// The size asked of a banner: adaptive (the full width of the screen, a height that the
// package chooses for the screen) or a fixed size in density-independent pixels.
struct BannerSize {
  bool adaptive = true;
  int widthDp = 0;
  int heightDp = 0;
  static BannerSize AdaptiveFullWidth() { return {}; }
  static BannerSize Fixed(int widthDp, int heightDp) { return {false, widthDp, heightDp}; }
};

// The advertising package as the game sees it: an initialization state and call,
// rewarded advertisements (ready?, show, and the completed / skipped events) and a
// banner that can be shown and hidden. Providers: NoAds (`--ads none`, never has an
// advertisement) and LocalAds (`--ads local`, a stand-in that shows no real
// advertising). Events are delivered on the main thread from Update, which the engine
// calls every frame once the package is attached (AttachTo); never from inside a call
// of the game.
class Ads {
 public:
  struct RewardedListener {
    std::function<void(const AdInfo&)> completed;  // watched to the end
    std::function<void(const AdInfo&)> skipped;    // closed before the end
  };

  virtual ~Ads();

  virtual const char* providerName() const = 0;
  virtual bool isInitialized() const = 0;
  virtual void Initialize() = 0;
  virtual bool IsRewardedReady() const = 0;
  // Shows a rewarded advertisement when one is ready; otherwise does nothing.
  virtual void ShowRewarded() = 0;
  virtual void ShowBanner(BannerPosition position, BannerSize size) = 0;
  virtual void HideBanner() = 0;
  // Whether a banner is on the screen now.
  virtual bool bannerShown() const = 0;
  // Advances the package by `realSeconds` of real (unscaled) time and delivers events.
  virtual void Update(float realSeconds) { (void)realSeconds; }

  // Listeners hear every rewarded event until removed. Returns an id for removal.
  int AddRewardedListener(RewardedListener listener);
  void RemoveRewardedListener(int id);
  size_t rewardedListenerCount() const { return listeners_.size(); }

  // Calls Update with the real frame time at the end of every frame of `engine`, until
  // Detach (or destruction, which must come before the engine's).
  void AttachTo(Engine& engine);
  void Detach();

  // The height in dp of an adaptive banner on a screen `screenHeightPx` high at `dpi`
  // (0 counts as 160): 32 up to 400 dp of height, 50 up to 720 dp, else 90.
  static int AdaptiveBannerHeightDp(int screenHeightPx, float dpi);
  static int DpToPixels(int dp, float dpi);

 protected:
  void NotifyCompleted(const AdInfo& info);
  void NotifySkipped(const AdInfo& info);

 private:
  struct Entry {
    int id;
    RewardedListener listener;
  };
  std::vector<Entry> listeners_;
  int nextListener_ = 1;
  Engine* engine_ = nullptr;
  int hook_ = 0;
};

}  // namespace eng
