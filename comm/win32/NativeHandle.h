#pragma once
// The link's interfaces carry handles as int: on Windows that int is the
// HANDLE or SOCKET value itself (handle values fit in 32 bits and widen by
// sign extension, so -1 stays INVALID_HANDLE_VALUE and INVALID_SOCKET).
#include <winsock2.h>
#include <windows.h>

#include <cstdint>

namespace comm {

inline HANDLE nativeHandleOf(int handle) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle)); }
inline SOCKET socketOf(int handle) { return static_cast<SOCKET>(static_cast<std::intptr_t>(handle)); }
inline int handleNumberOf(HANDLE handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)); }
inline int handleNumberOf(SOCKET socket) { return static_cast<int>(static_cast<std::intptr_t>(socket)); }

}  // namespace comm
