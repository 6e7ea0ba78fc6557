#!/usr/bin/env python3
"""The page's first-frame time: headless Chromium opens the page from a server
on 127.0.0.1 with a fresh profile (nothing cached) at WIDTHxHEIGHT, and the
game logs when its first frame is drawn, in milliseconds since the page began
to load (download, compile, start-up and that frame). Prints each run and the
median; asserts nothing. Compare with tools/startup-compare.sh for the window.

Usage: first_frame.py BUILD_WEB [--runs N] [--size 1080x1920]
"""
import argparse
import os
import re
import statistics
import sys
import threading

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "web"))

import devtools  # noqa: E402
import serve  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--size", default="1080x1920")
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))
    server = serve.make_server(args.build)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    times = []
    for _ in range(args.runs):
        browser = devtools.Browser(width, height)
        try:
            browser.open(f"http://127.0.0.1:{server.server_address[1]}/index.html")
            line = browser.wait_for("the first frame", lambda: next(
                (l for l in browser.console if "first frame drawn at" in l), None), 120)
            times.append(float(re.search(r"at (\d+) ms", line).group(1)))
            print(f"first frame at {times[-1]:.0f} ms", flush=True)
        finally:
            browser.close()
    server.shutdown()
    print(f"median: {statistics.median(times):.0f} ms over {len(times)} runs at {args.size}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
