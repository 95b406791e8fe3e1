#include "ofEvents.h"

// Built during static initialisation, so it outlives the exit sequence
// registered later with atexit.
ofCoreEvents ofEvents;
