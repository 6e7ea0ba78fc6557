#!/usr/bin/env python3
"""Kill trials: the headless game plays the main scene on a --prefs file,
switching the sound and rating the game (each a store write at the end of its
frame), and is killed with SIGKILL at a random moment. After each kill the
file must hold a whole state, the old one or a newer one: valid JSON in the
store's three sections, no key of the old state lost, every value one the
game writes, nothing set aside as damaged; and the next start must read it
without a store warning. Every fifth chain starts from no file, so the
rating (written once per file) comes round again.

Every other chain plays an order to the cheese station instead and unlocks
both locked cheeses by watching their videos (tests/scripts/toppings/
child_order.txt, from the state the sound chain leaves); the unlock list must
then be absent or one the game writes, in the order it writes them.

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
VIDEO = "showVideo()"
ALLOWED_STRINGS = {
    "cheesesUnlocked": {"#blue cheese", "#blue cheese#goat cheese"},
}


def driver_script(rounds):
    lines = ['wait-log "appStartedNumber" 30', "wait 2"]
    for i in range(rounds):
        lines += ["tap Canvas/Menu/SoundBtn", "wait 0.05"]
        if i == rounds - 1:
            # The rate pop-up: three stars, written once per file.
            lines += ["tap @rateBtn", "wait 1", "tap " + STARS + "3", "wait 0.5"]
    return "\n".join(lines) + "\n"


def unlock_script(root):
    """The cheese station's order, shots and prints left out, on any start of the store (a rated
    game logs no start count, so it waits for the main scene's self-ad)."""
    lines = []
    with open(os.path.join(root, "tests/scripts/toppings/child_order.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith(("shot ", "print ")):
                continue
            lines.append(line.replace('wait-log "appStartedNumber 0"', 'wait-log "Native_Selfad onEnable SelfAd"'))
    return "".join(lines)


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
    strings = doc.get("strings", {})
    for key, allowed in ALLOWED_STRINGS.items():
        if key in strings and strings[key] not in allowed:
            return "%s is %r" % (key, strings[key])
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
    unlocks = os.path.join(work, "unlocks.txt")
    with open(unlocks, "w") as f:
        f.write(unlock_script(root))
    base = [exe, "--headless", "--no-log", "--young-players", "off", "--data", os.path.join(root, "data")]

    unlock_base = [a for a in base if a != "--no-log"]

    # How long one whole run of each driver takes, so kills fall anywhere in it.
    calib = os.path.join(work, "calibration.json")
    spans = {}
    video_tail = 0.0
    for driver in (script, unlocks):
        t0 = time.monotonic()
        p = subprocess.Popen(unlock_base + ["--prefs", calib, "--script", driver], stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
        log = []
        for line in p.stderr:
            log.append(line)
            if VIDEO in line and not video_tail:
                video_at = time.monotonic()
                video_tail = -1.0
        p.wait()
        spans[driver] = time.monotonic() - t0
        if video_tail < 0:
            video_tail = time.monotonic() - video_at
        first = subprocess.CompletedProcess(p.args, p.returncode, "", "".join(log[-40:]))
        if first.returncode != 0:
            shutil.rmtree(work, ignore_errors=True)
            sys.exit("the driver script %s fails without kills:\n%s" % (driver, first.stderr[-2000:]))
        if driver == script:
            # The unlock chains start from what the sound chain leaves.
            sound_state = os.path.join(work, "sound_state.json")
            shutil.copy(calib, sound_state)
    span = spans[script]

    lock = threading.Lock()
    figures = {"trials": 0, "unlock trials": 0, "changed": 0, "unlocked": 0, "failures": []}
    started = time.monotonic()

    def chain(worker):
        rng = random.Random(args.seed * 1000 + worker)
        folder = os.path.join(work, "chain%d" % worker)
        os.makedirs(folder)
        prefs = os.path.join(folder, "prefs.json")
        driver = unlocks if worker % 2 else script
        n = 0
        while True:
            with lock:
                if figures["trials"] >= args.trials or time.monotonic() - started > args.seconds:
                    return
                figures["trials"] += 1
                figures["unlock trials"] += driver == unlocks
                trial = figures["trials"]
            if driver == unlocks:
                # Both cheeses are locked again at every trial of this chain.
                shutil.copy(sound_state, prefs)
            elif n % 5 == 0 and os.path.exists(prefs):
                os.remove(prefs)
            n += 1
            old = read_state(prefs)
            old_bytes = open(prefs, "rb").read() if os.path.exists(prefs) else None
            if driver == unlocks:
                # The unlocks come at the end of a long run: the kill falls in the part from the
                # first video on, whatever the machine's load makes of the time before it.
                p = subprocess.Popen(unlock_base + ["--prefs", prefs, "--script", driver],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                for line in p.stderr:
                    if VIDEO in line:
                        break
                time.sleep(rng.uniform(0, 1.5 * video_tail))
            else:
                p = subprocess.Popen(base + ["--prefs", prefs, "--script", driver],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(rng.uniform(0, spans[driver]))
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
                if new_bytes and b"cheesesUnlocked" in new_bytes:
                    figures["unlocked"] += 1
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
    print("kill trials %d in %.0f s (%d of them unlocking cheeses; one run %.2f s, killed at a random moment in "
          "it, or %.2f s, killed in its last %.2f s from the first video on): the killed run changed the file in "
          "%d, left an unlock in %d, failures %d"
          % (figures["trials"], time.monotonic() - started, figures["unlock trials"], span, spans[unlocks],
             video_tail, figures["changed"], figures["unlocked"], len(figures["failures"])))
    return 1 if figures["failures"] else 0


if __name__ == "__main__":
    sys.exit(main())
