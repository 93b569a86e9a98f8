#pragma once
// The clips of the game's five sound packs, rendered from the recipes in this folder with
// the engine's synthesis toolkit when the game loads.
//
// A pack holds thirteen clips: five effects (click, the minotaur's death, a door, an
// enemy killed, a new item) and one per rune family (Fire .. Pinchos). Within a pack the
// eight families are told apart by ear; together they groove on the 16-beat loop at
// 0.15 s a beat. Every clip peaks at most at -1 dBFS, starts on its attack, has short
// fades at both ends and no DC offset; packs are levelled to the same loudness.
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Sound.h"
#include "game/core/PackSonidos.h"
#include "game/core/TipoSonido.h"
#include "game/rhythm/CrearPackSonidos.h"

namespace content {

// Renders the thirteen clips of a pack into the pack asset (its type set; the name key
// is the caller's). A value outside the five packs gives a pack with no clips.
game::CrearPackSonidos BuildSoundPackClips(game::PackSonidos pack);

// The thirteen clips of a pack in the asset's field order (for measuring and listening).
std::array<eng::AudioClipRef, 13> TodosLosClips(const game::CrearPackSonidos& pack);

// The corridor muffle: with both filters on, the music keeps its beat (the attacks of the
// low and middle families pass) but loses its air and its boom, as if heard from the next
// room. AudioControl sets these cut-offs on the mix's filters.
constexpr double kMuffleHighPassHz = 160.0;
constexpr double kMuffleLowPassHz = 850.0;

// Peak of every finished clip (-1 dBFS is 0.891).
constexpr double kClipPeakLimit = 0.891;

// Finishes a sound effect made outside the packs (Theseus' leap) as the packs' own
// effects are: cut to 1.2 s, no DC, short fades, the common effect loudness, and never
// past the peak limit.
eng::AudioClipRef TerminarEfecto(eng::Sound sonido, std::string nombre);

// The reference groove used to level the packs: one family per beat of a stanza.
extern const std::array<game::TipoSonido, 16> kGrooveDeReferencia;

}  // namespace content
