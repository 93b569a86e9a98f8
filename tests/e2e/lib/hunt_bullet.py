"""Finds keys that get the minotaur hit by a bullet, from outside, the way a careless
player would: follow the thread into a room until its shooters come, then walk into
the nearest bullet. Each round replays the keys so far in a fresh headless run, reads
its dump and adds one tap. Prints the input file's lines; exit 1 when no hit came.

Usage: hunt_bullet.py BIN WORKDIR PREFIX_INPUT FIRST_FRAME FOLLOW_STEPS -- GAME_ARGS...
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import counted_run  # noqa: E402
from botkit.board import KEYS  # noqa: E402


def run(binary, work, lines, frames, args):
    return counted_run.run(binary, work, "hunt", lines, frames, args)


def main():
    binary, work, prefix, first, follow = sys.argv[1:6]
    args = sys.argv[sys.argv.index("--") + 1:]
    lines = [l.rstrip("\n") for l in open(prefix) if l.strip() and not l.startswith("#")]
    frame = int(first)
    d = run(binary, work, lines, frame, args)
    line = d["hilo"]["linea"]
    for i in range(1, int(follow) + 1):
        step = (round(line[i][0] - line[i - 1][0]), round(line[i][1] - line[i - 1][1]))
        lines.append(f"{frame} tap {KEYS[step]}")
        frame += 6
    for _ in range(60):
        d = run(binary, work, lines, frame, args)
        if d["pantallaDeJuego"] == "GameOver":
            print("\n".join(lines))
            return 0
        px, py = d["player"]["tile"]
        balas = [e["tile"] for e in d["entidades"] if e["kind"] == "Bala"]
        if not balas:
            frame += 6
            continue
        bx, by = min(balas, key=lambda b: abs(b[0] - px) + abs(b[1] - py))
        dx, dy = bx - px, by - py
        step = (int(dx > 0) - int(dx < 0), 0) if abs(dx) >= abs(dy) else (0, int(dy > 0) - int(dy < 0))
        lines.append(f"{frame} tap {KEYS[step]}")
        frame += 3
    return 1


sys.exit(main())
