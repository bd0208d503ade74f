#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ref.h"

// A timed routine: a coroutine that waits seconds of game time, one frame, a condition or another
// routine, and resumes on the main thread after Update. It belongs to the component that started
// it and ends with it.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Frame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;
        long wakeFrame = 0;
        std::function<bool()> until;
        Handle child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds; it is asked once per frame. Other awaitables (a web request)
// wait through it with a condition of their own.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(double seconds) {
    return {seconds};
}
inline WaitFrame NextFrame() {
    return {};
}

// The routines of all components. Resumed once per frame, in start order; a routine started during
// that pass resumes from the next frame on.
class RoutineScheduler {
  public:
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    void Start(Routine routine, std::shared_ptr<LifeToken> owner, const void* ownerKey,
               std::string name);
    void Stop(const void* ownerKey, std::string_view name);
    void StopAll(const void* ownerKey);
    bool IsRunning(const void* ownerKey, std::string_view name) const;
    void Tick();
    void Clear();
    size_t count() const { return entries_.size(); }

  private:
    enum class State { Running, Stopped, Finished };

    struct Entry {
        Routine::Handle root;
        std::shared_ptr<LifeToken> owner;
        const void* ownerKey;
        std::string name;
        State state = State::Running;

        // Stopped, finished or orphaned routines are let go at the end of the pass.
        bool live() const { return state == State::Running && owner->alive; }
    };

    // Resumes the innermost routine of the entry if its wait is over (a new one is due at once),
    // then settles the chain.
    static void Advance(Entry& entry, bool firstRun);
    // After a resume, while the entry lives: a routine that has just begun to await another runs
    // the new one up to its first wait, and a finished routine hands back to the one awaiting it;
    // the entry finishes with its outermost routine.
    static void Settle(Entry& entry, std::vector<Routine::Handle>& chain);
    static void DestroyChain(Routine::Handle root);

    std::vector<Entry> entries_;
    std::vector<Entry> starting_;
    bool ticking_ = false;
};
