#include "app/schedule_host.h"

#include <cstdio>
#include <utility>

#include "app/mode_host.h"
#include "platform/codepage.h"
#include "ui/ui_ids.h"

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
    // One conversion: rebuilt for snprintf without its length modifiers.
    std::string spec = "%";
    size_t j = i + 1;
    while (j < format.size() && IsFlag(format[j])) spec += format[j++];
    // Width and precision come from the data file too: anything wider than
    // the buffer is refused rather than measured.
    auto takeNumber = [&]() {
      int n = 0;
      while (j < format.size() && IsDigit(format[j])) {
        n = n * 10 + (format[j] - '0');
        if (n >= static_cast<int>(kNoticeBufferSize)) return false;
        spec += format[j++];
      }
      return true;
    };
    if (!takeNumber()) return std::nullopt;
    if (j < format.size() && format[j] == '.') {
      spec += format[j++];
      if (!takeNumber()) return std::nullopt;
    }
    while (j < format.size() && IsLengthModifier(format[j])) ++j;
    if (j >= format.size() || !IsIntConversion(format[j])) return std::nullopt;
    if (value == values.end()) return std::nullopt;
    spec += format[j];
    char piece[kNoticeBufferSize * 2];
    const int len = std::snprintf(piece, sizeof piece, spec.c_str(), *value);
    if (len < 0) return std::nullopt;
    out.append(piece, static_cast<size_t>(len) < sizeof piece ? static_cast<size_t>(len) : sizeof piece - 1);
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
