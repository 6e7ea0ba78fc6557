/*
 * Turns an argument list into an AppOptions or an error text, without touching files. Two tables
 * built around one local options object drive the loop: flags maps a name to the bool it sets, and
 * valued maps a name to a function that checks and stores the argument after it. The first bad
 * argument ends parsing. Conflicts between options are checked only once the whole list has been
 * read, so the order in which they were typed does not matter. The help text is a single literal
 * kept beside the tables.
 */
#include "app/app_options.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace platform::app {
namespace {

// Accepts a decimal integer that fills the whole string. from_chars takes no leading space or plus
// sign, and it reports empty or overflowing input through ec.
std::optional<int> parseInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text: "60fps" converts to 60 but stops at the "f", so it is
    // no number here.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> parseSeconds(const std::string& s) {
    // strtof on an empty string converts nothing and leaves end at the start, which is also the
    // string's end, so the check below would accept it as 0.
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // strtof also reads "inf" and "nan" and turns an overflow into infinity; isfinite drops all of
    // these. Zero is allowed.
    if (end != s.c_str() + s.size() || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

std::optional<ScreenSize> parseSize(const std::string& s) {
    auto x = s.find('x');
    if (x == std::string::npos) return std::nullopt;
    // Splits at the first "x": "540x960" gives 540 and 960. In "10x20x30" the right part is
    // "20x30", which parseInt refuses, as it does an empty side.
    auto w = parseInt(s.substr(0, x));
    auto h = parseInt(s.substr(x + 1));
    // Big enough to hold a button, small enough for a software surface.
    if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) return std::nullopt;
    return ScreenSize{*w, *h};
}

} // namespace

// The handlers and flag pointers below refer to the local o, so both tables must stay inside this
// function. On success the caller gets a copy of o; on failure it gets no options, only the
// message.
ParsedOptions parseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    std::string error;
    using Take = std::function<bool(const std::string&)>;
    // Options that take a value; each returns false on a bad value.
    const std::map<std::string, Take> valued = {
        {"--script",
         [&](const std::string& v) {
             // Only an empty name is refused, here and for the other path options. Whether the
             // file exists or can be opened is not looked at while parsing.
             o.script = v;
             return !v.empty();
         }},
        {"--seconds", [&](const std::string& v) { return static_cast<bool>(o.seconds = parseSeconds(v)); }},
        {"--fps",
         [&](const std::string& v) {
             auto f = parseInt(v);
             // Zero must be refused because a headless frame steps 1/fps seconds; the range 1 to
             // 1000 keeps that step between 1 s and 1 ms.
             if (!f || *f < 1 || *f > 1000) return false;
             o.fps = *f;
             return true;
         }},
        {"--size", [&](const std::string& v) { return static_cast<bool>(o.size = parseSize(v)); }},
        {"--prefs",
         [&](const std::string& v) {
             o.prefsPath = v;
             return !v.empty();
         }},
        {"--region",
         [&](const std::string& v) {
             // The match is exact, so "cn" is a bad value.
             if (v == "CN")
                 o.region = HostRegion::CN;
             else if (v == "EN")
                 o.region = HostRegion::EN;
             else
                 return false;
             // The region is CN by default, so this flag is the only thing that tells a typed
             // "--region CN" from no --region at all.
             o.regionGiven = true;
             return true;
         }},
        {"--young-players",
         [&](const std::string& v) {
             if (v != "on" && v != "off") return false;
             // Either word leaves the optional filled: "off" stores false, which is not the same
             // as the empty default that leaves the choice to the build's data.
             o.youngPlayers = v == "on";
             return true;
         }},
        {"--ad-level",
         [&](const std::string& v) {
             if (v == "none") {
                 // Clears the default of 3. An empty level means the host has no answer, while 0
                 // is an ordinary level and goes through the number path below.
                 o.adLevel.reset();
                 return true;
             }
             auto n = parseInt(v);
             if (!n || *n < 0) return false;
             o.adLevel = *n;
             return true;
         }},
        {"--log",
         [&](const std::string& v) {
             o.logFile = v;
             return !v.empty();
         }},
        {"--data",
         [&](const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--scene-pictures",
         [&](const std::string& v) {
             auto n = parseInt(v);
             // Scene 0 is valid. The parser does not know how many scenes there are, so only the
             // lower bound is tested.
             if (!n || *n < 0) return false;
             o.scenePictures = *n;
             return true;
         }},
        {"--frame-times",
         [&](const std::string& v) {
             o.frameTimes = v;
             return !v.empty();
         }},
    };
    // Long and short spellings share one pointer, so "-v" and "--verbose" set the same bool.
    // Giving a flag twice changes nothing. A new flag needs its field in AppOptions, its entry
    // here and its line in the usage text.
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless},      {"--no-log", &o.noLog}, {"--test-classes", &o.testClasses},
        {"--first-frame", &o.firstFrame}, {"--help", &o.help},    {"-h", &o.help},
        {"--verbose", &o.verbose},        {"-v", &o.verbose},     {"--window", &o.window},
    };

    // A repeated option with a value overwrites the earlier one: "--fps 30 --fps 50" ends with 50.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            // Parsing goes on after every flag, "--help" included, so a bad argument later in the
            // list still gives an error instead of options.
            continue;
        }
        auto v = valued.find(a);
        // There are no positional arguments: a bare word that does not follow a valued option ends
        // up here too.
        if (v == valued.end()) return {std::nullopt, "unknown option '" + a + "'"};
        // Must come before the read of args[i + 1]. With "--fps" as the only argument, i + 1 is 1
        // and so is the size, and the message is "--fps needs a value".
        if (i + 1 >= args.size()) return {std::nullopt, a + " needs a value"};
        // Moves i past the value so the loop does not read it as an option. The value is taken
        // whatever it looks like: this lets "--script -" work, and it also makes "--script --help"
        // name a script called "--help".
        const std::string& value = args[++i];
        // A handler may already have written to o when it returns false; that does no harm,
        // because the error return leaves o behind.
        if (!v->second(value)) return {std::nullopt, "bad value '" + value + "' for " + a};
    }
    if (o.window && o.headless) return {std::nullopt, "--window and --headless do not go together"};
    // Filling in headless here lets screenSize() pick the right default: "--script a.txt" alone
    // gives 1080x1920, while adding "--window" leaves headless false and gives 540x960.
    if ((o.script || o.firstFrame) && !o.window) o.headless = true;
    if (o.script && o.firstFrame) return {std::nullopt, "--first-frame and --script do not go together"};
    if (o.verbose && o.noLog) return {std::nullopt, "-v and --no-log do not go together"};
    // The empty error goes with filled options; every failing return above has it the other way
    // round.
    return {o, {}};
}

// The defaults, limits and option names in this text are typed by hand, not taken from the code. A
// change to AppOptions, the screen size constants or the tables above has to be repeated here, for
// example the 5 s run, 60 frames per second or ad level 3.
std::string usageText() {
    // The literal is raw, so quotes and backslashes in the script examples print as written. The
    // text ends only at a closing parenthesis followed by the word usage and a quote, and each
    // line break in it is printed.
    return R"usage(usage: pizza [options]

Without --headless the game opens in a window (the mouse is the finger,
Escape is the back key). With --headless it runs without a window on a
fixed frame step: a script drives it, or it runs for --seconds.

In the window, the debug log goes to pizza.log beside the saved progress
(the user's data folder unless --prefs says otherwise; replaced at each
start; past 4 MB it moves to pizza.log.old and begins again); stderr shows
warnings and errors only. Headless, every log line goes to stderr.
Without a display the window program stops (exit code 3) unless
SDL_VIDEODRIVER names a video driver.

  --headless          run without a window
  --script FILE       run FILE headless (implies --headless), see below;
                      FILE - reads the script from standard input as it
                      comes, answering each line (see "Driving the game")
  --seconds N         headless without a script: run N seconds of game time
                      (default 5); in the window: quit after N seconds
  --fps N             headless frame rate (default 60; frames step 1/N s)
  --size WxH          screen size in pixels (window 540x960, headless 1080x1920)
  --prefs FILE        the saved-progress file (default: the user's data folder)
  --region CN|EN      the build's region: domestic (Chinese texts, the host's ad
                      level, logo splash) or export (default: as the data says, CN)
  --young-players on|off  the parent gate and parent area (default: as the
                      data's build.json settings say, on)
  --ad-level N|none   what the host answers for the ad level (default 3;
                      none: the host has no answer)
  --log FILE          write the debug log to FILE (headless: as well as to
                      stderr; window: in place of pizza.log)
  --no-log            write no log to stderr (scripts still read it)
  -v, --verbose       window: the whole debug log to stderr as well
  --data DIR          another data folder (test fixtures)
  --test-classes      also register the behaviours used by the runner's own
                      test fixtures (never needed to play)
  --first-frame       headless: load, draw and present one frame, then exit
  --window            with --script or --first-frame: run it in the window,
                      every frame drawn and presented on the window's renderer
  --frame-times FILE  with --script or in the window: one line a frame, its
                      logic, drawing and presenting in ms, the resident
                      memory and the pictures held in KB, and the open scene
  --scene-pictures N  print the picture files scene N of the build list
                      shows, one a line, and exit (for the benchmarks)
  -h, --help          this text

Exit codes: 0 done, 1 a script line failed (stderr names the file, the line
number and the line), 2 bad options, 3 the game could not start, 4 it
failed during play (the log says what).

Script: one command per line; '#' starts a comment (at the start of a line,
or after a space when followed by a space); blank lines are skipped. Text
with spaces is written in double quotes ("a \"b\" c"). Every command that
gives input steps at least one frame so its effect is seen. A time (S) is at
most 1000000 s.

  wait S                    step S seconds of game time
  wait-log "text" [S]       step until a log line containing the text appears
                            (fail after S seconds, default 30); it looks at the
                            lines from the frame the previous wait-log matched
                            in, each line matched once, so a line logged during
                            an earlier tap counts
  tap T                     press and release on T
  drag T1 T2 [S]            press on T1, move to T2 over S s (default 0.5), release
  hold T                    press on T and keep holding
  move T [S]                move the held (or hovering) pointer to T over S s
  release                   release the held pointer where it is
  circle T R [TURNS] [S]    move round T at radius R px, TURNS turns (default 1)
                            in S s (default 1); presses first and releases after
                            when nothing is held
  key back|pause|resume     the back key; the application paused / resumed
  pause, resume             the same as key pause, key resume
  host OP [ARG]             a host answer OP with an optional argument, to "ADManager"
  shot FILE                 draw this frame and write it as a PNG (a relative
                            FILE is in the working folder; only shot frames draw)
  print T                   one JSON line on stdout: the object's state; "screen"
                            is its point [x, y] in screen pixels, "screenRect"
                            {"left", "top", "width", "height"} the box it covers
                            (an interface object's rectangle, turned or scaled
                            ones by their four corners; a plain object's
                            colliders; null without a main camera; no key for
                            an object with neither)
  print tree [T]            T and every object below it, active or not, depth
                            first in tree order, one print line each; without
                            T, every root of the scene ("tree" quoted is a name)
  print state               one JSON line: the scene, the game's state, the
                            scene controller's fields
  expect-log "text"         a log line containing the text appeared so far in the run
  expect-no-log "text"      no log line so far contains the text as whole words
                            ("MUTE" is not in "UNMUTE")

Targets (T):
  x,y                       screen pixels
  Canvas/PopUps/PopUp       a scene path (a digits-only segment is a child index;
                            inactive objects are found too)
  @field                    a field of the scene controller on the main camera
  @field[2]/a/0             ... an entry of a list, then a path below it
  #Type                     the first active object with a component of Type
  #Type[a.b=value]          ... whose field (a dotted path into its value) matches;
                            value $a.b is read from `print state`
  #Type[...].field          the object that field of the component refers to
A target's point is the centre of its rectangle (interface objects) or its
position seen through the main camera.

Headless, the host answers getGGtype (--ad-level) and getLanguageType
(--region); other host calls fail as a host without them would. Every call
the game makes to the host is logged as "host call: Class.method(args)" and
every address it opens as "open url: ...", so expect-log can check them.
Without --prefs the store starts empty in a file removed at the end, and
the date is pinned, so every run of a script starts the same.

The runner keeps the log in bounded memory however long the run: wait-log
sees the last 20000 lines, expect-log and expect-no-log every distinct
line of the run (up to 4 MB of distinct text).

Driving the game (--script -): each line of standard input runs as it is
read; its print lines come at once, then one sync line, flushed:
  ok N                      line N (counted from 1, blank lines too) is done
  fail N: why               line N failed; the run goes on (exit code 1 at the end)
Print lines are JSON objects ("{" first), sync lines never are. The run ends
at the end of the input or when the game quits.
)usage";
}

} // namespace platform::app
