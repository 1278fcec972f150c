// The real GL device in play-like situations, each figure beside its floor:
// - BM_GameFrameGlVsRawGl: a game-like frame at 1024 x 768 (a 64 x 64 ground
//   with light maps, 20 models of 500 faces, 200 sprites from the atlas, 10
//   windows of text) side by side with the plain GL loop of the same draws;
// - BM_SpriteAtlasMissesGl: 200 sprite frames new to the atlas every frame,
//   written into atlas cells, uploaded and drawn; memcpy_ms: copying the same
//   texels once;
// - BM_WindowsAndTextScreenGl: a screen of 24 windows whose text is drawn
//   again every frame (FreeType), composited, uploaded and drawn; raw_gl_ms:
//   the plain GL loop of the same draws (no text, no upload); memcpy_ms:
//   copying the windows' pixels once;
// - BM_ArchiveLoadsDuringPlay: a game frame plus a texture, a model and a
//   sound loaded from compressed entries of an archive; raw_inflate_ms:
//   zlib's uncompress of the same entries.
// All on llvmpipe here: compare the ratios within one run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "3dlib/actor.h"
#include "3dlib/gdi_text.h"
#include "3dlib/ground15.h"
#include "3dlib/model_res.h"
#include "3dlib/model_res_types.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "3dmath/math3d.h"
#include "app/globals.h"
#include "bench_data.h"
#include "frame_stats.h"
#include "gl_bench.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/compression.h"
#include "platform/font.h"
#include "platform/gfx_device.h"
#include "resource/bitmap_res.h"
#include "resource/file_mgr.h"
#include "resource/gnd_res.h"
#include "resource/hpak.h"
#include "resource/hpak_format.h"
#include "resource/hpak_name_key.h"
#include "resource/mem_map_file.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "resource/spr_res.h"
#include "resource/wave_res.h"
#include "smoke_run.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/hpak_writer.h"
#include "tools/map_writers.h"
#include "tools/model_writers.h"
#include "tools/picture_writer.h"
#include "tools/spr_writer.h"
#include "ui/render_adapters.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A palette sprite frame: an outline of colour inside transparent runs.
std::unique_ptr<SprImg> SpriteFrame(int w, int h, uint32_t seed) {
  const std::vector<uint8_t> pixels = bench::SpriteFramePixels(w, h, seed);
  auto img = std::make_unique<SprImg>();
  img->width = static_cast<uint16_t>(w);
  img->height = static_cast<uint16_t>(h);
  img->data = CSprRes::EncodeRle(pixels, w, h);
  return img;
}

// A window of text lines, drawn again whenever it is invalidated.
class TextWindow final : public UIWindow {
 public:
  explicit TextWindow(int seed) : m_seed(seed) {}
  void OnDraw() override {
    DrawBox(0, 0, m_w, m_h, 0xFF283048u);
    for (int line = 0; line * 14 + 16 < m_h; ++line) {
      std::string text = "Line " + std::to_string(line + m_seed) + " \xc7\xd1\xb1\xdb\xbe\xee text of a window";
      TextOut(4, 2 + line * 14, text, static_cast<int>(text.size()), 0, 12, 0xFFFFFF, line % 3 == 0);
    }
  }

 private:
  int m_seed;
};

// The windows of a screen through the window manager and the renderer.
struct Screen {
  explicit Screen(int count) {
    g_languageGroup = 0;
    plat::SetServiceCodePage(949);
    UIWindowMgr::CreateInstance();
    mgr = UIWindowMgr::GetInstance();
    adapters.Install(mgr);
    for (int i = 0; i < count; ++i) {
      auto* w = new TextWindow(i);
      w->Create(240, 120);
      w->Move(20 + (i % 4) * 250, 20 + (i / 4) * 124);
      mgr->AddWindow(w);
      windows.push_back(w);
    }
  }
  ~Screen() {
    // The adapters take themselves out of the live manager.
    adapters.Uninstall();
    UIWindowMgr::DestroyInstance();
    CFontCache::Clear();
  }
  size_t PixelBytes() const { return windows.size() * 240u * 120u * 4u; }
  UIRenderAdapters adapters;
  UIWindowMgr* mgr = nullptr;
  std::vector<TextWindow*> windows;
};

// A frame of play: ground, models, sprites and the windows.
struct GameScene {
  GameScene() : screen(10) {
    CTexMgr::CreateInstance();
    ground.LoadFromMemory(bench::GroundImage(64));
    terrain.Build(ground, {0, 1, 0}, {1, 1, 1}, {0.3f, 0.3f, 0.3f});
    model.LoadFromBytes(tools::WriteRsm(tools::MakeGridRsm(500, 2)));
    for (int i = 0; i < 20; ++i) {
      actors.push_back(std::make_unique<C3dActor>());
      actors.back()->SetModel(&model);
      actors.back()->ComputeBounds(C3dVector(0, 1, 0), C3dVector(1, 1, 1), C3dVector(0.3f, 0.3f, 0.3f));
    }
    for (int i = 0; i < 20; ++i) sprites.push_back(SpriteFrame(32 + (i % 3) * 16, 64 + (i % 2) * 32, i));
    for (int i = 0; i < 256; ++i) palette[i] = 0x8000u | static_cast<uint32_t>(i * 0x0421u & 0x7FFF);
    groundView.MakeLookAt({0, -300, -300}, {0, 0, 0}, {0, 1, 0});
  }
  // The model and actors hold textures of the manager: they go before it.
  ~GameScene() {
    actors.clear();
    model.Reset();
    CTexMgr::DestroyInstance();
  }

  void QueueSprite(const SprImg* img, const uint32_t* pal, float x, float y, float rhw) {
    float uv[4];
    CTexture* page = g_renderer->FindSpriteTexture(img, pal, uv);
    if (!page) page = g_renderer->GetSpriteTexture(img, pal, uv);
    if (!page) return;
    RPQuadFace* rp = g_renderer->GetQuadRP();
    rp->texture = page;
    const float w = img->width, h = img->height;
    const float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    const float us[4] = {uv[0], uv[2], uv[0], uv[2]}, vs[4] = {uv[1], uv[1], uv[3], uv[3]};
    for (int k = 0; k < 4; ++k) rp->verts4[k] = {xs[k], ys[k], 0.5f, rhw, 0xFFFFFFFFu, 0xFF000000u, us[k], vs[k]};
    g_renderer->AddRP(rp, 0x1);
  }

  void Queue() {
    const int rect[4] = {0, 0, 63, 63};
    terrain.DrawTiles(groundView, rect, true);
    for (size_t i = 0; i < actors.size(); ++i) {
      C3dMatrix view;
      view.MakeRotationX(kPi3d / 2);
      view.AppendTranslation(C3dVector(static_cast<float>(i % 5) * 60 - 120, static_cast<float>(i / 5) * 40 - 60, 400));
      actors[i]->Render(view, true);
    }
    for (int s = 0; s < 200; ++s)
      QueueSprite(sprites[static_cast<size_t>(s % 20)].get(), palette, static_cast<float>((s * 37) % 960),
                  static_cast<float>((s * 53) % 680), 0.002f + static_cast<float>(s) * 0.00001f);
    screen.mgr->Render();
  }

  Screen screen;
  CGndRes ground;
  C3dGround15 terrain;
  C3dModelRes model;
  std::vector<std::unique_ptr<C3dActor>> actors;
  std::vector<std::unique_ptr<SprImg>> sprites;
  uint32_t palette[256] = {};
  C3dMatrix groundView;
};

void BM_GameFrameGlVsRawGl(benchmark::State& state) {
  InitTrigTables();
  BenchGl gl(1024, 768);
  if (!gl.Ok()) return state.SkipWithError("no OpenGL device");
  GameScene scene;
  RunSideBySide(state, gl, [&] { scene.Queue(); });
}
BENCHMARK(BM_GameFrameGlVsRawGl)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(benchsupport::MinTimeOr(2.0));

void BM_SpriteAtlasMissesGl(benchmark::State& state) {
  plat::ScopedManualClock clock;
  BenchGl gl(1024, 768);
  if (!gl.Ok()) return state.SkipWithError("no OpenGL device");
  CTexMgr::CreateInstance();
  std::vector<std::unique_ptr<SprImg>> frames;
  for (int i = 0; i < 200; ++i) frames.push_back(SpriteFrame(24 + (i % 4) * 8, 40 + (i % 3) * 12, i));
  // A palette of its own every frame makes every pair new to the atlas; the
  // clock moves a quarter of the unload delay a frame so old cells are free.
  std::vector<std::vector<uint32_t>> palettes(64, std::vector<uint32_t>(256));
  for (size_t p = 0; p < palettes.size(); ++p)
    for (int i = 0; i < 256; ++i)
      palettes[p][static_cast<size_t>(i)] = 0x8000u | static_cast<uint32_t>((i + p) * 0x0421u & 0x7FFF);
  size_t texelBytes = 0;
  for (const auto& f : frames) texelBytes += static_cast<size_t>(f->width) * f->height * 2;
  std::vector<uint8_t> source(texelBytes, 0x5A), copy(texelBytes);
  size_t frame = 0;
  double memcpySeconds = 0;
  auto queue = [&] {
    const uint32_t* pal = palettes[frame % palettes.size()].data();
    for (size_t s = 0; s < frames.size(); ++s) {
      const SprImg* img = frames[s].get();
      float uv[4];
      CTexture* page = g_renderer->GetSpriteTexture(img, pal, uv);
      if (!page) continue;
      RPQuadFace* rp = g_renderer->GetQuadRP();
      rp->texture = page;
      const float x = static_cast<float>((s * 37) % 960), y = static_cast<float>((s * 53) % 680);
      const float w = img->width, h = img->height;
      const float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
      const float us[4] = {uv[0], uv[2], uv[0], uv[2]}, vs[4] = {uv[1], uv[1], uv[3], uv[3]};
      for (int k = 0; k < 4; ++k) rp->verts4[k] = {xs[k], ys[k], 0.5f, 0.002f, 0xFFFFFFFFu, 0xFF000000u, us[k], vs[k]};
      g_renderer->AddRP(rp, 0x1);
    }
    ++frame;
    clock->Advance(kUnloadDelayMs / 4 + 1);
  };
  for (int warm = 0; warm < 3; ++warm) gl.Frame(queue);
  double frameSeconds = 0;
  benchsupport::FrameTimes times;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    gl.Frame(queue);
    const auto t1 = Clock::now();
    times.Add(std::chrono::duration<double>(t1 - t0).count());
    std::memcpy(copy.data(), source.data(), texelBytes);
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    frameSeconds += std::chrono::duration<double>(t1 - t0).count();
    memcpySeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameSeconds * 1000 / n;
  state.counters["memcpy_ms"] = memcpySeconds * 1000 / n;
  state.counters["misses/frame"] = static_cast<double>(frames.size());
  times.Report(state);
  CTexMgr::DestroyInstance();
}
BENCHMARK(BM_SpriteAtlasMissesGl)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowsAndTextScreenGl(benchmark::State& state) {
  BenchGl gl(1024, 768);
  if (!gl.Ok()) return state.SkipWithError("no OpenGL device");
  CTexMgr::CreateInstance();
  {
    Screen screen(24);
    auto redraw = [&] {
      for (TextWindow* w : screen.windows) w->Invalidate();
      screen.mgr->Render();
    };
    // The plain GL loop's figure for the same draws, with no text drawn.
    RunSideBySide(state, gl, redraw);
    std::vector<uint8_t> source(screen.PixelBytes(), 0x5A), copy(source.size());
    const auto t0 = Clock::now();
    for (int i = 0; i < 100; ++i) {
      std::memcpy(copy.data(), source.data(), source.size());
      benchmark::ClobberMemory();
    }
    state.counters["memcpy_ms"] = Ms(Clock::now() - t0) / 100;
  }
  CTexMgr::DestroyInstance();
}
BENCHMARK(BM_WindowsAndTextScreenGl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(benchsupport::MinTimeOr(2.0));

// An archive of compressed pictures, models and waves, as a map's data comes.
struct Archive {
  static constexpr int kEach = 16;
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  std::vector<std::vector<uint8_t>> streams;  // every entry's zlib stream, for the floor
  std::vector<size_t> sizes;

  // Names as the game asks for them; the archive has them under their folder.
  static std::string Texture(int i) { return "bench\\wall" + std::to_string(i) + ".bmp"; }
  static std::string Model(int i) { return "bench\\house" + std::to_string(i) + ".rsm"; }
  static std::string Sound(int i) { return "bench\\step" + std::to_string(i) + ".wav"; }

  Archive() {
    tools::HPakWriter writer;
    std::mt19937 rng(3);
    std::vector<std::string> names;
    for (int i = 0; i < kEach; ++i) {
      std::vector<uint32_t> argb(256 * 256);
      for (size_t p = 0; p < argb.size(); ++p) argb[p] = 0xFF000000u | ((p / 7 + i) * 0x010203u & 0xFFFFFF);
      names.insert(names.end(), {"data\\texture\\" + Texture(i), "data\\model\\" + Model(i), "data\\wav\\" + Sound(i)});
      writer.Add(names[names.size() - 3], tools::WriteBmp24(256, 256, argb), hpak::kFlagCompressed);
      writer.Add(names[names.size() - 2], tools::WriteRsm(tools::MakeGridRsm(1500, 2)), hpak::kFlagCompressed);
      std::vector<int16_t> samples(22050);
      for (size_t s = 0; s < samples.size(); ++s) samples[s] = static_cast<int16_t>((s * 97 + i) % 8000 - 4000);
      writer.Add(names.back(), tools::WriteImaAdpcmWave(samples, 1, 22050, 512), hpak::kFlagCompressed);
    }
    // The mouse cursor the window manager draws on every frame.
    tools::SprFile cursorSprite;
    cursorSprite.paletteFrames.push_back({24, 24, std::vector<uint8_t>(24 * 24, 7)});
    for (size_t c = 0; c < cursorSprite.palette.size(); ++c) cursorSprite.palette[c] = static_cast<uint8_t>(c * 3);
    tools::ActFile cursorAction;
    tools::ActMotion motion;
    motion.layers.push_back(tools::ActLayer{});
    motion.layers.back().sprIndex = 0;
    cursorAction.actions.push_back({motion});
    writer.Add("data\\sprite\\cursors.spr", tools::WriteSpr(cursorSprite), hpak::kFlagCompressed);
    writer.Add("data\\sprite\\cursors.act", tools::WriteAct(cursorAction), hpak::kFlagCompressed);
    if (!writer.WriteFile(dir.File("bench.hpf"))) std::abort();
    CMemMapFile source(dir.File("bench.hpf").c_str());
    CHPak pak;
    if (!pak.Open(&source)) std::abort();
    for (const std::string& name : names) {
      HPakEntry e;
      if (!pak.FindEntry(CHPakNameKey(name), &e)) std::abort();
      const uint8_t* p = source.Read(static_cast<uint32_t>(hpak::kHeaderSize + e.offset), e.packedSize);
      streams.emplace_back(p, p + e.packedSize);
      sizes.push_back(e.realSize);
    }
  }
};

void BM_ArchiveLoadsDuringPlay(benchmark::State& state) {
  InitTrigTables();
  Archive archive;
  CFileMgr::CreateInstance();
  CResMgr::CreateInstance();
  RegisterResourceTypes(*CResMgr::GetInstance(), MakeModelResPrototypes());
  CFileMgr::GetInstance()->AddPak("bench.hpf");
  {
    BenchGl gl(1024, 768);
    if (!gl.Ok()) {
      state.SkipWithError("no OpenGL device");
    } else {
      GameScene scene;
      int i = 0;
      double loadSeconds = 0, frameSeconds = 0;
      benchsupport::FrameTimes times;  // the loads with their frame
      std::vector<uint8_t> out;
      for (auto _ : state) {
        const int k = i++ % Archive::kEach;
        const auto t0 = Clock::now();
        // A texture made from a picture, a model and a sound, as a map's
        // objects come into view; the texture is drawn with the frame.
        CResMgr* res = CResMgr::GetInstance();
        auto* picture = dynamic_cast<CBitmapRes*>(res->GetRes(Archive::Texture(k).c_str()));
        std::unique_ptr<CTexture> texture;
        if (picture && picture->GetData())
          texture.reset(CTexMgr::Instance()->CreateTexture(picture->GetWidth(), picture->GetHeight(),
                                                           picture->GetData(), 0, false, true));
        CRes* model = res->GetRes(Archive::Model(k).c_str());
        CRes* sound = res->GetRes(Archive::Sound(k).c_str());
        if (!texture || !model || !sound) state.SkipWithError("a resource did not load");
        const auto t1 = Clock::now();
        gl.Frame([&] {
          scene.Queue();
          if (texture) {
            RPQuadFace* rp = g_renderer->GetQuadRP();
            rp->texture = texture.get();
            const float xs[4] = {0, 256, 0, 256}, ys[4] = {0, 0, 256, 256};
            for (int v = 0; v < 4; ++v)
              rp->verts4[v] = {xs[v], ys[v], 0.5f, 0.5f, 0xFFFFFFFFu, 0xFF000000u, xs[v] / 256, ys[v] / 256};
            g_renderer->AddRP(rp, 0);
          }
        });
        const auto t2 = Clock::now();
        loadSeconds += std::chrono::duration<double>(t1 - t0).count();
        frameSeconds += std::chrono::duration<double>(t2 - t1).count();
        times.Add(std::chrono::duration<double>(t2 - t0).count());
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        texture.reset();
        res->UnloadAll();
      }
      // The floor: a bare uncompress of the same three entries of each set.
      const auto t0 = Clock::now();
      for (size_t e = 0; e < archive.streams.size(); ++e) {
        out.resize(archive.sizes[e]);
        size_t produced = 0;
        plat::Uncompress(archive.streams[e], out, &produced);
        benchmark::DoNotOptimize(out.data());
      }
      const double n = static_cast<double>(state.iterations());
      state.counters["load_ms"] = loadSeconds * 1000 / n;
      state.counters["frame_ms"] = frameSeconds * 1000 / n;
      state.counters["raw_inflate_ms"] = Ms(Clock::now() - t0) / Archive::kEach;
      times.Report(state);
    }
  }
  CResMgr::DestroyInstance();
  CFileMgr::DestroyInstance();
}
BENCHMARK(BM_ArchiveLoadsDuringPlay)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(benchsupport::MinTimeOr(2.0));

}  // namespace

BENCHMARK_MAIN();
