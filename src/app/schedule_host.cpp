#include "app/schedule_host.h"

#include <utility>

#include "app/mode_host.h"
#include "platform/codepage.h"
#include "ui/ui_msgs.h"

namespace {

ScheduleHost g_scheduleHost;

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLengthModifier(char c) {
  return c == 'h' || c == 'l' || c == 'L' || c == 'q' || c == 'j' || c == 'z' || c == 't';
}
bool IsIntConversion(char c) {
  return c == 'd' || c == 'i' || c == 'u' || c == 'o' || c == 'x' || c == 'X' || c == 'c';
}

// One integer conversion of a message text, rendered by printf's rules.
struct IntConversion {
  bool left = false, plus = false, space = false, alternate = false, zeros = false;
  int width = 0;
  int precision = -1;  // none given
  char conversion = 'd';

  void AddFlag(char c) {
    if (c == '-') left = true;
    if (c == '+') plus = true;
    if (c == ' ') space = true;
    if (c == '#') alternate = true;
    if (c == '0') zeros = true;
  }

  std::string Render(int value) const {
    std::string sign, prefix, digits;
    if (conversion == 'c') {
      digits.assign(1, static_cast<char>(value));
    } else {
      uint32_t magnitude = static_cast<uint32_t>(value);
      if (conversion == 'd' || conversion == 'i') {
        if (value < 0) {
          sign = "-";
          magnitude = 0u - magnitude;
        } else if (plus || space) {
          sign = plus ? "+" : " ";
        }
      }
      const uint32_t base = conversion == 'o' ? 8 : (conversion == 'x' || conversion == 'X') ? 16 : 10;
      const char* names = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
      for (uint32_t rest = magnitude; rest != 0; rest /= base) digits.insert(digits.begin(), names[rest % base]);
      // Zero shows as "0" unless the precision is 0.
      if (magnitude == 0 && precision != 0) digits = "0";
      if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
      if (alternate && conversion == 'o' && (digits.empty() || digits[0] != '0')) digits.insert(0, 1, '0');
      if (alternate && magnitude != 0 && (conversion == 'x' || conversion == 'X'))
        prefix = conversion == 'x' ? "0x" : "0X";
    }
    const size_t length = sign.size() + prefix.size() + digits.size();
    const size_t pad = static_cast<size_t>(width) > length ? width - length : 0;
    if (left) return sign + prefix + digits + std::string(pad, ' ');
    // Zeros pad numbers only, and not when a precision is given.
    if (zeros && precision < 0 && conversion != 'c') return sign + prefix + std::string(pad, '0') + digits;
    return std::string(pad, ' ') + sign + prefix + digits;
  }
};

}  // namespace

void SetScheduleHost(ScheduleHost host) { g_scheduleHost = std::move(host); }

const ScheduleHost& GetScheduleHost() { return g_scheduleHost; }

std::string GetScheduleMsgStr(int msgId) {
  if (g_scheduleHost.getMsgStr) return g_scheduleHost.getMsgStr(msgId);
  return "NO MSG : " + std::to_string(msgId);
}

void AddChatLine(const std::string& text, uint32_t colour) {
  const ModeHost& host = GetModeHost();
  if (!host.sendWindowMgrMsg) return;
  host.sendWindowMgrMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(text.c_str()), static_cast<intptr_t>(colour), 0);
}

std::optional<std::string> FormatIntMessage(std::string_view format, std::initializer_list<int> values) {
  std::string out;
  const int* value = values.begin();
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // One conversion, rendered here: a format that comes from a data file
    // never reaches printf.
    IntConversion spec;
    size_t j = i + 1;
    for (; j < format.size() && IsFlag(format[j]); ++j) spec.AddFlag(format[j]);
    // Width and precision come from the data file too: anything wider than
    // the buffer is refused rather than measured.
    auto takeNumber = [&](int* n) {
      *n = 0;
      while (j < format.size() && IsDigit(format[j])) {
        *n = *n * 10 + (format[j++] - '0');
        if (*n >= static_cast<int>(kNoticeBufferSize)) return false;
      }
      return true;
    };
    if (!takeNumber(&spec.width)) return std::nullopt;
    if (j < format.size() && format[j] == '.') {
      ++j;
      if (!takeNumber(&spec.precision)) return std::nullopt;
    }
    while (j < format.size() && IsLengthModifier(format[j])) ++j;
    if (j >= format.size() || !IsIntConversion(format[j])) return std::nullopt;
    if (value == values.end()) return std::nullopt;
    spec.conversion = format[j];
    out += spec.Render(*value);
    ++value;
    i = j + 1;
    if (out.size() >= kNoticeBufferSize - 1) break;
  }
  if (out.size() > kNoticeBufferSize - 1) {
    // Cut on a character boundary so no half of a double-byte character is left.
    out.resize(plat::CharBoundaryAtOrBefore(plat::GetServiceCodePage(), out, kNoticeBufferSize - 1));
  }
  return out;
}
