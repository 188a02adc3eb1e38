#pragma once
// The renderer's copies of meshes on the GPU, uploaded on first use and again whenever a mesh is
// edited (its version moves). Entries of meshes that are gone are dropped by Sweep.

#include <memory>
#include <unordered_map>

#include "engine/render/gl.h"
#include "engine/render/mesh.h"

namespace zorvik {

class GpuMeshCache {
public:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        unsigned long long version = 0;
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        std::size_t bytes = 0;  // of its vertex and index buffers
        Bounds bounds;
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // Bytes of every mesh uploaded and still kept.
    std::size_t Bytes() const;

    // The uploaded mesh, ready to bind; null for an empty mesh.
    const Entry* Get(const MeshPtr& mesh);
    void Sweep();
    std::size_t Size() const { return _entries.size(); }

private:
    static void Release(Entry& entry);
    static void Upload(Entry& entry, const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace zorvik
