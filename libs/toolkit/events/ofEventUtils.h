#pragma once

#include "ofEvents.h"

// Notifies every listener of the event, with a null sender.
template <typename T>
void ofNotifyEvent(ofEvent<T>& event, T& args) {
  event.notify(nullptr, args);
}
