#pragma once

// What the GL layer's files call in each other; not installed.

#include <string>

// ofShaderMacros.cpp: how large a GLSL source grows once its macros are expanded, estimated
// before the driver sees it: a few nested macros can expand to millions of tokens, which held
// Mesa's compiler (and so the drawing thread) for half a minute and gigabytes.
// The number of tokens @p source expands to, at least; capped far above any limit.
double ofShaderExpandedTokens(const std::string& source);
