/*
 * Finds positions, marker pairs and term boundaries on the editor string without changing it.
 * map_structure walks the string once with a stack of open parts and records the partner of each
 * marker and the part of each position; term_start and term_end then use the partners to jump over
 * whole structures. The map holds positions, so it must come from the very string being scanned,
 * and an insertion or erasure calls for a new one. Positions are 1-based, and 0 stands for no
 * partner, the top level or nothing found.
 */
#include "editor/editor_text.h"

#include "notation/editor_notation.h"

namespace tangra::editor {

// The character at last is not tested, so the result can itself be one of set.
int skip_forward(std::string_view t, int pos, std::string_view set, int last) {
  while (pos < last && one_of(at(t, pos), set)) ++pos;
  return pos;
}

int skip_backward(std::string_view t, int pos, std::string_view set, int first) {
  while (pos > first && one_of(at(t, pos), set)) --pos;
  return pos;
}

int first_free_position(std::string_view t) { return next_free_position(t, 0); }

int next_free_position(std::string_view t, int pos) {
  for (int p = pos + 1; p <= length(t); ++p)
    if (!one_of(at(t, p), kCursorSkipMarkers)) return p;
  return 0;
}

// pos may be as large as one past the end, which finds the last free position. Beyond that, at()
// gives '\0', which would count as free.
int previous_free_position(std::string_view t, int pos) {
  for (int p = pos - 1; p >= 1; --p)
    if (!one_of(at(t, p), kCursorSkipMarkers)) return p;
  return 0;
}

// ---- structure map ----------------------------------------------------------------

namespace {

enum class PartKind { Numerator, Denominator, Exponent, Radicand, Lower, Upper };

struct OpenPart {
  PartKind kind;
  int opener;  // the '%', '^', root opener or '['
  int id;
};

}  // namespace

StructureMap map_structure(std::string_view t) {
  const int n = length(t);
  StructureMap m;
  m.partner.assign(static_cast<std::size_t>(n + 2), 0);
  m.part.assign(static_cast<std::size_t>(n + 2), 0);
  std::vector<OpenPart> stack;
  // Integral signs still waiting for their 'd', by part.
  std::vector<std::vector<int>> open_integrals(static_cast<std::size_t>(n + 2));
  // A character opens at most one part, so ids stay within n and can index open_integrals, which
  // has n + 2 slots.
  int next_id = 1;
  auto current = [&] { return stack.empty() ? 0 : stack.back().id; };
  auto open = [&](PartKind kind, int opener) { stack.push_back({kind, opener, next_id++}); };
  auto top_is = [&](PartKind kind) { return !stack.empty() && stack.back().kind == kind; };
  auto pair = [&](int a, int b) {
    m.partner[static_cast<std::size_t>(a)] = b;
    m.partner[static_cast<std::size_t>(b)] = a;
  };
  // Closes the open part of that kind at i, pairing i with its opener; a
  // closer that meets another kind of part marks the string ill-formed.
  auto close = [&](PartKind kind, int i, int& here) {
    if (!top_is(kind)) {
      m.well_formed = false;
      return;
    }
    pair(stack.back().opener, i);
    stack.pop_back();
    here = current();
  };

  // For "%a_b!" the partners become 5, 0, 1, 0, 1 and the parts 0, 1, 0, 2, 0. here is read before
  // a part is opened and again after one is closed, which is what puts the markers in the
  // surrounding part.
  for (int i = 1; i <= n; ++i) {
    const char c = at(t, i);
    int here = current();
    switch (c) {
      case kQuotientOpen:
        open(PartKind::Numerator, i);
        break;
      case kQuotientDivider:
        if (top_is(PartKind::Numerator)) {
          const int opener = stack.back().opener;
          stack.pop_back();
          here = current();
          m.partner[static_cast<std::size_t>(i)] = opener;
          // The denominator keeps the '%' as its opener, so the '!' later pairs with the '%' and
          // not with the '_'.
          open(PartKind::Denominator, opener);
        } else {
          m.well_formed = false;
        }
        break;
      case kQuotientClose:
        close(PartKind::Denominator, i, here);
        break;
      case kPowerOpen:
        open(PartKind::Exponent, i);
        break;
      case kPowerClose:
      case kRootClose:
        close(c == kPowerClose ? PartKind::Exponent : PartKind::Radicand, i, here);
        break;
      case kRootSquare:
      case kRootCube:
        open(PartKind::Radicand, i);
        break;
      case kLimitsOpen:
        open(PartKind::Lower, i);
        break;
      case kLimitsSeparator:
        // A ',' that is not directly in a lower limit is left as a plain character and does not
        // make the string ill-formed.
        if (top_is(PartKind::Lower)) {
          const int opener = stack.back().opener;
          stack.pop_back();
          here = current();
          m.partner[static_cast<std::size_t>(i)] = opener;
          open(PartKind::Upper, opener);
        }
        break;
      case kLimitsClose:
        close(PartKind::Upper, i, here);
        break;
      case kIntegralSign:
        open_integrals[static_cast<std::size_t>(here)].push_back(i);
        break;
      case 'd': {
        auto& waiting = open_integrals[static_cast<std::size_t>(here)];
        // The latest waiting sign of the same part is taken: in "ZZxdd" the first 'd' closes the
        // second 'Z'. A 'd' with none waiting stays an ordinary letter, and a 'Z' left waiting
        // does not clear well_formed.
        if (!waiting.empty()) {
          pair(waiting.back(), i);
          waiting.pop_back();
        }
        break;
      }
      default:
        break;
    }
    m.part[static_cast<std::size_t>(i)] = here;
  }
  if (!stack.empty()) m.well_formed = false;
  return m;
}

// ---- terms ------------------------------------------------------------------------

bool is_term_separator(char c) {
  return one_of(c, "+-|,<=>") || c == '\xF2' || c == '\xF3';
}

// In "a+%b_c!" with end 7, the '!' has partner 3, so the scan goes on at 2, meets the '+' and
// returns 3. Separators inside round or curly brackets are passed over, because depth is then
// above 0.
int term_start(std::string_view t, const StructureMap& map, int end) {
  int depth = 0;
  int i = end < length(t) ? end : length(t);
  while (i >= 1) {
    const char c = at(t, i);
    const int partner = map.partner[static_cast<std::size_t>(i)];
    switch (c) {
      case kQuotientClose:
      case kPowerClose:
      case kRootClose:
        // A closed structure is taken whole.
        if (partner == 0) return i + 1;
        i = partner - 1;
        continue;
      case 'd':
        if (partner != 0 && at(t, partner) == kIntegralSign) {
          i = partner - 1;
          continue;
        }
        break;
      case kLimitsClose:
      case kQuotientOpen:
      case kQuotientDivider:
      case kPowerOpen:
      case kRootSquare:
      case kRootCube:
      case kLimitsOpen:
      case kLimitsSeparator:
        return i + 1;
      case ')':
      case '}':
        ++depth;
        break;
      case '(':
      case '{':
        if (depth == 0) return i + 1;
        --depth;
        break;
      default:
        if (depth == 0 && is_term_separator(c)) return i + 1;
        break;
    }
    --i;
  }
  return 1;
}

int term_end(std::string_view t, const StructureMap& map, int start) {
  const int n = length(t);
  int depth = 0;
  int i = start < 1 ? 1 : start;
  while (i <= n) {
    const char c = at(t, i);
    const int partner = map.partner[static_cast<std::size_t>(i)];
    switch (c) {
      case kQuotientOpen:
      case kPowerOpen:
      case kRootSquare:
      case kRootCube:
      case kLimitsOpen:
        if (partner == 0) return i - 1;
        i = partner + 1;
        continue;
      case kIntegralSign:
        if (partner != 0) {
          i = partner + 1;
          continue;
        }
        [[fallthrough]];
      case kEvaluationLimits: {
        // No closing 'd': the sign and its limits group.
        const int group = map.partner[static_cast<std::size_t>(i + 1 <= n ? i + 1 : 0)];
        // In "Z[1,2]x+1" the sign has no 'd', so the scan jumps from 1 past the ']' at 6, takes
        // the x and stops at the '+', returning 7. Without a paired '[' next to it, just the sign
        // is passed.
        i = (at(t, i + 1) == kLimitsOpen && group != 0) ? group + 1 : i + 1;
        continue;
      }
      case kQuotientDivider:
      case kQuotientClose:
      case kPowerClose:
      case kRootClose:
      case kLimitsSeparator:
      case kLimitsClose:
        return i - 1;
      case ')':
      case '}':
        if (depth == 0) return i - 1;
        --depth;
        break;
      case '(':
      case '{':
        ++depth;
        break;
      default:
        if (depth == 0 && is_term_separator(c)) return i - 1;
        break;
    }
    ++i;
  }
  return n;
}

}  // namespace tangra::editor
