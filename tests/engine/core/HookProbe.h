// HookProbe: a test component that writes every hook it gets to a shared
// log as "objectName.Hook", so tests can check the order hooks run in.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine::testing {

class HookProbe : public Component {
 public:
  static std::vector<std::string>& log() {
    static std::vector<std::string> l;
    return l;
  }
  static void Register() { TypeRegistry::Register<HookProbe>("TestHookProbe"); }

  // Hooks of the frame (OnFrame, OnLateFrame, OnPhysicsStep) are logged only
  // when asked, so creation-order checks stay readable.
  static inline bool logFrameHooks = true;

  void OnCreate() override { Write("OnCreate"); }
  void OnEnable() override { Write("OnEnable"); }
  void OnStart() override { Write("OnStart"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }
  void OnFrame() override {
    ++frames;
    if (logFrameHooks) Write("OnFrame");
  }
  void OnLateFrame() override {
    if (logFrameHooks) Write("OnLateFrame");
  }
  void OnPhysicsStep() override {
    ++steps;
    if (logFrameHooks) Write("OnPhysicsStep");
  }

  int frames = 0;
  int steps = 0;

 private:
  void Write(const char* hook) { log().push_back(gameObject().name() + "." + hook); }
};

// Entries of the log that end in one of the given hooks, in order.
inline std::vector<std::string> Only(const std::vector<std::string>& log, std::vector<std::string> hooks) {
  std::vector<std::string> out;
  for (auto& e : log)
    for (auto& h : hooks)
      if (e.size() > h.size() && e.ends_with("." + h)) out.push_back(e);
  return out;
}

// Position of the first entry equal to `entry`, or −1.
inline long IndexOf(const std::vector<std::string>& log, const std::string& entry) {
  auto it = std::find(log.begin(), log.end(), entry);
  return it == log.end() ? -1 : static_cast<long>(it - log.begin());
}

}  // namespace engine::testing
