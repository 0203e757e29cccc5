// PhysicsLayers: the named physics layers and which of them meet, read
// from assets/physics.json:
//   { "layers": ["Default", "Wall", …], "ignore": [["Bullet", "Zone"], …] }
// Layer i has the category bit 1 << i; its mask holds every layer not
// ignored with it. At most 16 layers (Box2D's filter width).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PhysicsLayers {
 public:
  static constexpr size_t kMaxLayers = 16;
  static constexpr uint32_t kAllLayers = 0xFFFF;

  // The table for the current assets folder (read on first use, and again
  // when the assets root changes). A broken file is reported and leaves a
  // single "Default" layer that meets itself.
  static const PhysicsLayers& Get();
  // Reads a table from text; returns false with `error` set on problems.
  static bool Parse(const std::string& text, const std::string& file, PhysicsLayers& out, std::string& error);
  // Installs a table (tests); Reload() returns to the file.
  static void Install(const PhysicsLayers& table);
  static void Reload();

  // Index of a layer, or −1 when the table has no such name.
  int IndexOf(const std::string& name) const;
  uint16_t Category(int index) const { return static_cast<uint16_t>(1u << index); }
  uint16_t Mask(int index) const { return masks_[static_cast<size_t>(index)]; }
  bool Meet(int a, int b) const { return (Mask(a) & Category(b)) != 0; }
  const std::vector<std::string>& names() const { return names_; }
  // Mask bits of the named layers (for ray casts); unknown names are reported.
  uint32_t MaskOf(const std::vector<std::string>& names) const;

 private:
  std::vector<std::string> names_{"Default"};
  std::vector<uint16_t> masks_{1};
};

}  // namespace engine
