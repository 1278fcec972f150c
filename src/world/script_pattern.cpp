#include "world/script_pattern.h"

#include <cctype>
#include <cstring>

namespace companion_ai {
namespace {

constexpr char kEsc = '%';

int Uchar(char c) { return static_cast<unsigned char>(c); }

bool MatchClass(int c, int cl) {
  bool res;
  switch (std::tolower(cl)) {
    case 'a':
      res = std::isalpha(c);
      break;
    case 'c':
      res = std::iscntrl(c);
      break;
    case 'd':
      res = std::isdigit(c);
      break;
    case 'l':
      res = std::islower(c);
      break;
    case 'p':
      res = std::ispunct(c);
      break;
    case 's':
      res = std::isspace(c);
      break;
    case 'u':
      res = std::isupper(c);
      break;
    case 'w':
      res = std::isalnum(c);
      break;
    case 'x':
      res = std::isxdigit(c);
      break;
    case 'z':
      res = c == 0;
      break;
    default:
      return cl == c;
  }
  return std::islower(cl) ? res : !res;
}

}  // namespace

PatternMatcher::PatternMatcher(const char* subject, size_t subjectLength, const char* pattern, size_t patternLength,
                               WorkCheck check, void* context)
    : m_srcInit(subject),
      m_srcEnd(subject + subjectLength),
      m_patternEnd(pattern + patternLength),
      m_check(check),
      m_context(context) {
  if (const void* nul = std::memchr(pattern, 0, patternLength)) m_patternEnd = static_cast<const char*>(nul);
}

bool PatternMatcher::Tick(ptrdiff_t steps) {
  if (m_failed) return false;
  m_steps += steps;
  return m_steps < kTickBatch || Report();
}

bool PatternMatcher::Report() {
  const auto steps = static_cast<size_t>(m_steps);
  m_steps = 0;
  if (m_check && m_check(m_context, steps)) {
    m_failed = true;
    m_error = nullptr;
    return false;
  }
  return true;
}

const char* PatternMatcher::Fail(const char* error) {
  if (!m_failed) {
    m_failed = true;
    m_error = error;
  }
  return nullptr;
}

bool PatternMatcher::CheckCapture(int letter, int* index) {
  const int l = letter - '1';
  if (l < 0 || l >= m_level || m_capture[l].len == kCapUnfinished) {
    Fail("invalid capture index");
    return false;
  }
  *index = l;
  return true;
}

const char* PatternMatcher::ClassEnd(const char* p) {
  const char* end = m_patternEnd;
  switch (*p++) {
    case kEsc:
      if (p >= end) return Fail("malformed pattern (ends with '%')");
      return p + 1;
    case '[':
      if (p < end && *p == '^') p++;
      do {  // look for a ']'
        if (p >= end) return Fail("malformed pattern (missing ']')");
        if (*(p++) == kEsc && p < end) p++;  // skip escapes (such as "%]")
      } while (p >= end || *p != ']');
      return p + 1;
    default:
      return p;
  }
}

namespace {

// c against the set [...] from p (its '[') to ec (its ']').
bool MatchBracketClass(int c, const char* p, const char* ec) {
  bool sig = true;
  if (*(p + 1) == '^') {
    sig = false;
    p++;
  }
  while (++p < ec) {
    if (*p == kEsc) {
      p++;
      if (MatchClass(c, Uchar(*p))) return sig;
    } else if (*(p + 1) == '-' && p + 2 < ec) {
      p += 2;
      if (Uchar(*(p - 2)) <= c && c <= Uchar(*p)) return sig;
    } else if (Uchar(*p) == c) {
      return sig;
    }
  }
  return !sig;
}

}  // namespace

bool PatternMatcher::TickItem(const char* p, const char* ep) {
  // A step is worth a few dozen bytes of a set.
  return Tick(*p == '[' ? 1 + (ep - p) / 32 : 1);
}

bool PatternMatcher::SingleMatch(int c, const char* p, const char* ep) const {
  switch (*p) {
    case '.':
      return true;
    case kEsc:
      return MatchClass(c, Uchar(*(p + 1)));
    case '[':
      return MatchBracketClass(c, p, ep - 1);
    default:
      return Uchar(*p) == c;
  }
}

const char* PatternMatcher::MatchBalance(const char* s, const char* p) {
  if (p >= m_patternEnd || p + 1 >= m_patternEnd) return Fail("unbalanced pattern");
  if (s >= m_srcEnd || *s != *p) return nullptr;
  const char b = *p, e = *(p + 1);
  int cont = 1;
  while (++s < m_srcEnd) {
    if (!Tick()) return nullptr;
    if (*s == e) {
      if (--cont == 0) return s + 1;
    } else if (*s == b) {
      cont++;
    }
  }
  return nullptr;
}

const char* PatternMatcher::MaxExpand(const char* s, const char* p, const char* ep) {
  ptrdiff_t i = 0;
  while (s + i < m_srcEnd && SingleMatch(Uchar(s[i]), p, ep)) {
    if (!TickItem(p, ep)) return nullptr;
    i++;
  }
  // Keeps as many as it can while the rest of the pattern still matches.
  while (i >= 0) {
    if (const char* res = DoMatch(s + i, ep + 1)) return res;
    if (m_failed) return nullptr;
    i--;
  }
  return nullptr;
}

const char* PatternMatcher::MinExpand(const char* s, const char* p, const char* ep) {
  for (;;) {
    if (const char* res = DoMatch(s, ep + 1)) return res;
    if (m_failed || !TickItem(p, ep)) return nullptr;
    if (s < m_srcEnd && SingleMatch(Uchar(*s), p, ep))
      s++;
    else
      return nullptr;
  }
}

const char* PatternMatcher::StartCapture(const char* s, const char* p, ptrdiff_t what) {
  const int level = m_level;
  if (level >= kMaxCaptures) return Fail("too many captures");
  m_capture[level].init = s;
  m_capture[level].len = what;
  m_level = level + 1;
  const char* res = DoMatch(s, p);
  if (!res) m_level--;  // undo the capture
  return res;
}

const char* PatternMatcher::EndCapture(const char* s, const char* p) {
  int l = m_level - 1;
  while (l >= 0 && m_capture[l].len != kCapUnfinished) l--;
  if (l < 0) return Fail("invalid pattern capture");
  m_capture[l].len = s - m_capture[l].init;
  const char* res = DoMatch(s, p);
  if (!res) m_capture[l].len = kCapUnfinished;  // undo the capture
  return res;
}

const char* PatternMatcher::MatchCapture(const char* s, int letter) {
  int l = 0;
  if (!CheckCapture(letter, &l)) return nullptr;
  const size_t len = static_cast<size_t>(m_capture[l].len);
  // Compared byte by byte, as a set is read: a few dozen bytes a step.
  if (!Tick(1 + static_cast<ptrdiff_t>(len / 32))) return nullptr;
  if (static_cast<size_t>(m_srcEnd - s) >= len && std::memcmp(m_capture[l].init, s, len) == 0) return s + len;
  return nullptr;
}

const char* PatternMatcher::Match(const char* s, const char* p) {
  m_depth = 0;
  const char* res = DoMatch(s, p);
  // A call of few steps counts too: its caller may make many.
  if (!m_failed && !Report()) return nullptr;
  return res;
}

const char* PatternMatcher::DoMatch(const char* s, const char* p) {
  if (!Tick()) return nullptr;
  if (++m_depth > kMaxDepth) return Fail("pattern too complex");
  struct Depth {
    int& depth;
    ~Depth() { --depth; }
  };
  // The depth is given back on every return (Depth is trivially small; no
  // Lua error is raised while a match runs).
  const Depth depth{m_depth};
  const char* const end = m_patternEnd;
  for (;;) {                 // each pass matches one item; a tail call becomes the next pass
    if (p >= end) return s;  // end of pattern
    switch (*p) {
      case '(':
        if (p + 1 < end && *(p + 1) == ')') return StartCapture(s, p + 2, kCapPosition);
        return StartCapture(s, p + 1, kCapUnfinished);
      case ')':
        return EndCapture(s, p + 1);
      case '$':
        if (p + 1 == end) return s == m_srcEnd ? s : nullptr;
        break;  // an ordinary character
      case kEsc:
        if (p + 1 < end && *(p + 1) == 'b') {
          s = MatchBalance(s, p + 2);
          if (!s) return nullptr;
          p += 4;
          continue;
        }
        if (p + 1 < end && *(p + 1) == 'f') {
          p += 2;
          if (p >= end || *p != '[') return Fail("missing '[' after '%f' in pattern");
          const char* ep = ClassEnd(p);
          if (!ep || !TickItem(p, ep)) return nullptr;
          const char previous = s == m_srcInit ? '\0' : *(s - 1);
          const char current = s < m_srcEnd ? *s : '\0';
          if (MatchBracketClass(Uchar(previous), p, ep - 1) || !MatchBracketClass(Uchar(current), p, ep - 1))
            return nullptr;
          p = ep;
          continue;
        }
        if (p + 1 < end && std::isdigit(Uchar(*(p + 1)))) {
          s = MatchCapture(s, Uchar(*(p + 1)));
          if (!s) return nullptr;
          p += 2;
          continue;
        }
        break;  // a class such as "%a"
      default:
        break;
    }
    const char* ep = ClassEnd(p);
    if (!ep || !TickItem(p, ep)) return nullptr;
    const bool m = s < m_srcEnd && SingleMatch(Uchar(*s), p, ep);
    const char next = ep < end ? *ep : '\0';
    switch (next) {
      case '?': {
        if (m) {
          if (const char* res = DoMatch(s + 1, ep + 1)) return res;
          if (m_failed) return nullptr;
        }
        p = ep + 1;
        continue;
      }
      case '*':
        return MaxExpand(s, p, ep);
      case '+':
        return m ? MaxExpand(s + 1, p, ep) : nullptr;
      case '-':
        return MinExpand(s, p, ep);
      default:
        if (!m) return nullptr;
        s++;
        p = ep;
        continue;
    }
  }
}

const char* PatternMatcher::FindPlain(size_t offset, const char* needle, size_t needleLength) {
  const char* res = SearchPlain(offset, needle, needleLength);
  if (!m_failed && !Report()) return nullptr;
  return res;
}

const char* PatternMatcher::SearchPlain(size_t offset, const char* needle, size_t needleLength) {
  const char* s1 = m_srcInit + offset;
  size_t l1 = static_cast<size_t>(m_srcEnd - s1);
  if (needleLength == 0) return s1;  // the empty text is everywhere
  if (needleLength > l1) return nullptr;
  // Each try compares up to the needle's length: counted in steps of that size.
  const auto stepsPerTry = static_cast<ptrdiff_t>(needleLength / 64 + 1);
  const size_t rest = needleLength - 1;  // the first byte is found by memchr
  l1 -= rest;
  while (l1 > 0) {
    const void* found = std::memchr(s1, needle[0], l1);
    if (!found) return nullptr;
    const char* init = static_cast<const char*>(found) + 1;
    if (std::memcmp(init, needle + 1, rest) == 0) return init - 1;
    if (!Tick(stepsPerTry)) return nullptr;
    l1 -= static_cast<size_t>(init - s1);
    s1 = init;
  }
  return nullptr;
}

}  // namespace companion_ai
