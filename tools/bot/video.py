"""Watching a rewarded video to unlock an item, as a player does: the game
asks the host for a video, the host shows it and says it was watched.

Headless, the scripted host only logs the request ("host call:
...showVideo()"); the bot then gives the host's answers itself. A game
whose host draws its own video screen watches it there instead.
"""

from .game import GameError

VIDEO_REQUEST = ".showVideo("


def watch(game, timeout=5.0):
    """After the tap that asked for the video: waits for the request and
    answers it as a host whose video was watched to the end."""
    if hasattr(game, "watch_video"):  # a host that draws its own video screen
        return game.watch_video(timeout)
    waited = 0.0
    seen = []
    while not any(VIDEO_REQUEST in line for line in seen):
        if waited >= timeout:
            raise GameError("no video was asked for within %g s" % timeout)
        game.wait(0.1)
        waited += 0.1
        seen += game.new_log_lines()
    game.host("onVideoShow")
    game.host("onVideoComplete")
    return seen
