#pragma once

/// @file
/// A handle that keeps one event listener registered for as long as it lives.

#include <functional>
#include <utility>

/// Owns one listener on an event: destroying or reassigning the handle removes the listener.
/// Movable, not copyable. Harmless if it outlives the event it listens to: the removal then
/// does nothing.
class [[nodiscard]] ofEventListener {
 public:
  /// A handle that owns no listener.
  ofEventListener() = default;
  /// Takes ownership of a listener that @p remove takes off its event.
  explicit ofEventListener(std::function<void()> remove) : remove_(std::move(remove)) {}
  /// Removes the listener.
  ~ofEventListener() { unsubscribe(); }
  ofEventListener(const ofEventListener&) = delete;
  ofEventListener& operator=(const ofEventListener&) = delete;
  /// Takes over @p other's listener; @p other owns none afterwards.
  ofEventListener(ofEventListener&& other) noexcept : remove_(std::move(other.remove_)) {
    other.remove_ = nullptr;
  }
  /// Removes this handle's listener, then takes over @p other's.
  ofEventListener& operator=(ofEventListener&& other) noexcept {
    if (this != &other) {
      unsubscribe();
      remove_ = std::move(other.remove_);
      other.remove_ = nullptr;
    }
    return *this;
  }
  /// Removes the listener now; the handle owns none afterwards.
  void unsubscribe() {
    if (remove_) {
      auto remove = std::move(remove_);
      remove_ = nullptr;
      remove();
    }
  }

 private:
  std::function<void()> remove_;
};
