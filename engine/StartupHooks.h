#pragma once
// Where start-up messages go and how start-up waits for a local key, as the
// door's context keeps them (engine/StartupMessage.h).
#include <functional>
#include <string_view>

namespace engine {

// Empty for the local console.
struct StartupHooks {
  std::function<void(std::string_view)> messageSink;
  std::function<void()> keyWait;
};

}  // namespace engine
