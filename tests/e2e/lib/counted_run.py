"""A counted headless run of the game from outside: the keys given as input-file lines,
a fresh data folder, the state dump read back. Shared by the end-to-end helpers that
search for keys by replaying them."""
import json
import os
import shutil
import subprocess


def run(binary, work, name, lines, frames, args):
    """Plays `lines` for `frames` frames in WORK/NAME-data and returns the dump."""
    data = os.path.join(work, name + "-data")
    shutil.rmtree(data, ignore_errors=True)
    inp = os.path.join(work, name + ".txt")
    with open(inp, "w") as f:
        f.write("\n".join(lines) + "\n")
    dump = os.path.join(work, name + ".json")
    subprocess.run([binary, "--headless", "--frames", str(frames), "--data-dir", data, "--input", inp,
                    "--dump-state", dump] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(dump) as f:
        return json.load(f)
