// The shipped SVGs are drawn by whatever tool turns them into pictures, so
// they may carry nothing that runs or reaches outside the file: no scripts or
// event handlers, no links but to their own #ids, no style imports, no
// document types (external entities), no embedded documents or images.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The text in "what" is both the message shown and the key the first test looks for, so a change
// of wording must be made in both places.
struct Rule {
    const char* what;
    std::regex pattern;
};

const std::vector<Rule>& rules() {
    // Compiling a regex is slow, so the list is built once and used for every file.
    static const std::vector<Rule> all = [] {
        const auto icase = std::regex::ECMAScript | std::regex::icase;
        // The patterns search the raw text, not parsed XML, so a forbidden form inside an XML
        // comment counts too. In the two link rules the last set also excludes quotes and spaces:
        // otherwise backtracking over the optional parts could take the quote in url( '#c' ) for
        // the start of an outside address. The event rule wants a space or a quote before "on",
        // since an attribute may follow a closing quote directly, as in width="1"onclick=.
        return std::vector<Rule>{
            {"a script", std::regex(R"(<\s*script)", icase)},
            {"an event handler", std::regex(R"([\s"']on[a-z]+\s*=)", icase)},
            {"a link outside the file", std::regex(R"(href\s*=\s*["']\s*[^"'#\s])", icase)},
            {"a url() outside the file", std::regex(R"(url\(\s*["']?\s*[^"'#\s)])", icase)},
            {"a style import", std::regex(R"(@import)", icase)},
            {"a javascript: link", std::regex(R"(javascript\s*:)", icase)},
            {"a document type or entity", std::regex(R"(<!\s*(doctype|entity))", icase)},
            {"a style sheet instruction", std::regex(R"(<\?\s*xml-stylesheet)", icase)},
            {"an embedded image or document",
             std::regex(R"(<\s*(image|foreignobject|iframe|object|embed)[\s>/])", icase)},
        };
    }();
    return all;
}

// What is wrong with one SVG's text; empty when it is safe.
std::vector<std::string> unsafeParts(const std::string& svg) {
    std::vector<std::string> found;
    // A rule is listed once however often it matches, in the order of rules().
    for (auto& r : rules())
        if (std::regex_search(svg, r.pattern)) found.push_back(r.what);
    return found;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The comma goes before every part but the first: "a script" and "a style import" give "a script,
// a style import".
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (auto& p : parts)
        out += (out.empty() ? "" : ", ") + p;
    return out;
}

} // namespace

TEST(SvgSafety, TheCheckCatchesEachWayOut) {
    // Shared by the bad and the good samples, so it must break no rule itself; the namespace
    // address passes because it stands in neither an href nor a url().
    const std::string head = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)svg";
    const std::vector<std::pair<std::string, std::string>> bad{
        {R"svg(<script>alert(1)</script>)svg", "a script"},
        {R"svg(<SCRIPT type='x'/>)svg", "a script"},
        {R"svg(<rect onload="x()"/>)svg", "an event handler"},
        {R"svg(<rect width="1"onclick='x()'/>)svg", "an event handler"},
        {R"svg(<use href="other.svg#a"/>)svg", "a link outside the file"},
        {R"svg(<use xlink:href='http://example.com/a.svg#b'/>)svg", "a link outside the file"},
        {R"svg(<rect fill="url(http://example.com/p)"/>)svg", "a url() outside the file"},
        {R"svg(<rect style="fill: url('p.svg#g')"/>)svg", "a url() outside the file"},
        {R"svg(<style>@import 'x.css';</style>)svg", "a style import"},
        {R"svg(<a href="javascript:x()"/>)svg", "a javascript: link"},
        {R"svg(<!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]>)svg", "a document type or entity"},
        {R"svg(<?xml-stylesheet href="x.css"?>)svg", "a style sheet instruction"},
        {R"svg(<image width="5" href="#a"/>)svg", "an embedded image or document"},
        {R"svg(<foreignObject><p/></foreignObject>)svg", "an embedded image or document"},
    };
    for (auto& [body, why] : bad) {
        auto found = unsafeParts(head + body + "</svg>");
        // Looks for the expected rule among those found instead of asking for it alone, since one
        // sample can break several: href="javascript:x()" is also a link outside the file.
        EXPECT_NE(std::find(found.begin(), found.end(), why), found.end())
            << body << " gave: " << joined(found);
    }

    // What the art may do: use its own gradients, patterns and clips.
    const std::string good =
        head + R"svg(<defs><linearGradient id="g"/><clipPath id="c"><rect width="5"/></clipPath></defs>)svg" +
        R"svg(<rect fill="url(#g)" clip-path="url( '#c' )" stroke-linejoin="round"/>)svg" +
        R"svg(<use href="#c"/><use xlink:href='#g'/></svg>)svg";
    // Here no rule at all may match, which guards against patterns grown too broad. A new rule
    // should have a sample in the list above and still leave this one empty.
    EXPECT_TRUE(unsafeParts(good).empty()) << joined(unsafeParts(good));
}

TEST(SvgSafety, ShippedArtIsSelfContained) {
    fs::path art = fs::path(PIZZA_SOURCE_DIR) / "data" / "art";
    int count = 0;
    // Looks at the files directly in the folder, not in folders below it, and at the SVG sources,
    // not the pictures built from them.
    for (auto& entry : fs::directory_iterator(art)) {
        if (entry.path().extension() != ".svg") continue;
        ++count;
        auto found = unsafeParts(readFile(entry.path()));
        EXPECT_TRUE(found.empty()) << "art/" << entry.path().filename().string() << " has " << joined(found);
    }
    // With no SVG found the loop proves nothing, so that counts as a failure.
    EXPECT_GT(count, 0);
}
