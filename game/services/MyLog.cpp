/*
 * Passes log lines from any thread to a label on the main thread. Escuchar formats and queues a
 * line under the lock; LateUpdate takes the queue over through Vaciar and rebuilds the text only
 * when something came in. A non-zero listener_ is the on state, and only Activar changes it.
 */
#include "game/services/MyLog.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"

namespace game {

void MyLog::Awake() {
  if (texto) {
    texto->color = style.color;
    texto->fontSize = style.fontSize;
  }
  if (overlay) overlay->SetActive(false);
  if (activoAlEmpezar) Activar(true);
}

void MyLog::OnDestroy() { Activar(false); }

void MyLog::Activar(bool on) {
  // A second switch-on would overwrite the listener id, and the first listener could no longer be
  // removed.
  if (on == activo()) return;
  if (on) {
    listener_ = eng::Log::AddListener([this](eng::LogKind k, const std::string& m) { Escuchar(k, m); });
    if (overlay) overlay->SetActive(true);
    eng::Log::Info("Log activado");
  } else {
    eng::Log::RemoveListener(listener_);
    listener_ = 0;
    if (overlay) overlay->SetActive(false);
  }
}

void MyLog::Escuchar(eng::LogKind kind, const std::string& mensaje) {
  // Any thread, under the log's lock: only queue.
  std::string linea = "\n [" + std::string(eng::LogKindName(kind)) + "] : " + mensaje;
  std::lock_guard l(mu_);
  // The queue is capped too, so it stays bounded while no frame empties it.
  if (pendientes_.size() >= kKeptLines) pendientes_.erase(pendientes_.begin());
  pendientes_.push_back(std::move(linea));
}

void MyLog::Vaciar() {
  std::vector<std::string> nuevas;
  {
    // Swapping keeps the lock short; the lines are then moved without holding up threads that log.
    std::lock_guard l(mu_);
    nuevas.swap(pendientes_);
  }
  if (nuevas.empty()) return;
  for (auto& n : nuevas) myLogQueue.push_back(std::move(n));
  while (myLogQueue.size() > kKeptLines) myLogQueue.pop_front();
  cambiado_ = true;
}

void MyLog::Update() {
  eng::Input* input = engine().services.input;
  if (input && input->GetKeyDown(eng::Key::F3)) Activar(!activo());
}

void MyLog::LateUpdate() {
  Vaciar();
  if (!cambiado_) return;
  cambiado_ = false;
  myLog.clear();
  // Compared before subtracting because size_t would wrap below zero: 50 lines start at index 2,
  // 30 at 0.
  size_t desde = myLogQueue.size() > static_cast<size_t>(kDrawnLines) ? myLogQueue.size() - kDrawnLines : 0;
  for (size_t i = desde; i < myLogQueue.size(); ++i) myLog += myLogQueue[i];
  if (texto) texto->text = myLog;
}

std::string MyLog::Todo() const {
  std::string out;
  for (const auto& l : myLogQueue) out += l;
  return out;
}

}  // namespace game
