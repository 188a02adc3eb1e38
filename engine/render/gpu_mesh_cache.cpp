/*
 * Maps each mesh's address to its vertex array and buffers on the GPU. Get uploads when the entry
 * is new, the mesh's version has moved or the address now belongs to another mesh; Sweep frees
 * entries whose mesh has died. Entries hold weak pointers, so the cache never keeps a mesh alive.
 * Uploading and freeing need the GL context current.
 */
#include "engine/render/gpu_mesh_cache.h"

#include <cstddef>

#include "engine/render/gl_upload.h"
#include "engine/render/vertex_layouts.h"

namespace zorvik {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, entry] : _entries) Release(entry);
}

void GpuMeshCache::Release(Entry& entry) {
    if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
    if (entry.vertexBuffer) glDeleteBuffers(1, &entry.vertexBuffer);
    if (entry.indexBuffer) glDeleteBuffers(1, &entry.indexBuffer);
    entry.vao = entry.vertexBuffer = entry.indexBuffer = 0;
}

void GpuMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    // GL objects are made once per entry; a later upload refills the same ones.
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    SendBufferData(GL_ARRAY_BUFFER, mesh.vertices.data(), mesh.vertices.size() * sizeof(Vertex),
                   GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first and unbound before other
    // index buffers are.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    SendBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.data(),
                   mesh.indices.size() * sizeof(std::uint32_t), GL_STATIC_DRAW);
    vertex_layouts::Mesh();
    glBindVertexArray(0);
    entry.indexCount = GLsizei(mesh.indices.size());
    entry.bytes =
        mesh.vertices.size() * sizeof(Vertex) + mesh.indices.size() * sizeof(std::uint32_t);
    entry.bounds = mesh.LocalBounds();
    entry.version = mesh.Version();
}

std::size_t GpuMeshCache::Bytes() const {
    std::size_t total = 0;
    // Dead meshes count until Sweep drops them.
    for (const auto& [mesh, entry] : _entries) total += entry.bytes;
    return total;
}

const GpuMeshCache::Entry* GpuMeshCache::Get(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    // A first request creates an entry without a vertex array, which forces the upload below. The
    // returned pointer survives later insertions, but not the Sweep that erases its entry.
    Entry& entry = _entries[mesh.get()];
    // A new mesh may have been made where a freed one lived: the weak pointer tells them apart.
    const bool same = !entry.mesh.expired() && entry.mesh.lock() == mesh;
    if (!same || entry.version != mesh->Version() || !entry.vao) {
        entry.mesh = mesh;
        Upload(entry, *mesh);
    }
    return &entry;
}

void GpuMeshCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.mesh.expired()) {
            Release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zorvik
