// Builds the guest book's question file vl.que from a text file of
// "heading|question" lines (lines starting with '#' and empty lines are
// skipped), checking what the door needs of it:
//   make-questions questions.txt vl.que
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/WholeFile.h"
#include "guestbook/GuestRecords.h"

namespace {

constexpr std::size_t kHeadingLimit = 15;
// The questionnaire shows a question on one line from column 5.
constexpr std::size_t kQuestionLimit = 70;

int fail(const std::string& why) {
  std::fprintf(stderr, "make-questions: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: make-questions questions.txt vl.que");
  std::ifstream in(argv[1]);
  if (!in) return fail(std::string("cannot read ") + argv[1]);
  ledger::QuestionBlock block;
  int k = 0;
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::size_t bar = line.find('|');
    const std::string where = std::string(argv[1]) + ":" + std::to_string(lineNo) + ": ";
    if (bar == std::string::npos) return fail(where + "no '|' between heading and question");
    const std::string heading = line.substr(0, bar), question = line.substr(bar + 1);
    if (heading.empty() || heading.size() > kHeadingLimit) return fail(where + "heading must be 1 to 15 characters");
    if (question.empty() || question.size() > kQuestionLimit) return fail(where + "question must be 1 to 70 characters");
    if (++k > ledger::kQuestionCount) return fail(where + "more than 30 questions");
    block.headings[static_cast<std::size_t>(k)] = heading;
    block.questions[static_cast<std::size_t>(k)] = question;
  }
  if (k != ledger::kQuestionCount) return fail("exactly 30 questions are needed, found " + std::to_string(k));
  const std::vector<std::uint8_t> bytes = ledger::encodeQuestions(block);
  if (replaceFile(argv[2], bytes).result != FileWrite::Result::ok)
    return fail(std::string("cannot write ") + argv[2]);
  return 0;
}
