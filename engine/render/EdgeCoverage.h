#pragma once
// Smooth (anti-aliased) edges as geometry, so that every back end draws them the same way: the
// offscreen raster, and SDL's own renderer in a window, only have to interpolate vertex colours.
//
// The outline of a triangle mesh (the edges that belong to one triangle only) moves half a pixel
// inwards, and a fringe one pixel wide is added around it, its alpha falling from the shape's at
// the inner side to zero at the outer side. A pixel's alpha then follows its centre's distance to
// the true edge: the coverage of a pixel by a straight edge. Pixels well inside keep the exact
// fill colour, and edges that lie on pixel boundaries stay crisp.
//
// Shapes thinner than a pixel cannot move inwards; they keep their outline, get the fringe
// outside it and fade by their mean width instead.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class EdgeCoverage {
public:
    // The shape is the vertices from `firstVertex` on and the triangles from `firstIndex` on
    // (indices into `vertices`). Moves its outline and appends the fringe to both lists.
    void Smooth(std::vector<RenderVertex>& vertices, std::vector<int>& indices, int firstVertex,
                size_t firstIndex);
    // The same for a fan: the triangles (first, first + i, first + i + 1) over the vertices from
    // `firstVertex` on, whose outline is known without looking for edges' twins.
    void SmoothFan(std::vector<RenderVertex>& vertices, std::vector<int>& indices, int firstVertex,
                   size_t firstIndex);

private:
    // The rest of Smooth once `_edges` holds the outline, ordered by (lo, hi).
    void SmoothOutline(std::vector<RenderVertex>& vertices, std::vector<int>& indices, int firstVertex,
                       size_t firstIndex);

    struct Edge {
        int lo, hi;  // vertex indices, lo < hi: the key that finds the edge's twin
        int other;   // the triangle's third vertex: the edge's outside faces away from it
    };
    std::vector<Edge> _edges;
    std::vector<Vector2> _normalSum, _firstNormal;
    std::vector<int> _outer;
};

}  // namespace engine
