"""Plays Theseus' arena from outside and prints the input file's lines: walk from the
spawn onto Theseus off his spears' lines until he has been stomped twice, close the
new-item panel, then follow the thread he drops out of the arena. Each round replays
the keys so far in a fresh headless run and reads its dump. Exit 1 when the fight was
not won. Used to make tests/e2e/game_data/fight_theseus.txt again when the arena or
the fight changes.

Usage: fight_theseus.py BIN WORKDIR -- GAME_ARGS...
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import counted_run  # noqa: E402
from botkit.board import KEYS, path  # noqa: E402


def run(binary, work, lines, frames, args):
    return counted_run.run(binary, work, "fight", lines, frames, args)


def main():
    binary, work = sys.argv[1:3]
    args = sys.argv[sys.argv.index("--") + 1:]
    # Sala_0's floor: x 0..18, y 7..15, but for its four pillars and the gate behind the
    # minotaur.
    walls = {(4, 13), (13, 13), (4, 9), (13, 9), (0, 11)}
    lines = []
    frame = 50
    for _ in range(120):
        d = run(binary, work, lines, frame, args)
        if d["pantallaDeJuego"] == "GameOver":
            return 1
        teseo = [e for e in d["entidades"] if e["family"] == "Teseo" and e["kind"] == "Enemigo"]
        if not teseo:
            break
        t = teseo[0]
        if t["saltando"] or not d["player"]["controlActivo"] or d["pantallaDeJuego"] != "Juego":
            frame += 6
            continue
        px, py = map(int, d["player"]["tile"])
        tx, ty = map(int, t["tile"])
        danger = set()
        for e in d["entidades"]:
            if e["kind"] == "Bala" and e["tile"]:
                bx, by = map(int, e["tile"])
                for k in range(-2, 3):
                    danger.add((bx + k, by))
                    danger.add((bx, by + k))
        free = lambda v: 0 <= v[0] <= 18 and 7 <= v[1] <= 15 and v not in walls
        steps = path((px, py), (tx, ty), free, danger)
        if not steps:
            frame += 3
            continue
        lines.append(f"{frame} tap {KEYS[steps[0]]}")
        frame += 6
    else:
        return 1
    # The thread is his: the new-item panel takes a key once it may close, then the route.
    for _ in range(20):
        d = run(binary, work, lines, frame, args)
        if d["pantallaDeJuego"] == "Juego" and d["player"]["controlActivo"]:
            break
        if d["pantallaDeJuego"] == "PopUpObjeto":
            lines.append(f"{frame} tap Space")
        frame += 10
    d = run(binary, work, lines, frame, args)
    line = d["hilo"]["linea"]
    for i in range(1, len(line)):
        step = (round(line[i][0] - line[i - 1][0]), round(line[i][1] - line[i - 1][1]))
        lines.append(f"{frame} tap {KEYS[step]}")
        frame += 6
    print("\n".join(lines))
    return 0


sys.exit(main())
