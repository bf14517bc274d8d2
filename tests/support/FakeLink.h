#pragma once
// A link for tests: records every byte the door sends and hands out keys the
// test scripted, as a caller's terminal would. Installs nothing by itself;
// FakeCaller puts one in place for the length of a test.
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "comm/CommLink.h"
#include "engine/Session.h"

class FakeLink final : public comm::CommLink {
 public:
  FakeLink() = default;
  ~FakeLink() override;

  // Everything sent, in order.
  std::string sent;
  // What the last FakeLink to be destroyed had in sent: the session's end releases
  // the link before a test can look at it.
  static inline std::string lastReleasedSent;
  // Bytes the caller "types"; receive takes them from the front.
  std::deque<char> input;
  bool connected = true;
  // When set, the bytes sent are appended here as the link is released, so a
  // test can still read them after the door disposed of the link.
  std::string* keepSentIn = nullptr;
  // Counts of operations a test may want to see.
  int attachCalls = 0;
  std::int32_t attachedHandle = -1;

  void type(std::string_view keys) { input.insert(input.end(), keys.begin(), keys.end()); }
  // Returns what was sent so far and forgets it.
  std::string takeSent();

  void attach(std::int32_t handle) override;
  bool isConnected() override { return connected; }
  bool inputWaiting() override { return !input.empty(); }
  // An empty queue reads as NUL, as a link whose line went quiet would.
  char receive() override;
  void send(std::string_view bytes) override { sent.append(bytes); }
  void flush(int) override {}
  void release() override {}
};

// For the life of the object the session is remote and talks to a FakeLink;
// afterwards the previous link and line are back.
class FakeCaller {
 public:
  FakeCaller() : savedLine_(engine::session().line), savedLink_(std::move(engine::callerLink())) {
    auto fake = std::make_unique<FakeLink>();
    link_ = fake.get();
    link_->keepSentIn = &sentBeforeRelease_;
    engine::callerLink() = std::move(fake);
    engine::session().line.kind = engine::CallerLineKind::Serial;
  }
  ~FakeCaller() {
    engine::callerLink() = std::move(savedLink_);
    engine::session().line = savedLine_;
  }
  FakeCaller(const FakeCaller&) = delete;
  FakeCaller& operator=(const FakeCaller&) = delete;

  // The link while the door still holds it (not after it was released).
  FakeLink& link() { return *link_; }
  FakeLink* operator->() { return link_; }
  bool released() const { return engine::callerLink().get() != link_; }
  // Everything the caller received, also after the link was released.
  std::string sent() const { return released() ? sentBeforeRelease_ : link_->sent; }

 private:
  engine::CallerLine savedLine_;
  std::unique_ptr<comm::CommLink> savedLink_;
  FakeLink* link_;
  std::string sentBeforeRelease_;
};
