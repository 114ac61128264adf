#pragma once

#include <cstdint>

namespace velkor::platform {

// The per-frame and contact hooks a component class overrides. The engine calls
// only these, so components that override none cost nothing per frame.
enum HookBits : std::uint32_t {
  kHookStart = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookLateUpdate = 1u << 3,
  kHookTriggerEnter = 1u << 4,
  kHookTriggerExit = 1u << 5,
  kHookCollisionEnter = 1u << 6,
};
using HookMask = std::uint32_t;

// The hooks called every frame or step, each with its own list of components.
enum class FrameHook { Update, FixedUpdate, LateUpdate };
inline constexpr int kFrameHookCount = 3;

}  // namespace velkor::platform
