#include "engine/core/Math.h"

namespace engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  // v' = v + 2w(q×v) + 2q×(q×v)
  Vec3 q{x, y, z};
  auto cross = [](Vec3 a, Vec3 b) { return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
  Vec3 t = cross(q, v) * 2.0f;
  return v + t * w + cross(q, t);
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-8f) return {};
  return {x / l, y / l, z / l, w / l};
}

Quat Quat::Euler(Vec3 d) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return (AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1})).Normalized();
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}

// The x angle's sine, which tells the gimbal-locked case (no z angle apart from y).
static float EulerSinX(const Quat& q) { return Clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f); }

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler() for the y·x·z order.
  float sinx = EulerSinX(*this);
  float ex = std::asin(sinx);
  float ey = std::fabs(sinx) > 0.9999f ? std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z))
                                       : std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), EulerZ()};
}

float Quat::EulerZ() const {
  if (std::fabs(EulerSinX(*this)) > 0.9999f) return 0;
  return Wrap360(std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg);
}

float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace engine
