#include "platform/gfx_gl_baseline.h"

#include "platform/gfx_device.h"
#include "platform/gfx_gl_internal.h"
#include "platform/gfx_texture.h"

namespace plat {

namespace {

// One texture, and two for the draws that have a second one (light maps).
const char* const kFragmentShaders[2] = {R"(#version 120
uniform sampler2D uTex0;
varying vec4 vDiffuse;
varying vec2 vUv0;
void main() {
  gl_FragColor = texture2D(uTex0, vUv0) * vDiffuse;
}
)",
                                         R"(#version 120
uniform sampler2D uTex0;
uniform sampler2D uTex1;
varying vec4 vDiffuse;
varying vec2 vUv0;
varying vec2 vUv1;
void main() {
  gl_FragColor = texture2D(uTex0, vUv0) * vDiffuse * vec4(texture2D(uTex1, vUv1).rgb, 1.0);
}
)"};

GLuint LinkProgram(GLuint vertex, const char* fragmentSource, GLint* scale) {
  GLuint fragment = gl::CompileShaderSource(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vertex || !fragment) {
    if (fragment) glDeleteShader(fragment);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  static const char* const kAttributes[] = {"aPos", "aDiffuse", "aSpecular", "aUv0", "aUv1"};
  for (GLuint i = 0; i < 5; ++i) glBindAttribLocation(program, i, kAttributes[i]);
  glLinkProgram(program);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program);
    return 0;
  }
  *scale = glGetUniformLocation(program, "uScale");
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uTex0"), 0);
  const GLint tex1 = glGetUniformLocation(program, "uTex1");
  if (tex1 >= 0) glUniform1i(tex1, 1);
  return program;
}

GLenum Mode(uint32_t type) {
  switch (type) {
    case d3d::kTriangleStrip:
      return GL_TRIANGLE_STRIP;
    case d3d::kTriangleFan:
      return GL_TRIANGLE_FAN;
    case 1:
      return GL_POINTS;
    case 2:
      return GL_LINES;
    case 3:
      return GL_LINE_STRIP;
    default:
      return GL_TRIANGLES;
  }
}

// One recorded draw, its data placed in the frame's two buffers.
struct Item {
  GLenum mode = GL_TRIANGLES;
  uint32_t fvf = 0;
  size_t vertexOffset = 0;  // bytes into the vertex buffer
  uint32_t vertexCount = 0;
  size_t indexOffset = 0;   // bytes into the index buffer
  uint32_t indexCount = 0;  // 0: not indexed
  GfxTexture* textures[2] = {nullptr, nullptr};
  bool blend = false, depthTest = false, depthWrite = false, alphaTest = false;
  GLenum src = GL_ONE, dst = GL_ZERO, depthFunc = GL_LEQUAL, alphaFunc = GL_ALWAYS;
  float alphaRef = 0;
  uint32_t cull = d3d::kCullNone;
};

}  // namespace

struct GlBaselineFrame::Impl {
  explicit Impl(IGfxDevice& d) : device(d) {}
  ~Impl() {
    for (GLuint p : programs)
      if (p) glDeleteProgram(p);
    if (buffers[0]) glDeleteBuffers(2, buffers);
    if (white) glDeleteTextures(1, &white);
  }

  IGfxDevice& device;
  std::vector<Item> items;
  std::vector<uint8_t> vertices;
  std::vector<uint16_t> indices;
  GLuint programs[2] = {0, 0};
  GLint scales[2] = {-1, -1};
  GLuint buffers[2] = {0, 0};
  GLuint white = 0;
};

GlBaselineFrame::GlBaselineFrame(IGfxDevice& device, const std::vector<GfxRecordDevice::Draw>& draws)
    : m_impl(std::make_unique<Impl>(device)) {
  device.ResetBackEndState();  // the device's held draws go out before GL state changes
  Impl& m = *m_impl;
  for (const GfxRecordDevice::Draw& d : draws) {
    const uint32_t stride = GfxVertexStride(d.fvf);
    if (stride == 0 || d.vertices.empty()) continue;
    Item item;
    item.mode = Mode(d.type);
    item.fvf = d.fvf;
    item.vertexOffset = m.vertices.size();
    item.vertexCount = static_cast<uint32_t>(d.vertices.size() / stride);
    item.indexOffset = m.indices.size() * sizeof(uint16_t);
    item.indexCount = static_cast<uint32_t>(d.indices.size());
    m.vertices.insert(m.vertices.end(), d.vertices.begin(), d.vertices.end());
    m.indices.insert(m.indices.end(), d.indices.begin(), d.indices.end());
    item.textures[0] = d.textures[0];
    item.textures[1] = d.textures[1];
    item.blend = d.alphaBlend;
    item.src = gl::BlendFactorOf(d.srcBlend);
    item.dst = gl::BlendFactorOf(d.destBlend);
    item.depthTest = d.zEnable;
    item.depthWrite = d.zWrite;
    item.depthFunc = gl::DepthFuncOf(d.zFunc);
    item.alphaTest = d.alphaTest;
    item.alphaFunc = gl::DepthFuncOf(d.alphaFunc);
    item.alphaRef = static_cast<float>(d.alphaRef & 0xFF) / 255.0f;
    item.cull = d.cullMode;
    m.items.push_back(item);
  }
  GLuint vertex = gl::CompileShaderSource(GL_VERTEX_SHADER, gl::VertexShaderSource());
  for (int i = 0; i < 2; ++i) m.programs[i] = LinkProgram(vertex, kFragmentShaders[i], &m.scales[i]);
  if (vertex) glDeleteShader(vertex);
  glGenBuffers(2, m.buffers);
  const uint32_t white = 0xFFFFFFFFu;
  glGenTextures(1, &m.white);
  glBindTexture(GL_TEXTURE_2D, m.white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
  device.ResetBackEndState();
}

GlBaselineFrame::~GlBaselineFrame() {
  m_impl->device.ResetBackEndState();
  m_impl.reset();
}

bool GlBaselineFrame::Ok() const {
  if (!m_impl->programs[0] || !m_impl->programs[1]) return false;
  for (const Item& item : m_impl->items)
    for (GfxTexture* t : item.textures)
      if (t && t->Store().name == 0) return false;
  return true;
}

uint32_t GlBaselineFrame::DrawCount() const { return static_cast<uint32_t>(m_impl->items.size()); }

void GlBaselineFrame::Draw() {
  Impl& m = *m_impl;
  if (!Ok()) return;
  m.device.ResetBackEndState();
  for (int i = 0; i < 2; ++i) {
    glUseProgram(m.programs[i]);
    glUniform2f(m.scales[i], 2.0f / static_cast<float>(m.device.Width()), 2.0f / static_cast<float>(m.device.Height()));
  }
  // One upload of the whole frame's vertices and indices.
  glBindBuffer(GL_ARRAY_BUFFER, m.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size()), m.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint16_t)), m.indices.data(),
               GL_STREAM_DRAW);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  const Item* last = nullptr;
  GLuint bound[2] = {0, 0};
  for (const Item& item : m.items) {
    if (!last || last->blend != item.blend) item.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    if (!last || last->src != item.src || last->dst != item.dst) glBlendFunc(item.src, item.dst);
    if (!last || last->depthTest != item.depthTest) item.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    if (!last || last->depthWrite != item.depthWrite) glDepthMask(item.depthWrite ? GL_TRUE : GL_FALSE);
    if (!last || last->depthFunc != item.depthFunc) glDepthFunc(item.depthFunc);
    if (!last || last->alphaTest != item.alphaTest) item.alphaTest ? glEnable(GL_ALPHA_TEST) : glDisable(GL_ALPHA_TEST);
    if (!last || last->alphaFunc != item.alphaFunc || last->alphaRef != item.alphaRef)
      glAlphaFunc(item.alphaFunc, item.alphaRef);
    if (!last || last->cull != item.cull) {
      const bool cull = item.cull == d3d::kCullCw || item.cull == d3d::kCullCcw;
      cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
      glCullFace(item.cull == d3d::kCullCw ? GL_FRONT : GL_BACK);
    }
    if (!last || (last->textures[1] != nullptr) != (item.textures[1] != nullptr))
      glUseProgram(m.programs[item.textures[1] ? 1 : 0]);
    for (int stage = 0; stage < 2; ++stage) {
      const GLuint name = item.textures[stage] ? item.textures[stage]->Store().name : m.white;
      if (bound[stage] != name) {
        glActiveTexture(GL_TEXTURE0 + stage);
        glBindTexture(GL_TEXTURE_2D, name);
        bound[stage] = name;
      }
    }
    const GLsizei stride = static_cast<GLsizei>(GfxVertexStride(item.fvf));
    const auto* base = reinterpret_cast<const uint8_t*>(item.vertexOffset);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, base);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 16);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 20);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, base + 24);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, base + (item.fvf == d3d::kFvfTLVertex2 ? 32 : 24));
    if (item.indexCount)
      glDrawRangeElements(item.mode, 0, item.vertexCount - 1, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(item.indexOffset));
    else
      glDrawArrays(item.mode, 0, static_cast<GLsizei>(item.vertexCount));
    last = &item;
  }
  glDisable(GL_ALPHA_TEST);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glActiveTexture(GL_TEXTURE0);
  m.device.ResetBackEndState();
}

}  // namespace plat
