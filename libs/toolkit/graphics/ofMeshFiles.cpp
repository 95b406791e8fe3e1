// Model files through Assimp: every mesh of a scene joined into one ofMesh,
// and one ofMesh written as a one-mesh scene.

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <set>
#include <sstream>

#include "ofMesh.h"
#include "ofUtils.h"

namespace {

// The scene's transforms go into the positions and v counts from the top as
// the toolkit's pictures do. Polygons are split here, not by Assimp's own
// triangulation step, which aborts the process on some degenerate faces
// (an assertion Debian's build keeps; found by fuzz_model).
constexpr unsigned kImportSteps = aiProcess_PreTransformVertices | aiProcess_FlipUVs;

std::string extensionOf(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// Assimp 5.2's PLY reader loops, eating memory, on some malformed headers (a
// list property without its types, found by fuzz_model), so a PLY header is
// checked here first: every line one the format defines, up to end_header.
bool plyHeaderOk(const char* data, std::size_t size, bool namedPly, std::string& why) {
  // Assimp takes anything starting "ply", or named so, to its PLY reader.
  const bool startsPly = size >= 3 && std::memcmp(data, "ply", 3) == 0;
  if (!startsPly && !namedPly) return true;
  if (!startsPly || size < 4 || (data[3] != '\n' && data[3] != '\r')) {
    why = "a PLY file starts with the line \"ply\"";
    return false;
  }
  static const std::set<std::string> types = {
      "char", "uchar", "short", "ushort", "int",   "uint",   "float",   "double",
      "int8", "uint8", "int16", "uint16", "int32", "uint32", "float32", "float64"};
  std::istringstream in(std::string(data, std::min<std::size_t>(size, 1 << 16)));
  std::string line;
  unsigned long long declared = 0;  // elements of every kind the header declares
  bool binary = false;              // a binary body follows the header
  std::getline(in, line);           // "ply"
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    if (w[0] == "end_header") {
      // Assimp reserves what the header declares before reading a byte of it,
      // so a few hundred bytes could ask for gigabytes (found by fuzz_model):
      // every element takes at least a byte of what follows the header.
      const std::streamoff body = in.tellg() < 0 ? 0 : std::streamoff(size) - in.tellg();
      if (declared > static_cast<unsigned long long>(std::max<std::streamoff>(body, 0))) {
        why = "the PLY header declares " + std::to_string(declared) + " elements, more than the " +
              std::to_string(body) + " bytes after it hold";
        return false;
      }
      return true;
    }
    bool ok = true;
    if (w[0] == "format") {
      ok = w.size() == 3 &&
           (w[1] == "ascii" || w[1] == "binary_little_endian" || w[1] == "binary_big_endian");
      binary = ok && w[1] != "ascii";
    } else if (w[0] == "element") {
      ok = w.size() == 3 && w[2].find_first_not_of("0123456789") == std::string::npos &&
           w[2].size() <= 10;
      if (ok) declared += std::stoull(w[2]);
    } else if (w[0] == "property" && w.size() > 1 && w[1] == "list")
      // Assimp allocates a binary list from its count before reading it: a wider count
      // type lets a few bytes ask for gigabytes (found by fuzz_model), so binary lists
      // count in one unsigned byte, as every common writer does.
      ok = w.size() == 5 && types.count(w[2]) && types.count(w[3]) &&
           (!binary || w[2] == "uchar" || w[2] == "uint8");
    else if (w[0] == "property")
      ok = w.size() == 3 && types.count(w[1]);
    else
      ok = w[0] == "comment" || w[0] == "obj_info";
    if (!ok) {
      why = "the PLY header has a malformed line: \"" + line.substr(0, 60) + "\"";
      return false;
    }
  }
  why = "the PLY header does not end (no end_header in its first 64 KB)";
  return false;
}

bool hasFaces(const aiMesh* m) {
  return (m->mPrimitiveTypes & (aiPrimitiveType_TRIANGLE | aiPrimitiveType_POLYGON)) != 0 &&
         m->mFaces != nullptr && m->mVertices != nullptr;
}

// Joins the triangle meshes of @p scene into @p out; false (with the reason) if
// there is nothing to draw or more than a mesh holds.
bool fromScene(const aiScene* scene, ofMesh& out, std::string& why) {
  if (scene == nullptr || scene->mNumMeshes == 0 || scene->mMeshes == nullptr) {
    why = "the file holds no mesh";
    return false;
  }
  std::size_t vertices = 0, faces = 0;
  bool normals = true, colors = true, texCoords = true;
  for (unsigned k = 0; k < scene->mNumMeshes; k++) {
    const aiMesh* m = scene->mMeshes[k];
    if (m == nullptr || !hasFaces(m)) continue;
    vertices += m->mNumVertices;
    faces += m->mNumFaces;
    normals = normals && m->HasNormals();
    colors = colors && m->HasVertexColors(0);
    texCoords = texCoords && m->HasTextureCoords(0);
  }
  if (vertices == 0 || faces == 0) {
    why = "the file holds no triangles";
    return false;
  }
  if (vertices > ofMesh::getMaxVertices() || faces * 3 > ofMesh::getMaxVertices()) {
    why = "the model has more vertices than a mesh holds";
    return false;
  }
  out.clear();
  out.setMode(OF_PRIMITIVE_TRIANGLES);
  out.reserve(vertices);
  unsigned first = 0;
  for (unsigned k = 0; k < scene->mNumMeshes; k++) {
    const aiMesh* m = scene->mMeshes[k];
    if (m == nullptr || !hasFaces(m)) continue;
    for (unsigned i = 0; i < m->mNumVertices; i++) {
      const aiVector3D& p = m->mVertices[i];
      out.addVertex(p.x, p.y, p.z);
      if (normals) out.addNormal(m->mNormals[i].x, m->mNormals[i].y, m->mNormals[i].z);
      if (colors) {
        const aiColor4D& c = m->mColors[0][i];
        out.addColor(ofColor(c.r * 255.0f, c.g * 255.0f, c.b * 255.0f, c.a * 255.0f));
      }
      if (texCoords) out.addTexCoord(m->mTextureCoords[0][i].x, m->mTextureCoords[0][i].y);
    }
    for (unsigned f = 0; f < m->mNumFaces; f++) {
      // Lines and points are left out; a polygon becomes a fan from its first corner.
      const aiFace& face = m->mFaces[f];
      if (face.mNumIndices < 3 || face.mIndices == nullptr) continue;
      bool inside = true;
      for (unsigned c = 0; c < face.mNumIndices; c++)
        inside = inside && face.mIndices[c] < m->mNumVertices;
      if (!inside) continue;
      for (unsigned c = 1; c + 1 < face.mNumIndices; c++)
        out.addTriangle(first + face.mIndices[0], first + face.mIndices[c],
                        first + face.mIndices[c + 1]);
    }
    first += m->mNumVertices;
  }
  if (out.getNumIndices() == 0) {
    why = "the file holds no whole triangles";
    return false;
  }
  return true;
}

}  // namespace

bool ofMesh::load(const std::string& given) {
  const std::string path = ofToDataPath(given);
  std::string why;
  {
    std::ifstream head(path, std::ios::binary);
    char buf[1 << 16];
    head.read(buf, sizeof buf);
    if (!plyHeaderOk(buf, static_cast<std::size_t>(head.gcount()), extensionOf(path) == "ply",
                     why)) {
      ofLog(OF_LOG_ERROR, "ofMesh::load: cannot load \"%s\": %s; the mesh is unchanged",
            path.c_str(), why.c_str());
      return false;
    }
  }
  Assimp::Importer importer;
  const aiScene* scene = nullptr;
  // Assimp sizes its arrays from what the file says: a hostile one can ask for more
  // memory than there is.
  try {
    scene = importer.ReadFile(path, kImportSteps);
    if (scene == nullptr) why = importer.GetErrorString();
  } catch (const std::bad_alloc&) {
    why = "the file asks for more memory than there is";
  }
  ofMesh loaded;
  if (scene == nullptr || !fromScene(scene, loaded, why)) {
    ofLog(OF_LOG_ERROR, "ofMesh::load: cannot load \"%s\": %s; the mesh is unchanged", path.c_str(),
          why.c_str());
    return false;
  }
  *this = std::move(loaded);
  return true;
}

bool ofMesh::loadFromMemory(const void* data, std::size_t size, const std::string& extension) {
  if (data == nullptr || size == 0) {
    ofLog(OF_LOG_ERROR, "ofMesh::loadFromMemory: no data; the mesh is unchanged");
    return false;
  }
  std::string why;
  std::string ext = extension;
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!plyHeaderOk(static_cast<const char*>(data), size, ext == "ply" || ext == ".ply", why)) {
    ofLog(OF_LOG_ERROR,
          "ofMesh::loadFromMemory: cannot load the %s data: %s; the mesh is unchanged",
          extension.c_str(), why.c_str());
    return false;
  }
  Assimp::Importer importer;
  const aiScene* scene = nullptr;
  try {
    scene = importer.ReadFileFromMemory(data, size, kImportSteps, extension.c_str());
    if (scene == nullptr) why = importer.GetErrorString();
  } catch (const std::bad_alloc&) {
    why = "the data asks for more memory than there is";
  }
  ofMesh loaded;
  if (scene == nullptr || !fromScene(scene, loaded, why)) {
    ofLog(OF_LOG_ERROR,
          "ofMesh::loadFromMemory: cannot load the %s data: %s; the mesh is unchanged",
          extension.c_str(), why.c_str());
    return false;
  }
  *this = std::move(loaded);
  return true;
}

bool ofMesh::save(const std::string& given) const {
  const std::string path = ofToDataPath(given);
  const std::string ext = extensionOf(path);
  const char* format = ext == "ply"    ? "ply"
                       : ext == "obj"  ? "obj"
                       : ext == "stl"  ? "stl"
                       : ext == "gltf" ? "gltf2"
                       : ext == "glb"  ? "glb2"
                                       : nullptr;
  if (format == nullptr) {
    ofLog(OF_LOG_ERROR,
          "ofMesh::save: \"%s\": give a path ending in .ply, .obj, .stl, .gltf or .glb",
          path.c_str());
    return false;
  }
  const std::size_t n = getNumVertices();
  if (mode_ != OF_PRIMITIVE_TRIANGLES || n == 0) {
    ofLog(OF_LOG_ERROR,
          "ofMesh::save: only a mesh of triangles with vertices can be saved; nothing written");
    return false;
  }
  // The triangles: the indices that name vertices, or the vertices in threes.
  std::vector<unsigned> tris;
  if (getNumIndices() > 0) {
    for (std::size_t k = 0; k + 2 < indices_.size(); k += 3)
      if (indices_[k] < n && indices_[k + 1] < n && indices_[k + 2] < n)
        tris.insert(tris.end(), {indices_[k], indices_[k + 1], indices_[k + 2]});
  } else {
    for (unsigned k = 0; k + 2 < n; k += 3) tris.insert(tris.end(), {k, k + 1, k + 2});
  }
  if (tris.empty()) {
    ofLog(OF_LOG_ERROR, "ofMesh::save: the mesh has no whole triangle; nothing written");
    return false;
  }

  // The scene owns and frees everything hung on it.
  auto scene = std::make_unique<aiScene>();
  scene->mRootNode = new aiNode();
  scene->mRootNode->mNumMeshes = 1;
  scene->mRootNode->mMeshes = new unsigned[1]{0};
  scene->mNumMaterials = 1;
  scene->mMaterials = new aiMaterial* [1] { new aiMaterial() };
  scene->mNumMeshes = 1;
  scene->mMeshes = new aiMesh* [1] { new aiMesh() };
  aiMesh* m = scene->mMeshes[0];
  m->mMaterialIndex = 0;
  m->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  m->mNumVertices = static_cast<unsigned>(n);
  m->mVertices = new aiVector3D[n];
  for (std::size_t i = 0; i < n; i++)
    m->mVertices[i] = aiVector3D(vertices_[i * 3], vertices_[i * 3 + 1], vertices_[i * 3 + 2]);
  if (getNumNormals() == n) {
    m->mNormals = new aiVector3D[n];
    for (std::size_t i = 0; i < n; i++)
      m->mNormals[i] = aiVector3D(normals_[i * 3], normals_[i * 3 + 1], normals_[i * 3 + 2]);
  }
  if (getNumColors() == n) {
    m->mColors[0] = new aiColor4D[n];
    for (std::size_t i = 0; i < n; i++) {
      const ofColor c = getColor(i);
      m->mColors[0][i] = aiColor4D(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    }
  }
  if (getNumTexCoords() == n) {
    m->mNumUVComponents[0] = 2;
    m->mTextureCoords[0] = new aiVector3D[n];
    // Files count v from the bottom.
    for (std::size_t i = 0; i < n; i++)
      m->mTextureCoords[0][i] = aiVector3D(texCoords_[i * 2], 1.0f - texCoords_[i * 2 + 1], 0);
  }
  m->mNumFaces = static_cast<unsigned>(tris.size() / 3);
  m->mFaces = new aiFace[m->mNumFaces];
  for (unsigned f = 0; f < m->mNumFaces; f++) {
    m->mFaces[f].mNumIndices = 3;
    m->mFaces[f].mIndices = new unsigned[3]{tris[f * 3], tris[f * 3 + 1], tris[f * 3 + 2]};
  }

  Assimp::Exporter exporter;
  if (exporter.Export(scene.get(), format, path) != AI_SUCCESS) {
    ofLog(OF_LOG_ERROR, "ofMesh::save: cannot write \"%s\": %s", path.c_str(),
          exporter.GetErrorString());
    return false;
  }
  return true;
}
