#include "tools/map_writers.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/byte_writer.h"
#include "platform/compression.h"
#include "resource/wave_decode.h"
#include "tools/data_writer.h"

namespace tools {

std::vector<uint8_t> WriteGat(int32_t width, int32_t height, const std::vector<AttrCell>& cells, uint8_t major,
                              uint8_t minor) {
  plat::ByteWriter w;
  w.Text("HPAT");
  w.U8(major);
  w.U8(minor);
  w.I32(width);
  w.I32(height);
  for (const AttrCell& c : cells) {
    for (float h : c.h) w.F32(h);
    w.I32(c.type);
  }
  return std::move(w.Data());
}

std::vector<uint8_t> WriteGatFromAscii(const std::vector<std::string>& rows, float height) {
  const int32_t h = static_cast<int32_t>(rows.size());
  const int32_t wd = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
  std::vector<AttrCell> cells;
  for (const std::string& row : rows) {
    for (int32_t x = 0; x < wd; ++x) {
      const char ch = x < static_cast<int32_t>(row.size()) ? row[static_cast<size_t>(x)] : '.';
      AttrCell c;
      for (float& v : c.h) v = height;
      c.type = ch == '#' ? 1 : (ch >= '0' && ch <= '9') ? ch - '0' : 0;
      cells.push_back(c);
    }
  }
  return WriteGat(wd, h, cells);
}

std::array<uint8_t, 40> PackLightmapBlock(const uint8_t values[64]) {
  std::array<uint8_t, 40> block{};
  for (int i = 0; i < 64; ++i) {
    const unsigned v = values[i] >> 3;
    for (int b = 0; b < 5; ++b) {
      const int bit = i * 5 + b;
      if (v & (0x10u >> b)) block[static_cast<size_t>(bit >> 3)] |= static_cast<uint8_t>(0x80u >> (bit & 7));
    }
  }
  return block;
}

Lightmap MakeProceduralLightmap(int seed) {
  Lightmap lm{};
  for (int p = 0; p < 64; ++p) {
    const int row = p / 8, col = p % 8;
    lm[static_cast<size_t>(p)] = static_cast<uint8_t>(((row * 3 + col * 2 + seed) % 32) << 3);
    lm[static_cast<size_t>(64 + 3 * p)] = static_cast<uint8_t>(((row + seed) % 32) << 3);
    lm[static_cast<size_t>(64 + 3 * p + 1)] = static_cast<uint8_t>(((col + seed * 7) % 32) << 3);
    lm[static_cast<size_t>(64 + 3 * p + 2)] = static_cast<uint8_t>(((row * col + seed * 3) % 32) << 3);
  }
  return lm;
}

std::vector<uint8_t> WriteGnd(const GndSpec& spec) {
  plat::ByteWriter w;
  w.Text("HPGN");
  w.U8(1);
  w.U8(spec.minor);
  w.I32(spec.width);
  w.I32(spec.height);
  w.F32(spec.zoom);
  w.I32(static_cast<int32_t>(spec.textures.size()));
  w.I32(spec.nameLength);
  for (const std::string& t : spec.textures) w.FixedText(t, static_cast<size_t>(spec.nameLength));
  w.U32(static_cast<uint32_t>(spec.lightmaps.size()));
  w.U32(8);
  w.U32(8);
  w.U32(1);
  if (spec.minor == 7) {
    for (const Lightmap& lm : spec.lightmaps) w.Bytes(lm.data(), lm.size());
  } else {
    // Identical blocks are shared, as map tools do.
    std::map<std::array<uint8_t, 40>, uint32_t> index;
    std::vector<std::array<uint8_t, 40>> blocks;
    std::vector<uint32_t> records;
    for (const Lightmap& lm : spec.lightmaps) {
      for (int channel = 0; channel < 4; ++channel) {
        uint8_t values[64];
        for (int i = 0; i < 64; ++i) {
          const int p = (i % 8) * 8 + i / 8;
          values[i] = channel == 0 ? lm[static_cast<size_t>(p)] : lm[static_cast<size_t>(64 + 3 * p + channel - 1)];
        }
        const auto block = PackLightmapBlock(values);
        auto [it, added] = index.emplace(block, static_cast<uint32_t>(blocks.size()));
        if (added) blocks.push_back(block);
        records.push_back(it->second);
      }
    }
    for (uint32_t r : records) w.U32(r);
    w.U32(static_cast<uint32_t>(blocks.size()));
    for (const auto& b : blocks) w.Bytes(b.data(), b.size());
  }
  w.U32(static_cast<uint32_t>(spec.surfaces.size()));
  for (const GndSurfaceSpec& s : spec.surfaces) {
    for (float u : s.u) w.F32(u);
    for (float v : s.v) w.F32(v);
    w.U16(static_cast<uint16_t>(s.textureIndex));
    w.U16(s.lightmapIndex);
    w.U32(s.color);
  }
  for (const GndCubeSpec& c : spec.cubes) {
    for (float h : c.h) w.F32(h);
    w.I32(c.top);
    w.I32(c.front);
    w.I32(c.side);
  }
  return std::move(w.Data());
}

namespace {

bool AtLeast(const RswSpec& s, int major, int minor) {
  return s.major > major || (s.major == major && s.minor >= minor);
}

}  // namespace

std::vector<uint8_t> WriteRsw(const RswSpec& spec) {
  plat::ByteWriter w;
  w.Text("HPSW");
  w.U8(spec.major);
  w.U8(spec.minor);
  w.FixedText("", 40);
  w.FixedText(spec.ground, 40);
  if (AtLeast(spec, 1, 4)) w.FixedText(spec.attr, 40);
  w.FixedText(spec.third, 40);
  if (AtLeast(spec, 1, 3)) w.F32(spec.waterLevel);
  if (AtLeast(spec, 1, 8)) {
    w.I32(spec.waterType);
    w.F32(spec.waveHeight);
    w.F32(spec.waveSpeed);
    w.F32(spec.wavePitch);
  }
  if (AtLeast(spec, 1, 9)) w.I32(spec.waterAnimSpeed);
  if (AtLeast(spec, 1, 5)) {
    w.I32(spec.longitude);
    w.I32(spec.latitude);
    for (float f : spec.diffuse) w.F32(f);
    for (float f : spec.ambient) w.F32(f);
  }
  if (AtLeast(spec, 1, 7)) w.I32(0);
  if (AtLeast(spec, 1, 6)) {
    for (int32_t b : spec.bounds) w.I32(b);
  }
  w.I32(static_cast<int32_t>(spec.objects.size()));
  for (const RswObjectSpec& o : spec.objects) {
    w.I32(o.type);
    switch (o.type) {
      case 1:
        if (AtLeast(spec, 1, 3)) {
          w.FixedText(o.name, 40);
          w.I32(o.animType);
          w.F32(o.animSpeed);
          w.I32(o.blockType);
        }
        w.FixedText(o.file, 80);
        w.FixedText(o.node, 80);
        for (float f : o.pos) w.F32(f);
        for (float f : o.rot) w.F32(f);
        for (float f : o.scale) w.F32(f);
        break;
      case 2:
        w.FixedText(o.name, 80);
        for (int i = 0; i < 7; ++i) w.F32(0.5f);
        break;
      case 3:
        w.FixedText(o.name, 80);
        w.FixedText(o.file, 80);
        for (float f : o.pos) w.F32(f);
        w.F32(o.speed);
        w.I32(o.width);
        w.I32(o.height);
        w.F32(o.range);
        if (AtLeast(spec, 2, 0)) w.F32(o.cycle);
        break;
      case 4:
        w.FixedText(o.name, 80);
        for (float f : o.pos) w.F32(f);
        w.I32(o.id);
        w.F32(o.speed);
        for (float f : o.param) w.F32(f);
        break;
      default:
        break;
    }
  }
  if (spec.major == 2 && spec.minor == 1 && spec.writeQuadTree) {
    for (int i = 0; i < 1365; ++i) {
      const float f = static_cast<float>(i);
      for (int k = 0; k < 12; ++k) w.F32(f + static_cast<float>(k) * 0.25f);
    }
  }
  return std::move(w.Data());
}

std::vector<uint8_t> WriteStr(const std::vector<StrLayerSpec>& layers, uint32_t version) {
  plat::ByteWriter w;
  w.Text("STRM");
  w.U32(version);
  w.U32(60);  // header value at offset 8
  w.U32(30);  // header value at offset 12
  w.I32(static_cast<int32_t>(layers.size()));
  for (int i = 0; i < 16; ++i) w.U8(0);
  for (const StrLayerSpec& layer : layers) {
    w.I32(static_cast<int32_t>(layer.textures.size()));
    for (const std::string& t : layer.textures) w.FixedText(t, 128);
    w.I32(static_cast<int32_t>(layer.keys.size()));
    for (const StrKeyFrame& k : layer.keys) {
      w.I32(k.frame);
      w.I32(k.type);
      for (float f : {k.x, k.y, k.u, k.v, k.us, k.vs, k.u2, k.v2, k.us2, k.vs2}) w.F32(f);
      for (float f : k.ax) w.F32(f);
      for (float f : k.ay) w.F32(f);
      w.F32(k.aniFrame);
      w.I32(k.aniType);
      w.F32(k.aniDelta);
      w.F32(k.rz);
      for (float f : k.color) w.F32(f);
      w.I32(k.srcAlpha);
      w.I32(k.destAlpha);
      w.I32(k.mtPreset);
    }
  }
  return std::move(w.Data());
}

std::vector<uint8_t> WriteImf(const std::vector<std::vector<ImfAction>>& layers, float version) {
  plat::ByteWriter w;
  w.F32(version);
  w.I32(0);
  w.I32(static_cast<int32_t>(layers.size()) - 1);
  for (const auto& layer : layers) {
    w.I32(static_cast<int32_t>(layer.size()));
    for (const ImfAction& a : layer) {
      w.I32(static_cast<int32_t>(a.priority.size()));
      for (size_t f = 0; f < a.priority.size(); ++f) {
        w.I32(a.priority[f]);
        w.I32(a.cx[f]);
        w.I32(a.cy[f]);
      }
    }
  }
  return std::move(w.Data());
}

std::vector<uint8_t> CompressEmblem(const std::vector<uint8_t>& bmp) {
  std::vector<uint8_t> out;
  plat::Compress(bmp, out, 9);  // empty when refused
  return out;
}

std::vector<uint8_t> WritePcmWave(const std::vector<int16_t>& samples, uint16_t channels, uint32_t sampleRate) {
  return MakePcmWaveImage(samples, channels, sampleRate);
}

namespace {

// Picks the nibble that brings the predictor closest, as encoders commonly do.
uint8_t EncodeIma(int sample, int* predictor, int* index) {
  const int step = kImaStepTable[*index];
  int diff = sample - *predictor;
  uint8_t nibble = 0;
  if (diff < 0) {
    nibble = 8;
    diff = -diff;
  }
  int delta = step >> 3;
  if (diff >= step) {
    nibble |= 4;
    diff -= step;
    delta += step;
  }
  if (diff >= step >> 1) {
    nibble |= 2;
    diff -= step >> 1;
    delta += step >> 1;
  }
  if (diff >= step >> 2) {
    nibble |= 1;
    delta += step >> 2;
  }
  *predictor += (nibble & 8) ? -delta : delta;
  *predictor = std::clamp(*predictor, -32768, 32767);
  *index = std::clamp(*index + kImaIndexTable[nibble], 0, 88);
  return nibble;
}

}  // namespace

std::vector<uint8_t> WriteImaAdpcmWave(const std::vector<int16_t>& samples, uint16_t channels, uint32_t sampleRate,
                                       uint16_t blockAlign) {
  const size_t ch = channels;
  const size_t perBlock = (blockAlign - 4u * ch) * 2u / ch + 1u;
  const size_t frames = samples.size() / ch;
  plat::ByteWriter data;
  std::vector<int> predictor(ch, 0), index(ch, 0);
  for (size_t start = 0; start < frames; start += perBlock) {
    for (size_t c = 0; c < ch; ++c) {
      predictor[c] = samples[start * ch + c];
      data.U16(static_cast<uint16_t>(predictor[c]));
      data.U8(static_cast<uint8_t>(index[c]));
      data.U8(0);
    }
    // Whole blocks always: samples past the end encode silence and are cut by
    // the fact count.
    for (size_t g = 0; g < (perBlock - 1) / 8; ++g) {
      for (size_t c = 0; c < ch; ++c) {
        for (size_t i = 0; i < 4; ++i) {
          uint8_t byte = 0;
          for (size_t half = 0; half < 2; ++half) {
            const size_t frame = start + 1 + g * 8 + i * 2 + half;
            const int s = frame < frames ? samples[frame * ch + c] : 0;
            byte |= static_cast<uint8_t>(EncodeIma(s, &predictor[c], &index[c]) << (4 * half));
          }
          data.U8(byte);
        }
      }
    }
  }
  plat::ByteWriter w;
  w.Text("RIFF");
  w.U32(static_cast<uint32_t>(4 + 8 + 20 + 8 + 4 + 8 + data.Size()));
  w.Text("WAVE");
  w.Text("fmt ");
  w.U32(20);
  w.U16(0x11);
  w.U16(channels);
  w.U32(sampleRate);
  w.U32(static_cast<uint32_t>(sampleRate * blockAlign / perBlock));
  w.U16(blockAlign);
  w.U16(4);
  w.U16(2);
  w.U16(static_cast<uint16_t>(perBlock));
  w.Text("fact");
  w.U32(4);
  w.U32(static_cast<uint32_t>(frames));
  w.Text("data");
  w.U32(static_cast<uint32_t>(data.Size()));
  w.Bytes(data.Data().data(), data.Size());
  return std::move(w.Data());
}

}  // namespace tools
