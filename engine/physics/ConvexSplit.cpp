/*
 * Turns an outline into convex pieces in three stages: check it, cut it into triangles, join the
 * triangles again. SplitConvex rejects bad input first, then puts the points in counter-clockwise
 * order, because the ear, triangle and convexity tests all read the sign of Cross and take a left
 * turn as positive. An outline that is already convex and small enough comes back as a single
 * piece. Triangles are kept in a local list and handed over at the end, so a failure leaves
 * `pieces` empty.
 */
#include "engine/physics/ConvexSplit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of o→a, 0 when the
// three are in line. With o (0,0), a (1,0), b (0,1) it gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {  // r on pq, given collinear
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  // A zero means the point is on the other segment's line, so it must also lie within that
  // segment's extent. Mere touching therefore counts as crossing.
  return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
         (d4 == 0 && onSegment(a, b, d));
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a corner resting on a
// would-be ear's edge blocks that ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Joins two counter-clockwise pieces that share the edge a→b of `first`
// (b→a of `second`); empty when they share no edge.
std::vector<Vec2> Join(const std::vector<Vec2>& first, const std::vector<Vec2>& second) {
  size_t n = first.size(), m = second.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = first[i], b = first[(i + 1) % n];
    for (size_t j = 0; j < m; ++j) {
      if (!(second[j] == b && second[(j + 1) % m] == a)) continue;
      std::vector<Vec2> out;
      for (size_t k = 0; k < n; ++k) out.push_back(first[(i + 1 + k) % n]);  // b … a
      // Starts at 2 because second[j] is b and second[j + 1] is a, both already in `out`. The
      // result has n + m - 2 points: two triangles give 4.
      for (size_t k = 2; k < m; ++k) out.push_back(second[(j + k) % m]);     // after a, before b
      return out;
    }
  }
  return {};
}

}  // namespace

float PolygonArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    Vec2 u = p[i], v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& p) {
  size_t n = p.size();
  if (n < 3) return false;
  // Looks only at the turn at each corner, so a clockwise square fails. The small tolerance lets
  // corners on a straight line pass.
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

bool SplitConvex(const std::vector<Vec2>& input, size_t maxPoints, std::vector<std::vector<Vec2>>& pieces,
                 std::string& error) {
  pieces.clear();
  size_t n = input.size();
  if (n < 3) {
    error = "a polygon needs at least 3 points, got " + std::to_string(n);
    return false;
  }
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(input[i].x) || !std::isfinite(input[i].y)) {
      error = "point " + std::to_string(i) + " is not a finite number";
      return false;
    }
  // Compares all pairs, not just neighbours, so a list that repeats its first point at the end is
  // refused too.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (Vec2::Distance(input[i], input[j]) < 1e-5f) {
        error = "points " + std::to_string(i) + " and " + std::to_string(j) + " coincide";
        return false;
      }
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      if (SegmentsCross(input[i], input[(i + 1) % n], input[j], input[(j + 1) % n])) {
        error = "edges " + std::to_string(i) + " and " + std::to_string(j) + " cross";
        return false;
      }
    }
  float area = PolygonArea(input);
  if (std::fabs(area) < 1e-6f) {
    error = "the polygon encloses no area";
    return false;
  }
  std::vector<Vec2> p = input;
  if (area < 0) std::reverse(p.begin(), p.end());
  if (IsConvex(p) && p.size() <= maxPoints) {
    pieces.push_back(p);
    return true;
  }

  // Ear clipping into triangles.
  std::vector<size_t> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::vector<std::vector<Vec2>> tris;
  // Each round removes one corner, so a polygon of n points ends as n - 2 triangles: a hexagon
  // loses three ears here and the last triangle is added after the loop.
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t k = 0; k < idx.size(); ++k) {
      size_t ia = idx[(k + idx.size() - 1) % idx.size()], ib = idx[k], ic = idx[(k + 1) % idx.size()];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t q : idx)
        if (q != ia && q != ib && q != ic && InTriangle(p[q], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      tris.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(k));
      clipped = true;
      break;
    }
    if (!clipped) {
      error = "the polygon could not be split into convex pieces";
      return false;
    }
  }
  tris.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});

  // Merge neighbours while the result stays convex and small enough.
  bool merged = true;
  // Every merge shortens the list by one and restarts the search, since erasing shifts the
  // indices. It takes the first pair that fits, so the number of pieces is not guaranteed to be
  // the smallest.
  while (merged) {
    merged = false;
    for (size_t i = 0; i < tris.size() && !merged; ++i)
      for (size_t j = i + 1; j < tris.size() && !merged; ++j) {
        std::vector<Vec2> joined = Join(tris[i], tris[j]);
        if (joined.empty() || joined.size() > maxPoints || !IsConvex(joined)) continue;
        tris[i] = std::move(joined);
        tris.erase(tris.begin() + static_cast<long>(j));
        merged = true;
      }
  }
  pieces = std::move(tris);
  return true;
}

}  // namespace engine
