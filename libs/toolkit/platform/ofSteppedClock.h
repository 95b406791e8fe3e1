#pragma once

// The elapsed-time clock in steps, for recording (kept with the clock in
// utils/ofUtils.cpp; declared here, among the headers that are not
// installed). While stepping, the elapsed time is start + n / fps after n
// steps, whatever the wall clock does; after it, the wall clock goes on from
// the last stepped time, without a jump.

// Starts stepping at `startSeconds`; `fps` must be positive.
void ofClockStartStepping(double startSeconds, double fps);
// One frame on: the elapsed time grows by exactly 1 / fps.
void ofClockStep();
// Back to the wall clock, continuing from the stepped time.
void ofClockStopStepping();
// The steps per second while stepping; 0 on the wall clock.
double ofClockSteppedRate();
