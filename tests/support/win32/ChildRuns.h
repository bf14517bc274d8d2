#pragma once
// Many processes at once on Windows, where there is no fork: this test
// program is started again, running only the tests a filter picks, with
// DOORS_TEST_NODE telling each child its number. Without that variable the
// child-side tests skip themselves.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace childruns {

inline constexpr char kNodeVariable[] = "DOORS_TEST_NODE";

// The node number given to this process, or -1 in the parent.
inline int nodeNumber() {
  const char* text = std::getenv(kNodeVariable);
  return text ? std::atoi(text) : -1;
}

// Starts one child per node, each running the tests filter picks. Extra
// variables (name, value) are handed to every child.
inline std::vector<HANDLE> startChildren(const std::string& filter, int count,
                                         const std::vector<std::pair<std::string, std::string>>& extra = {}) {
  char self[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  for (const auto& [name, value] : extra) SetEnvironmentVariableA(name.c_str(), value.c_str());
  std::vector<HANDLE> children;
  for (int n = 0; n < count; ++n) {
    SetEnvironmentVariableA(kNodeVariable, std::to_string(n).c_str());
    std::string line = "\"" + std::string(self) + "\" --gtest_filter=" + filter + " --gtest_brief=1";
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION made{};
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &made)) {
      CloseHandle(made.hThread);
      children.push_back(made.hProcess);
    }
  }
  SetEnvironmentVariableA(kNodeVariable, nullptr);
  for (const auto& extraVariable : extra) SetEnvironmentVariableA(extraVariable.first.c_str(), nullptr);
  return children;
}

// Exit codes of the children, waiting for all of them at most timeoutMs;
// one still running then is ended and counts as -1.
inline std::vector<int> waitForChildren(const std::vector<HANDLE>& children, DWORD timeoutMs) {
  const DWORD end = GetTickCount() + timeoutMs;
  std::vector<int> codes;
  for (HANDLE child : children) {
    const DWORD now = GetTickCount();
    const DWORD left = static_cast<LONG>(end - now) > 0 ? end - now : 0;
    DWORD code = 0;
    if (WaitForSingleObject(child, left) == WAIT_OBJECT_0 && GetExitCodeProcess(child, &code)) {
      codes.push_back(static_cast<int>(code));
    } else {
      TerminateProcess(child, 99);
      WaitForSingleObject(child, 5000);
      codes.push_back(-1);
    }
    CloseHandle(child);
  }
  return codes;
}

}  // namespace childruns
