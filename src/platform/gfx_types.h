#pragma once
// Plain values shared by the graphics device interface and its users: the
// Direct3D 7 numbers of render states, texture-stage states and their values
// (the renderer has always spoken in these numbers, so the device keeps them),
// rectangles, capabilities and texture formats. No SDL or GL type appears here.

#include <cstdint>

namespace plat {

namespace d3d {
// Render states.
inline constexpr uint32_t kRsTexturePerspective = 4;
inline constexpr uint32_t kRsZEnable = 7;
inline constexpr uint32_t kRsZWriteEnable = 14;
inline constexpr uint32_t kRsAlphaTestEnable = 15;
inline constexpr uint32_t kRsSrcBlend = 19;
inline constexpr uint32_t kRsDestBlend = 20;
inline constexpr uint32_t kRsCullMode = 22;
inline constexpr uint32_t kRsZFunc = 23;
inline constexpr uint32_t kRsAlphaRef = 24;
inline constexpr uint32_t kRsAlphaFunc = 25;
inline constexpr uint32_t kRsAlphaBlendEnable = 27;
inline constexpr uint32_t kRsFogEnable = 28;
inline constexpr uint32_t kRsFogColor = 34;
inline constexpr uint32_t kRsFogTableMode = 35;
inline constexpr uint32_t kRsFogStart = 36;
inline constexpr uint32_t kRsFogEnd = 37;
inline constexpr uint32_t kRsFogDensity = 38;
inline constexpr uint32_t kRsColorKeyEnable = 41;
inline constexpr uint32_t kRsRangeFogEnable = 48;
inline constexpr uint32_t kRsLighting = 137;
inline constexpr uint32_t kRsAmbient = 139;
inline constexpr uint32_t kRsFogVertexMode = 140;
inline constexpr uint32_t kRenderStateCount = 256;

// Texture-stage states.
inline constexpr uint32_t kTssColorOp = 1;
inline constexpr uint32_t kTssColorArg1 = 2;
inline constexpr uint32_t kTssColorArg2 = 3;
inline constexpr uint32_t kTssAlphaOp = 4;
inline constexpr uint32_t kTssAlphaArg1 = 5;
inline constexpr uint32_t kTssAlphaArg2 = 6;
inline constexpr uint32_t kTssTexCoordIndex = 11;
inline constexpr uint32_t kTssAddress = 12;
inline constexpr uint32_t kTssAddressU = 13;
inline constexpr uint32_t kTssAddressV = 14;
inline constexpr uint32_t kTssBorderColor = 15;
inline constexpr uint32_t kTssMagFilter = 16;
inline constexpr uint32_t kTssMinFilter = 17;
inline constexpr uint32_t kTssMipFilter = 18;
inline constexpr uint32_t kTextureStageStateCount = 32;
inline constexpr uint32_t kStageCount = 8;

// Texture operations.
inline constexpr uint32_t kTopDisable = 1;
inline constexpr uint32_t kTopSelectArg1 = 2;
inline constexpr uint32_t kTopSelectArg2 = 3;
inline constexpr uint32_t kTopModulate = 4;
inline constexpr uint32_t kTopModulate2x = 5;
inline constexpr uint32_t kTopModulate4x = 6;
inline constexpr uint32_t kTopAdd = 7;
inline constexpr uint32_t kTopAddSigned = 8;
inline constexpr uint32_t kTopAddSigned2x = 9;
inline constexpr uint32_t kTopSubtract = 10;
inline constexpr uint32_t kTopAddSmooth = 11;
inline constexpr uint32_t kTopBlendDiffuseAlpha = 12;
inline constexpr uint32_t kTopBlendTextureAlpha = 13;
inline constexpr uint32_t kTopModulateAlphaAddColor = 18;

// Texture arguments and their modifiers.
inline constexpr uint32_t kTaDiffuse = 0;
inline constexpr uint32_t kTaCurrent = 1;
inline constexpr uint32_t kTaTexture = 2;
inline constexpr uint32_t kTaSpecular = 4;
inline constexpr uint32_t kTaComplement = 0x10;
inline constexpr uint32_t kTaAlphaReplicate = 0x20;

// Filters (magnification and minification: point 1, linear 2; mip: none 1, point 2, linear 3).
inline constexpr uint32_t kFilterPoint = 1;
inline constexpr uint32_t kFilterLinear = 2;
inline constexpr uint32_t kMipNone = 1;
inline constexpr uint32_t kMipPoint = 2;
inline constexpr uint32_t kMipLinear = 3;

// Addressing.
inline constexpr uint32_t kAddressWrap = 1;
inline constexpr uint32_t kAddressMirror = 2;
inline constexpr uint32_t kAddressClamp = 3;
inline constexpr uint32_t kAddressBorder = 4;

// Blend factors.
inline constexpr uint32_t kBlendZero = 1;
inline constexpr uint32_t kBlendOne = 2;
inline constexpr uint32_t kBlendSrcColor = 3;
inline constexpr uint32_t kBlendInvSrcColor = 4;
inline constexpr uint32_t kBlendSrcAlpha = 5;
inline constexpr uint32_t kBlendInvSrcAlpha = 6;
inline constexpr uint32_t kBlendDestAlpha = 7;
inline constexpr uint32_t kBlendInvDestAlpha = 8;
inline constexpr uint32_t kBlendDestColor = 9;
inline constexpr uint32_t kBlendInvDestColor = 10;

// Comparisons.
inline constexpr uint32_t kCmpNever = 1;
inline constexpr uint32_t kCmpLess = 2;
inline constexpr uint32_t kCmpEqual = 3;
inline constexpr uint32_t kCmpLessEqual = 4;
inline constexpr uint32_t kCmpGreater = 5;
inline constexpr uint32_t kCmpNotEqual = 6;
inline constexpr uint32_t kCmpGreaterEqual = 7;
inline constexpr uint32_t kCmpAlways = 8;

// Cull modes.
inline constexpr uint32_t kCullNone = 1;
inline constexpr uint32_t kCullCw = 2;
inline constexpr uint32_t kCullCcw = 3;

inline constexpr uint32_t kFogNone = 0;
inline constexpr uint32_t kFogLinear = 3;

// Clear flags.
inline constexpr uint32_t kClearTarget = 1;
inline constexpr uint32_t kClearZBuffer = 2;
inline constexpr uint32_t kClearStencil = 4;

// Primitive types.
inline constexpr uint32_t kTriangleList = 4;
inline constexpr uint32_t kTriangleStrip = 5;
inline constexpr uint32_t kTriangleFan = 6;

// Vertex formats: pre-transformed position with rhw, diffuse, specular and one
// (32 bytes) or two (40 bytes) texture-coordinate pairs.
inline constexpr uint32_t kFvfTLVertex = 0x1C4;
inline constexpr uint32_t kFvfTLVertex2 = 0x2C4;

// Transform slots.
inline constexpr uint32_t kTransformWorld = 1;
inline constexpr uint32_t kTransformView = 2;
inline constexpr uint32_t kTransformProjection = 3;

// Capability bits the engine asks for.
inline constexpr uint32_t kRasterFogVertex = 0x80;
inline constexpr uint32_t kRasterZBufferlessHsr = 0x8000;
inline constexpr uint32_t kTextureOpModulateAlphaAddColor = 0x20000;
inline constexpr uint32_t kFilterLinearMipLinear = 0x20;
}  // namespace d3d

// Bytes per vertex of a vertex format; 0 for a format the device does not draw.
inline uint32_t GfxVertexStride(uint32_t fvf) {
  return fvf == d3d::kFvfTLVertex ? 32u : fvf == d3d::kFvfTLVertex2 ? 40u : 0u;
}

struct GfxRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};

// What the device offers, in the fields the engine reads.
struct GfxCaps {
  uint32_t minTextureWidth = 1;
  uint32_t minTextureHeight = 1;
  uint32_t maxTextureWidth = 2048;
  uint32_t maxTextureHeight = 2048;
  uint32_t maxTextureAspectRatio = 0;  // 0: no limit
  uint32_t maxTextureBlendStages = 2;
  uint32_t textureOpCaps = d3d::kTextureOpModulateAlphaAddColor;
  uint32_t rasterCaps = d3d::kRasterFogVertex;
  uint32_t textureFilterCaps = d3d::kFilterLinearMipLinear;
  // Guard band; a left edge of 0 means the device reports none.
  float guardBandLeft = 0;
  float guardBandTop = 0;
  float guardBandRight = 0;
  float guardBandBottom = 0;
};

// Texel layouts of textures: 16-bit 1-5-5-5, 4-4-4-4, 5-6-5 whose magenta
// texels are transparent (colour key), and 32-bit 8-8-8-8, all with alpha or
// red in the high bits as the engine writes them.
enum class GfxFormat : uint8_t { k1555, k4444, k565Keyed, k8888 };

inline uint32_t GfxBytesPerTexel(GfxFormat f) { return f == GfxFormat::k8888 ? 4u : 2u; }

// The back buffer while locked: 32-bit ARGB words, rows top-down.
struct GfxBackBufferLock {
  uint8_t* bits = nullptr;
  uint32_t pitch = 0;  // bytes between rows
  uint32_t bitCount = 32;
  uint32_t width = 0;
  uint32_t height = 0;
};

// A directional light as the engine describes it (colours 0..255 per channel).
struct GfxLight {
  float direction[3] = {0, 0, 1};
  float diffuse[4] = {0, 0, 0, 0};
  float ambient[4] = {0, 0, 0, 0};
};

}  // namespace plat
