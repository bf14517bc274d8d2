/*
 * Records what the door sends and serves scripted input, copying the record out on destruction so
 * tests still see it.
 */
#include "FakeLink.h"

FakeLink::~FakeLink() {
  lastReleasedSent = sent;
  if (keepSentIn) keepSentIn->append(sent);
}

std::string FakeLink::takeSent() {
  std::string out;
  out.swap(sent);
  return out;
}

void FakeLink::attach(std::int32_t handle) {
  ++attachCalls;
  attachedHandle = handle;
}

char FakeLink::receive() {
  if (input.empty()) return '\0';
  char c = input.front();
  input.pop_front();
  return c;
}
