// The OpenGL 2.1 back end of the graphics device: a framebuffer object as the
// back buffer (RGBA8, top-down: screen row 0 is the buffer's first row),
// presented by a flipped blit; pre-transformed vertices through one vertex
// shader; texture-stage combiners turned into fragment shaders generated per
// state and cached.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gfx_device.h"
#include "platform/gfx_gl_internal.h"
#include "platform/gfx_texture.h"
#include "platform/gfx_triangles.h"
#include "platform/log.h"

namespace plat {

namespace {

// Names of textures destroyed since the device last collected them, with the
// device generation that made them (a name from an earlier device is dropped).
std::mutex g_deadMutex;
std::vector<std::pair<uint32_t, uint32_t>> g_deadNames;
std::atomic<uint32_t> g_generationCounter{0};

class GlDevice;
std::atomic<GlDevice*> g_liveDevice{nullptr};
void OnTextureRelease(GfxTexture* texture, uint32_t name, uint32_t generation);

// --- contexts -------------------------------------------------------------

class GlContext {
 public:
  virtual ~GlContext() = default;
  virtual void Swap() = 0;
  virtual bool HasWindow() const = 0;
  virtual void DrawableSize(int* w, int* h) = 0;
  virtual void SetSwapInterval(int) {}
};

// The surfaceless display is initialised once and kept for the process:
// devices come and go (every test makes its own), and initialising the
// driver again for each would cost more than the device. It is terminated
// at exit, before the leak checker stops the world: the rasteriser's worker
// threads end with it, and a checker that stops the world while they wait
// was seen to crash. Terminating unloads the driver, whose leftover
// allocations would then look leaked, so the driver modules are pinned
// (never unloaded) first.
void PinDriverModules() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != std::string_view::npos)
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

EGLDisplay g_exitDisplay = EGL_NO_DISPLAY;
void TerminateDisplayAtExit() {
  if (g_exitDisplay == EGL_NO_DISPLAY) return;
  PinDriverModules();
  eglTerminate(g_exitDisplay);
  g_exitDisplay = EGL_NO_DISPLAY;
}

class EglSurfacelessContext final : public GlContext {
 public:
  ~EglSurfacelessContext() override {
    if (m_display != EGL_NO_DISPLAY) {
      eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
      eglReleaseThread();
    }
  }
  bool Open(std::string* error) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return Fail(error, "EGL has no eglGetPlatformDisplayEXT");
    m_display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (m_display == EGL_NO_DISPLAY) return Fail(error, "no EGL surfaceless display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(m_display, &major, &minor)) {
      m_display = EGL_NO_DISPLAY;
      return Fail(error, "eglInitialize failed on the surfaceless display");
    }
    if (g_exitDisplay == EGL_NO_DISPLAY) {
      g_exitDisplay = m_display;
      std::atexit(TerminateDisplayAtExit);
    }
    if (!eglBindAPI(EGL_OPENGL_API)) return Fail(error, "EGL cannot bind desktop OpenGL");
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    m_context = eglCreateContext(m_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (m_context == EGL_NO_CONTEXT) return Fail(error, "eglCreateContext failed (no surfaceless OpenGL 2.1)");
    if (!eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context))
      return Fail(error, "eglMakeCurrent without a surface failed");
    return true;
  }
  void Swap() override { glFlush(); }
  bool HasWindow() const override { return false; }
  void DrawableSize(int* w, int* h) override { *w = *h = 0; }

 private:
  static bool Fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
  }
  EGLDisplay m_display = EGL_NO_DISPLAY;
  EGLContext m_context = EGL_NO_CONTEXT;
};

class SdlWindowContext final : public GlContext {
 public:
  explicit SdlWindowContext(SDL_Window* window) : m_window(window) {}
  ~SdlWindowContext() override {
    if (m_context) SDL_GL_DeleteContext(m_context);
  }
  bool Open(std::string* error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
      if (error) *error = std::string("SDL_GL_CreateContext failed: ") + SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    SDL_GL_SetSwapInterval(0);
    return true;
  }
  void Swap() override { SDL_GL_SwapWindow(m_window); }
  bool HasWindow() const override { return true; }
  void DrawableSize(int* w, int* h) override { SDL_GL_GetDrawableSize(m_window, w, h); }
  void SetSwapInterval(int interval) override {
    if (interval != m_interval) {
      m_interval = interval;
      SDL_GL_SetSwapInterval(interval);
    }
  }

 private:
  SDL_Window* m_window;
  SDL_GLContext m_context = nullptr;
  int m_interval = 0;
};

// --- shaders --------------------------------------------------------------

const char* const kVertexShader = R"(#version 120
attribute vec4 aPos;
attribute vec4 aDiffuse;
attribute vec4 aSpecular;
attribute vec2 aUv0;
attribute vec2 aUv1;
uniform vec2 uScale;
varying vec4 vDiffuse;
varying vec4 vSpecular;
varying vec2 vUv0;
varying vec2 vUv1;
void main() {
  // w = 1/rhw makes the interpolation perspective-correct; a reciprocal depth
  // that is not a positive finite number (0, negative, NaN) draws flat.
  float rhw = aPos.w;
  float w = (rhw > 1e-20 && rhw < 1e20) ? 1.0 / rhw : 1.0;
  vec2 ndc = aPos.xy * uScale - 1.0;
  gl_Position = vec4(ndc * w, (aPos.z * 2.0 - 1.0) * w, w);
  vDiffuse = aDiffuse.bgra;
  vSpecular = aSpecular.bgra;
  vUv0 = aUv0;
  vUv1 = aUv1;
}
)";

const char* const kBlitFragmentShader = R"(#version 120
uniform sampler2D uTex0;
uniform float uKey;
varying vec2 vUv0;
void main() {
  vec4 t = texture2D(uTex0, vUv0);
  if (uKey > 0.5 && t.a < 0.5) discard;
  gl_FragColor = vec4(t.rgb, 1.0);
}
)";

struct StageKey {
  uint8_t colorOp = 0, colorArg1 = 0, colorArg2 = 0, alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
  uint8_t texCoord = 0, keyed = 0;
};
constexpr int kShaderStages = 2;
using ShaderKey = std::array<uint8_t, kShaderStages * 8 + 3>;

std::string ArgBase(uint32_t arg, int stage) {
  switch (arg & 0xF) {
    case 0:
      return "vDiffuse";
    case 1:
      return stage == 0 ? "vDiffuse" : "cur";
    case 2:
      return "t" + std::to_string(stage);
    case 4:
      return "vSpecular";
    default:
      return "vec4(1.0)";
  }
}

std::string ColorArg(uint32_t arg, int stage) {
  std::string base = ArgBase(arg, stage);
  std::string v = (arg & 0x20) ? "vec3(" + base + ".a)" : base + ".rgb";
  return (arg & 0x10) ? "(vec3(1.0) - " + v + ")" : v;
}

std::string AlphaArg(uint32_t arg, int stage) {
  std::string v = ArgBase(arg, stage) + ".a";
  return (arg & 0x10) ? "(1.0 - " + v + ")" : v;
}

std::string Combine(uint32_t op, const std::string& a1, const std::string& a2, const std::string& a1Alpha, int stage) {
  const std::string t = "t" + std::to_string(stage);
  switch (op) {
    case d3d::kTopSelectArg2:
      return a2;
    case d3d::kTopModulate:
      return a1 + " * " + a2;
    case d3d::kTopModulate2x:
      return "clamp(2.0 * " + a1 + " * " + a2 + ", 0.0, 1.0)";
    case d3d::kTopModulate4x:
      return "clamp(4.0 * " + a1 + " * " + a2 + ", 0.0, 1.0)";
    case d3d::kTopAdd:
      return "clamp(" + a1 + " + " + a2 + ", 0.0, 1.0)";
    case d3d::kTopAddSigned:
      return "clamp(" + a1 + " + " + a2 + " - 0.5, 0.0, 1.0)";
    case d3d::kTopAddSigned2x:
      return "clamp(2.0 * (" + a1 + " + " + a2 + " - 0.5), 0.0, 1.0)";
    case d3d::kTopSubtract:
      return "clamp(" + a1 + " - " + a2 + ", 0.0, 1.0)";
    case d3d::kTopAddSmooth:
      return "clamp(" + a1 + " + " + a2 + " - " + a1 + " * " + a2 + ", 0.0, 1.0)";
    case d3d::kTopBlendDiffuseAlpha:
      return "mix(" + a2 + ", " + a1 + ", vDiffuse.a)";
    case d3d::kTopBlendTextureAlpha:
      return "mix(" + a2 + ", " + a1 + ", " + t + ".a)";
    case 16:
      return "mix(" + a2 + ", " + a1 + ", cur.a)";
    case d3d::kTopModulateAlphaAddColor:
      if (!a1Alpha.empty()) return "clamp(" + a1 + " + " + a1Alpha + " * " + a2 + ", 0.0, 1.0)";
      return a1;
    default:
      return a1;  // SELECTARG1 and operations the engine never sets
  }
}

std::string FragmentSource(const ShaderKey& key) {
  std::string s =
      "#version 120\nuniform sampler2D uTex0;\nuniform sampler2D uTex1;\nuniform vec4 uFogColor;\n"
      "uniform float uAlphaRef;\nvarying vec4 vDiffuse;\nvarying vec4 vSpecular;\nvarying vec2 vUv0;\n"
      "varying vec2 vUv1;\nvoid main() {\n  vec4 cur = vDiffuse;\n";
  const uint8_t colorKey = key[kShaderStages * 8 + 2];
  for (int stage = 0; stage < kShaderStages; ++stage) {
    const uint8_t* k = &key[stage * 8];
    const uint32_t colorOp = k[0];
    if (colorOp == d3d::kTopDisable || colorOp == 0) break;
    const std::string t = "t" + std::to_string(stage);
    s += "  vec4 " + t + " = texture2D(uTex" + std::to_string(stage) + ", " + (k[6] ? "vUv1" : "vUv0") + ");\n";
    if (k[7]) {
      // A colour-keyed texture: keyed texels were stored with alpha 0.
      if (colorKey) s += "  if (" + t + ".a < 0.5) discard;\n";
      s += "  " + t + ".a = 1.0;\n";
    }
    const std::string a1Alpha = AlphaArg(k[1] & ~0x20u, stage);
    s += "  vec3 c" + std::to_string(stage) + " = " +
         Combine(colorOp, ColorArg(k[1], stage), ColorArg(k[2], stage), a1Alpha, stage) + ";\n";
    std::string alpha = "cur.a";
    if (k[3] != d3d::kTopDisable && k[3] != 0)
      alpha = Combine(k[3] == d3d::kTopModulateAlphaAddColor ? d3d::kTopSelectArg1 : k[3], AlphaArg(k[4], stage),
                      AlphaArg(k[5], stage), "", stage);
    s += "  cur = vec4(c" + std::to_string(stage) + ", " + alpha + ");\n";
  }
  const uint8_t alphaFunc = key[kShaderStages * 8];
  if (alphaFunc != 0 && alphaFunc != d3d::kCmpAlways) {
    // The alpha test compares 8-bit integers, as the hardware it was tuned on did.
    static const char* const ops[] = {"", "false", "<", "==", "<=", ">", "!=", ">="};
    s += "  float ai = floor(cur.a * 255.0 + 0.5);\n";
    if (alphaFunc == d3d::kCmpNever || alphaFunc > 8)
      s += "  discard;\n";
    else
      s += std::string("  if (!(ai ") + ops[alphaFunc] + " uAlphaRef)) discard;\n";
  }
  if (key[kShaderStages * 8 + 1]) s += "  cur.rgb = mix(uFogColor.rgb, cur.rgb, vSpecular.a);\n";
  s += "  gl_FragColor = cur;\n}\n";
  return s;
}

GLuint CompileShader(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    TOLV_LOG(kError, "gfx", "shader compile failed: %s\n%s", log, source);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

struct Program {
  GLuint program = 0;
  GLint scale = -1, tex0 = -1, tex1 = -1, fogColor = -1, alphaRef = -1, key = -1;
  // The uniform values last given to this program, so an unchanged one is not sent again.
  float sentScale[2] = {-1.0f, -1.0f};
  float sentAlphaRef = -1.0f;
  uint32_t sentFogColor = 0;
  bool fogSent = false;
};

Program LinkProgram(GLuint vertex, const std::string& fragmentSource) {
  Program p;
  GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource.c_str());
  if (!vertex || !fragment) return p;
  p.program = glCreateProgram();
  glAttachShader(p.program, vertex);
  glAttachShader(p.program, fragment);
  glBindAttribLocation(p.program, 0, "aPos");
  glBindAttribLocation(p.program, 1, "aDiffuse");
  glBindAttribLocation(p.program, 2, "aSpecular");
  glBindAttribLocation(p.program, 3, "aUv0");
  glBindAttribLocation(p.program, 4, "aUv1");
  glLinkProgram(p.program);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p.program, sizeof log, nullptr, log);
    TOLV_LOG(kError, "gfx", "program link failed: %s", log);
    glDeleteProgram(p.program);
    p.program = 0;
    return p;
  }
  p.scale = glGetUniformLocation(p.program, "uScale");
  p.tex0 = glGetUniformLocation(p.program, "uTex0");
  p.tex1 = glGetUniformLocation(p.program, "uTex1");
  p.fogColor = glGetUniformLocation(p.program, "uFogColor");
  p.alphaRef = glGetUniformLocation(p.program, "uAlphaRef");
  p.key = glGetUniformLocation(p.program, "uKey");
  glUseProgram(p.program);
  if (p.tex0 >= 0) glUniform1i(p.tex0, 0);
  if (p.tex1 >= 0) glUniform1i(p.tex1, 1);
  return p;
}

GLenum BlendFactor(uint32_t f) {
  switch (f) {
    case d3d::kBlendZero:
      return GL_ZERO;
    case d3d::kBlendOne:
      return GL_ONE;
    case d3d::kBlendSrcColor:
      return GL_SRC_COLOR;
    case d3d::kBlendInvSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case d3d::kBlendSrcAlpha:
      return GL_SRC_ALPHA;
    case d3d::kBlendInvSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
    case d3d::kBlendDestAlpha:
      return GL_DST_ALPHA;
    case d3d::kBlendInvDestAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
    case d3d::kBlendDestColor:
      return GL_DST_COLOR;
    case d3d::kBlendInvDestColor:
      return GL_ONE_MINUS_DST_COLOR;
    case 11:
      return GL_SRC_ALPHA_SATURATE;
    case 12:
      return GL_SRC_ALPHA;  // BOTHSRCALPHA (source side)
    case 13:
      return GL_ONE_MINUS_SRC_ALPHA;  // BOTHINVSRCALPHA (source side)
    default:
      return GL_ONE;
  }
}

GLenum DepthFunc(uint32_t f) {
  switch (f) {
    case d3d::kCmpNever:
      return GL_NEVER;
    case d3d::kCmpLess:
      return GL_LESS;
    case d3d::kCmpEqual:
      return GL_EQUAL;
    case d3d::kCmpLessEqual:
      return GL_LEQUAL;
    case d3d::kCmpGreater:
      return GL_GREATER;
    case d3d::kCmpNotEqual:
      return GL_NOTEQUAL;
    case d3d::kCmpGreaterEqual:
      return GL_GEQUAL;
    default:
      return GL_ALWAYS;
  }
}

GLint AddressMode(uint32_t a) {
  switch (a) {
    case d3d::kAddressMirror:
      return GL_MIRRORED_REPEAT;
    case d3d::kAddressClamp:
      return GL_CLAMP_TO_EDGE;  // Direct3D clamp never samples a border
    case d3d::kAddressBorder:
      return GL_CLAMP_TO_BORDER;
    default:
      return GL_REPEAT;
  }
}

// --- the device -----------------------------------------------------------

struct Target {
  GLuint fbo = 0;
  GLuint color = 0;
  GLuint depth = 0;
};

class GlDevice final : public IGfxDevice {
 private:
  struct Applied {
    bool valid = false;
    bool blend = false, depthTest = false, depthWrite = false, cull = false;
    GLenum src = 0, dst = 0, depthFunc = 0, cullFace = 0;
    bool alphaWrite = false;
    bool operator==(const Applied&) const = default;
  };
  struct StageState {
    GfxTexture* texture = nullptr;
    uint32_t sampler = 0;
    uint32_t border = 0;
    bool operator==(const StageState&) const = default;
  };
  struct DrawState {
    Program* program = nullptr;
    float scale[2] = {0, 0};
    float alphaRef = 0;
    uint32_t fogColor = 0;
    StageState stages[kShaderStages];
    Applied fixed;
    bool operator==(const DrawState&) const = default;
  };
  // Held triangles: at most this many vertices and indices go to GL in one draw.
  static constexpr uint32_t kMaxBatchVertices = 1u << 20;
  static constexpr size_t kMaxBatchIndices = 3u << 20;

  // GL state was changed behind the caches: the next draw sets it afresh.
  void ForgetGlState() {
    m_applied.valid = false;
    m_stateValid = false;
  }

 public:
  GlDevice(const GfxDeviceConfig& config, std::unique_ptr<GlContext> context)
      : m_config(config), m_context(std::move(context)), m_thread(std::this_thread::get_id()) {
    m_generation = ++g_generationCounter;
  }

  ~GlDevice() override {
    FlushBatch();
    g_liveDevice.store(nullptr);
    SetGfxTextureReleaseHook(nullptr);
    CollectGarbage();
    for (GLsync fence : m_frameFences)
      if (fence) glDeleteSync(fence);
    for (auto& [source, p] : m_programsBySource)
      if (p.program) glDeleteProgram(p.program);
    if (m_blit.program) glDeleteProgram(m_blit.program);
    if (m_vertexShader) glDeleteShader(m_vertexShader);
    DeleteTarget(m_back);
    DeleteTarget(m_copy);
    if (m_rtFbo) glDeleteFramebuffers(1, &m_rtFbo);
    if (m_rtDepth) glDeleteRenderbuffers(1, &m_rtDepth);
    GLuint names[] = {m_white, m_scratch};
    glDeleteTextures(2, names);
    glFinish();
  }

  bool Open(std::string* error) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    m_caps.maxTextureWidth = m_caps.maxTextureHeight = static_cast<uint32_t>(std::min(maxSize, 4096));
    m_caps.maxTextureBlendStages = kShaderStages;
    m_hasFences = HasFenceSync();
    if (!MakeTarget(m_back, m_config.width, m_config.height, true, m_config.stencil) ||
        !MakeTarget(m_copy, m_config.width, m_config.height, false, false)) {
      if (error) *error = "cannot make the back buffer framebuffer";
      return false;
    }
    m_vertexShader = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    m_blit = LinkProgram(m_vertexShader, kBlitFragmentShader);
    if (!m_blit.program) {
      if (error) *error = "cannot build the shaders";
      return false;
    }
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    glGenTextures(1, &m_scratch);
    glBindTexture(GL_TEXTURE_2D, m_scratch);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    BindTarget();
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (int i = 0; i < 5; ++i) glEnableVertexAttribArray(i);
    g_liveDevice.store(this);
    SetGfxTextureReleaseHook(&OnTextureRelease);
    return glGetError() == GL_NO_ERROR;
  }

  uint32_t Width() const override { return m_config.width; }
  uint32_t Height() const override { return m_config.height; }
  bool IsFullScreen() const override { return m_config.fullScreen; }

  void SetTransform(uint32_t, const float*) override {}  // vertices arrive transformed
  void SetLight(uint32_t, const GfxLight&) override {}   // no lit vertices are drawn
  void LightEnable(uint32_t, bool) override {}

  // Any change of a state that a draw reads makes the next draw work out
  // its GL state again; setting a state to the value it has is free.
  void SetRenderState(uint32_t state, uint32_t value) override {
    if (state < d3d::kRenderStateCount && GetRenderState(state) == value) return;
    IGfxDevice::SetRenderState(state, value);
    m_stateChanged = true;
  }
  void SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override {
    if (stage < d3d::kStageCount && state < d3d::kTextureStageStateCount && state != d3d::kTssAddress &&
        GetTextureStageState(stage, state) == value)
      return;
    IGfxDevice::SetTextureStageState(stage, state, value);
    m_stateChanged = true;
  }
  void SetTexture(uint32_t stage, GfxTexture* texture) override {
    if (GetTexture(stage) == texture) return;
    IGfxDevice::SetTexture(stage, texture);
    m_stateChanged = true;
  }

  void DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount) override {
    Draw(type, fvf, vertices, vertexCount, nullptr, 0);
  }

  void DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount,
                            const uint16_t* indices, uint32_t indexCount) override {
    if (!indices || indexCount == 0) return;
    Draw(type, fvf, vertices, vertexCount, indices, indexCount);
  }

  void Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil) override {
    FlushBatch();
    // Clears ignore the write masks and the scissor, as they did on the old device.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    ForgetGlState();
    GLbitfield bits = 0;
    if (flags & d3d::kClearTarget) {
      const float a = m_target ? ((color >> 24) & 0xFF) / 255.0f : 1.0f;  // the screen's alpha is always 1
      glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f, a);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & d3d::kClearZBuffer) {
      glClearDepth(std::clamp(z, 0.0f, 1.0f));
      bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & d3d::kClearStencil) && m_config.stencil) {
      glClearStencil(static_cast<GLint>(stencil));
      bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
  }

  bool BeginScene() override {
    CollectGarbage();
    return true;
  }
  void EndScene() override { FlushBatch(); }

  bool Present(bool wait) override {
    FlushBatch();
    if (!m_context->HasWindow()) {
      EndPresentedFrame();
      return true;
    }
    int dw = 0, dh = 0;
    m_context->DrawableSize(&dw, &dh);
    // Letterbox: the largest rectangle of the frame's aspect that fits.
    int w = dw, h = dh;
    if (static_cast<int64_t>(dw) * m_config.height > static_cast<int64_t>(dh) * m_config.width)
      w = static_cast<int>(static_cast<int64_t>(dh) * m_config.width / std::max(m_config.height, 1u));
    else
      h = static_cast<int>(static_cast<int64_t>(dw) * m_config.height / std::max(m_config.width, 1u));
    const int x = (dw - w) / 2, y = (dh - h) / 2;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_back.fbo);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Flipped: the back buffer is stored top-down, the window bottom-up.
    glBlitFramebuffer(0, 0, m_config.width, m_config.height, x, y + h, x + w, y, GL_COLOR_BUFFER_BIT,
                      w == static_cast<int>(m_config.width) ? GL_NEAREST : GL_LINEAR);
    m_context->SetSwapInterval(wait ? 1 : 0);
    m_context->Swap();
    EndPresentedFrame();
    ForgetGlState();
    BindTarget();
    return true;
  }

  bool LockBackBuffer(GfxBackBufferLock* lock, bool readOnly) override {
    if (m_locked) return false;
    FlushBatch();
    m_lockPixels.resize(static_cast<size_t>(m_config.width) * m_config.height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_back.fbo);
    glReadPixels(0, 0, m_config.width, m_config.height, GL_BGRA, GL_UNSIGNED_BYTE, m_lockPixels.data());
    BindTarget();
    m_locked = true;
    m_lockWrite = !readOnly;
    lock->bits = reinterpret_cast<uint8_t*>(m_lockPixels.data());
    lock->pitch = m_config.width * 4;
    lock->bitCount = 32;
    lock->width = m_config.width;
    lock->height = m_config.height;
    return true;
  }

  void UnlockBackBuffer() override {
    if (!m_locked) return;
    m_locked = false;
    if (!m_lockWrite) return;
    for (uint32_t& p : m_lockPixels) p |= 0xFF000000u;
    glBindTexture(GL_TEXTURE_2D, m_back.color);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_config.width, m_config.height, GL_BGRA, GL_UNSIGNED_BYTE,
                    m_lockPixels.data());
    m_bound[0] = m_bound[1] = 0;
    ForgetGlState();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  void SaveScreen() override { CopyTarget(m_back, m_copy); }
  void RestoreScreen() override { CopyTarget(m_copy, m_back); }

  void BlitPixels(const uint32_t* pixels, uint32_t pitchPixels, const GfxRect& src, const GfxRect& dst,
                  bool colorKey) override {
    if (!pixels || src.Width() <= 0 || src.Height() <= 0 || dst.Width() <= 0 || dst.Height() <= 0) return;
    FlushBatch();
    m_blitPixels.resize(static_cast<size_t>(src.Width()) * src.Height());
    for (int32_t y = 0; y < src.Height(); ++y) {
      const uint32_t* row = pixels + static_cast<size_t>(src.top + y) * pitchPixels + src.left;
      uint32_t* out = &m_blitPixels[static_cast<size_t>(y) * src.Width()];
      for (int32_t x = 0; x < src.Width(); ++x)
        out[x] = (colorKey && (row[x] & 0xFFFFFF) == 0xFF00FF) ? 0u : (row[x] | 0xFF000000u);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_scratch);
    m_bound[0] = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, src.Width(), src.Height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 m_blitPixels.data());
    glUseProgram(m_blit.program);
    glUniform2f(m_blit.scale, 2.0f / TargetWidth(), 2.0f / TargetHeight());
    glUniform1f(m_blit.key, colorKey ? 1.0f : 0.0f);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, m_target ? GL_TRUE : GL_FALSE);
    const float l = static_cast<float>(dst.left), t = static_cast<float>(dst.top);
    const float r = static_cast<float>(dst.right), b = static_cast<float>(dst.bottom);
    struct V {
      float x, y, z, rhw;
      uint32_t diffuse, specular;
      float u, v;
    } quad[4] = {{l, t, 0, 1, ~0u, ~0u, 0, 0},
                 {r, t, 0, 1, ~0u, ~0u, 1, 0},
                 {l, b, 0, 1, ~0u, ~0u, 0, 1},
                 {r, b, 0, 1, ~0u, ~0u, 1, 1}};
    SetPointers(d3d::kFvfTLVertex, quad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ForgetGlState();
    m_currentProgram = 0;
  }

  bool SetRenderTarget(GfxTexture* target) override {
    if (target && target->Format() != GfxFormat::k8888) return false;
    FlushBatch();
    m_target = target;
    if (target) {
      Upload(*target);
      const uint32_t w = target->Width(), h = target->Height();
      if (!m_rtFbo) glGenFramebuffers(1, &m_rtFbo);
      if (!m_rtDepth) glGenRenderbuffers(1, &m_rtDepth);
      if (m_rtDepthW != w || m_rtDepthH != h) {
        glBindRenderbuffer(GL_RENDERBUFFER, m_rtDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
        m_rtDepthW = w;
        m_rtDepthH = h;
      }
      glBindFramebuffer(GL_FRAMEBUFFER, m_rtFbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->Store().name, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_rtDepth);
      target->Store().gpuNewer = true;
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        m_target = nullptr;
        BindTarget();
        return false;
      }
    }
    BindTarget();
    ForgetGlState();
    return true;
  }

  GfxTexture* GetRenderTarget() const override { return m_target; }

  void CollectGarbage() override {
    std::vector<std::pair<uint32_t, uint32_t>> dead;
    {
      std::lock_guard lock(g_deadMutex);
      dead.swap(g_deadNames);
    }
    if (!dead.empty()) FlushBatch();  // the held draws may sample a name about to go
    for (auto [name, generation] : dead) {
      if (generation != m_generation) continue;
      GLuint n = name;
      for (GLuint& b : m_bound)
        if (b == n) b = 0;
      ForgetGlState();
      glDeleteTextures(1, &n);
    }
  }

  void Finish() override {
    FlushBatch();
    glFinish();
  }
  uint64_t BackEndDraws() const override { return m_glDraws; }
  uint32_t FramesInFlight() const override {
    uint32_t n = 0;
    for (GLsync fence : m_frameFences) {
      GLint status = GL_SIGNALED;
      if (fence) glGetSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
      n += status != GL_SIGNALED;
    }
    return n;
  }
  void ResetBackEndState() override {
    FlushBatch();
    ForgetGlState();
    m_currentProgram = 0;
    m_bound[0] = m_bound[1] = 0;
    BindTarget();
  }

  void TextureDestroyed(GfxTexture* texture) {
    if (std::this_thread::get_id() != m_thread) return;
    ForgetTexture(texture);
    m_stateChanged = true;
    if (m_target == texture) SetRenderTarget(nullptr);
  }

 private:
  static GLenum PrimitiveMode(uint32_t type) {
    switch (type) {
      case 1:
        return GL_POINTS;
      case 2:
        return GL_LINES;
      case 3:
        return GL_LINE_STRIP;
      case d3d::kTriangleStrip:
        return GL_TRIANGLE_STRIP;
      case d3d::kTriangleFan:
        return GL_TRIANGLE_FAN;
      default:
        return GL_TRIANGLES;
    }
  }

  static bool HasFenceSync() {
    GLint major = 0, minor = 0;
    if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
      std::sscanf(version, "%d.%d", &major, &minor);
    if (major > 3 || (major == 3 && minor >= 2)) return true;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string_view list = extensions ? extensions : "";
    for (size_t at = 0; at < list.size();) {
      const size_t end = std::min(list.find(' ', at), list.size());
      if (list.substr(at, end - at) == "GL_ARB_sync") return true;
      at = end + 1;
    }
    return false;
  }

  float TargetWidth() const { return static_cast<float>(m_target ? m_target->Width() : m_config.width); }
  float TargetHeight() const { return static_cast<float>(m_target ? m_target->Height() : m_config.height); }

  bool MakeTarget(Target& t, uint32_t w, uint32_t h, bool depth, bool stencil) {
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (depth) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
      if (stencil) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }

  static void DeleteTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
  }

  void CopyTarget(const Target& from, const Target& to) {
    FlushBatch();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlitFramebuffer(0, 0, m_config.width, m_config.height, 0, 0, m_config.width, m_config.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    ForgetGlState();
    BindTarget();
  }

  void BindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_target ? m_rtFbo : m_back.fbo);
    glViewport(0, 0, static_cast<GLsizei>(TargetWidth()), static_cast<GLsizei>(TargetHeight()));
  }

  // Makes the texture's back-end name current and uploads what changed.
  void Upload(GfxTexture& texture) {
    GfxTexture::BackEnd& store = texture.Store();
    std::lock_guard lock(store.mutex);
    if (!NeedsUpload(store)) {
      store.gpuNewer = false;
      return;
    }
    glActiveTexture(GL_TEXTURE0 + 7);  // a unit the draws never use, so stage bindings stay known
    if (store.name == 0 || store.generation != m_generation) {
      GLuint name = 0;
      glGenTextures(1, &name);
      store.name = name;
      store.generation = m_generation;
      store.samplerKey = 0xFFFFFFFFu;
      glBindTexture(GL_TEXTURE_2D, name);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(texture.LevelCount() - 1));
      for (uint32_t level = 0; level < texture.LevelCount(); ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, texture.LevelWidth(level), texture.LevelHeight(level), 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, nullptr);
        store.dirty[level] = {0, 0, static_cast<int32_t>(texture.LevelWidth(level)),
                              static_cast<int32_t>(texture.LevelHeight(level))};
      }
    } else {
      glBindTexture(GL_TEXTURE_2D, store.name);
    }
    for (uint32_t level = 0; level < texture.LevelCount(); ++level) {
      GfxRect& r = store.dirty[level];
      if (r.Width() <= 0 || r.Height() <= 0) continue;
      const uint32_t lw = texture.LevelWidth(level);
      const uint8_t* base = store.levels[level].data();
      const size_t bpp = GfxBytesPerTexel(texture.Format());
      const uint8_t* first = base + (static_cast<size_t>(r.top) * lw + r.left) * bpp;
      glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(lw));
      switch (texture.Format()) {
        case GfxFormat::k1555:
          glTexSubImage2D(GL_TEXTURE_2D, level, r.left, r.top, r.Width(), r.Height(), GL_BGRA,
                          GL_UNSIGNED_SHORT_1_5_5_5_REV, first);
          break;
        case GfxFormat::k4444:
          glTexSubImage2D(GL_TEXTURE_2D, level, r.left, r.top, r.Width(), r.Height(), GL_BGRA,
                          GL_UNSIGNED_SHORT_4_4_4_4_REV, first);
          break;
        case GfxFormat::k8888:
          glTexSubImage2D(GL_TEXTURE_2D, level, r.left, r.top, r.Width(), r.Height(), GL_BGRA, GL_UNSIGNED_BYTE, first);
          break;
        case GfxFormat::k565Keyed: {
          // Keyed texels become transparent black; the shader decides whether
          // the key applies (COLORKEYENABLE).
          m_convert.resize(static_cast<size_t>(r.Width()) * r.Height());
          for (int32_t y = 0; y < r.Height(); ++y) {
            const uint8_t* row = first + static_cast<size_t>(y) * lw * 2;
            for (int32_t x = 0; x < r.Width(); ++x) {
              const uint32_t t = row[x * 2] | (row[x * 2 + 1] << 8);
              uint32_t argb = 0;
              if (t != 0xF81F) {
                const uint32_t r5 = t >> 11, g6 = (t >> 5) & 0x3F, b5 = t & 0x1F;
                argb = 0xFF000000u | (((r5 << 3) | (r5 >> 2)) << 16) | (((g6 << 2) | (g6 >> 4)) << 8) |
                       ((b5 << 3) | (b5 >> 2));
              }
              m_convert[static_cast<size_t>(y) * r.Width() + x] = argb;
            }
          }
          glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
          glTexSubImage2D(GL_TEXTURE_2D, level, r.left, r.top, r.Width(), r.Height(), GL_BGRA, GL_UNSIGNED_BYTE,
                          m_convert.data());
          break;
        }
      }
      r = {};
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    store.gpuNewer = false;
    glActiveTexture(GL_TEXTURE0);
  }

  // The caller holds the store's lock.
  bool NeedsUpload(const GfxTexture::BackEnd& store) const {
    if (store.name == 0 || store.generation != m_generation) return true;
    for (const GfxRect& r : store.dirty)
      if (r.Width() > 0 && r.Height() > 0) return true;
    return false;
  }

  // The sampling state a stage asks of its texture: filters and addressing.
  uint32_t SamplerKey(uint32_t stage, const GfxTexture& texture) const {
    const uint32_t mag = GetTextureStageState(stage, d3d::kTssMagFilter);
    const uint32_t min = GetTextureStageState(stage, d3d::kTssMinFilter);
    const uint32_t mip = texture.LevelCount() > 1 ? GetTextureStageState(stage, d3d::kTssMipFilter) : d3d::kMipNone;
    const uint32_t au = GetTextureStageState(stage, d3d::kTssAddressU);
    const uint32_t av = GetTextureStageState(stage, d3d::kTssAddressV);
    return (mag & 7) | (min & 7) << 3 | (mip & 7) << 6 | (au & 7) << 9 | (av & 7) << 12;
  }

  // Binds the stage's texture (uploading what changed) and gives the texture
  // object the stage's sampling state.
  void BindStage(uint32_t stage, const StageState& want) {
    GfxTexture* texture = want.texture;
    if (texture) Upload(*texture);
    const GLuint name = texture ? texture->Store().name : m_white;
    bool active = false;
    if (m_bound[stage] != name) {
      glActiveTexture(GL_TEXTURE0 + stage);
      active = true;
      glBindTexture(GL_TEXTURE_2D, name);
      m_bound[stage] = name;
    }
    if (!texture) return;
    // Sampling state lives in the texture object in GL and per stage in the
    // engine's model: re-apply when the stage's state differs from the last.
    GfxTexture::BackEnd& store = texture->Store();
    const uint32_t key = want.sampler;
    const uint32_t au = (key >> 9) & 7, av = (key >> 12) & 7;
    if (store.samplerKey == key && (au != d3d::kAddressBorder && av != d3d::kAddressBorder)) return;
    if (!active) glActiveTexture(GL_TEXTURE0 + stage);
    store.samplerKey = key;
    const uint32_t mag = key & 7, min = (key >> 3) & 7, mip = (key >> 6) & 7;
    const bool linearMin = min == d3d::kFilterLinear || min == 3;
    GLint minFilter = linearMin ? GL_LINEAR : GL_NEAREST;
    // A texture without mip levels never gets a mip filter: it would sample nothing.
    if (mip == d3d::kMipPoint) minFilter = linearMin ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (mip == d3d::kMipLinear) minFilter = linearMin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag == d3d::kFilterLinear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, AddressMode(au));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, AddressMode(av));
    const uint32_t border = want.border;
    const float bc[4] = {((border >> 16) & 0xFF) / 255.0f, ((border >> 8) & 0xFF) / 255.0f, (border & 0xFF) / 255.0f,
                         ((border >> 24) & 0xFF) / 255.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, bc);
  }

  ShaderKey MakeKey() const {
    ShaderKey key{};
    const bool colorKey = GetRenderState(d3d::kRsColorKeyEnable) != 0;
    for (int stage = 0; stage < kShaderStages; ++stage) {
      uint8_t* k = &key[stage * 8];
      k[0] = static_cast<uint8_t>(GetTextureStageState(stage, d3d::kTssColorOp));
      // Stage 0 without a texture samples opaque white (untextured drawing);
      // a later stage without one ends the cascade, as the engine leaves
      // stage 1 set up for light maps while nothing is bound there.
      if (stage > 0 && !GetTexture(stage)) k[0] = d3d::kTopDisable;
      if (k[0] == 0 || k[0] == d3d::kTopDisable) {
        k[0] = d3d::kTopDisable;
        break;
      }
      k[1] = static_cast<uint8_t>(GetTextureStageState(stage, d3d::kTssColorArg1));
      k[2] = static_cast<uint8_t>(GetTextureStageState(stage, d3d::kTssColorArg2));
      k[3] = static_cast<uint8_t>(GetTextureStageState(stage, d3d::kTssAlphaOp));
      k[4] = static_cast<uint8_t>(GetTextureStageState(stage, d3d::kTssAlphaArg1));
      k[5] = static_cast<uint8_t>(GetTextureStageState(stage, d3d::kTssAlphaArg2));
      k[6] = (GetTextureStageState(stage, d3d::kTssTexCoordIndex) & 0xFFFF) ? 1 : 0;
      GfxTexture* t = GetTexture(stage);
      k[7] = (t && t->Format() == GfxFormat::k565Keyed) ? 1 : 0;
    }
    key[kShaderStages * 8] =
        GetRenderState(d3d::kRsAlphaTestEnable) ? static_cast<uint8_t>(GetRenderState(d3d::kRsAlphaFunc)) : 0;
    key[kShaderStages * 8 + 1] = GetRenderState(d3d::kRsFogEnable) ? 1 : 0;
    key[kShaderStages * 8 + 2] = colorKey ? 1 : 0;
    return key;
  }

  void SetPointers(uint32_t fvf, const void* vertices) {
    const auto* base = static_cast<const uint8_t*>(vertices);
    const GLsizei stride = static_cast<GLsizei>(GfxVertexStride(fvf));
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, base);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 16);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 20);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, base + 24);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, base + (fvf == d3d::kFvfTLVertex2 ? 32 : 24));
  }

  // Everything a draw's GL state follows from, worked out from the engine's
  // states without touching GL.
  DrawState WantedState() {
    DrawState want;
    const ShaderKey key = MakeKey();
    if (m_lastProgram && m_lastKey == key) {
      want.program = m_lastProgram;
    } else {
      auto it = m_programs.find(key);
      if (it == m_programs.end()) {
        // Keys that differ only in what the shader does not read make the
        // same source: they share one program, so switching between them
        // costs nothing.
        std::string source = FragmentSource(key);
        auto shared = m_programsBySource.find(source);
        if (shared == m_programsBySource.end()) {
          shared = m_programsBySource.emplace(source, LinkProgram(m_vertexShader, source)).first;
          // Linking made the new program current; held draws go out with theirs.
          glUseProgram(m_currentProgram);
        }
        it = m_programs.emplace(key, &shared->second).first;
      }
      want.program = it->second;
      m_lastKey = key;
      m_lastProgram = want.program;
    }
    want.scale[0] = 2.0f / TargetWidth();
    want.scale[1] = 2.0f / TargetHeight();
    want.alphaRef = static_cast<float>(GetRenderState(d3d::kRsAlphaRef) & 0xFF);
    want.fogColor = GetRenderState(d3d::kRsFogColor);
    for (uint32_t stage = 0; stage < kShaderStages; ++stage) {
      StageState& st = want.stages[stage];
      st.texture = GetTexture(stage);
      if (!st.texture) continue;
      st.sampler = SamplerKey(stage, *st.texture);
      st.border = GetTextureStageState(stage, d3d::kTssBorderColor);
    }
    want.fixed = WantedFixedState();
    return want;
  }

  // True when a bound texture has texels the GPU has not seen yet.
  bool TexturesChanged(const DrawState& state) {
    for (const StageState& st : state.stages) {
      if (!st.texture) continue;
      GfxTexture::BackEnd& store = st.texture->Store();
      std::lock_guard lock(store.mutex);
      if (NeedsUpload(store)) return true;
    }
    return false;
  }

  void ApplyState(const DrawState& want) {
    const Program& p = *want.program;
    if (m_currentProgram != p.program) {
      glUseProgram(p.program);
      m_currentProgram = p.program;
    }
    Program& sent = *want.program;
    if (sent.sentScale[0] != want.scale[0] || sent.sentScale[1] != want.scale[1]) {
      glUniform2f(p.scale, want.scale[0], want.scale[1]);
      sent.sentScale[0] = want.scale[0];
      sent.sentScale[1] = want.scale[1];
    }
    if (p.alphaRef >= 0 && sent.sentAlphaRef != want.alphaRef) {
      glUniform1f(p.alphaRef, want.alphaRef);
      sent.sentAlphaRef = want.alphaRef;
    }
    if (p.fogColor >= 0 && (!sent.fogSent || sent.sentFogColor != want.fogColor)) {
      const uint32_t c = want.fogColor;
      glUniform4f(p.fogColor, ((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1.0f);
      sent.sentFogColor = c;
      sent.fogSent = true;
    }
    for (uint32_t stage = 0; stage < kShaderStages; ++stage) BindStage(stage, want.stages[stage]);
    ApplyFixedState(want.fixed);
    m_state = want;
    m_stateValid = true;
  }

  // Draws are held while the state stays the same and go to GL as one draw
  // of triangles when it changes (or before anything else touches GL), so a
  // run of small draws with one texture and one state costs one GL draw.
  void Draw(uint32_t type, uint32_t fvf, const void* vertices, uint32_t vertexCount, const uint16_t* indices,
            uint32_t indexCount) {
    if (!vertices || vertexCount == 0 || GfxVertexStride(fvf) == 0) return;
    if (m_stateChanged || !m_stateValid) {
      m_stateChanged = false;
      const DrawState want = WantedState();
      if (!want.program->program) {
        m_stateValid = false;  // a shader that did not build draws nothing
        return;
      }
      if (!m_stateValid || !(want == m_state) || TexturesChanged(want)) {
        FlushBatch();
        ApplyState(want);
      }
    } else if (TexturesChanged(m_state)) {
      FlushBatch();
      ApplyState(m_state);
    }
    const uint32_t count = indices ? indexCount : vertexCount;
    if (!IsTriangleType(type)) {
      // Points and lines are drawn at once, as they come.
      FlushBatch();
      if (indices && !IndicesInRange(indices, indexCount, vertexCount)) return;
      SetPointers(fvf, vertices);
      if (indices)
        glDrawRangeElements(PrimitiveMode(type), 0, vertexCount - 1, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                            indices);
      else
        glDrawArrays(PrimitiveMode(type), 0, static_cast<GLsizei>(count));
      ++m_glDraws;
      return;
    }
    const uint32_t stride = GfxVertexStride(fvf);
    if (m_batchFvf != fvf || static_cast<size_t>(m_batchVertexCount) + vertexCount > kMaxBatchVertices ||
        m_batchIndices.size() + 3 * static_cast<size_t>(count) > kMaxBatchIndices)
      FlushBatch();
    m_batchFvf = fvf;
    const uint32_t base = m_batchVertexCount;
    const auto* bytes = static_cast<const uint8_t*>(vertices);
    m_batchVertices.insert(m_batchVertices.end(), bytes, bytes + static_cast<size_t>(vertexCount) * stride);
    m_batchVertexCount += vertexCount;
    AppendTriangleList(m_batchIndices, type, indices, indexCount, vertexCount, base);
  }

  static bool IndicesInRange(const uint16_t* indices, uint32_t count, uint32_t vertexCount) {
    for (uint32_t i = 0; i < count; ++i)
      if (indices[i] >= vertexCount) return false;
    return true;
  }

  // Sends the held triangles to GL as one draw.
  void FlushBatch() {
    if (m_batchIndices.empty()) {
      m_batchVertices.clear();
      m_batchVertexCount = 0;
      return;
    }
    SetPointers(m_batchFvf, m_batchVertices.data());
    glDrawRangeElements(GL_TRIANGLES, 0, m_batchVertexCount - 1, static_cast<GLsizei>(m_batchIndices.size()),
                        GL_UNSIGNED_INT, m_batchIndices.data());
    ++m_glDraws;
    m_batchVertices.clear();
    m_batchIndices.clear();
    m_batchVertexCount = 0;
  }

  Applied WantedFixedState() const {
    Applied want;
    want.valid = true;
    want.blend = GetRenderState(d3d::kRsAlphaBlendEnable) != 0;
    want.src = BlendFactor(GetRenderState(d3d::kRsSrcBlend));
    want.dst = BlendFactor(GetRenderState(d3d::kRsDestBlend));
    want.depthTest = GetRenderState(d3d::kRsZEnable) != 0;
    want.depthWrite = GetRenderState(d3d::kRsZWriteEnable) != 0;
    want.depthFunc = DepthFunc(GetRenderState(d3d::kRsZFunc));
    const uint32_t cull = GetRenderState(d3d::kRsCullMode);
    want.cull = cull == d3d::kCullCw || cull == d3d::kCullCcw;
    // Screen y grows downwards and the buffer is stored top-down, so a
    // clockwise triangle on screen is counter-clockwise in GL's window space.
    want.cullFace = cull == d3d::kCullCw ? GL_FRONT : GL_BACK;
    // The screen's destination alpha always reads 1: its alpha is never written.
    want.alphaWrite = m_target != nullptr;
    return want;
  }

  void ApplyFixedState(const Applied& want) {
    Applied& a = m_applied;
    if (!a.valid || a.blend != want.blend) want.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    if (!a.valid || a.src != want.src || a.dst != want.dst) glBlendFunc(want.src, want.dst);
    if (!a.valid || a.depthTest != want.depthTest) want.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    if (!a.valid || a.depthWrite != want.depthWrite) glDepthMask(want.depthWrite ? GL_TRUE : GL_FALSE);
    if (!a.valid || a.depthFunc != want.depthFunc) glDepthFunc(want.depthFunc);
    if (!a.valid || a.cull != want.cull) want.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    if (!a.valid || a.cullFace != want.cullFace) glCullFace(want.cullFace);
    if (!a.valid || a.alphaWrite != want.alphaWrite)
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, want.alphaWrite ? GL_TRUE : GL_FALSE);
    m_applied = want;
  }

  // Ends a presented frame: the GPU may work on at most kFramesAhead
  // presented frames while the program makes the next, as a swap chain
  // allows. Nothing else bounds it on a surfaceless context, where a present
  // is a flush: the software rasteriser then let the program run dozens of
  // frames ahead of the pixels and waited them all out at once, in a clear of
  // a later frame (one frame of a second after smooth ones). Two frames, as a
  // triple-buffered chain allows, rather than one: the time the rasteriser
  // takes for a frame varies by a few milliseconds, and with one frame ahead
  // each such frame held the program's next frame up for all of it.
  void EndPresentedFrame() {
    if (!m_hasFences) {
      glFinish();
      return;
    }
    m_frameFences.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    glFlush();
    while (m_frameFences.size() > kFramesAhead) {
      GLsync oldest = m_frameFences.front();
      m_frameFences.pop_front();
      if (!oldest) continue;
      GLenum waited = GL_TIMEOUT_EXPIRED;
      while (waited == GL_TIMEOUT_EXPIRED) waited = glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceWaitNs);
      glDeleteSync(oldest);
    }
  }

  GfxDeviceConfig m_config;
  std::unique_ptr<GlContext> m_context;
  std::thread::id m_thread;
  uint32_t m_generation = 0;
  Target m_back, m_copy;
  GLuint m_rtFbo = 0, m_rtDepth = 0;
  uint32_t m_rtDepthW = 0, m_rtDepthH = 0;
  GfxTexture* m_target = nullptr;
  GLuint m_vertexShader = 0;
  Program m_blit;
  std::map<std::string, Program> m_programsBySource;
  std::map<ShaderKey, Program*> m_programs;
  GLuint m_currentProgram = 0;
  GLuint m_white = 0, m_scratch = 0;
  GLuint m_bound[kShaderStages] = {0, 0};
  Applied m_applied;
  // The state the last draws were set up with; m_stateChanged when the
  // engine changed a state since.
  DrawState m_state;
  bool m_stateValid = false;
  bool m_stateChanged = true;
  ShaderKey m_lastKey{};
  Program* m_lastProgram = nullptr;
  // The held draws: vertices of one format, triangle-list indices into them.
  uint32_t m_batchFvf = 0;
  uint32_t m_batchVertexCount = 0;
  std::vector<uint8_t> m_batchVertices;
  std::vector<uint32_t> m_batchIndices;
  uint64_t m_glDraws = 0;
  // Fences after the presented frames the GPU may still work on, oldest
  // first (fence sync objects: OpenGL 3.2 or ARB_sync; without them a
  // present waits for its frame).
  static constexpr size_t kFramesAhead = 2;
  static constexpr GLuint64 kFenceWaitNs = 1'000'000'000;
  bool m_hasFences = false;
  std::deque<GLsync> m_frameFences;
  bool m_locked = false, m_lockWrite = false;
  std::vector<uint32_t> m_lockPixels, m_blitPixels, m_convert;
};

void OnTextureRelease(GfxTexture* texture, uint32_t name, uint32_t generation) {
  if (GlDevice* device = g_liveDevice.load()) device->TextureDestroyed(texture);
  if (name == 0) return;
  std::lock_guard lock(g_deadMutex);
  g_deadNames.emplace_back(name, generation);
}

}  // namespace

namespace gl {
const char* VertexShaderSource() { return kVertexShader; }
GLuint CompileShaderSource(GLenum type, const char* source) { return CompileShader(type, source); }
GLenum BlendFactorOf(uint32_t d3dBlend) { return BlendFactor(d3dBlend); }
GLenum DepthFuncOf(uint32_t d3dCompare) { return DepthFunc(d3dCompare); }
}  // namespace gl

std::unique_ptr<IGfxDevice> CreateGlDevice(const GfxDeviceConfig& config, std::string* error) {
  if (config.width == 0 || config.height == 0 || config.width > 16384 || config.height > 16384) {
    if (error) *error = "bad back-buffer size";
    return nullptr;
  }
  if (g_liveDevice.load()) {
    if (error) *error = "a graphics device is already open";
    return nullptr;
  }
  std::unique_ptr<GlContext> context;
  if (config.nativeWindow) {
    auto sdl = std::make_unique<SdlWindowContext>(static_cast<SDL_Window*>(config.nativeWindow));
    if (!sdl->Open(error)) return nullptr;
    context = std::move(sdl);
  } else {
    auto egl = std::make_unique<EglSurfacelessContext>();
    if (!egl->Open(error)) return nullptr;
    context = std::move(egl);
  }
  auto device = std::make_unique<GlDevice>(config, std::move(context));
  if (!device->Open(error)) return nullptr;
  return device;
}

}  // namespace plat
