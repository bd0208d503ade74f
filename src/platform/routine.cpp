#include "platform/routine.h"

#include <vector>

#include "platform/time.h"

namespace {
bool IsDue(const Routine::promise_type& promise) {
    switch (promise.wait) {
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::Seconds:
            return Time::time() >= promise.wakeTime - 1e-9;
        case Routine::WaitKind::Frame:
            return Time::frameCount() >= promise.wakeFrame;
        case Routine::WaitKind::Until:
            return promise.until();
        case Routine::WaitKind::Child:
            return false;
    }
    return false;
}

void Resume(Routine::Handle handle) {
    handle.promise().wait = Routine::WaitKind::None;
    handle.resume();
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    // The parent owns the child from here; the scheduler drives the innermost routine.
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = release();
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    handle.promise().wait = Routine::WaitKind::Seconds;
    handle.promise().wakeTime = Time::time() + seconds;
}

void WaitFrame::await_suspend(Routine::Handle handle) const {
    handle.promise().wait = Routine::WaitKind::Frame;
    handle.promise().wakeFrame = Time::frameCount() + 1;
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    handle.promise().wait = Routine::WaitKind::Until;
    handle.promise().until = condition;
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::DestroyChain(Routine::Handle root) {
    while (root) {
        Routine::Handle child = root.promise().child;
        root.destroy();
        root = child;
    }
}

void RoutineScheduler::Clear() {
    for (auto& entry : entries_) DestroyChain(entry.root);
    for (auto& entry : starting_) DestroyChain(entry.root);
    entries_.clear();
    starting_.clear();
}

void RoutineScheduler::Advance(Entry& entry, bool firstRun) {
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = entry.root; h; h = h.promise().child) chain.push_back(h);
    if (!firstRun && !IsDue(chain.back().promise())) return;
    Resume(chain.back());
    Settle(entry, chain);
}

void RoutineScheduler::Settle(Entry& entry, std::vector<Routine::Handle>& chain) {
    while (entry.live()) {
        const Routine::Handle inner = chain.back();
        if (!inner.done()) {
            if (inner.promise().wait != Routine::WaitKind::Child) return;
            chain.push_back(inner.promise().child);
            Resume(chain.back());
            continue;
        }
        chain.pop_back();
        if (chain.empty()) {
            entry.state = State::Finished;
            return;
        }
        const Routine::Handle parent = chain.back();
        inner.destroy();
        parent.promise().child = {};
        Resume(parent);
    }
}

void RoutineScheduler::Start(Routine routine, std::shared_ptr<LifeToken> owner,
                             const void* ownerKey, std::string name) {
    if (!routine.valid()) return;
    Entry entry{routine.release(), std::move(owner), ownerKey, std::move(name)};
    Advance(entry, true);
    if (!entry.live()) {
        DestroyChain(entry.root);
        return;
    }
    (ticking_ ? starting_ : entries_).push_back(std::move(entry));
}

void RoutineScheduler::Stop(const void* ownerKey, std::string_view name) {
    for (auto* list : {&entries_, &starting_}) {
        for (auto& entry : *list) {
            if (entry.ownerKey == ownerKey && entry.name == name && entry.state == State::Running)
                entry.state = State::Stopped;
        }
    }
}

void RoutineScheduler::StopAll(const void* ownerKey) {
    for (auto* list : {&entries_, &starting_}) {
        for (auto& entry : *list) {
            if (entry.ownerKey == ownerKey && entry.state == State::Running)
                entry.state = State::Stopped;
        }
    }
}

bool RoutineScheduler::IsRunning(const void* ownerKey, std::string_view name) const {
    for (const auto* list : {&entries_, &starting_}) {
        for (const auto& entry : *list) {
            if (entry.ownerKey == ownerKey && entry.name == name && entry.live()) return true;
        }
    }
    return false;
}

void RoutineScheduler::Tick() {
    ticking_ = true;
    // By index: routines started meanwhile wait in starting_, so the entries stay put.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].live()) Advance(entries_[i], false);
    }
    ticking_ = false;
    for (auto& entry : starting_) entries_.push_back(std::move(entry));
    starting_.clear();
    std::erase_if(entries_, [](const Entry& entry) {
        if (entry.live()) return false;
        DestroyChain(entry.root);
        return true;
    });
}
