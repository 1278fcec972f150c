#pragma once
// Lua 5.1's string patterns, matched with a bound on the work. The library's
// own matcher runs inside one C call, where no instruction count reaches it:
// a backtracking pattern over a few thousand characters holds the caller for
// minutes, and a pattern of many items recurses until the stack ends. This
// one gives the same results, but counts its work in steps (every item tried,
// a back-reference by the length it compares), hands the steps to its work
// check every kTickBatch of them and at the end of each match, and refuses
// patterns nested deeper than kMaxDepth.
//
// Plain data only (no destructors): the Lua functions built on it may raise
// Lua errors, which unwind with longjmp through its frames.

#include <cstddef>

namespace companion_ai {

class PatternMatcher {
 public:
  static constexpr int kMaxCaptures = 32;
  static constexpr int kMaxDepth = 200;
  static constexpr int kTickBatch = 1024;
  static constexpr ptrdiff_t kCapUnfinished = -1;
  static constexpr ptrdiff_t kCapPosition = -2;

  // Takes the steps of work done since its last call; true stops the match
  // (the caller's time is over).
  using WorkCheck = bool (*)(void* context, size_t steps);

  struct Capture {
    const char* init;
    ptrdiff_t len;
  };

  // The subject and the pattern. The pattern ends at its first NUL, as in
  // Lua 5.1.
  PatternMatcher(const char* subject, size_t subjectLength, const char* pattern, size_t patternLength, WorkCheck check,
                 void* context);

  // The end of a match of the pattern from p (inside the pattern) at s, or
  // null for none or an error (see Failed). Its steps are all handed to the
  // work check before it returns.
  const char* Match(const char* s, const char* p);
  // Clears the captures before a match at a new position.
  void Reset() { m_level = 0; }

  // An error or a stop ended the match: its text ("malformed pattern ...",
  // or null when the stop check ended it).
  bool Failed() const { return m_failed; }
  bool Stopped() const { return m_failed && !m_error; }
  const char* Error() const { return m_error; }

  const char* SubjectBegin() const { return m_srcInit; }
  const char* SubjectEnd() const { return m_srcEnd; }
  int Level() const { return m_level; }
  const Capture& CaptureAt(int i) const { return m_capture[i]; }

  // Counts steps of work (one by default); false once the match must end.
  bool Tick(ptrdiff_t steps = 1);

  // The first place of needle in the subject from offset on (Lua 5.1's
  // plain find); null when absent or stopped. Its steps are handed over
  // as Match's are.
  const char* FindPlain(size_t offset, const char* needle, size_t needleLength);

 private:
  const char* Fail(const char* error);
  // Hands the steps not yet handed over to the work check; false once the
  // match must end.
  bool Report();
  bool CheckCapture(int letter, int* index);
  const char* ClassEnd(const char* p);
  // Counts the work of matching one character against the item from p to
  // ep: a set ("[...]") is read whole for each character, so a long one
  // counts by its length.
  bool TickItem(const char* p, const char* ep);
  bool SingleMatch(int c, const char* p, const char* ep) const;
  const char* MatchBalance(const char* s, const char* p);
  const char* MaxExpand(const char* s, const char* p, const char* ep);
  const char* MinExpand(const char* s, const char* p, const char* ep);
  const char* StartCapture(const char* s, const char* p, ptrdiff_t what);
  const char* EndCapture(const char* s, const char* p);
  const char* MatchCapture(const char* s, int letter);
  const char* DoMatch(const char* s, const char* p);
  const char* SearchPlain(size_t offset, const char* needle, size_t needleLength);

  const char* m_srcInit;
  const char* m_srcEnd;
  const char* m_patternEnd;
  WorkCheck m_check;
  void* m_context;
  int m_level = 0;
  int m_depth = 0;
  ptrdiff_t m_steps = 0;  // not yet handed to the work check
  bool m_failed = false;
  const char* m_error = nullptr;
  Capture m_capture[kMaxCaptures] = {};
};

}  // namespace companion_ai
