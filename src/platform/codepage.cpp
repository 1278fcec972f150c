#include "platform/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <utility>

namespace plat {
namespace {

std::atomic<int> g_serviceCodePage{949};

constexpr int kUtf8CodePage = 65001;

// glibc names of the code pages the game may run with.
const char* IconvName(int codePage) {
  switch (codePage) {
    case 874:
      return "CP874";
    case 932:
      return "CP932";
    case 936:
      return "CP936";
    case 949:
      return "CP949";
    case 950:
      return "CP950";
    case 1250:
      return "CP1250";
    case 1251:
      return "CP1251";
    case 1252:
      return "CP1252";
    case 1253:
      return "CP1253";
    case 1254:
      return "CP1254";
    case 1255:
      return "CP1255";
    case 1256:
      return "CP1256";
    case 1257:
      return "CP1257";
    case 1258:
      return "CP1258";
    case kUtf8CodePage:
      return "UTF-8";
    default:
      return nullptr;
  }
}

// One iconv descriptor per direction and code page per thread: a descriptor
// carries shift state and must not be shared between threads.
class ConverterCache {
 public:
  ~ConverterCache() {
    for (auto& [key, cd] : m_converters) iconv_close(cd);
  }
  // nullptr when the code page is unknown to us or to the C library.
  iconv_t Get(int codePage, bool toUtf8) {
    const auto key = std::make_pair(codePage, toUtf8);
    auto it = m_converters.find(key);
    if (it != m_converters.end()) return it->second;
    const char* name = IconvName(codePage);
    if (!name) return nullptr;
    iconv_t cd = toUtf8 ? iconv_open("UTF-8", name) : iconv_open(name, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    m_converters.emplace(key, cd);
    return cd;
  }

 private:
  std::map<std::pair<int, bool>, iconv_t> m_converters;
};

iconv_t Converter(int codePage, bool toUtf8) {
  thread_local ConverterCache cache;
  return cache.Get(codePage, toUtf8);
}

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Length of the UTF-8 sequence starting with b, 1 for a stray byte so that a
// bad byte is skipped on its own.
size_t Utf8SequenceLength(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}

// Runs iconv over the whole input. On a sequence it cannot convert it calls
// onBad(rest) which returns how many input bytes to skip and may append a
// replacement to the output.
template <typename OnBad>
std::string Convert(iconv_t cd, std::string_view text, OnBad onBad) {
  std::string out;
  out.reserve(text.size() * 2 + 8);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset shift state
  // iconv wants a non-const input pointer but never writes through it.
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const int err = errno;
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (r != static_cast<size_t>(-1)) continue;
    if (err == E2BIG) continue;
    // EILSEQ (bad or unmappable) or EINVAL (cut short at the end).
    size_t skip = onBad(std::string_view(in, inLeft), err == EINVAL, out);
    if (skip > inLeft) skip = inLeft;
    if (skip == 0) skip = 1;
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any pending shift or combining state (CP1258).
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer, static_cast<size_t>(outPtr - buffer));
  return out;
}

// Fallback for a code page we cannot convert: ASCII passes, the rest is
// replaced, so nothing unknown reaches a file name or a window title.
std::string AsciiOnlyToUtf8(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80)
      out.push_back(static_cast<char>(c));
    else
      out += kReplacement;
  }
  return out;
}

}  // namespace

int GetServiceCodePage() { return g_serviceCodePage.load(std::memory_order_relaxed); }
void SetServiceCodePage(int codePage) { g_serviceCodePage.store(codePage, std::memory_order_relaxed); }

std::string ToUtf8(std::string_view text, int codePage) {
  if (text.empty()) return {};
  // Every code page here keeps ASCII as it is: plain text (numbers, most
  // labels) needs no converter.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(text);
  iconv_t cd = Converter(codePage, true);
  if (!cd) return AsciiOnlyToUtf8(text);
  return Convert(cd, text, [](std::string_view rest, bool cutShort, std::string& out) -> size_t {
    out += kReplacement;
    if (cutShort) return rest.size();
    // A double-byte lead with a bad trail: drop only the lead, so a trail that
    // is itself a character (often an ASCII letter) survives.
    return 1;
  });
}

std::string FromUtf8(std::string_view utf8, int codePage) {
  if (utf8.empty()) return {};
  iconv_t cd = Converter(codePage, false);
  if (!cd) {
    std::string out;
    for (unsigned char c : utf8)
      if (c < 0x80) out.push_back(static_cast<char>(c));
    return out;
  }
  // Unmappable characters and broken UTF-8 are dropped: a whole sequence for a
  // well-formed character, one byte for a stray byte.
  return Convert(cd, utf8, [](std::string_view rest, bool cutShort, std::string&) -> size_t {
    if (cutShort) return rest.size();
    const size_t len = Utf8SequenceLength(static_cast<unsigned char>(rest[0]));
    for (size_t i = 1; i < len; ++i)
      if (i >= rest.size() || (static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) return i;
    return len;
  });
}

bool IsDoubleByteCodePage(int codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool IsLeadByte(int codePage, unsigned char b) {
  switch (codePage) {
    case 936:
    case 949:
    case 950:
      return b >= 0x81 && b <= 0xFE;
    case 932:
      return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    default:
      return false;
  }
}

size_t NextCharPos(int codePage, std::string_view text, size_t pos) {
  if (pos >= text.size()) return text.size();
  // A lead byte takes its trail with it, unless the text ends there or the
  // next byte is a terminator; then it stands alone.
  if (IsLeadByte(codePage, static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() && text[pos + 1] != '\0')
    return pos + 2;
  return pos + 1;
}

size_t CharBoundaryAtOrBefore(int codePage, std::string_view text, size_t pos) {
  if (pos >= text.size()) pos = text.size();
  if (!IsDoubleByteCodePage(codePage) || pos == 0) return pos;
  // A byte that cannot be a lead byte always ends a character (it is either a
  // single character or a trail), so the position after the last such byte
  // before pos is a known boundary. Scan forwards from there.
  size_t start = 0;
  for (size_t j = pos; j-- > 0;) {
    if (!IsLeadByte(codePage, static_cast<unsigned char>(text[j]))) {
      start = j + 1;
      break;
    }
  }
  size_t i = start;
  while (i < pos) {
    size_t next = NextCharPos(codePage, text, i);
    if (next > pos) break;
    i = next;
  }
  return i;
}

size_t PrevCharPos(int codePage, std::string_view text, size_t pos) {
  if (pos > text.size()) pos = text.size();
  if (pos == 0) return 0;
  return CharBoundaryAtOrBefore(codePage, text, pos - 1);
}

}  // namespace plat
