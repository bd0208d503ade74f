#include "platform/routine.h"

#include <algorithm>

#include "platform/time.h"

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

bool RoutineScheduler::Advance(Entry& entry, bool firstRun) {
    // Walk to the innermost routine; resume it if its wait is over, then unwind finished children.
    Routine::Handle current = entry.root;
    std::vector<Routine::Handle> chain;
    while (current) {
        chain.push_back(current);
        current = current.promise().child;
    }
    Routine::Handle inner = chain.back();
    auto& promise = inner.promise();
    bool due = firstRun;
    if (!due) {
        switch (promise.wait) {
            case Routine::WaitKind::None:
                due = true;
                break;
            case Routine::WaitKind::Seconds:
                due = Time::time() >= promise.wakeTime - 1e-9;
                break;
            case Routine::WaitKind::Frame:
                due = Time::frameCount() >= promise.wakeFrame;
                break;
            case Routine::WaitKind::Until:
                due = promise.until();
                break;
            case Routine::WaitKind::Child:
                due = false;
                break;
        }
    }
    if (!due) return false;
    promise.wait = Routine::WaitKind::None;
    inner.resume();
    while (!chain.empty()) {
        Routine::Handle h = chain.back();
        if (!h.done() || !entry.owner->alive || entry.stopped) {
            // A child just started by the resumed routine runs up to its first wait at once.
            Routine::Handle child = h.promise().child;
            if (!h.done() && h.promise().wait == Routine::WaitKind::Child && child &&
                !child.done() && child.promise().wait == Routine::WaitKind::None &&
                entry.owner->alive && !entry.stopped) {
                chain.push_back(child);
                child.resume();
                continue;
            }
            return false;
        }
        chain.pop_back();
        if (chain.empty()) return true;
        Routine::Handle parent = chain.back();
        h.destroy();
        parent.promise().child = {};
        parent.promise().wait = Routine::WaitKind::None;
        parent.resume();
    }
    return false;
}

void RoutineScheduler::Start(Routine routine, std::shared_ptr<LifeToken> owner,
                             const void* ownerKey, std::string name) {
    if (!routine.valid()) return;
    Entry entry{routine.release(), std::move(owner), ownerKey, std::move(name)};
    if (Advance(entry, true) || !entry.owner->alive || entry.stopped) {
        DestroyChain(entry.root);
        return;
    }
    (ticking_ ? starting_ : entries_).push_back(std::move(entry));
}

void RoutineScheduler::Stop(const void* ownerKey, std::string_view name) {
    for (auto* list : {&entries_, &starting_}) {
        for (auto& entry : *list) {
            if (entry.ownerKey == ownerKey && entry.name == name) entry.stopped = true;
        }
    }
}

void RoutineScheduler::StopAll(const void* ownerKey) {
    for (auto* list : {&entries_, &starting_}) {
        for (auto& entry : *list) {
            if (entry.ownerKey == ownerKey) entry.stopped = true;
        }
    }
}

bool RoutineScheduler::IsRunning(const void* ownerKey, std::string_view name) const {
    for (const auto* list : {&entries_, &starting_}) {
        for (const auto& entry : *list) {
            if (entry.ownerKey == ownerKey && entry.name == name && !entry.stopped &&
                entry.owner->alive)
                return true;
        }
    }
    return false;
}

void RoutineScheduler::Tick() {
    ticking_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.stopped || !entry.owner->alive) continue;
        if (Advance(entry, false)) entry.stopped = true;
    }
    ticking_ = false;
    auto finished = [](Entry& entry) {
        if (!entry.stopped && entry.owner->alive) return false;
        DestroyChain(entry.root);
        return true;
    };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), finished), entries_.end());
    for (auto& entry : starting_) entries_.push_back(std::move(entry));
    starting_.clear();
}
