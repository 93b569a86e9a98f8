#pragma once
// The on-screen log: every line the engine logs, with its kind, drawn in red over the
// whole game ("\n [Warning] : ..."), for a tester holding a phone or a player reporting
// a fault. F3 switches it on and off; the game's --log-overlay option starts it on.
//
// It keeps the newest kKeptLines lines only (a long session must not grow without end)
// and draws the newest that fit the screen. Lines may be logged from any thread; they
// are queued under a lock and reach the screen in the next frame, on the main thread.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Geometry.h"
#include "engine/ui/Label.h"

namespace game {

class MyLog : public eng::Behaviour {
 public:
  static constexpr size_t kKeptLines = 300;
  static constexpr int kDrawnLines = 48;

  struct Style {
    eng::Color color{1, 0.16f, 0.16f, 1};
    float fontSize = 15;
  } style;
  std::string myLog;                   // the text drawn: the newest lines that fit
  std::deque<std::string> myLogQueue;  // one entry per line, oldest first (at most kKeptLines)

  bool activoAlEmpezar = false;       // authored: on from the start (--log-overlay)
  eng::Ref<eng::GameObject> overlay;  // the overlay drawn over everything (hidden while off)
  eng::Ref<eng::Label> texto;         // its label

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void Activar(bool on);
  bool activo() const { return listener_ != 0; }
  // Every line kept, oldest first, joined: what the log would show without a screen's limit.
  std::string Todo() const;

 private:
  void Escuchar(eng::LogKind kind, const std::string& mensaje);
  void Vaciar();
  int listener_ = 0;
  std::mutex mu_;
  std::vector<std::string> pendientes_;
  bool cambiado_ = false;
};

}  // namespace game
