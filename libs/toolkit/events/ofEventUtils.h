#pragma once

/// @file
/// Notifying an event.

#include "ofEvents.h"

/// Notifies every listener of @p event, in registration order, with @p args and a null sender.
template <typename T>
void ofNotifyEvent(ofEvent<T>& event, T& args) {
  event.notify(nullptr, args);
}
