// Runs the built `pizza` program for end-to-end tests: in a folder of the
// test's own, with stdout and stderr caught in files, never through a shell.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pizza_test {

struct Outcome {
    int code = -1;
    std::string out, err;
};

// The JSON lines `print` wrote to standard output, in order; other lines
// are passed over.
inline std::vector<nlohmann::json> printedJson(const std::string& out) {
    std::vector<nlohmann::json> printed;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') printed.push_back(nlohmann::json::parse(line));
    return printed;
}

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The tests run the game as it plays without the youngest players' gate
// and parent area, unless a test asks for them (--young-players on).
inline std::vector<std::string> youngPlayersOffUnlessAsked(std::vector<std::string> args) {
    for (const auto& a : args)
        if (a == "--young-players") return args;
    args.insert(args.begin(), {"--young-players", "off"});
    return args;
}

// `binary` defaults to the build's program; `dir` is the working folder.
inline Outcome runPizza(const std::filesystem::path& dir, std::vector<std::string> args,
                        const std::string& binary = std::string(PIZZA_BINARY_DIR) + "/pizza") {
    args = youngPlayersOffUnlessAsked(std::move(args));
    const std::filesystem::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(120);
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0) ::_exit(121);
        ::dup2(o, 1);
        ::dup2(e, 2);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(122);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

// A script of tests/scripts/ on the game's own data, headless, with the
// store in `dir`/prefs.json (fresh unless the test wrote one there).
inline Outcome runGameScript(const std::filesystem::path& dir, const std::string& script) {
    return runPizza(dir, {"--headless", "--script",
                          std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/" + script, "--data",
                          std::string(PIZZA_SOURCE_DIR) + "/data", "--prefs", (dir / "prefs.json").string()});
}

} // namespace pizza_test
