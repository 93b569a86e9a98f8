#pragma once
// Theseus, the boss of the first room. He acts on the beats of his own rune: on the
// first of them in an active stanza he throws a spear at the minotaur from each of his
// fire points (point 0 aimed along the axis on which the minotaur is farther, a tie
// going horizontal), on the later ones he steps, mostly away from him. He never steps
// onto the minotaur's tile; only his spears hurt.
//
// Stepping onto him is a hit. He leaps (about a second, the minotaur held ten beats,
// growing to three times his size at mid-leap): after the first hit to the tile
// mirrored through the room centre (or the nearest floor tile to it), and the track
// switches to his second rhythm from the next beat 0; after the last one to nine
// tiles right of the centre, with his runes and spears gone, and when he lands he
// drops the thread (a direct route to the exit, the arrow and the new-item panel) and
// falls for good.
#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/enemies/EntidadEnemiga.h"

namespace eng {
class Animator;
}

namespace game {

// His second rhythm: eight beats of his rune per stanza.
struct RitmosTeseo {
  std::vector<TipoSonido> ritmoTeseo2 = {
      TipoSonido::Empty, TipoSonido::Teseo, TipoSonido::Empty, TipoSonido::Teseo, TipoSonido::Teseo, TipoSonido::Empty,
      TipoSonido::Teseo, TipoSonido::Teseo, TipoSonido::Empty, TipoSonido::Teseo, TipoSonido::Empty, TipoSonido::Teseo,
      TipoSonido::Empty, TipoSonido::Teseo, TipoSonido::Empty, TipoSonido::Empty,
  };
};

class IATeseo : public EntidadEnemiga {
 public:
  // Sorting layer of his last leap: over everything, the black bands included.
  static constexpr const char* kCapaSaltoFinal = "BandasNegras";
  // Where the last leap lands, from the room centre.
  static constexpr eng::Vec3 kDesplazamientoSaltoFinal{9, 0, 0};
  // Beats the minotaur is held while he leaps; beats the world waits around a leap.
  static constexpr int kBeatsPlayerPausado = 10;
  static constexpr int kBeatsPausaSalto = 8;
  static constexpr int kBeatsPausaSaltoFinal = 4;
  // Leap progress per second, and his size at mid-leap.
  static constexpr float kVelocidadSalto = 1;
  static constexpr float kEscalaMaximaSalto = 3;
  // Playback speed of his step glides.
  static constexpr float kVelocidadAnim = 1.5f;

  RitmosTeseo ritmosTeseo;
  int saltosTeseo = 2;                                  // hits left before he falls; the scene may set another value
  std::vector<eng::Ref<EntidadEnemiga>> lanzasDeTeseo;  // the spears he threw, each once
  eng::Ref<eng::Animator> anim;
  eng::AudioClipRef saltoTeseoSFX;  // authored: played as each leap starts
  // Shown by the state dump: in the air now; fighting on his second rhythm.
  bool saltando = false;
  bool enRitmoTeseo2 = false;

  void Start() override;
  void CallUpdate(int tempo, TipoSonido turnoActual) override;
  void TocadoPorPlayer() override;
  void ReiniciarVariables() override;
  void ReposicionarSpawnBalas() override;

  // The beat rule; true when he threw on this beat.
  bool FakeUpdate(int tempo, TipoSonido turnoActual);
  // Whether beat `tempo` of rune `turno` in his stanza `estrofa` is one he throws on, as
  // things stand (the rule FakeUpdate follows).
  bool LanzaEn(int tempo, TipoSonido turno, int estrofa) const;
  // Where a spear thrown now would start, and its step: from his tile toward the
  // minotaur's.
  void LanzaHacia(const eng::Vec3& objetivo, eng::Vec3* inicio, eng::Vec3* paso) const;
  void Disparo();
  void BuscarMovimientoTeseo();
  void MoverATeseo(int dir);
  void AnimPaso(int dir);
  void SaltoTeseo();
  // Where a leap that is not the last lands: his tile mirrored through the room centre,
  // or the first floor tile of an outward search from it.
  eng::Vec3 BuscarDestinoSaltoTeseo() const;
  void DestruirLanzasDeTeseo();

  // The directions his step tries, in order, with the minotaur on `player` and him on
  // `teseo` (whole tiles); a random one follows when every one of them is blocked. The
  // third rule compares the coordinates' absolute values, not the distances.
  static std::vector<int> DireccionesDePaso(const eng::Vec3& player, const eng::Vec3& teseo);
  // Fire point 0 placed against the minotaur: its offset from him and its turn.
  static void ApuntarLanza(const eng::Vec3& teseo, const eng::Vec3& player, eng::Vec3* delta, float* grados);
  // His uniform size at leap progress t (0..1).
  static float EscalaSalto(float t);

 private:
  eng::Sequence AnimSaltoTeseo();
  eng::Vec3 CentroSala() const;
  eng::Vec3 PosPlayer() const;
  bool EsPisable(const eng::Vec3& t) const;
  eng::SequenceId salto_ = 0;
};

}  // namespace game
