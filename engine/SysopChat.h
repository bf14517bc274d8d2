#pragma once

namespace engine {

// The split-screen chat between the sysop and the caller (F5): each side
// types in its own half of the screen until the sysop ends it.
void sysopChat();

}  // namespace engine
