/*
 * Appends each batch of triangles and each mask step to one list in call order, copying the
 * vertices and indices so the caller's buffers may go afterwards, but keeping the texture only as
 * a pointer. The queries walk that list afresh on each call.
 */
#include "platform/render/frame_record.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void FrameRecord::triangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices) {
    entries.push_back(
        {Step::triangles, texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
}

void FrameRecord::mark(Step step) {
    entries.push_back({step, nullptr, {}, {}});
}

std::vector<const Texture*> FrameRecord::pictures() const {
    std::vector<const Texture*> out;
    for (const Entry& e : entries)
        if (e.texture && std::find(out.begin(), out.end(), e.texture) == out.end()) out.push_back(e.texture);
    return out;
}

int FrameRecord::masks() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const Entry& e) { return e.step == Step::maskShape; }));
}

double FrameRecord::coveredPixels() const {
    double area = 0;
    for (const Entry& e : entries)
        for (std::size_t i = 0; i + 2 < e.indices.size(); i += 3) {
            const SDL_FPoint a = e.vertices[e.indices[i]].position, b = e.vertices[e.indices[i + 1]].position,
                             c = e.vertices[e.indices[i + 2]].position;
            // Half the cross product of two sides, made positive so either winding adds: corners
            // (0,0), (4,0), (0,2) give |4*2 - 0*0| / 2 = 4.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        }
    return area;
}

} // namespace platform
