#include "client/input_script.h"

#include <algorithm>
#include <charconv>

#include "platform/text_input.h"
#include "platform/window.h"

namespace {

// Key data of a synthetic key: repeat count 1; the release also carries the
// previous-state and transition bits.
constexpr intptr_t kKeyDownData = 1;
constexpr intptr_t kKeyUpData = 1 | (1 << 30) | (static_cast<intptr_t>(1) << 31);
constexpr intptr_t kAltBit = 1 << 29;

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(separator, start), text.size());
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::string_view word : Split(text, ' '))
    if (!word.empty()) words.push_back(word);
  return words;
}

bool ReadNumber(std::string_view word, int* out) {
  const char* end = word.data() + word.size();
  const auto [at, error] = std::from_chars(word.data(), end, *out);
  return error == std::errc() && at == end;
}

}  // namespace

bool CInputScript::Parse(std::string_view text, std::string* error) {
  m_steps.clear();
  std::vector<InputStep> steps;
  for (std::string_view part : Split(text, ';')) {
    const std::vector<std::string_view> w = Words(part);
    if (w.empty()) continue;
    int frame = 0, a = 0, b = 0;
    // Typed text, at its frame: for each byte its key goes down, the
    // character follows and the key comes up, as a keyboard types it (the
    // window manager takes characters as text only after a key press).
    if (w.size() == 3 && w[1] == "text" && ReadNumber(w[0], &frame) && frame > 0) {
      for (const char c : w[2]) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const int key = byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
        steps.push_back({frame, InputStep::Kind::kKeyDown, key, 0});
        steps.push_back({frame, InputStep::Kind::kChar, byte, 0});
        steps.push_back({frame, InputStep::Kind::kKeyUp, key, 0});
      }
      continue;
    }
    const bool alt = w.size() == 3 && w[1] == "altkey";
    const bool ctrl = w.size() == 3 && w[1] == "ctrlkey";
    const bool key =
        w.size() == 3 && (w[1] == "key" || alt || ctrl) && ReadNumber(w[0], &frame) && ReadNumber(w[2], &a);
    const bool click =
        w.size() == 4 && w[1] == "click" && ReadNumber(w[0], &frame) && ReadNumber(w[2], &a) && ReadNumber(w[3], &b);
    int x2 = 0, y2 = 0;
    const bool right = w.size() == 6 && w[1] == "rdrag";
    const bool drag = w.size() == 6 && (w[1] == "drag" || right) && ReadNumber(w[0], &frame) && ReadNumber(w[2], &a) &&
                      ReadNumber(w[3], &b) && ReadNumber(w[4], &x2) && ReadNumber(w[5], &y2);
    if ((!key && !click && !drag) || frame <= 0) {
      if (error) *error = "input step not understood: \"" + std::string(part) + "\"";
      return false;
    }
    using Kind = InputStep::Kind;
    if (drag) {
      const auto towards = [](int from, int to) { return from + (to > from) - (to < from); };
      steps.push_back({frame, right ? Kind::kRMouseDown : Kind::kMouseDown, a, b});
      steps.push_back({frame + 1, Kind::kMouseMove, towards(a, x2), towards(b, y2)});
      steps.push_back({frame + 2, Kind::kMouseMove, x2, y2});
      steps.push_back({frame + 3, right ? Kind::kRMouseUp : Kind::kMouseUp, x2, y2});
      continue;
    }
    if (key) {
      steps.push_back({frame, alt ? Kind::kAltKeyDown : ctrl ? Kind::kCtrlKeyDown : Kind::kKeyDown, a, b});
      steps.push_back({frame + 1, alt ? Kind::kAltKeyUp : ctrl ? Kind::kCtrlKeyUp : Kind::kKeyUp, a, b});
      continue;
    }
    steps.push_back({frame, Kind::kMouseDown, a, b});
    steps.push_back({frame + 1, Kind::kMouseUp, a, b});
  }
  std::stable_sort(steps.begin(), steps.end(),
                   [](const InputStep& l, const InputStep& r) { return l.frame < r.frame; });
  m_steps = std::move(steps);
  return true;
}

void CInputScript::PostDue(int frame) const {
  for (const InputStep& step : m_steps) {
    if (step.frame != frame) continue;
    plat::WindowMessage message;
    switch (step.kind) {
      case InputStep::Kind::kKeyDown:
      case InputStep::Kind::kKeyUp:
        message.message = step.kind == InputStep::Kind::kKeyDown ? plat::kWmKeyDown : plat::kWmKeyUp;
        message.wParam = step.a;
        message.lParam = step.kind == InputStep::Kind::kKeyDown ? kKeyDownData : kKeyUpData;
        plat::PostWindowMessage(message);
        break;
      case InputStep::Kind::kCtrlKeyDown:
      case InputStep::Kind::kCtrlKeyUp: {
        // Ctrl is held while the key's press is handled (the keys read the
        // modifier's state, not the message) and let go with its release.
        const bool down = step.kind == InputStep::Kind::kCtrlKeyDown;
        if (down) plat::SetModifierDown(plat::kVkControl, true);
        message.message = down ? plat::kWmKeyDown : plat::kWmKeyUp;
        message.wParam = step.a;
        message.lParam = down ? kKeyDownData : kKeyUpData;
        plat::PostWindowMessage(message);
        if (!down) plat::SetModifierDown(plat::kVkControl, false);
        break;
      }
      case InputStep::Kind::kChar:
        message.message = plat::kWmChar;
        message.wParam = step.a;
        message.lParam = kKeyDownData;
        plat::PostWindowMessage(message);
        break;
      case InputStep::Kind::kAltKeyDown:
      case InputStep::Kind::kAltKeyUp:
        // With Alt held a key is a system key; bit 29 of the key data says so.
        message.message = step.kind == InputStep::Kind::kAltKeyDown ? plat::kWmSysKeyDown : plat::kWmSysKeyUp;
        message.wParam = step.a;
        message.lParam = (step.kind == InputStep::Kind::kAltKeyDown ? kKeyDownData : kKeyUpData) | kAltBit;
        plat::PostWindowMessage(message);
        break;
      case InputStep::Kind::kMouseDown:
      case InputStep::Kind::kRMouseDown:
        // The mouse state reads the cursor itself, not the message.
        plat::SetCursorClientPos(step.a, step.b);
        message.lParam = plat::MakeMouseLParam(step.a, step.b);
        message.message = plat::kWmMouseMove;
        plat::PostWindowMessage(message);
        message.message = step.kind == InputStep::Kind::kMouseDown ? plat::kWmLButtonDown : plat::kWmRButtonDown;
        plat::PostWindowMessage(message);
        break;
      case InputStep::Kind::kMouseMove:
        plat::SetCursorClientPos(step.a, step.b);
        message.lParam = plat::MakeMouseLParam(step.a, step.b);
        message.message = plat::kWmMouseMove;
        plat::PostWindowMessage(message);
        break;
      case InputStep::Kind::kMouseUp:
      case InputStep::Kind::kRMouseUp:
        message.lParam = plat::MakeMouseLParam(step.a, step.b);
        message.message = step.kind == InputStep::Kind::kMouseUp ? plat::kWmLButtonUp : plat::kWmRButtonUp;
        plat::PostWindowMessage(message);
        break;
    }
  }
}

std::vector<int> ParseFrameList(std::string_view text) {
  std::vector<int> frames;
  for (std::string_view part : Split(text, ',')) {
    const std::vector<std::string_view> w = Words(part);
    int frame = 0;
    if (w.size() == 1 && ReadNumber(w[0], &frame) && frame > 0) frames.push_back(frame);
  }
  return frames;
}
