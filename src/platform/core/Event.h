#pragma once
// Event<Args...>: a class-level broadcast (e.g. "a player vehicle spawned"). Subscribing
// returns a handle that unsubscribes when it goes, so a destroyed listener is never called.
// Listeners added or removed while the event is being raised take effect at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kb {

template <class... Args>
class Event {
  struct Listeners {
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void(Args...)>>> entries;
  };

 public:
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& o) noexcept : listeners_(std::move(o.listeners_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
      if (this != &o) {
        Reset();
        listeners_ = std::move(o.listeners_);
        id_ = std::exchange(o.id_, 0);
      }
      return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
      if (auto l = listeners_.lock()) std::erase_if(l->entries, [&](const auto& e) { return e.first == id_; });
      listeners_.reset();
      id_ = 0;
    }
    bool active() const { return id_ != 0 && !listeners_.expired(); }

   private:
    friend class Event;
    Subscription(std::weak_ptr<Listeners> l, std::uint64_t id) : listeners_(std::move(l)), id_(id) {}
    std::weak_ptr<Listeners> listeners_;
    std::uint64_t id_ = 0;
  };

  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> listener) {
    const std::uint64_t id = listeners_->nextId++;
    listeners_->entries.emplace_back(id, std::move(listener));
    return Subscription(listeners_, id);
  }

  void Invoke(Args... args) const {
    std::vector<std::uint64_t> ids;
    ids.reserve(listeners_->entries.size());
    for (const auto& e : listeners_->entries) ids.push_back(e.first);
    for (std::uint64_t id : ids) {
      // Copy the callable: it may unsubscribe itself (or others) while it runs.
      std::function<void(Args...)> fn;
      for (const auto& e : listeners_->entries)
        if (e.first == id) fn = e.second;
      if (fn) fn(args...);
    }
  }

  std::size_t listenerCount() const { return listeners_->entries.size(); }

 private:
  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace kb
