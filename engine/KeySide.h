#pragma once

namespace engine {

// Which side a waiting key is on: the local keyboard or the caller's line.
enum class KeySide { None, Local, Remote };

}  // namespace engine
