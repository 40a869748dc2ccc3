// HS_ASSERT: checks an internal invariant (a bookkeeping fact that only a bug in our code can break) in
// Debug and sanitizer builds, and is compiled out otherwise. Errors at the boundary (files, remote values,
// player input) are logged and survived instead, never asserted.
#pragma once

namespace engine
{

// Prints the failed condition with its place and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace engine

#if defined(HS_ASSERTS)
#define HS_ASSERT(condition) ((condition) ? void(0) : ::engine::AssertFailed(#condition, __FILE__, __LINE__))
#else
// Unevaluated, so a value used only by an assertion is still "used".
#define HS_ASSERT(condition) ((void)sizeof(!(condition)))
#endif
