#include "windows/charselect/char_layers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/lua_bridge.h"
#include "resource/act_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/character_info.h"
#include "session/session_ids.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "ui/controls/sprite_button.h"
#include "ui/ui_window.h"

namespace {

constexpr int kLayerKinds[3] = {4, 3, 2};  // "GetLayerPriority" kinds of offsets 82, 80, 76
constexpr int kRaisedViews[2] = {181, 197};
constexpr int kRaise = 7;

template <class T>
T* Fetch(const std::string& name) {
  if (name.empty()) return nullptr;
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr ? dynamic_cast<T*>(mgr->GetRes(name.c_str())) : nullptr;
}

struct Point {
  int x = 0, y = 0;
};

// The first attach point of the motion, when it has one.
bool AttachOf(const CMotion* motion, Point* at, int* attr) {
  if (!motion || motion->attachInfo.empty()) return false;
  at->x = motion->attachInfo[0].x;
  at->y = motion->attachInfo[0].y;
  *attr = motion->attachInfo[0].attr;
  return true;
}

// A layer with its frame's top-left corner at (x, y) plus the layer's
// offset: the loaded offset already is that corner, so the frame is not moved
// by half its size again.
// With clipColour the layer is also drawn in its own colour. A scale other
// than 1 scales the frame and its corner offset about (x, y).
void DrawClip(UIWindow& window, const CSprClip* clip, const CSprRes& spr, const uint32_t* colours, int x, int y,
              bool clipColour = false, float scale = 1.0f) {
  if (!clip || clip->sprIndex < 0 || !window.m_surface) return;
  const uint32_t tint = clipColour ? static_cast<uint32_t>(clip->a) << 24 | static_cast<uint32_t>(clip->r) << 16 |
                                         static_cast<uint32_t>(clip->g) << 8 | clip->b
                                   : 0xFFFFFFFFu;
  const SprImg* image = spr.GetSprite(clip->clipType, clip->sprIndex);
  if (!image) return;
  const bool mirrored = (clip->flags & 1) != 0;
  if (scale == 1.0f) {
    DrawSprImageAt(*window.m_surface, *image, colours, x + clip->x, y + clip->y, mirrored, tint);
    return;
  }
  DrawSprImageZoomedAt(*window.m_surface, *image, colours, x + static_cast<int>(std::lround(clip->x * scale)),
                       y + static_cast<int>(std::lround(clip->y * scale)), scale, scale, mirrored, tint);
}

// Every layer of the motion, each as DrawClip places it.
void DrawMotion(UIWindow& window, const CMotion* motion, const CSprRes& spr, const uint32_t* colours, int x, int y,
                float scale = 1.0f) {
  if (!motion) return;
  for (int i = 0; i < motion->numClips; ++i) DrawClip(window, motion->GetClip(i), spr, colours, x, y, false, scale);
}

struct Loaded {
  CActRes* act = nullptr;
  CSprRes* spr = nullptr;
  const uint32_t* colours = nullptr;
  const CMotion* motion = nullptr;
};

Loaded Load(const CharLayerFiles& files, const std::string& palette, int action, int frame) {
  Loaded l;
  if (!files.Set()) return l;
  l.act = files.actRes ? files.actRes : Fetch<CActRes>(files.act);
  l.spr = files.sprRes ? files.sprRes : Fetch<CSprRes>(files.spr);
  if (!l.act || !l.spr) return l;
  const auto* pal = Fetch<CPaletteRes>(palette);
  l.colours = pal ? pal->GetPalette() : l.spr->GetPalette();
  l.motion = l.act->GetMotion(action, frame);
  return l;
}

int LayerPriority(int kind, int viewId) {
  int priority = -1;
  if (SessionScripts().m_luaBridge) {
    CallLuaFunction(SessionScripts().m_luaBridge, "GetLayerPriority", "ddd>d", 0, kind, viewId, &priority);
  }
  return priority;
}

}  // namespace

CharLook LookOfRecord(const CharacterInfo& record) {
  CharLook look;
  look.job = record.Job();
  look.sex = record.Sex();
  look.head = record.U16(66);
  look.costume = record.U16(68);
  look.views = {record.U16(82), record.U16(80), record.U16(76)};
  look.hairColour = record.U16(84);
  look.bodyColour = record.I16(86);
  if (look.job >= 4001 && look.job <= 4007) look.bodyColour = std::max(look.bodyColour, 1);
  look.robe = record.I32(142);
  return look;
}

CharLayers BuildCharLayers(CharLook& look) {
  CharLayers layers;
  CSessionNameTables& session = SessionNameTables();
  if (look.robe > 0) {
    layers.robe = {session.GetRobeActName(look.job, look.sex, look.robe, false),
                   session.GetRobeSprName(look.job, look.sex, look.robe, false)};
  }
  layers.body = {session.GetBodyActName(look.job, look.sex, look.costume),
                 session.GetBodySprName(look.job, look.sex, look.costume)};
  layers.head = {session.GetHeadActName(look.job, look.sex, &look.head),
                 session.GetHeadSprName(look.job, look.sex, &look.head)};
  for (size_t i = 0; i < layers.accessories.size(); ++i) {
    const int view = look.views[i];
    if (view <= 0) continue;
    layers.accessories[i] = {session.GetAccessoryActName(look.job, look.sex, &look.head, view),
                             session.GetAccessorySprName(look.job, look.sex, &look.head, view)};
  }
  CSprRes* mohawkSpr = nullptr;
  CActRes* mohawkAct = nullptr;
  if (look.views[2] > 0 && session.GetMohawkAccessorySprite(look.views[2], &mohawkSpr, &mohawkAct)) {
    // The mohawk headgear is drawn as the head itself.
    layers.head = CharLayerFiles{{}, {}, mohawkAct, mohawkSpr};
    layers.accessories[2] = {};
  }
  if (look.bodyColour > 0) {
    layers.bodyPalette = session.GetBodyPaletteName(look.job, look.sex, look.bodyColour, look.costume);
  }
  if (look.hairColour > 0)
    layers.hairPalette = session.GetHeadPaletteName(look.head, look.job, look.sex, look.hairColour);
  layers.imf = session.GetImfName(look.job, look.sex, look.head);
  return layers;
}

int CharBodyFrameCount(const CharLayers& layers, int action) {
  if (!layers.body.Set()) return 1;
  const CActRes* act = layers.body.actRes ? layers.body.actRes : Fetch<CActRes>(layers.body.act);
  return act ? act->GetMotionCount(action) : 1;
}

namespace {
// Clip n of a loaded motion, as DrawClip places it, in the clip's colour.
void DrawClipAtCorner(UIWindow& window, const Loaded& layer, int n, int x, int y) {
  if (layer.motion) DrawClip(window, layer.motion->GetClip(n), *layer.spr, layer.colours, x, y, true);
}
}  // namespace

void DrawBodyAndHead(UIWindow& window, const CharLayers& layers, const CharLook& look, int x, int y, int action,
                     int frame) {
  if (CSessionIds::IsDoramJob(look.job) && SessionScripts().m_luaBridge) {
    int dx = 0, dy = 0;
    CallLuaFunction(SessionScripts().m_luaBridge, "OffsetItemPos_GetOffsetForDoram", "ddd>dd", 0, action, look.sex, &dx,
                    &dy);
    x += dx;
    y += dy;
  }
  const Loaded body = Load(layers.body, layers.bodyPalette, action, frame);
  const Loaded head = Load(layers.head, layers.hairPalette, action, frame);
  Point bodyAttach, headAttach, headOffset;
  int bodyAttr = 0, headAttr = 0;
  if (AttachOf(body.motion, &bodyAttach, &bodyAttr) && AttachOf(head.motion, &headAttach, &headAttr) &&
      bodyAttr == headAttr)
    headOffset = {bodyAttach.x - headAttach.x, bodyAttach.y - headAttach.y};
  DrawClipAtCorner(window, body, 0, x, y);
  DrawClipAtCorner(window, head, 1, x + headOffset.x, y + headOffset.y);
}

void DrawCharLayers(UIWindow& window, const CharLayers& layers, const CharLook& look, int x, int y, int action,
                    int frame, std::optional<uint32_t> loopStart, float scale) {
  // The whole figure shrinks about its feet: frames and the offsets between layers.
  const auto at = [scale](int base, int offset) { return base + static_cast<int>(std::lround(offset * scale)); };
  const Loaded robe = Load(layers.robe, {}, action, frame);
  if (robe.motion) DrawMotion(window, robe.motion, *robe.spr, robe.colours, x, y, scale);
  const Loaded body = Load(layers.body, layers.bodyPalette, action, frame);
  if (body.motion) DrawMotion(window, body.motion, *body.spr, body.colours, x, y, scale);
  Point bodyAttach, headAttach, headOffset;
  int bodyAttr = 0, headAttr = 0;
  const bool bodyHas = AttachOf(body.motion, &bodyAttach, &bodyAttr);
  const Loaded head = Load(layers.head, layers.hairPalette, action, frame);
  const bool headHas = AttachOf(head.motion, &headAttach, &headAttr);
  if (bodyHas && headHas && bodyAttr == headAttr) {
    headOffset = {bodyAttach.x - headAttach.x, bodyAttach.y - headAttach.y};
  }
  if (head.motion)
    DrawMotion(window, head.motion, *head.spr, head.colours, at(x, headOffset.x), at(y, headOffset.y), scale);

  struct Entry {
    size_t index;
    int priority;
  };
  std::vector<Entry> order;
  for (size_t i = 0; i < layers.accessories.size(); ++i) {
    if (layers.accessories[i].Set()) order.push_back({i, LayerPriority(kLayerKinds[i], look.views[i])});
  }
  std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
  for (const Entry& e : order) {
    const Loaded acc = Load(layers.accessories[e.index], {}, action, frame);
    if (!acc.motion) continue;
    // A headgear whose action has a whole multiple of the head's frames
    // plays them round while the head stands.
    const CMotion* motion = acc.motion;
    int loopFrame = 0;
    if (loopStart) {
      if (const CMotion* looped =
              CSessionIds::GetLoopAnimFrame(head.act, acc.act, action, frame, *loopStart, &loopFrame))
        motion = looped;
    }
    Point offset = headOffset;
    Point accAttach;
    int accAttr = 0;
    if (headHas && AttachOf(motion, &accAttach, &accAttr)) {
      offset.x += headAttach.x - accAttach.x;
      offset.y += headAttach.y - accAttach.y;
    }
    const int view = look.views[e.index];
    if (e.index == 1 && (view == kRaisedViews[0] || view == kRaisedViews[1])) offset.y -= kRaise;
    if (CSessionIds::IsDoramJob(look.job) && SessionScripts().m_luaBridge) {
      int dx = 0, dy = 0;
      CallLuaFunction(SessionScripts().m_luaBridge, "OffsetItemPos_GetOffsetForDoram", "ddd>dd", view, 0, look.sex, &dx,
                      &dy);
      offset.x += dx;
      offset.y += dy;
    }
    DrawMotion(window, motion, *acc.spr, acc.colours, at(x, offset.x), at(y, offset.y), scale);
  }
}
