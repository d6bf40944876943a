// Random expressions in expression notation for property tests: the same
// random tree written plainly and with the terms and factors of every sum
// and product shuffled (optionally with one leaf changed).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tangra::test {

// Builds a random tree and writes it as text twice, so that a test can compare two spellings of
// one expression. make first draws the whole tree through node; write then turns it into text,
// reaching the children through bracket and bracket_term. Shuffling and mutation happen while
// writing, so the tree itself stays unchanged between the two passes. Every draw advances state_,
// so further calls of make on one object continue the same sequence.
class RandomExpressions {
 public:
  explicit RandomExpressions(unsigned seed) : state_(seed) {}

  // Writes the same random tree twice: plain and shuffled (with a mutation
  // when mutate is set).
  void make(std::string& plain, std::string& shuffled, bool mutate) {
    mutate_ = mutate;
    plain.clear();
    shuffled.clear();
    Node n = node(3);
    plain = write(n, false);
    shuffled = write(n, true);
  }

 private:
  // ops runs parallel to kids and is filled just for sums and products: ops[i] is written before
  // kids[i], and ops[0] is '+' or '*'. A power keeps its base in kids[0] and its exponent in
  // kids[1].
  struct Node {
    int kind = 0;  // 0 leaf, 1 sum, 2 product, 3 power, 4 function
    std::string text;  // leaf text or function name
    std::vector<Node> kids;
    std::vector<char> ops;
  };

  unsigned next(unsigned n) {
    state_ = state_ * 1103515245u + 12345u;
    // n must not be zero. The low bits are dropped because they repeat with short periods in a
    // generator modulo a power of two.
    return (state_ >> 16) % n;
  }

  Node node(int depth) {
    static const char* leaves[] = {"x", "y", "2", "3", "a", "~", "b", "e", ".5"};
    static const char* functions[] = {"SIN", "COS", "LN", "ABS", "SINH"};
    Node n;
    n.kind = depth == 0 ? 0 : static_cast<int>(next(5));
    switch (n.kind) {
      case 0: n.text = leaves[next(9)]; break;
      case 1:
      case 2: {
        int count = 2 + static_cast<int>(next(2));
        for (int i = 0; i < count; ++i) {
          n.kids.push_back(node(depth - 1));
          if (n.kind == 1) n.ops.push_back(i == 0 ? '+' : "+-"[next(2)]);
          else n.ops.push_back(i == 0 ? '*' : "*/"[next(2)]);
        }
        break;
      }
      case 3:
        n.kids.push_back(node(depth - 1));
        n.kids.push_back(node(0));
        break;
      default:
        n.text = functions[next(5)];
        n.kids.push_back(node(depth - 1));
    }
    return n;
  }

  std::string bracket(const Node& n, bool shuffle, bool for_power) {
    std::string s = write(n, shuffle);
    // A power needs brackets just inside another power: (x^2)^3, but x^2*y.
    bool simple = n.kind == 0 || n.kind == 4 || (n.kind == 3 && !for_power);
    return simple ? s : "(" + s + ")";
  }

  std::string write(const Node& n, bool shuffle) {
    switch (n.kind) {
      case 0:
        // Drawn at each leaf until one has changed, so a small tree may come out unmutated.
        if (shuffle && mutate_ && next(6) == 0) {
          mutate_ = false;
          return n.text == "x" ? "y" : "x";
        }
        return n.text;
      case 1:
      case 2: {
        std::vector<std::size_t> order(n.kids.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        if (shuffle)
          for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[next(i)]);
        // A product must open with a multiplied factor.
        if (n.kind == 2 && n.ops[order[0]] == '/') {
          // A '*' is found because ops[0] is one. With x, 2, y under *, /, * and the order 1, 2,
          // 0, the swap gives 2, 1, 0: y/2*x, equal to x/2*y.
          for (std::size_t i = 1; i < order.size(); ++i)
            if (n.ops[order[i]] == '*') {
              std::swap(order[0], order[i]);
              break;
            }
        }
        std::string s;
        for (std::size_t k = 0; k < order.size(); ++k) {
          const Node& kid = n.kids[order[k]];
          char op = n.ops[order[k]];
          std::string piece = n.kind == 1 ? bracket_term(kid, shuffle) : bracket(kid, shuffle, false);
          if (k == 0 && op == '+') s += piece;
          else if (k == 0 && op == '*') s += piece;
          else s += std::string(1, op) + piece;
        }
        return s;
      }
      case 3:
        return bracket(n.kids[0], shuffle, true) + "^" + bracket(n.kids[1], shuffle, true);
      default:
        return n.text + "(" + write(n.kids[0], shuffle) + ")";
    }
  }

  // In a sum just a nested sum needs brackets: x-(y+2), but x-y*2.
  std::string bracket_term(const Node& n, bool shuffle) {
    std::string s = write(n, shuffle);
    return n.kind == 1 ? "(" + s + ")" : s;
  }

  unsigned state_;
  bool mutate_ = false;
};

}  // namespace tangra::test
