#include "tools/model_writers.h"

#include "platform/byte_writer.h"
#include "tools/data_writer.h"

namespace tools {

namespace {

void TexVertex(plat::ByteWriter& w, const RsmTexVertex& t, bool withColour) {
  if (withColour) w.U32(t.color);
  w.F32(t.u);
  w.F32(t.v);
}

void Face(plat::ByteWriter& w, const RsmFace& f, bool full) {
  for (uint16_t v : f.vertex) w.U16(v);
  for (uint16_t v : f.texVertex) w.U16(v);
  w.U16(f.texture);
  w.U16(0);
  w.I32(f.twoSided);
  if (full) w.I32(f.smoothGroup);
}

void Str(plat::ByteWriter& w, const std::string& s) {
  w.U16(static_cast<uint16_t>(s.size()));
  w.Text(s);
}

void Floats(plat::ByteWriter& w, const float* f, int n) {
  for (int i = 0; i < n; ++i) w.F32(f[i]);
}

}  // namespace

std::vector<uint8_t> WriteRsm(const RsmFile& file) {
  plat::ByteWriter w;
  w.Text("HPSM");
  w.U8(file.major);
  w.U8(file.minor);
  w.I32(file.animLength);
  w.I32(file.shading);
  if (file.minor >= 4) w.U8(file.alpha);
  for (int i = 0; i < 16; ++i) w.U8(0);
  w.I32(static_cast<int32_t>(file.textures.size()));
  for (const std::string& t : file.textures) w.FixedText(t, 40);
  w.FixedText(file.rootName, 40);
  w.I32(static_cast<int32_t>(file.nodes.size()));
  const bool v11 = file.major == 1 && file.minor == 1;
  for (const RsmNode& n : file.nodes) {
    w.FixedText(n.name, 40);
    w.FixedText(n.parent, 40);
    w.I32(static_cast<int32_t>(n.textures.size()));
    for (int32_t t : n.textures) w.I32(t);
    Floats(w, n.offset, 12);
    Floats(w, n.position, 3);
    w.F32(n.angle);
    Floats(w, n.axis, 3);
    Floats(w, n.scale, 3);
    w.I32(static_cast<int32_t>(n.vertices.size()));
    for (const auto& v : n.vertices) Floats(w, v.data(), 3);
    w.I32(static_cast<int32_t>(n.texVertices.size()));
    for (const RsmTexVertex& t : n.texVertices) TexVertex(w, t, !v11);
    w.I32(static_cast<int32_t>(n.faces.size()));
    for (const RsmFace& f : n.faces) Face(w, f, !v11);
    w.I32(static_cast<int32_t>(n.rotKeys.size()));
    for (const RsmRotKey& k : n.rotKeys) {
      w.I32(k.frame);
      Floats(w, k.q, 4);
    }
  }
  if (file.minor < 5) {
    w.I32(static_cast<int32_t>(file.posKeys.size()));
    for (const RsmPosKey& k : file.posKeys) {
      w.I32(k.frame);
      Floats(w, k.p, 3);
      w.F32(0);
    }
  }
  w.I32(static_cast<int32_t>(file.volumes.size()));
  if (file.minor >= 2) {
    for (const RsmVolume& v : file.volumes) {
      Floats(w, v.half, 3);
      Floats(w, v.position, 3);
      Floats(w, v.rotation, 3);
      if (file.minor >= 3) w.I32(v.flag);
    }
  }
  return std::move(w.Data());
}

RsmFile MakeGridRsm(int faceCount, int textures) {
  RsmFile file;
  file.shading = 2;
  for (int t = 0; t < textures; ++t) file.textures.push_back("t" + std::to_string(t) + ".bmp");
  RsmNode node;
  node.name = "grid";
  for (int t = 0; t < textures; ++t) node.textures.push_back(t);
  const int quads = (faceCount + 1) / 2;
  int side = 1;
  while (side * side < quads) ++side;
  for (int y = 0; y <= side; ++y)
    for (int x = 0; x <= side; ++x) {
      node.vertices.push_back(
          {static_cast<float>(x), static_cast<float>((x * 7 + y * 3) % 5) * 0.25f, static_cast<float>(y)});
      node.texVertices.push_back({0xFFFFFFFF, static_cast<float>(x) / side, static_cast<float>(y) / side});
    }
  for (int q = 0; q < quads && static_cast<int>(node.faces.size()) < faceCount; ++q) {
    const int x = q % side, y = q / side;
    const auto a = static_cast<uint16_t>(y * (side + 1) + x), b = static_cast<uint16_t>(a + 1),
               c = static_cast<uint16_t>(a + side + 1), d = static_cast<uint16_t>(c + 1);
    RsmFace f;
    f.texture = static_cast<uint16_t>(textures > 0 ? q % textures : 0);  // a node may have no textures
    f.smoothGroup = q % 3;
    f.vertex[0] = f.texVertex[0] = a, f.vertex[1] = f.texVertex[1] = b, f.vertex[2] = f.texVertex[2] = c;
    node.faces.push_back(f);
    if (static_cast<int>(node.faces.size()) == faceCount) break;
    f.vertex[0] = f.texVertex[0] = b, f.vertex[1] = f.texVertex[1] = d, f.vertex[2] = f.texVertex[2] = c;
    node.faces.push_back(f);
  }
  file.rootName = node.name;
  file.nodes.push_back(std::move(node));
  return file;
}

std::vector<uint8_t> WriteRsx(const RsxFile& file) {
  plat::ByteWriter w;
  w.U32(file.magic);
  w.U8(file.major);
  w.U8(file.minor);
  if (file.major == 1 && file.minor >= 2) {
    w.F32(file.factor);
    Floats(w, file.vector, 3);
    if (file.minor == 3) w.I32(file.valueC);
  }
  w.I32(file.valueA);
  w.I32(file.frameCount);
  w.I32(file.valueB);
  for (int i = 0; i < 16; ++i) w.U8(0);
  w.I32(static_cast<int32_t>(file.textures.size()));
  for (const std::string& t : file.textures) w.FixedText(t, 40);
  w.FixedText(file.rootName, 40);
  w.I32(static_cast<int32_t>(file.nodes.size()));
  for (const RsxNode& n : file.nodes) {
    w.U32(n.markerBefore);
    w.FixedText(n.name, 40);
    w.FixedText(n.parent, 40);
    w.I32(static_cast<int32_t>(n.textures.size()));
    for (int32_t t : n.textures) w.I32(t);
    w.I32(n.vertexCount);
    for (const auto& frame : n.frames)
      for (const auto& v : frame) Floats(w, v.data(), 3);
    w.I32(n.texVertexCount);
    w.I32(n.shared ? 1 : 0);
    for (const auto& frame : n.texFrames)
      for (const RsmTexVertex& t : frame) TexVertex(w, t, true);
    w.I32(static_cast<int32_t>(n.faces.size()));
    for (const RsmFace& f : n.faces) Face(w, f, true);
    w.U32(n.markerAfter);
  }
  return std::move(w.Data());
}

std::vector<uint8_t> WriteGranny(const GrnFile& file) {
  plat::ByteWriter w;
  w.Text("TGRN");
  w.U32(1);
  w.U32(static_cast<uint32_t>(file.textures.size()));
  for (const GrnTexture& t : file.textures) {
    Str(w, t.name);
    w.I32(t.type);
    w.U32(t.width);
    w.U32(t.height);
    w.U32(t.images);
    w.U8(t.hasAlpha ? 1 : 0);
    w.Bytes(t.rgba.data(), t.rgba.size());
  }
  w.U32(static_cast<uint32_t>(file.materials.size()));
  for (const GrnMaterial& m : file.materials) {
    Str(w, m.name);
    w.U32(static_cast<uint32_t>(m.maps.size()));
    for (const auto& [type, texture] : m.maps) {
      w.I32(type);
      w.I32(texture);
    }
  }
  w.U32(static_cast<uint32_t>(file.skeletons.size()));
  for (const GrnSkeleton& s : file.skeletons) {
    Str(w, s.name);
    w.U32(static_cast<uint32_t>(s.bones.size()));
    for (const GrnBone& b : s.bones) {
      Str(w, b.name);
      w.I32(b.parent);
      Floats(w, b.position, 3);
      Floats(w, b.orientation, 4);
      Floats(w, b.inverseWorld, 16);
    }
  }
  w.U32(static_cast<uint32_t>(file.meshes.size()));
  for (const GrnMesh& m : file.meshes) {
    Str(w, m.name);
    w.U8(m.weighted ? 1 : 0);
    if (m.weighted) {
      w.U32(static_cast<uint32_t>(m.skinned.size()));
      for (const granny_pwnt3432_vertex& v : m.skinned) {
        Floats(w, v.Position, 3);
        w.Bytes(v.BoneWeights, 4);
        w.Bytes(v.BoneIndices, 4);
        Floats(w, v.Normal, 3);
        Floats(w, v.UV, 2);
      }
    } else {
      w.U32(static_cast<uint32_t>(m.rigid.size()));
      for (const granny_pnt332_vertex& v : m.rigid) {
        Floats(w, v.Position, 3);
        Floats(w, v.Normal, 3);
        Floats(w, v.UV, 2);
      }
    }
    w.U32(static_cast<uint32_t>(m.indices.size()));
    for (uint32_t i : m.indices) w.U32(i);
    w.U32(static_cast<uint32_t>(m.boneBindings.size()));
    for (const std::string& b : m.boneBindings) Str(w, b);
    w.U32(static_cast<uint32_t>(m.groups.size()));
    for (const granny_tri_material_group& g : m.groups) {
      w.I32(g.MaterialIndex);
      w.I32(g.TriFirst);
      w.I32(g.TriCount);
    }
    w.U32(static_cast<uint32_t>(m.materials.size()));
    for (int32_t mat : m.materials) w.I32(mat);
  }
  w.U32(static_cast<uint32_t>(file.models.size()));
  for (const GrnModel& m : file.models) {
    Str(w, m.name);
    w.I32(m.skeleton);
    w.U32(static_cast<uint32_t>(m.meshes.size()));
    for (int32_t mesh : m.meshes) w.I32(mesh);
  }
  w.U32(static_cast<uint32_t>(file.animations.size()));
  for (const GrnAnimation& a : file.animations) {
    Str(w, a.name);
    w.F32(a.duration);
    w.U32(static_cast<uint32_t>(a.tracks.size()));
    for (const GrnTrack& t : a.tracks) {
      Str(w, t.bone);
      w.U32(static_cast<uint32_t>(t.positions.size()));
      for (const auto& k : t.positions) Floats(w, k.data(), 4);
      w.U32(static_cast<uint32_t>(t.orientations.size()));
      for (const auto& k : t.orientations) Floats(w, k.data(), 5);
    }
  }
  return std::move(w.Data());
}

}  // namespace tools
