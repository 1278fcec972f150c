#include "windows/styling/favourites_file.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/host_file.h"

namespace styling {

namespace {

// The keys in the order they are tried; a key matches a keyword it occurs
// in, so the first one wins.
constexpr const char* kKeywords[] = {
    "characterName",  "slotNum",   "headPaletteNum", "headStyle",      "bodyPaletteNum",
    "topAccNum",      "midAccNum", "bottomAccNum",   "HeadPaletteSeq", "HeadStyleSeq",
    "BodyPaletteSeq", "TopAccSeq", "MidAccSeq",      "BottomAccSeq",   "Robe"};

int MatchKeyword(std::string_view key) {
  for (int k = 0; k < static_cast<int>(std::size(kKeywords)); ++k)
    if (std::string_view(kKeywords[k]).find(key) != std::string_view::npos) return k;
  return -1;
}

// The decimal number at the start of a zero-terminated text: blanks, a sign,
// digits up to the first other byte; saturated to 32 bits; 0 without digits.
int ReadNumber(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (value < INT_MAX + 1LL) value = value * 10 + (*p - '0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

void SetField(FavouriteRecord& r, int keyword, int value) {
  switch (keyword) {
    case 1:
      r.slot = value;
      break;
    case 2:
      r.hairColour = value;
      break;
    case 3:
      r.hairStyle = value;
      break;
    case 4:
      r.clothesColour = value;
      break;
    case 5:
      r.top = value;
      break;
    case 6:
      r.mid = value;
      break;
    case 7:
      r.lower = value;
      break;
    case 14:
      r.garment = value;
      break;
    default:
      if (keyword >= 8 && keyword <= 13) r.goods[static_cast<size_t>(keyword - 8)] = value;
      break;
  }
}

void SetName(FavouriteRecord& r, std::string_view stored) {
  std::string name = UnescapeName(stored);
  r.nameValid = stored.size() <= kMaxNameBytes * 3 && name.size() <= kMaxNameBytes;
  r.name = r.nameValid ? std::move(name) : std::string();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void ParseFavourites(std::string_view text, const std::function<bool(const FavouriteRecord&)>& take) {
  std::string buffer(text.substr(0, kMaxFileBytes));
  const size_t n = buffer.size();
  buffer.push_back('\0');
  FavouriteRecord record;
  size_t lineStart = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = buffer[i];
    if (c == '\n' || c == '\r') {
      lineStart = i + 1;
    } else if (c == ':') {
      // The key is the text from the line start to its first zero byte: once
      // a colon has been read, it ends every later key of that line start.
      buffer[i] = '\0';
      const int keyword = MatchKeyword(std::string_view(buffer.data() + lineStart));
      if (keyword == 0) {
        size_t end = i + 1;
        while (end < n && buffer[end] != '\r' && buffer[end] != '\n' && buffer[end] != '\0') ++end;
        SetName(record, std::string_view(buffer.data() + i + 1, end - i - 1));
        i = end;  // the byte that ends the name goes with it
      } else if (keyword > 0) {
        SetField(record, keyword, ReadNumber(buffer.data() + i + 1));
        ++i;
      }
    } else if (c == '*') {
      if (take(record)) {
        record.garment = record.hairStyle = record.hairColour = record.clothesColour = 0;
        record.top = record.mid = record.lower = 0;
        record.slot = 4;  // a following record without its own slot is not taken
        lineStart = i + 1;
      }
    }
  }
}

std::string EscapeName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    switch (c) {
      case '%':
        out += "%25";
        break;
      case '\r':
        out += "%0D";
        break;
      case '\n':
        out += "%0A";
        break;
      case '=':
        out += "%3D";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

std::string UnescapeName(std::string_view stored) {
  std::string out;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '%' && i + 2 < stored.size() && HexDigit(stored[i + 1]) >= 0 && HexDigit(stored[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(stored[i + 1]) * 16 + HexDigit(stored[i + 2]));
      i += 2;
    } else {
      out += stored[i];
    }
  }
  return out;
}

std::string FormatFavouriteRecord(const FavouriteRecord& r) {
  char buffer[512];
  const std::string name = EscapeName(r.name.substr(0, kMaxNameBytes));
  std::snprintf(buffer, sizeof buffer,
                "characterName:%s\r\nslotNum:%d\r\nheadPaletteNum:%d\r\nheadStyle:%d\r\nbodyPaletteNum:%d\r\n"
                "topAccNum:%d\r\nmidAccNum:%d\r\nbottomAccNum:%d\r\nHeadPaletteSeq:%d\r\nHeadStyleSeq:%d\r\n"
                "BodyPaletteSeq:%d\r\nTopAccSeq:%d\r\nMidAccSeq:%d\r\nBottomAccSeq:%d\r\nRobe:%d\r\n*\r\n",
                name.c_str(), r.slot, r.hairColour, r.hairStyle, r.clothesColour, r.top, r.mid, r.lower, r.goods[0],
                r.goods[1], r.goods[2], r.goods[3], r.goods[4], r.goods[5], r.garment);
  return buffer;
}

bool ReadFavouritesFile(std::string* text) {
  plat::HostFile file;
  if (!file.Open(kFavouritesFile, plat::HostFile::Mode::Read)) return false;
  text->assign(kMaxFileBytes, '\0');
  size_t total = 0;
  while (total < kMaxFileBytes) {
    const int64_t got = file.Read(text->data() + total, kMaxFileBytes - total);
    if (got <= 0) break;
    total += static_cast<size_t>(got);
  }
  text->resize(total);
  return true;
}

bool WriteFavouritesFile(const std::string& text) {
  plat::HostFile file;
  if (!file.Open(kFavouritesFile, plat::HostFile::Mode::Write)) return false;
  return file.Write(text.data(), text.size());
}

}  // namespace styling
