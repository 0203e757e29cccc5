#pragma once

#include <vector>

namespace assetgen {

struct Point {
  float x = 0, y = 0;
};

struct Box {
  float minX, minY, maxX, maxY;
};

// A closed region described by its signed distance: negative inside, zero on
// the edge. Filling tests the sign; an outline tests a band inside the edge.
class Shape {
 public:
  virtual ~Shape() = default;
  virtual float distance(Point p) const = 0;
  virtual Box bounds() const = 0;
};

class Circle final : public Shape {
 public:
  Circle(Point centre, float radius) : c_(centre), r_(radius) {}
  float distance(Point p) const override;
  Box bounds() const override;

 private:
  Point c_;
  float r_;
};

// Axis-aligned ellipse; the distance is approximate, exact on the axes,
// which is enough for filling and thin outlines.
class Ellipse final : public Shape {
 public:
  Ellipse(Point centre, float rx, float ry) : c_(centre), rx_(rx), ry_(ry) {}
  float distance(Point p) const override;
  Box bounds() const override;

 private:
  Point c_;
  float rx_, ry_;
};

class RoundedRect final : public Shape {
 public:
  RoundedRect(float x, float y, float w, float h, float radius) : x_(x), y_(y), w_(w), h_(h), r_(radius) {}
  float distance(Point p) const override;
  Box bounds() const override;

 private:
  float x_, y_, w_, h_, r_;
};

// A segment with round caps: a line of the given width.
class Capsule final : public Shape {
 public:
  Capsule(Point a, Point b, float width) : a_(a), b_(b), r_(width * 0.5f) {}
  float distance(Point p) const override;
  Box bounds() const override;

 private:
  Point a_, b_;
  float r_;
};

// Simple polygon (convex or not), even-odd rule.
class Polygon final : public Shape {
 public:
  explicit Polygon(std::vector<Point> points) : pts_(std::move(points)) {}
  float distance(Point p) const override;
  Box bounds() const override;

 private:
  std::vector<Point> pts_;
};

// Points within `width` of a circle of the given radius: rings and arcs.
// The arc runs from angle `from` to `to` (degrees, canvas orientation).
class Ring final : public Shape {
 public:
  Ring(Point centre, float radius, float width, float fromDeg = 0, float toDeg = 360)
      : c_(centre), r_(radius), hw_(width * 0.5f), from_(fromDeg), to_(toDeg) {}
  float distance(Point p) const override;
  Box bounds() const override;

 private:
  Point c_;
  float r_, hw_, from_, to_;
};

}  // namespace assetgen
