#!/usr/bin/env python3
"""Kill trials: the headless game plays the main scene on a --prefs file,
switching the sound and rating the game (each a store write at the end of its
frame), and is killed with SIGKILL at a random moment. After each kill the
file must hold a whole state, the old one or a newer one: valid JSON in the
store's three sections, no key of the old state lost, every value one the
game writes, nothing set aside as damaged; and the next start must read it
without a store warning. Every fifth chain starts from no file, so the
rating (written once per file) comes round again.

    tools/kill_trials.py --build build --trials 1000 --seconds 1200

Prints one line of figures; exit code 1 when any trial failed.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

STARS = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG"

# What the game may hold in these keys; any other key is allowed but checked for its section.
ALLOWED = {
    "SoundOn": {0, 1},
    "alreadyRated": {0, 1},
}


def driver_script(rounds):
    lines = ['wait-log "appStartedNumber" 30', "wait 2"]
    for i in range(rounds):
        lines += ["tap Canvas/Menu/SoundBtn", "wait 0.05"]
        if i == rounds - 1:
            # The rate pop-up: three stars, written once per file.
            lines += ["tap @rateBtn", "wait 1", "tap " + STARS + "3", "wait 0.5"]
    return "\n".join(lines) + "\n"


def whole_state(path, old):
    """None when the file holds a whole state newer than or equal to `old`, else why not."""
    if not os.path.exists(path):
        return None if old is None else "the file is gone"
    try:
        with open(path, "rb") as f:
            doc = json.loads(f.read().decode("utf-8"))
    except (ValueError, UnicodeDecodeError) as e:
        return "not a whole JSON file: %s" % e
    if not isinstance(doc, dict):
        return "not a JSON object"
    for section in doc:
        if section not in ("ints", "floats", "strings"):
            return "unknown section %r" % section
    ints = doc.get("ints", {})
    for key, allowed in ALLOWED.items():
        if key in ints and ints[key] not in allowed:
            return "%s is %r" % (key, ints[key])
    if old:
        for section, values in old.items():
            for key in values:
                if key not in doc.get(section, {}):
                    return "key %s/%s of the old state is lost" % (section, key)
        before, after = old.get("ints", {}).get("appStartedNumber", 0), ints.get("appStartedNumber", 0)
        if after < before:
            return "appStartedNumber went back from %d to %d" % (before, after)
    return None


def read_state(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build")
    ap.add_argument("--trials", type=int, default=1000)
    ap.add_argument("--seconds", type=float, default=1200)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()

    exe = os.path.join(root, args.build, "pizza")
    if not os.access(exe, os.X_OK):
        sys.exit("no %s: build the game first" % exe)
    work = tempfile.mkdtemp(prefix="pizza-kill-trials-")
    script = os.path.join(work, "churn.txt")
    with open(script, "w") as f:
        f.write(driver_script(rounds=60))
    base = [exe, "--headless", "--no-log", "--data", os.path.join(root, args.build, "data")]

    # How long one whole run takes, so kills fall anywhere in it.
    calib = os.path.join(work, "calibration.json")
    t0 = time.monotonic()
    first = subprocess.run(base + ["--prefs", calib, "--script", script], capture_output=True, text=True)
    span = time.monotonic() - t0
    if first.returncode != 0:
        shutil.rmtree(work, ignore_errors=True)
        sys.exit("the driver script fails without kills:\n" + first.stderr[-2000:])

    lock = threading.Lock()
    figures = {"trials": 0, "changed": 0, "failures": []}
    started = time.monotonic()

    def chain(worker):
        rng = random.Random(args.seed * 1000 + worker)
        folder = os.path.join(work, "chain%d" % worker)
        os.makedirs(folder)
        prefs = os.path.join(folder, "prefs.json")
        n = 0
        while True:
            with lock:
                if figures["trials"] >= args.trials or time.monotonic() - started > args.seconds:
                    return
                figures["trials"] += 1
                trial = figures["trials"]
            if n % 5 == 0 and os.path.exists(prefs):
                os.remove(prefs)
            n += 1
            old = read_state(prefs)
            old_bytes = open(prefs, "rb").read() if os.path.exists(prefs) else None
            p = subprocess.Popen(base + ["--prefs", prefs, "--script", script],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, span))
            p.send_signal(signal.SIGKILL)
            p.wait()
            why = whole_state(prefs, old)
            aside = [f for f in os.listdir(folder) if ".damaged-" in f or ".kept-" in f]
            if not why and aside:
                why = "set aside: %s" % ", ".join(aside)
            if not why:
                # The restart reads it without a word about the store.
                check = subprocess.run(base + ["--prefs", prefs, "--seconds", "0.05"], capture_output=True,
                                       text=True)
                warnings = [l for l in check.stderr.splitlines() if "store:" in l]
                if check.returncode != 0 or warnings:
                    why = "the restart: exit %d %s" % (check.returncode, "; ".join(warnings))
            new_bytes = open(prefs, "rb").read() if os.path.exists(prefs) else None
            with lock:
                if new_bytes != old_bytes:
                    figures["changed"] += 1
                if why:
                    kept = os.path.join(work, "..", "pizza-kill-finding-%d.json" % trial)
                    if os.path.exists(prefs):
                        shutil.copy(prefs, kept)
                    figures["failures"].append("trial %d: %s (file kept as %s)" % (trial, why, kept))

    threads = [threading.Thread(target=chain, args=(w,)) for w in range(args.jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    shutil.rmtree(work, ignore_errors=True)
    for f in figures["failures"]:
        print("FAILED " + f)
    print("kill trials %d in %.0f s (one run %.1f s, killed at a random moment in it): the killed run "
          "changed the file in %d, failures %d"
          % (figures["trials"], time.monotonic() - started, span, figures["changed"], len(figures["failures"])))
    return 1 if figures["failures"] else 0


if __name__ == "__main__":
    sys.exit(main())
