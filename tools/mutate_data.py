#!/usr/bin/env python3
"""Data-file mutation campaign: mutated copies of the shipped scenes,
templates, catalogues and animation controllers are loaded the way the game
loads them (build/data_check, best on the sanitized build). Every mutation
must load, or fail with one message that names the file and the object (and
the field when there is one) or says where the JSON is malformed. A crash, a
hang (a batch past its time), a sanitizer report or any other message is a
failure; its input is kept in the findings folder.

    tools/mutate_data.py --build build-sanitized --count 1000 --seconds 900

Prints one line of figures at the end; exit code 1 when anything failed.
"""
import argparse
import copy
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

KINDS = ("scenes", "templates", "catalogues", "animations")

ODD_NUMBERS = [1e300, -1e300, 1e20, -1e20, 4294967298, 2**31, -2**31 - 1, 1.5, -1, 0, 1e7, 100000,
               -100000, 5000, 65536, 0.1]
ODD_VALUES = [None, True, "", "x" * 300, "../../etc/passwd", "/tmp", [], {}, [1, 2, 3],
              {"type": "Nothing"}, "NoSuchName", -0.0]


def shipped_files(root):
    out = []
    for kind in KINDS:
        top = os.path.join(root, "data", kind)
        for folder, _, names in os.walk(top):
            for n in sorted(names):
                if n.endswith(".json"):
                    out.append((kind, os.path.join(folder, n)))
    return sorted(out)


def places(node, path=()):
    """Every (container, key) in a JSON tree."""
    if isinstance(node, dict):
        for k, v in node.items():
            yield node, k
            yield from places(v)
    elif isinstance(node, list):
        for i, v in enumerate(node):
            yield node, i
            yield from places(v)


def mutate_tree(doc, rng):
    spots = list(places(doc))
    if not spots:
        return ODD_VALUES[rng.randrange(len(ODD_VALUES))]
    container, key = spots[rng.randrange(len(spots))]
    value = container[key]
    how = rng.randrange(7)
    if how == 0 or (how == 1 and isinstance(value, (int, float)) and not isinstance(value, bool)):
        container[key] = rng.choice(ODD_NUMBERS)
    elif how == 1:
        container[key] = copy.deepcopy(rng.choice(ODD_VALUES))
    elif how == 2:
        del container[key]
    elif how == 3 and isinstance(container, dict):
        container["unknownKey%d" % rng.randrange(100)] = 1
    elif how == 3 and isinstance(container, list):
        container.insert(key, copy.deepcopy(value))
    elif how == 4 and isinstance(value, str):
        container[key] = value[: rng.randrange(len(value) + 1)] + rng.choice(["", "#", "/", "\u00e9", "\x00"])
    elif how == 5 and isinstance(value, (dict, list)):
        # Deep nesting: the object wrapped in itself many times.
        wrapped = value
        for _ in range(rng.choice([10, 300, 1500])):
            wrapped = {"name": "n", "children": [wrapped]}
        container[key] = wrapped
    else:
        container[key] = copy.deepcopy(rng.choice(ODD_VALUES))
    return doc


def mutate_text(text, rng):
    how = rng.randrange(3)
    if how == 0 and text:
        return text[: rng.randrange(len(text))]  # torn
    if how == 1 and text:
        i = rng.randrange(len(text))
        return text[:i] + chr(rng.randrange(32, 127)) + text[i + 1:]
    return text + rng.choice(["}", "]", ",", " x", "\xff"])


def mutant(source, rng):
    with open(source, encoding="utf-8") as f:
        text = f.read()
    if rng.random() < 0.2:
        return mutate_text(text, rng)
    doc = json.loads(text)
    for _ in range(rng.randrange(1, 4)):
        doc = mutate_tree(doc, rng)
    return json.dumps(doc, ensure_ascii=False)


def well_formed(message, kind):
    """The one message a refused file gets: it names the file, then the
    object (and field) or, in an animation controller, the state or
    transition, or says where its JSON is malformed."""
    if "\n" in message:
        return False
    m = re.match(r"(\S*%s/Checked\.json)(.*)$" % kind, message)
    if not m:
        return False
    rest = m.group(2)
    if re.match(r":\d+:\d+: malformed JSON", rest):
        return True
    if kind == "animations":
        return rest.startswith(": ")
    return rest.startswith(": object '")


def run_batch(exe, data, batch, timeout):
    """Runs data_check on the files; returns (lines by file, crash text or None)."""
    try:
        p = subprocess.run([exe, data] + [f for f, _ in batch], capture_output=True, text=True,
                           timeout=timeout, errors="replace")
        crash = None if p.returncode == 0 else (p.stderr[-2000:] or p.stdout[-500:])
        out = p.stdout
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        crash = "hang: no answer within %d s" % timeout
    lines = {}
    for line in out.splitlines():
        m = re.match(r"(ok|error) (\S+?)(?:: (.*))?$", line)
        if m:
            lines[m.group(2)] = (m.group(1), m.group(3) or "")
    return lines, crash


def main():
    sys.setrecursionlimit(20000)  # deep nesting is one of the mutations
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build-sanitized")
    ap.add_argument("--count", type=int, default=1000)
    ap.add_argument("--seconds", type=float, default=900)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--batch", type=int, default=25)
    args = ap.parse_args()

    build = os.path.join(root, args.build)
    exe = os.path.join(build, "data_check")
    data = os.path.join(build, "data")
    if not os.access(exe, os.X_OK):
        sys.exit("no %s: build the data_check target first" % exe)
    findings = os.path.join(build, "mutation-findings")
    os.makedirs(findings, exist_ok=True)
    rng = random.Random(args.seed)
    sources = shipped_files(root)
    work = tempfile.mkdtemp(prefix="pizza-mutations-")
    started = time.monotonic()
    done = loaded = refused = 0
    failures = []
    try:
        for kind in KINDS:
            os.makedirs(os.path.join(work, kind))
        pending = []
        while done + len(pending) < args.count and time.monotonic() - started < args.seconds:
            kind, source = sources[rng.randrange(len(sources))]
            n = done + len(pending)
            path = os.path.join(work, kind, "m%05d.json" % n)
            with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
                f.write(mutant(source, rng))
            pending.append((path, (kind, os.path.relpath(source, root))))
            if len(pending) < args.batch and done + len(pending) < args.count:
                continue
            while pending:
                lines, crash = run_batch(exe, data, pending, timeout=120)
                answered = 0
                for path, (kind, source) in pending:
                    if path not in lines:
                        break
                    answered += 1
                    verdict, message = lines[path]
                    if verdict == "ok":
                        loaded += 1
                    elif well_formed(message, kind):
                        refused += 1
                    else:
                        failures.append((source, path, "message: " + message))
                done += answered
                pending = pending[answered:]
                if crash and pending:
                    path, (kind, source) = pending.pop(0)
                    failures.append((source, path, crash.strip().splitlines()[-1] if crash.strip() else crash))
                    done += 1
                elif crash:
                    failures.append(("(batch)", "", crash))
        for source, path, why in failures:
            kept = ""
            if path:
                kept = os.path.join(findings, os.path.basename(path))
                shutil.copy(path, kept)
            print("FAILED %s (mutated copy %s): %s" % (source, kept, why))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    spent = time.monotonic() - started
    print("mutations %d in %.0f s: %d loaded, %d refused with one message naming file and object, "
          "failures %d" % (done, spent, loaded, refused, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
