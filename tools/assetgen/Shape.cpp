/*
 * Computes signed distances and bounding boxes for the drawable shapes. Capsules and rings measure
 * to a centre line and subtract half their width, while polygons take the nearest edge and choose
 * the sign with an inside test. Capsule and Polygon share one segment routine. Queries change no
 * state, so their order does not matter.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

float length(float x, float y) { return std::sqrt(x * x + y * y); }

float segmentDistance(Point p, Point a, Point b) {
  const float abx = b.x - a.x, aby = b.y - a.y;
  const float apx = p.x - a.x, apy = p.y - a.y;
  const float len2 = abx * abx + aby * aby;
  // t is the nearest position along the segment, clamped to its ends. Two equal points give t = 0,
  // which avoids a division by zero and measures to a.
  const float t = len2 > 0 ? std::clamp((apx * abx + apy * aby) / len2, 0.0f, 1.0f) : 0.0f;
  return length(apx - abx * t, apy - aby * t);
}

}  // namespace

float Circle::distance(Point p) const { return length(p.x - c_.x, p.y - c_.y) - r_; }
Box Circle::bounds() const { return {c_.x - r_, c_.y - r_, c_.x + r_, c_.y + r_}; }

float Ellipse::distance(Point p) const {
  const float nx = (p.x - c_.x) / rx_, ny = (p.y - c_.y) / ry_;
  const float k = length(nx, ny);
  if (k == 0) return -std::min(rx_, ry_);
  // Scale the normalised distance by the local radius along this direction.
  const float localRadius = length(nx * rx_, ny * ry_) / k;
  return (k - 1.0f) * localRadius;
}
Box Ellipse::bounds() const { return {c_.x - rx_, c_.y - ry_, c_.x + rx_, c_.y + ry_}; }

float RoundedRect::distance(Point p) const {
  // A radius above half the shorter side would make the inner box negative, so it is capped: a 6
  // by 1.2 bar takes at most 0.6.
  const float r = std::min(r_, std::min(w_, h_) * 0.5f);
  const float cx = x_ + w_ * 0.5f, cy = y_ + h_ * 0.5f;
  const float qx = std::abs(p.x - cx) - (w_ * 0.5f - r);
  const float qy = std::abs(p.y - cy) - (h_ * 0.5f - r);
  return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
Box RoundedRect::bounds() const { return {x_, y_, x_ + w_, y_ + h_}; }

float Capsule::distance(Point p) const { return segmentDistance(p, a_, b_) - r_; }
Box Capsule::bounds() const {
  return {std::min(a_.x, b_.x) - r_, std::min(a_.y, b_.y) - r_, std::max(a_.x, b_.x) + r_, std::max(a_.y, b_.y) + r_};
}

float Polygon::distance(Point p) const {
  float best = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = pts_.size() - 1; i < pts_.size(); j = i++) {
    const Point a = pts_[i], b = pts_[j];
    best = std::min(best, segmentDistance(p, a, b));
    // Each edge that crosses the horizontal ray to the right of p flips inside. The first test
    // also rules out level edges, which would divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -best : best;
}
Box Polygon::bounds() const {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Point& p : pts_) {
    b.minX = std::min(b.minX, p.x);
    b.minY = std::min(b.minY, p.y);
    b.maxX = std::max(b.maxX, p.x);
    b.maxY = std::max(b.maxY, p.y);
  }
  return b;
}

float Ring::distance(Point p) const {
  const float dx = p.x - c_.x, dy = p.y - c_.y;
  const float band = std::abs(length(dx, dy) - r_) - hw_;
  if (to_ - from_ >= 360.0f) return band;
  // atan2 gives -180 to 180, so the loops move the angle into the turn starting at from_. For an
  // arc from 90 to 250, -120 becomes 240 and lies on it.
  float angle = std::atan2(dy, dx) * 180.0f / kPi;
  while (angle < from_) angle += 360.0f;
  while (angle >= from_ + 360.0f) angle -= 360.0f;
  if (angle <= to_) return band;
  // Outside the arc: distance to the nearer round end.
  auto endDistance = [&](float deg) {
    const float a = deg * kPi / 180.0f;
    return length(dx - std::cos(a) * r_, dy - std::sin(a) * r_) - hw_;
  };
  return std::min(endDistance(from_), endDistance(to_));
}
Box Ring::bounds() const {
  const float e = r_ + hw_;
  return {c_.x - e, c_.y - e, c_.x + e, c_.y + e};
}

}  // namespace assetgen
