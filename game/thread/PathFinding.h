#pragma once
// The shortest way over the tiles of a room, in 4-connected steps: the thread lays its
// direct route to the exit with it, and Pseudologos plans his chase with it.
//
// A breadth-first search that works layer by layer from the start tile, taking the
// neighbours of each tile in the order up, down, right, left, and then walks back
// over the record of visited tiles to the start. Two rules settle every tie, and the
// routes the game shows depend on them:
//  - among goals at the same depth, the one visited first wins;
//  - among several predecessors at the same depth, the one visited last is taken.
// A start tile that is already a goal gives a route of that tile alone; the start tile
// is never tested for passability. z is carried through the search unchanged (the
// room's tiles are matched with the start's z) and every returned position has z = 0.
//
// Every call starts afresh and keeps nothing. When the rules come as the room's tile
// lists (the two configurations below do), the search lays them on a grid over the
// room's bounds and every test is an array look-up; otherwise it calls the tests and
// keeps the visited tiles in a hash map. Either way it costs time in proportion to the
// tiles it reaches.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vec3.h"

namespace game {

class Mapa;

// The same rules as tile lists: a tile may be entered when it is one of `baldosas` and
// none of `bloqueadas`; it ends the search when it is one of `metas` (exact comparison).
struct ListasPathFinding {
  std::vector<eng::Vec3> baldosas, bloqueadas, metas;
};

// What a search may enter and where it ends.
struct ReglasPathFinding {
  std::function<bool(const eng::Vec3&)> pisable;  // may the search enter this tile?
  std::function<bool(const eng::Vec3&)> meta;     // does a visited tile end the search?
  // When set, the tests above say the same as these lists, and the search uses them.
  std::shared_ptr<const ListasPathFinding> listas;
};

// Rules made from tile lists (the tests scan the lists; the search lays them on a grid).
ReglasPathFinding ReglasDeListas(ListasPathFinding listas);

// The route from `puntoInicial` to the first goal met, both included, each with z = 0;
// nothing when no goal can be reached.
std::optional<std::vector<eng::Vec3>> PathFinding(const eng::Vec3& puntoInicial, const ReglasPathFinding& reglas);

// Turns a visit record into the route. `listaPosibles` holds one entry per visited tile
// in the order of first visit, as (x, y, depth); `puntoFinal` is the goal with its depth
// in z. Walks the record once from its end, taking each entry one layer shallower than
// the route's last element and next to it.
std::vector<eng::Vec3> ResolverPathFinding(const std::vector<eng::Vec3>& listaPosibles, const eng::Vec3& puntoFinal);

// (a.x, a.y) is (b.x, b.y) moved one tile up, down, left or right; z is ignored.
bool SonVecinos(const eng::Vec3& a, const eng::Vec3& b);

// The thread's search: every tile of the current room may be entered, closed fences
// included; any exit tile is a goal. Reads the room's lists when it is made, so make it
// right before the search.
ReglasPathFinding ReglasDelHilo(const Mapa& mapa);
// Pseudologos' search: tiles the player may stand on (closed fences block it); the goal
// is `posPlayer`, compared exactly.
ReglasPathFinding ReglasDelPseudologo(const Mapa& mapa, const eng::Vec3& posPlayer);

}  // namespace game
