#include "FakeLink.h"

#include <algorithm>

FakeLink::~FakeLink() {
  lastReleasedSent = sent;
  if (keepSentIn) keepSentIn->append(sent);
}

std::string FakeLink::takeSent() {
  std::string out;
  out.swap(sent);
  return out;
}

void FakeLink::AttachHandle(std::int32_t handle) {
  ++attachCalls;
  attachedHandle = handle;
}

void FakeLink::ReadModemStatus(std::uint8_t& lineStatus, std::uint8_t& modemStatus) {
  lineStatus = 0;
  modemStatus = connected ? 0x80 : 0;  // carrier detect
}

void FakeLink::QueueStatus(std::int32_t& inRoom, std::int32_t& outRoom, std::int32_t& inUsed,
                           std::int32_t& outUsed) {
  inUsed = static_cast<std::int32_t>(input.size());
  inRoom = 32768 - inUsed;
  outUsed = 0;
  outRoom = 32768;
}

char FakeLink::ReceiveByte() {
  if (input.empty()) return '\0';
  char c = input.front();
  input.pop_front();
  return c;
}

bool FakeLink::SendByte(char c) {
  sent.push_back(c);
  return true;
}

void FakeLink::SendBytes(const char* data, std::int32_t count, std::int32_t& written) {
  written = std::max<std::int32_t>(count, 0);
  sent.append(data, static_cast<std::size_t>(written));
}

void FakeLink::ReceiveBytes(char* data, std::int32_t count, std::int32_t& received) {
  received = 0;
  while (received < count && !input.empty()) {
    data[received++] = input.front();
    input.pop_front();
  }
}
