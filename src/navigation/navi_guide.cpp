// What the navigation windows show about a route besides the route itself:
// the preview of the origin point (its map's picture with a marker, or the
// sprite of an NPC or monster, and the lines of text beside it) and the five
// short guide texts of the current step and the destination.

#include <cstring>
#include <tuple>

#include "navigation/navi_manager.h"

namespace {

// Texts of the service code page (949).
#define NAVI_UI_FOLDER "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\"  // 유저인터페이스\ .
constexpr const char* kScrollPicture = NAVI_UI_FOLDER "collection\\\xBA\xD2\xC0\xC7\xC1\xD6\xB9\xAE\xBC\xAD.bmp";
constexpr const char* kMapPictureFolder = NAVI_UI_FOLDER "map\\";
constexpr const char* kInteriorPicture = NAVI_UI_FOLDER "navigation_interface\\Interior.bmp";
constexpr const char* kNoImagePicture = NAVI_UI_FOLDER "navigation_interface\\NoImage.bmp";
constexpr const char* kGridFolder = NAVI_UI_FOLDER "navigation_interface3\\navi_grid";
#undef NAVI_UI_FOLDER
constexpr const char* kMonsterFolder = "\xB8\xF3\xBD\xBA\xC5\xCD\\";    // 몬스터\ .
constexpr const char* kDestinationTag = "[\xB8\xF1\xC0\xFB\xC1\xF6] ";  // "[목적지] "

constexpr int kScrollMapNumber = 5004;
constexpr int kPictureMapNumber = 5001;
constexpr int kPreviewSize = 126;
constexpr size_t kGuideTextBytes = 49;
constexpr size_t kLabelChars = 11;
constexpr size_t kLabelConvertChars = 100;
constexpr size_t kLabelLineBytes = 39;

// GDI colours, red in the lowest byte.
constexpr uint32_t Gdi(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }
constexpr uint32_t kLabelShadow = Gdi(220, 220, 220);
constexpr uint32_t kLabelColour = Gdi(84, 107, 203);
constexpr uint32_t kWarningShadow = Gdi(200, 200, 200);
constexpr uint32_t kWarningColour = Gdi(255, 0, 0);

constexpr int kMsgBossMonster = 2230;
constexpr int kMsgElementFirst = 2263;  // last digit 1..9 -> 2263..2271, else 2272
constexpr int kMsgSizeFirst = 2273;     // 1, 2 -> 2273, 2274, else 2275
constexpr int kMsgRaceFirst = 2276;     // 1..9 -> 2276..2284, else 2285

// The message's first "%d" replaced by the number; the table's texts are data
// and never used as a format.
std::string WithNumber(const std::string& text, int n) {
  const size_t at = text.find("%d");
  if (at == std::string::npos) return text;
  return text.substr(0, at) + std::to_string(n) + text.substr(at + 2);
}

std::string Clip(std::string s, size_t bytes) {
  if (s.size() > bytes) s.resize(bytes);
  return s;
}

std::string NameCell(const char* name, int x, int y) {
  return std::string(name) + " " + std::to_string(x) + " " + std::to_string(y);
}

// Byte lengths of the characters of a text in the service code page.
std::vector<size_t> CharStarts(const std::string& s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size();) {
    starts.push_back(i);
    const auto b = static_cast<uint8_t>(s[i]);
    i += b >= 0x81 && b <= 0xFE && i + 1 < s.size() ? 2 : 1;
  }
  return starts;
}

}  // namespace

bool NaviManager::UpdateGuide() {
  m_markerX = m_markerY = -1;
  m_spriteName.clear();
  m_actionName.clear();
  m_pictureKind = 0;
  m_picturePath.clear();
  if (!m_origin.target || !BuildGuideLabels()) return false;
  m_pictureKind = 1;
  int number = 0;
  std::string name;
  const CNavi_Object* object = m_origin.Object();
  if (const NaviMapNode* node = m_origin.Node()) {
    number = node->GetId();
    name = node->GetName();
  } else if (m_origin.kind == kNaviPointPathLink && object) {
    if (object->GetType() == kNaviScrollType) {
      number = kScrollMapNumber;
      name = object->GetName();
    } else if (const NaviMapNode* map = object->GetMapNode()) {
      number = map->GetId();
      name = map->GetName();
    }
  } else if (object) {
    if (const NaviMapNode* map = object->GetMapNode()) {
      number = map->GetId();
      name = map->GetName();
    }
    if (object->GetValue() >= 0) {
      const std::string cls = m_host.jobClassName ? m_host.jobClassName(object->GetValue()) : std::string();
      const std::string npc = "npc\\" + cls;
      const std::string monster = kMonsterFolder + cls;
      const std::string order[2] = {m_origin.kind == kNaviPointNpc ? npc : monster,
                                    m_origin.kind == kNaviPointNpc ? monster : npc};
      for (const std::string& base : order) {
        const bool both = m_host.fileExists && m_host.fileExists(base + ".spr") && m_host.fileExists(base + ".act");
        if (!both) continue;
        m_spriteName = base + ".spr";
        m_actionName = base + ".act";
        break;
      }
    }
    m_pictureKind = 2;
  }

  auto width = [&](const std::string& path) { return m_host.pictureWidth ? m_host.pictureWidth(path) : 0; };
  if (number == kScrollMapNumber) {
    m_picturePath = kScrollPicture;
  } else if (number == kPictureMapNumber) {
    m_picturePath = kMapPictureFolder + name + ".bmp";
    if (width(m_picturePath) > 1) {
      if (m_origin.kind == kNaviPointPosition) {
        const NaviMapNode* node = m_origin.Node();
        if (m_origin.x >= 0) {
          std::tie(m_markerX, m_markerY) = MapNodeCellToPreview(node, m_origin.x, m_origin.y, kPreviewSize);
        } else if (m_graph.GetTargetNode()) {
          const auto [tx, ty] = m_graph.GetTargetCell();
          std::tie(m_markerX, m_markerY) = MapNodeCellToPreview(m_graph.GetTargetNode(), tx, ty, kPreviewSize);
        }
      } else if ((m_origin.kind == kNaviPointNpc || m_origin.kind == kNaviPointPathLink) && object) {
        const auto [ox, oy] = object->GetPosition();
        std::tie(m_markerX, m_markerY) = MapNodeCellToPreview(object->GetMapNode(), ox, oy, kPreviewSize);
      }
    }
  } else {
    m_picturePath = kInteriorPicture;
  }
  if (width(m_picturePath) <= 1) m_picturePath = kNoImagePicture;
  return true;
}

bool NaviManager::BuildGuideLabels() {
  m_labels.clear();
  if (!m_origin.target) return false;
  const CNavi_Object* object = m_origin.Object();
  auto label = [&](int key, int x, int y, std::string text) {
    m_labels.push_back({key, x, y, std::move(text), kLabelShadow, kLabelColour});
  };
  switch (m_origin.kind) {
    case kNaviPointMap:
      AddLabelLines(1, 141, 46, m_origin.Node()->GetDisplayName());
      break;
    case kNaviPointNpc: {
      AddLabelLines(2, 141, 46, object->GetName());
      const auto [x, y] = object->GetPosition();
      label(2, 142, 149, "( " + std::to_string(x) + " " + std::to_string(y) + " )");
      break;
    }
    case kNaviPointMonster: {
      AddLabelLines(2, 141, 46, object->GetName());
      const auto [level, packed] = object->GetPosition();
      const int race = packed & 0xFF, size = (packed >> 8) & 0xFF, element = (packed >> 16) & 0xFF;
      label(2, 142, 77, "Lv. " + std::to_string(level));
      const int digit = element % 10;
      const int elementMsg = digit >= 1 && digit <= 9 ? kMsgElementFirst + digit - 1 : kMsgElementFirst + 9;
      label(2, 142, 93, WithNumber(Text(elementMsg), (packed & 0xFFFFFF) / 1310720));
      label(2, 142, 109, Text(race >= 1 && race <= 9 ? kMsgRaceFirst + race - 1 : kMsgRaceFirst + 9));
      label(2, 142, 125, Text(size == 1 || size == 2 ? kMsgSizeFirst + size - 1 : kMsgSizeFirst + 2));
      if (object->GetType() == 301)
        m_labels.push_back({2, 142, 149, Text(kMsgBossMonster), kWarningShadow, kWarningColour});
      break;
    }
    case kNaviPointPosition:
      AddLabelLines(1, 141, 46, m_origin.Node()->GetName());
      label(1, 142, 149, "( " + std::to_string(m_origin.x) + " " + std::to_string(m_origin.y) + " )");
      break;
    default:
      break;
  }
  return true;
}

int NaviManager::AddLabelLines(int key, int x, int y, const std::string& text) {
  const std::string s = "[" + text;
  std::vector<size_t> starts = CharStarts(s);
  if (starts.size() > kLabelConvertChars) starts.resize(kLabelConvertChars);
  const size_t end = starts.size() < CharStarts(s).size() ? CharStarts(s)[starts.size()] : s.size();
  const size_t n = starts.size();
  const size_t lines = (n + kLabelChars - 1) / kLabelChars;
  for (size_t k = 0; k < lines; ++k) {
    const size_t from = starts[k * kLabelChars];
    const size_t to = (k + 1) * kLabelChars < n ? starts[(k + 1) * kLabelChars] : end;
    m_labels.push_back({key, x, y + 14 * static_cast<int>(k), Clip(s.substr(from, to - from), kLabelLineBytes),
                        kLabelShadow, kLabelColour});
  }
  if (!m_labels.empty()) m_labels.back().text += "]";
  return static_cast<int>(lines);
}

std::pair<int, int> NaviManager::MapNodeCellToPreview(const NaviMapNode* node, int x, int y, int size) {
  if (!node) return {-1, -1};
  const Fit fit = FitScale(node->GetWidth(), node->GetHeight(), size);
  const auto px = static_cast<int>(static_cast<float>(x) * fit.scale + static_cast<float>(fit.offsetX));
  const auto py = static_cast<int>(static_cast<float>(size) -
                                   (static_cast<float>(y) * fit.scale + static_cast<float>(fit.offsetY)));
  return {px, py};
}

std::pair<int, int> NaviManager::MapCellToPreview(const std::string& mapName, int x, int y, int size) {
  return MapNodeCellToPreview(FindMapWithAlias(mapName), x, y, size);
}

// --- The five guide texts ---------------------------------------------------------------

std::string NaviManager::MakeStepText1() {
  std::string text;
  if (m_path.empty() || m_stepIndex < 0) {
    if (m_routeState == kNaviNavigating && GetTargetNode()) text = GetTargetNode()->GetDisplayName();
  } else if (const CNavi_Link* link = GetPathNode(m_stepIndex)) {
    if (const NaviMapNode* map = link->GetMapNode()) text = map->GetDisplayName();
  }
  return m_guideTexts[0] = Clip(text, kGuideTextBytes);
}

std::string NaviManager::MakeStepText2() {
  std::string text;
  if (m_path.empty() || m_stepIndex < 0) {
    if (m_routeState == kNaviNavigating && GetTargetNode()) {
      const auto [tx, ty] = GetTargetCell();
      text = NameCell(GetTargetNode()->GetName(), tx, ty);
    }
  } else if (const CNavi_Link* link = GetPathNode(m_stepIndex)) {
    const auto [x, y] = link->GetPosition();
    const NaviMapNode* map = link->GetMapNode();
    text = NameCell(map ? map->GetName() : "", x, y);
  } else {
    return {};  // a step past the end leaves the stored text
  }
  return m_guideTexts[1] = Clip(text, kGuideTextBytes);
}

std::string NaviManager::MakeDestText() {
  std::string text;
  if (const NaviMapNode* target = GetTargetNode()) {
    const auto [tx, ty] = GetTargetCell();
    text = tx <= 0 ? kDestinationTag + std::string(target->GetName())
                   : std::string(kDestinationTag) + "-> " + NameCell(target->GetName(), tx, ty);
  }
  return m_guideTexts[2] = Clip(text, kGuideTextBytes);
}

std::string NaviManager::MakeMiniText1() {
  std::string text;
  if (m_path.empty() || m_stepIndex < 0) {
    if (m_routeState == kNaviNavigating && GetTargetNode()) {
      const auto [tx, ty] = GetTargetCell();
      text = NameCell(GetTargetNode()->GetName(), tx, ty) + "...";
    }
  } else if (const CNavi_Link* link = GetPathNode(m_stepIndex)) {
    const auto [x, y] = link->GetPosition();
    const NaviMapNode* map = link->GetMapNode();
    text = NameCell(map ? map->GetName() : "", x, y) + "...";
  }
  return m_guideTexts[3] = Clip(text, kGuideTextBytes);
}

std::string NaviManager::MakeMiniText2() {
  std::string text;
  if (const NaviMapNode* target = GetTargetNode()) {
    const auto [tx, ty] = GetTargetCell();
    text = tx <= 0 ? ">." + std::string(target->GetName()) : ">." + NameCell(target->GetName(), tx, ty);
  }
  return m_guideTexts[4] = Clip(text, kGuideTextBytes);
}

bool NaviManager::DestinationText(char* buffer, int size) const {
  if (!buffer || size <= 0 || !m_destination.target) return false;
  std::memset(buffer, 0, static_cast<size_t>(size));
  const NaviMapNode* map = m_destination.MapOf();
  if (!map) return false;
  std::string text;
  switch (m_destination.kind) {
    case kNaviPointNpc: {
      const auto [x, y] = m_destination.Object()->GetPosition();
      text = NameCell(map->GetName(), x, y);
      break;
    }
    case kNaviPointMonster:
    case kNaviPointMap:
      text = map->GetName();
      break;
    case kNaviPointPosition: {
      const auto [tx, ty] = GetTargetCell();
      text = NameCell(map->GetName(), tx, ty);
      break;
    }
    default:
      return false;
  }
  // The buffer was zeroed above: the terminator is already in place.
  if (text.size() < static_cast<size_t>(size)) {
    std::memcpy(buffer, text.data(), text.size());  // NOLINT(bugprone-not-null-terminated-result)
  } else if (size >= 4) {
    // Its start and "..." with the terminator.
    const size_t keep = static_cast<size_t>(size) - 4;
    std::memcpy(buffer, text.data(), keep);
    std::memcpy(buffer + keep, "...", 3);  // NOLINT(bugprone-not-null-terminated-result)
  }
  return true;
}

std::string NaviManager::GetTargetText() const {
  const NaviMapNode* map = m_origin.MapOf();
  return map ? map->GetName() : std::string();
}

void NaviManager::SetGridImages() {
  for (int i = 0; i < 8; ++i)
    m_gridImages[i] = kGridFolder + std::to_string(m_roadIcon) + "_" + std::to_string(i) + ".tga";
}

void NaviManager::SetRoadIcon(int icon) {
  m_roadIcon = icon;
  SetGridImages();
}
