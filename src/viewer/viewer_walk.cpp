/*
 * Moves the current step through the record by stop marks and stop depths, which the forward walk
 * writes as it finds screens and the backward walk only reads. Counting and jumping reuse both
 * moves without a display, which leaves the screen number for the caller to keep.
 */
#include "viewer/viewer_walk.h"

#include "record/visibility.h"

namespace tangra {

bool move_forward(const SolutionRecord& r, ViewerState& st, ViewerOutput* display) {
  const int start = st.current;
  if (st.mark(start) == kExplained) {
    if (display) display->show_message(kErrorMovingForward);
    return false;
  }
  st.depth = st.stop_depth(start);
  int next = next_shown_step(r, start, st.depth);
  const int last = last_step(r);
  int& cur = st.current;
  for (;;) {
    ++cur;
    if (cur > last) {
      // Only when the walk started on the last step: it comes back to it.
      cur = next;
      st.mark(cur) = kStop;
      st.stop_depth(cur) = st.depth;
      break;
    }
    const Step& step = r.at(cur);
    if (step.depth == 1 && step.description.find(kUnableMarker) != std::string::npos)
      st.mark(cur) = kStop;
    // Past an explained step the walk climbs back to that step's depth.
    if (st.mark(cur) == kExplained && cur != last && step.depth < st.depth) {
      st.depth = step.depth;
      next = next_shown_step(r, cur, st.depth);
    }
    if (cur == next) {
      // An explained step has given way to its finer steps and is no screen itself; going back to
      // start makes the check below report that nothing follows.
      if (st.mark(next) == kExplained) {
        cur = start;
      } else {
        st.mark(cur) = kStop;
        st.stop_depth(cur) = st.depth;
      }
      break;
    }
    if (st.mark(cur) == kStop) break;
  }
  if (cur == start) {
    if (display) display->show_message(kNoMoreAnalysis);
    return false;
  }
  if (display) {
    display->show_step(cur);
    ++st.screen;
    display->draw_screen_label();
  }
  return true;
}

bool move_backward(const SolutionRecord& r, ViewerState& st, ViewerOutput* display) {
  if (st.current <= 0) return false;
  // Step 0 ends the search whatever its mark, so the index never drops below the record.
  do {
    --st.current;
  } while (st.current > 0 && st.mark(st.current) != kStop);
  st.depth = st.stop_depth(st.current);
  if (display) {
    display->show_step(st.current);
    --st.screen;
    display->draw_screen_label();
  }
  return true;
}

int count_screens(const SolutionRecord& r, const ViewerState& st) {
  int forward = 0, backward = 0;
  // Each walk gets its own copy: moving forward changes marks, and the backward count must start
  // from the state as given. Two moves forward and one back give 2 + 1 + 1 = 4.
  ViewerState walk = st;
  while (move_forward(r, walk, nullptr)) ++forward;
  walk = st;
  while (move_backward(r, walk, nullptr)) ++backward;
  return forward + backward + 1;
}

void move_home(const SolutionRecord& r, ViewerState& st) {
  while (move_backward(r, st, nullptr)) --st.screen;
}

void move_end(const SolutionRecord& r, ViewerState& st) {
  while (move_forward(r, st, nullptr)) ++st.screen;
}

void restore_stop_depth(ViewerState& st) { st.depth = st.stop_depth(st.current); }

}  // namespace tangra
