/*
 * Checks how a script's text becomes tokens and then typed commands. The token tests call
 * tokenizeLine directly through words; the parser tests hand whole texts to parseScript, which
 * gives either a script of numbered lines or an error with a line number and a message. For single
 * commands, as parses one line, only makes sure that exactly one came out, and the command's type
 * is then checked. The faulty lines go through parseScript too, and their errors are also
 * formatted as a user would see them.
 */
#include "app/script_parser.hpp"
#include "app/script_tokens.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::app;

namespace {

// Gives just the token texts, so a test that cares whether a token was quoted has to look
// elsewhere. A tokenizer error is reported with the line, and whatever tokens there are still come
// back.
std::vector<std::string> words(const std::string& line) {
    TokenizedLine t = tokenizeLine(line);
    EXPECT_TRUE(t.error.empty()) << line << ": " << t.error;
    std::vector<std::string> out;
    for (auto& tok : t.tokens)
        out.push_back(tok.text);
    return out;
}

TEST(ScriptTokens, QuotesBracketsAndComments) {
    using W = std::vector<std::string>;
    EXPECT_EQ(words("wait 2.5"), (W{"wait", "2.5"}));
    EXPECT_EQ(words("  wait-log \"Valja testo\" 30  "), (W{"wait-log", "Valja testo", "30"}));
    // Inside quotes a backslash escapes a quote or another backslash; the enclosing quotes are
    // dropped.
    EXPECT_EQ(words(R"(expect-log "say \"hi\" \\ ok")"), (W{"expect-log", R"(say "hi" \ ok)"}));
    // A space inside brackets does not end the token, so a condition's value needs no quotes.
    EXPECT_EQ(words("tap #Btn[name=Thin crust]"), (W{"tap", "#Btn[name=Thin crust]"}));
    // Quotes inside brackets stay in the text, for the target parser to read, and a ] between them
    // does not close the bracket.
    EXPECT_EQ(words("tap #Btn[name=\"a ] b\"]/0"), (W{"tap", "#Btn[name=\"a ] b\"]/0"}));
    // A # after the first word opens a comment when a space or the line's end follows; otherwise
    // it belongs to a type target, as in #DoughChooseBtn.
    EXPECT_EQ(words("wait 1   # step a second"), (W{"wait", "1"}));
    EXPECT_EQ(words("wait 1 #"), (W{"wait", "1"}));
    EXPECT_EQ(words("tap #DoughChooseBtn # the first one"), (W{"tap", "#DoughChooseBtn"}));
    EXPECT_EQ(words("# a comment"), W{});
    // At the start of a line no space is needed, since a command cannot begin with #.
    EXPECT_EQ(words("#no space is still a comment"), W{});
    EXPECT_EQ(words(""), W{});
    EXPECT_EQ(words("\t \r"), W{});
    // An empty pair of quotes is a token of its own, so the parser can tell an empty text from a
    // missing one.
    EXPECT_EQ(words("expect-log \"\""), (W{"expect-log", ""}));
}

TEST(ScriptTokens, CodeIsTheLineWithoutItsComment) {
    EXPECT_EQ(tokenizeLine("  tap Canvas/Go   # press it").code, "tap Canvas/Go");
}

// The three faults are a quote left open, text stuck to a closing quote, and a bracket left open.
TEST(ScriptTokens, BrokenLinesSayWhy) {
    EXPECT_NE(tokenizeLine("expect-log \"open").error, "");
    EXPECT_NE(tokenizeLine("expect-log \"a\"b").error, "");
    EXPECT_NE(tokenizeLine("tap #Btn[name=x").error, "");
}

// The returned reference points into p, so p must outlive it. If there is not exactly one line,
// the test is marked failed and an empty static line is returned, which lets the caller carry on
// without a null check.
const ScriptLine& only(const ParsedScript& p) {
    EXPECT_FALSE(p.error) << (p.error ? p.error->message : "");
    static ScriptLine none;
    if (!p.script || p.script->lines.size() != 1) {
        ADD_FAILURE() << "expected one line";
        return none;
    }
    return p.script->lines[0];
}

// Returns a reference into a ParsedScript kept in a static, one for each command type T. It stays
// valid after the call, but the next call with the same T replaces what it refers to. A line that
// parsed to another command fails the test and gives a default T.
template <class T>
const T& as(const std::string& line) {
    static ParsedScript keep;
    keep = parseScript(line, "t.txt");
    const T* c = std::get_if<T>(&only(keep).command);
    if (!c) {
        ADD_FAILURE() << "wrong command for " << line;
        static T none{};
        return none;
    }
    return *c;
}

TEST(ScriptParser, EveryVerbWithItsArguments) {
    EXPECT_FLOAT_EQ(as<cmd::Wait>("wait 2.5").seconds, 2.5f);
    EXPECT_EQ(as<cmd::WaitLog>("wait-log \"Valja testo\" 30").text, "Valja testo");
    EXPECT_FLOAT_EQ(as<cmd::WaitLog>("wait-log \"Valja testo\" 30").timeout, 30.0f);
    EXPECT_FLOAT_EQ(as<cmd::WaitLog>("wait-log done").timeout, 30.0f);
    EXPECT_EQ(as<cmd::Tap>("tap Canvas/PopUps/PopUpRate").target.path, "Canvas/PopUps/PopUpRate");
    // d must be read before the next as<cmd::Drag> call below, which parses into the same kept
    // script.
    const auto& d = as<cmd::Drag>("drag @a 10,20 0.8");
    EXPECT_EQ(d.from.name, "a");
    EXPECT_EQ(d.to.point, (Vec2{10, 20}));
    EXPECT_FLOAT_EQ(d.seconds, 0.8f);
    // Without a time a drag takes half a second, while a move, below, takes none.
    EXPECT_FLOAT_EQ(as<cmd::Drag>("drag a b").seconds, 0.5f);
    EXPECT_EQ(as<cmd::Hold>("hold #Knife").target.name, "Knife");
    EXPECT_FLOAT_EQ(as<cmd::Move>("move 1,2 0.5").seconds, 0.5f);
    EXPECT_FLOAT_EQ(as<cmd::Move>("move 1,2").seconds, 0.0f);
    as<cmd::Release>("release");
    const auto& c = as<cmd::Circle>("circle Bowl 120 2 1.5");
    EXPECT_FLOAT_EQ(c.radius, 120);
    EXPECT_FLOAT_EQ(c.turns, 2);
    EXPECT_FLOAT_EQ(c.seconds, 1.5f);
    EXPECT_EQ(as<cmd::Key>("key back").key, cmd::KeyKind::Back);
    EXPECT_EQ(as<cmd::Key>("key pause").key, cmd::KeyKind::Pause);
    EXPECT_EQ(as<cmd::Key>("key resume").key, cmd::KeyKind::Resume);
    EXPECT_EQ(as<cmd::Key>("pause").key, cmd::KeyKind::Pause);
    EXPECT_EQ(as<cmd::Key>("resume").key, cmd::KeyKind::Resume);
    EXPECT_EQ(as<cmd::Host>("host onVideoComplete").operation, "onVideoComplete");
    EXPECT_FALSE(as<cmd::Host>("host onVideoComplete").argument);
    // The quotes keep the commas and the semicolon together as one argument, and the parser does
    // not split them further.
    EXPECT_EQ(as<cmd::Host>("host onRetrurnBtnStr \"a,b;c,d\"").argument, "a,b;c,d");
    EXPECT_EQ(as<cmd::Shot>("shot \"out/a b.png\"").file, "out/a b.png");
    EXPECT_EQ(as<cmd::PrintTarget>("print @phonepart1").target.name, "phonepart1");
    as<cmd::PrintState>("print state");
    // Quoting turns the keyword back into a path.
    EXPECT_EQ(as<cmd::PrintTarget>("print \"state\"").target.path, "state"); // an object named state
    EXPECT_FALSE(as<cmd::PrintTree>("print tree").target);                   // every root
    EXPECT_EQ(as<cmd::PrintTree>("print tree Canvas/Shapes").target->path, "Canvas/Shapes");
    EXPECT_EQ(as<cmd::PrintTree>("print tree #ScriptProbe[label=spare]").target->name, "ScriptProbe");
    EXPECT_EQ(as<cmd::PrintTree>("print tree tree").target->path, "tree");
    EXPECT_EQ(as<cmd::PrintTarget>("print \"tree\"").target.path, "tree"); // an object named tree
    EXPECT_EQ(as<cmd::ExpectLog>("expect-log \"a b\"").text, "a b");
    EXPECT_EQ(as<cmd::ExpectNoLog>("expect-no-log oops").text, "oops");
}

TEST(ScriptParser, LinesKeepTheirNumbersAndComments) {
    // Header, empty line, wait, blanks, tap: skipped lines still count, so the two commands are
    // numbers 3 and 5. The carriage return and the comment must not end up in the kept text.
    ParsedScript p = parseScript("# header\n\nwait 1   # a second\r\n  \ntap 1,2\n", "s.txt");
    ASSERT_TRUE(p.script);
    ASSERT_EQ(p.script->lines.size(), 2u);
    EXPECT_EQ(p.script->lines[0].number, 3);
    EXPECT_EQ(p.script->lines[0].text, "wait 1");
    EXPECT_EQ(p.script->lines[1].number, 5);
    EXPECT_EQ(p.script->file, "s.txt");
}

TEST(ScriptParser, BadLinesNameTheLineAndTheFault) {
    // The second member is a piece of the expected message, not the whole of it.
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"jump 1,2", "unknown command 'jump'"},
        {"wait", "usage: wait SECONDS"},
        {"wait soon", "bad seconds 'soon'"},
        {"wait -1", "bad seconds"},
        {"wait \"1\"", "bad seconds"},
        {"wait 1 2", "usage"},
        {"wait-log", "usage"},
        {"wait-log \"\"", "empty"},
        {"wait-log x -3", "bad timeout"},
        {"wait 40000000", "seconds '40000000' is too long (at most 1000000 s)"},
        {"wait-log x 1e9", "timeout '1e9' is too long"},
        {"drag a b 2e6", "seconds '2e6' is too long"},
        {"circle a 10 1 1e7", "seconds '1e7' is too long"},
        {"tap", "usage: tap TARGET"},
        {"tap @", "a field name must follow '@'"},
        {"tap #", "usage: tap TARGET"}, // a lone '#' starts a comment
        {"tap #[x=1]", "a type name must follow '#'"},
        {"tap #T[x]", "a condition is [field=value]"},
        {"tap #T[x=$]", "bad state path"},
        {"tap @list[x]", "a list index is digits"},
        {"tap a//b", "empty segments"},
        {"drag a", "usage"},
        {"circle a", "usage"},
        {"circle a wide", "bad radius"},
        {"release now", "usage: release"},
        {"key home", "unknown key 'home'"},
        {"pause now", "usage: pause"},
        {"host", "usage"},
        {"host \"op\"", "plain name"},
        {"host op a b", "usage"},
        {"shot", "usage"},
        {"shot a b.png", "usage"},
        {"print", "usage"},
        {"print a b", "usage: print TARGET | print tree [TARGET] | print state"},
        {"print state a", "usage"},
        {"print tree a b", "usage"},
        {"print tree a//b", "empty segments"},
        {"expect-log", "usage"},
        {"\"wait\" 1", "starts with a command"},
        {"expect-log \"open", "not closed"},
    };
    for (const Case& c : cases) {
        // The faulty line sits between two good ones, so the reported number must be 2, neither
        // the first line nor the last.
        ParsedScript p = parseScript(std::string("wait 1\n") + c.line + "\nwait 1\n", "bad.txt");
        ASSERT_TRUE(p.error) << c.line;
        EXPECT_EQ(p.error->line, 2) << c.line;
        EXPECT_NE(p.error->message.find(c.says), std::string::npos) << c.line << " -> " << p.error->message;
        std::string shown = formatScriptError("bad.txt", *p.error);
        // Searching backwards from position 0 can match only at the start, so this means "begins
        // with file and line".
        EXPECT_EQ(shown.rfind("bad.txt:2: ", 0), 0u) << shown;
    }
}

TEST(ScriptParser, MissingFileIsAnError) {
    ParsedScript p = readScriptFile("/nonexistent/script.txt");
    ASSERT_TRUE(p.error);
    // No line was reached, so the message names the file alone, without a line number.
    EXPECT_EQ(formatScriptError("/nonexistent/script.txt", *p.error),
              "/nonexistent/script.txt: cannot read the script");
}

} // namespace
