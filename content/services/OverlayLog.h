#pragma once
// The on-screen log's overlay: a canvas over everything else (the advertising stand-in
// included) with one red label along the left edge, and the MyLog that fills it.
namespace eng {
class Engine;
}
namespace game {
class MyLog;
}

namespace content {

inline constexpr int kOrdenLog = 32000;

game::MyLog* BuildMyLog(eng::Engine& engine, bool activo);

}  // namespace content
