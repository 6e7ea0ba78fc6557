// The page around the game: the canvas, a loading pizza with its progress,
// and the game's log on the console (every line, where tests read it).
"use strict";
var Module = {
  canvas: document.getElementById("canvas"),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.log(text); },
  setStatus: function (text) {
    // "Downloading data... (done/total)"
    var m = /\((\d+)\/(\d+)\)/.exec(text || "");
    if (m) document.getElementById("progress").style.setProperty("--done", (100 * m[1] / m[2]) + "%");
  },
  onRuntimeInitialized: function () {
    document.getElementById("loading").className = "done";
    Module.canvas.focus();
  },
};
window.addEventListener("error", function (e) { console.log("page error: " + e.message); });

// SDL's sound asks the page for this: browsers start a sound context only
// after the player touches the page or presses a key, so it resumes then.
function autoResumeAudioContext(context) {
  ["touchend", "mousedown", "keydown"].forEach(function (kind) {
    document.addEventListener(kind, function () {
      if (context.state !== "running") context.resume();
    });
  });
}
