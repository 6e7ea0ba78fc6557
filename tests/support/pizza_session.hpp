// The built `pizza` driven line by line (`--script -`), as a program drives
// it: each line is sent only once the one before has been answered, so a
// test sees that answers come as the lines come, not at the end.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/pizza_run.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace pizza_test {

class PizzaSession {
public:
    // `dir` is the working folder; stderr goes to dir/stderr.txt.
    PizzaSession(const std::filesystem::path& dir, std::vector<std::string> args,
                 const std::string& binary = std::string(PIZZA_BINARY_DIR) + "/pizza") {
        ::signal(SIGPIPE, SIG_IGN); // a game that ended makes send() fail, not the test
        args = youngPlayersOffUnlessAsked(std::move(args));
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        const std::filesystem::path err = dir / "stderr.txt";
        pid_ = ::fork();
        if (pid_ == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(120);
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (e < 0) ::_exit(121);
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(e, 2);
            ::close(in[1]);
            ::close(out[0]);
            std::vector<char*> argv{const_cast<char*>(binary.c_str())};
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(binary.c_str(), argv.data());
            ::_exit(122);
        }
        ::close(in[0]);
        ::close(out[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
    }
    ~PizzaSession() {
        if (pid_ > 0 && code_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (toGame_ >= 0) ::close(toGame_);
        if (fromGame_ >= 0) ::close(fromGame_);
    }
    PizzaSession(const PizzaSession&) = delete;
    PizzaSession& operator=(const PizzaSession&) = delete;

    // Sends one line and returns what came back up to and with its sync
    // line (the last entry); empty when the game stopped answering.
    std::vector<std::string> send(const std::string& line) {
        std::string text = line + "\n";
        if (::write(toGame_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return {};
        std::vector<std::string> got;
        for (std::string l; readLine(l);) {
            got.push_back(l);
            if (l.empty() || l[0] != '{') return got;
        }
        return {};
    }
    // Whether anything came that was not asked for yet (waits `ms`).
    bool answersUnasked(int ms) {
        pollfd p{fromGame_, POLLIN, 0};
        return !pending_.empty() || ::poll(&p, 1, ms) > 0;
    }
    // Ends the input and waits for the program's exit code.
    int finish() {
        ::close(toGame_);
        toGame_ = -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return code_;
    }

private:
    // One line of output; false after 60 s of silence or at the end.
    bool readLine(std::string& line) {
        for (;;) {
            if (auto nl = pending_.find('\n'); nl != std::string::npos) {
                line = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                return true;
            }
            pollfd p{fromGame_, POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0) return false;
            char buf[65536];
            ssize_t n = ::read(fromGame_, buf, sizeof buf);
            if (n <= 0) return false;
            pending_.append(buf, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int toGame_ = -1, fromGame_ = -1;
    int code_ = -1;
    std::string pending_;
};

} // namespace pizza_test
