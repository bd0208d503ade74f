#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// The real binary started with these arguments, its output dropped; the child's pid.
inline pid_t StartGame(const std::vector<std::string>& arguments) {
    const pid_t child = fork();
    if (child != 0) return child;
    // A game held at a stop would outlive a test process killed by its time-out.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(CORVANTIS_BINARY));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int quiet = ::open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execv(CORVANTIS_BINARY, argv.data());
    _exit(127);
}

// A game that holds at every stop line of its script until it is let go or killed there.
class HeldGame {
  public:
    explicit HeldGame(const std::vector<std::string>& arguments) : pid_(StartGame(arguments)) {}
    HeldGame(const HeldGame&) = delete;
    HeldGame& operator=(const HeldGame&) = delete;
    ~HeldGame() {
        if (started() && !ended_) Kill();
    }
    bool started() const { return pid_ > 0; }
    // Lets the game go from hold to hold until done() is true at one; false when it ended first.
    template <class Done>
    bool HoldWhen(Done done) {
        while (true) {
            if (!holding_ && !NextHold()) return false;
            if (done()) return true;
            kill(pid_, SIGCONT);
            holding_ = false;
        }
    }
    // Kills the game where it holds.
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        ended_ = true;
    }
    // Lets the game go to its end.
    int Finish() {
        HoldWhen([] { return false; });
        return status_;
    }

  private:
    bool NextHold() {
        int status = 0;
        if (waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status)) {
            holding_ = true;
            return true;
        }
        ended_ = true;
        status_ = status;
        return false;
    }

    pid_t pid_;
    bool holding_ = false;
    bool ended_ = false;
    int status_ = 0;
};
