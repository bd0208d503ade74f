#pragma once

#include <functional>
#include <utility>
#include <vector>

// Listeners called in the order they were added, with the event's arguments.
template <class... Args>
class UIEvent {
  public:
    void AddListener(std::function<void(Args...)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(Args... args) const {
        // A listener may add or remove listeners (or destroy the widget); call a snapshot.
        const auto listeners = listeners_;
        for (const auto& listener : listeners) listener(args...);
    }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

  private:
    std::vector<std::function<void(Args...)>> listeners_;
};

using ClickEvent = UIEvent<>;
