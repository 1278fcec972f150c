#include "resource/rma_res.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <sstream>

#include "resource/res_file.h"
#include "resource/tokenizer.h"

namespace {

// The C library's decimal conversions, clamped so that out-of-range text
// gives the nearest value instead of undefined behaviour.
int32_t ToInt(const std::string& text) {
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

float ToFloat(const std::string& text) {
  const double v = std::strtod(text.c_str(), nullptr);
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

// "A duplicate action": the program's own words, in UTF-8 (see plat::BoxText).
constexpr const char* kDuplicateAction = "중복되는 액션이 있음";

}  // namespace

CRmaRes::CRmaRes() = default;
CRmaRes::~CRmaRes() = default;

std::unique_ptr<CRes> CRmaRes::Clone() const { return std::make_unique<CRmaRes>(); }

void CRmaRes::Reset() {
  m_actions.clear();
  m_rsxNames.clear();
  m_rsxIndex.clear();
}

bool CRmaRes::Load(const std::string& fullName) {
  ResFileBytes file;
  if (!file.Open(fullName)) return false;
  return LoadFromBytes(file.Bytes());
}

bool CRmaRes::LoadFromBytes(std::span<const uint8_t> bytes) {
  Reset();
  // The text ends at its first zero byte; an empty span has no data pointer.
  std::istringstream in(std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t{0})));
  CTokenizer tokens;
  int32_t current = -1;
  while (tokens.ReadLine(in)) {
    if (tokens.size() == 0) continue;
    const std::string& keyword = tokens[0];
    if (keyword == "#rsxname") {
      current = static_cast<int32_t>(m_rsxNames.size());
      m_rsxNames.push_back(tokens[1]);
    } else if (keyword == "#action") {
      const int32_t number = ToInt(tokens[1]);
      // The number sizes the table: a negative or absurd one is refused.
      if (number < 0 || number > kMaxAction) {
        ResErrorBox("Syntax Error in Rma");
        continue;
      }
      const size_t slot = static_cast<size_t>(number);
      if (slot >= m_actions.size()) {
        m_actions.resize(slot + 1);
        m_rsxIndex.resize(slot + 1, -1);
      }
      RmaAction& action = m_actions[slot];
      if (action.second != -1) ResErrorBox(plat::BoxText::Program(kDuplicateAction));
      action.first = ToInt(tokens[2]);
      action.second = ToInt(tokens[3]);
      action.third = ToInt(tokens[4]);
      action.values.clear();
      for (int i = 5; i < tokens.size(); ++i) action.values.push_back(ToInt(tokens[i]));
      m_rsxIndex[slot] = current;
    } else if (keyword == "#interiorzoom") {
      m_interiorZoom = ToFloat(tokens[1]);
    } else if (keyword == "#interioroffsetx") {
      m_interiorOffsetX = ToInt(tokens[1]);
    } else if (keyword == "#interioroffsety") {
      m_interiorOffsetY = ToInt(tokens[1]);
    } else if (keyword == "#interiorframes") {
      m_interiorFrames[0] = ToInt(tokens[1]);
      m_interiorFrames[1] = ToInt(tokens[2]);
    } else if (keyword == "#shadowzoom") {
      m_shadowZoom = ToFloat(tokens[1]);
    } else {
      ResErrorBox("Syntax Error in Rma");
    }
  }
  return true;
}
