"""Watching the video for a locked item: the host's answers come only once
the game asked for the video, watched to the end, in the host's order.
No station offers a locked item yet, so a stand-in game plays the host's
side here."""

import unittest

from bot import video
from bot.game import GameError


class StandInGame:
    def __init__(self, request_after):
        self.frames_to_request = request_after  # waits until the game asks
        self.sent = []

    def wait(self, seconds):
        self.sent.append("wait")
        self.frames_to_request -= 1

    def new_log_lines(self):
        return ["host call: com.game.common.VexelMainActivity.showVideo()"] if self.frames_to_request == 0 else []

    def host(self, answer):
        self.sent.append("host " + answer)


class WatchVideo(unittest.TestCase):
    def test_the_answers_follow_the_request(self):
        game = StandInGame(request_after=3)
        video.watch(game)
        self.assertEqual(game.sent, ["wait"] * 3 + ["host onVideoShow", "host onVideoComplete"])

    def test_no_request_no_answer(self):
        game = StandInGame(request_after=-1)
        with self.assertRaises(GameError):
            video.watch(game, timeout=1.0)
        self.assertNotIn("host onVideoComplete", game.sent)


if __name__ == "__main__":
    unittest.main()
