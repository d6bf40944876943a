// A user channel for tests: records every message and question, answers
// questions from a script (yes by default), and can request a stop after a
// number of polls.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/user_channel.h"

namespace tangra::test {

class RecordingChannel : public UserChannel {
 public:
  struct Entry {
    std::string text;
    bool question = false;
    bool answer = false;
  };

  void show_message(std::string_view text) override { entries.push_back({std::string(text)}); }
  using UserChannel::show_message;
  bool ask_yes_no(std::string_view question) override {
    bool answer = default_answer;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    entries.push_back({std::string(question), true, answer});
    return answer;
  }
  bool stop_requested() override {
    ++polls;
    return stop_after >= 0 && polls > stop_after;
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.text);
    return out;
  }
  int count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries) n += e.text == text;
    return n;
  }

  std::vector<Entry> entries;
  std::deque<bool> answers;
  bool default_answer = true;
  long polls = 0;
  long stop_after = -1;  // -1: never
};

}  // namespace tangra::test
