#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// corvantis-devserver run as its own process, the way a developer runs it: on a free port of
// 127.0.0.1, with a time limit so it stops by itself even if the test dies. The destructor ends
// it with SIGTERM.
class DevServerProcess {
  public:
    static constexpr const char* kPublicCode = "pub-7f3a";
    static constexpr const char* kPrivateCode = "priv-91c2";

    explicit DevServerProcess(std::vector<std::string> arguments = {}, bool withCodes = true) {
        std::vector<std::string> all = {CORVANTIS_DEVSERVER_BINARY, "--port", "0", "--max-seconds",
                                        "60"};
        if (withCodes) {
            all.insert(all.end(), {"--public-code", kPublicCode, "--private-code", kPrivateCode});
        }
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        argv.reserve(all.size() + 1);
        for (auto& argument : all) argv.push_back(argument.data());
        argv.push_back(nullptr);

        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        output_ = out[0];
        if (pid_ < 0) return;
        // The first line names the port; a server that cannot start says why and exits.
        std::string first;
        char c = 0;
        while (first.find('\n') == std::string::npos) {
            pollfd one{output_, POLLIN, 0};
            if (poll(&one, 1, 10000) <= 0 || read(output_, &c, 1) != 1) break;
            first += c;
        }
        log_ = first;
        const size_t colon = first.rfind(':');
        if (first.find("listening on") != std::string::npos && colon != std::string::npos)
            port_ = std::stoi(first.substr(colon + 1));
        reader_ = std::thread([this] {
            char buffer[4096];
            ssize_t n;
            while ((n = read(output_, buffer, sizeof buffer)) > 0) {
                const std::lock_guard lock(mutex_);
                log_.append(buffer, static_cast<size_t>(n));
            }
        });
    }
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;
    ~DevServerProcess() { Stop(); }

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Ends the server and returns all it printed, with its exit status.
    std::string Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, &status_, 0);
            pid_ = -1;
        }
        if (reader_.joinable()) reader_.join();
        if (output_ >= 0) close(output_);
        output_ = -1;
        const std::lock_guard lock(mutex_);
        return log_;
    }
    // Waits for the server to end on its own.
    std::string Wait() {
        if (pid_ > 0) waitpid(pid_, &status_, 0);
        pid_ = -1;
        return Stop();
    }
    int exitStatus() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
    int status_ = 0;
    std::mutex mutex_;
    std::string log_;
    std::thread reader_;
};
