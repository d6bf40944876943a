// 1-based character access on the editor string, and the structure map and
// term scans that the insertions build on.
//
// The structure map pairs every marker with its partner by nesting (a
// quotient's '%', '_' and '!', a power's '^' and '?', a root and its '#', a
// limits group's '[', ',' and ']', an integral sign and the 'd' that closes
// it) and gives every position the part (numerator, exponent, limit...) it
// lies in. On a well-formed string the pairs are those of counting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tangra::editor {

// ---- character access -------------------------------------------------------------

inline int length(std::string_view t) { return static_cast<int>(t.size()); }
// The character at pos; '\0' outside the string.
inline char at(std::string_view t, int pos) {
  return pos >= 1 && pos <= length(t) ? t[static_cast<std::size_t>(pos - 1)] : '\0';
}
inline bool one_of(char c, std::string_view set) {
  return c != '\0' && set.find(c) != std::string_view::npos;
}
inline void insert_at(std::string& t, int pos, std::string_view what) {
  t.insert(static_cast<std::size_t>(pos - 1), what);
}
inline void erase_at(std::string& t, int pos, int count = 1) {
  t.erase(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count));
}
inline bool has_gap(std::string_view t) { return t.find('&') != std::string_view::npos; }

// Moves pos forward while it stands on one of set, stopping at last; back
// while it does, stopping at first.
int skip_forward(std::string_view t, int pos, std::string_view set, int last);
int skip_backward(std::string_view t, int pos, std::string_view set, int first);

// The first and last positions that are not cursor-skipped markers, and the
// next and previous ones around pos; 0 when there is none.
int first_free_position(std::string_view t);
int next_free_position(std::string_view t, int pos);
int previous_free_position(std::string_view t, int pos);

// ---- structure map ----------------------------------------------------------------

struct StructureMap {
  // For a marker, the position of its partner: '%' -> its '!', '_' and '!'
  // -> their '%', '^' <-> '?', root opener <-> '#', '[' -> its ']', ',' and
  // ']' -> their '[', 'Z' -> the 'd' closing it (0: none), a closing 'd' ->
  // its 'Z'. 0 for every other position.
  std::vector<int> partner;
  // The part each position lies in (0: the top level). Markers belong to the
  // part around their structure.
  std::vector<int> part;
  bool well_formed = true;  // every marker met its partner
};

StructureMap map_structure(std::string_view t);

// ---- terms ------------------------------------------------------------------------

// The term separators of a scan at bracket depth 0.
bool is_term_separator(char c);

// The first position of the term that ends at end, scanning left: a closed
// structure is taken whole, the scan stops at a separator, an unmatched
// opening bracket, a ']' or the edge of the part it is in. end + 1 when the
// term is empty.
int term_start(std::string_view t, const StructureMap& map, int end);
// The last position of the term that begins at start, scanning right: every
// structure opened in it is taken to its close, and the scan stops at a
// separator, an unmatched closing bracket or the edge of the part it is in.
// start - 1 when the term is empty.
int term_end(std::string_view t, const StructureMap& map, int start);

}  // namespace tangra::editor
