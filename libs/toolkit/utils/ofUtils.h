#pragma once

#include "ofConstants.h"

// Time service. The system clock is 32 bits of milliseconds and wraps;
// elapsed time is taken in unsigned 32-bit arithmetic so a wrap is harmless.
uint32_t ofGetSystemTime();
int ofGetElapsedTimeMillis();
float ofGetElapsedTimef();
void ofResetElapsedTimeCounter();

// Log: one line on standard output, prefixed by its level; levels below
// the threshold (OF_LOG_WARNING by default) are dropped.
void ofSetLogLevel(int logLevel);
void ofLog(int logLevel, std::string message);
void ofLog(int logLevel, const char* format, ...) __attribute__((format(printf, 2, 3)));
