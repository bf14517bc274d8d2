#pragma once

namespace engine {

// The engine's own banner screen, shown at a local logon with no welcome
// file.
void showEngineBanner();

}  // namespace engine
