#include "game/player/InputManager.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/core/TempoManager.h"
#include "game/player/SprBotonCruceta.h"

namespace game {

namespace {
constexpr float kUmbralEje = 0.75f;
constexpr float kTiempoMaximoPulsado = 100000.0f;
}  // namespace

void InputManager::Awake() { TempoManager::Registrar(&TempoManager::inputManager, this); }

void InputManager::Start() {
  tempoManager = TempoManager::instance;
  cam = eng::Camera::main(engine());
  cruceta = nullptr;
  sprBotonCruceta.clear();
  if (crucetaPadre && crucetaPadre->childCount() > 0) {
    eng::GameObject* panel = crucetaPadre->GetChild(0);
    if (panel->childCount() > 0) cruceta = panel->GetChild(0);
  }
  if (cruceta) {
    for (SprBotonCruceta* b : cruceta->GetComponentsInChildren<SprBotonCruceta>(true)) sprBotonCruceta.push_back(b);
    if (sprBotonCruceta.size() > 4 && sprBotonCruceta[4]) sprBotonCruceta[4]->gameObject().SetActive(false);
  }
  Invoke("CheckSiCrucetaActiva", 1.0, [this] { CheckSiCrucetaActiva(); });
  pointer = PunteroUi{};
}

void InputManager::Update() { ActualizarTiemposSiHaceFalta(); }

void InputManager::LateUpdate() { ultimoInput = GetInput(); }

const eng::Input* InputManager::input() const { return engine().services.input; }

void InputManager::CheckSiCrucetaActiva() {
  // There is no editor build: every platform decides by whether the pad is showing.
  controlesEnCruceta = cruceta && cruceta->activeInHierarchy();
}

// ---- The read for play ---------------------------------------------------------------

int InputManager::GetInput() { return controlesEnCruceta ? GetInputRaton() : GetInputPC(); }

int InputManager::GetInputDown() { return controlesEnCruceta ? GetInputRatonDown() : GetInputPCDown(); }

int InputManager::GetInputInGame() {
  if (controlesInactivosPorDialogo) return -1;
  if (tempoManager && tempoManager->EsPantallaDeMenu()) return -1;
  return GetInput();
}

void InputManager::ActivarControlesPorDialogo(bool activar) { controlesInactivosPorDialogo = !activar; }

// ---- Keyboard ------------------------------------------------------------------------

void InputManager::ActualizarTiemposSiHaceFalta() {
  // Outside a frame's update phases (a read between frames, or during a fixed step)
  // the times of the frame's own update stand.
  if (!engine().inFrame() || engine().time.inFixedStep) return;
  const long long frame = engine().time.frameCount;
  if (frameTiemposActualizados_ == frame) return;
  frameTiemposActualizados_ = frame;
  if (!controlesEnCruceta) GetInputPCConstante();
}

void InputManager::GetInputPCConstante() {
  const eng::Input* in = input();
  const float v = in ? in->GetAxisRaw("Vertical") : 0.0f;
  const float h = in ? in->GetAxisRaw("Horizontal") : 0.0f;
  const bool pulsado[4] = {v > kUmbralEje, h > kUmbralEje, v < -kUmbralEje, h < -kUmbralEje};
  const float dt = engine().time.deltaTime;
  for (int i = 0; i < 4; ++i) {
    if (pulsado[i]) {
      tiempoConInputPulsado[i] += dt;
    } else {
      tiempoConInputPulsado[i] = 0;
      inputDownYaLeido[i] = false;
    }
  }
  // Space and Escape are reported once per key press: their flag lasts only for the
  // frame the key went down, so the next press is reported again.
  if (!in || !in->GetKeyDown(eng::Key::Space)) inputDownYaLeido[4] = false;
  if (!in || !in->GetKeyDown(eng::Key::Escape)) inputDownYaLeido[5] = false;
}

int InputManager::GetInputPC() {
  ActualizarTiemposSiHaceFalta();
  const eng::Input* in = input();
  if (in && in->GetKeyDown(eng::Key::Space)) return 4;
  if (in && in->GetKeyDown(eng::Key::Escape)) return 5;
  int mejor = -1;
  for (int i = 0; i < 4; ++i) {
    const float t = tiempoConInputPulsado[i];
    if (t > 0 && t < kTiempoMaximoPulsado && (mejor < 0 || t < tiempoConInputPulsado[mejor])) mejor = i;
  }
  return mejor;
}

int InputManager::GetInputPCDown() {
  const int codigo = GetInputPC();
  if (codigo == -1) return -1;
  if (inputDownYaLeido[codigo]) return -1;
  inputDownYaLeido[codigo] = true;
  return codigo;
}

// ---- The pad -------------------------------------------------------------------------

// A tap shorter than a frame shows as a touch that has just begun in the frame the
// button comes up: that touch still counts, once; any other touch is over.
bool InputManager::SoltadoSinToqueNuevo() const {
  const eng::Input* in = input();
  if (!in || !in->GetMouseButtonUp(0)) return false;
  return in->touchCount() == 0 || in->GetTouch(in->touchCount() - 1).phase != eng::TouchPhase::Began;
}

int InputManager::GetInputRaton() {
  if (SoltadoSinToqueNuevo()) return -1;
  return GetInputCruceta(false);
}

int InputManager::GetInputRatonDown() {
  if (SoltadoSinToqueNuevo()) return -1;
  return GetInputCruceta(true);
}

int InputManager::GetInputCruceta(bool queremosInputDown) {
  const eng::Input* in = input();
  const eng::UiSystem* ui = engine().services.ui;
  if (in && ui && in->touchCount() > 0) {
    const eng::Touch toque = in->GetTouch(in->touchCount() - 1);
    pointer.position = toque.position;
    pointer.resultados = ui->RaycastAll(pointer.position);
    eng::GameObject* tocado = pointer.resultados.empty() ? nullptr : pointer.resultados.front().gameObject;
    if (tocado && tocado->CompareTag("Cruceta")) {
      // The held read also counts a touch in the frame it begins, so a tap that ends
      // within its first frame still steps once.
      const bool faseValida =
          queremosInputDown ? toque.phase == eng::TouchPhase::Began : toque.phase != eng::TouchPhase::Ended;
      const int numero = NumeroDeBoton(tocado->name);
      if (faseValida && numero >= 0) {
        PulsamosCruceta(numero);
        return numero;
      }
    }
  }
  PulsamosCruceta(-1);
  return -1;
}

void InputManager::PulsamosCruceta(int indexBotonCruceta) {
  if (tempoManager && tempoManager->pantallaDeJuego == PantallaDeJuego::RuneSwap) return;
  for (size_t i = 0; i < sprBotonCruceta.size(); ++i)
    if (SprBotonCruceta* b = sprBotonCruceta[i].get()) b->PulsarBoton(static_cast<int>(i) == indexBotonCruceta);
}

int InputManager::NumeroDeBoton(const std::string& nombre) {
  const size_t guion = nombre.find('_');
  if (guion == std::string::npos) return -1;
  const size_t fin = nombre.find('_', guion + 1);
  const std::string parte = nombre.substr(guion + 1, fin == std::string::npos ? std::string::npos : fin - guion - 1);
  if (parte.empty() || parte.size() > 6) return -1;
  for (char c : parte)
    if (c < '0' || c > '9') return -1;
  return std::atoi(parte.c_str());
}

}  // namespace game
