// A small generator of textbook-like one-variable problems in x, in
// expression notation: sums, differences, products, quotients, powers and
// functions without poles on the real line, nested to a given depth. The same
// seed always gives the same problems (the random solve test and the golden
// comparison tool both rely on that).
#pragma once

#include <string>

namespace tangra::test {

class ProblemMaker {
 public:
  explicit ProblemMaker(unsigned seed) : state_(seed) {}

  std::string make(int depth) {
    switch (depth == 0 ? 0 : pick(7)) {
      case 0: return leaf();
      case 1: return bracketed(make(depth - 1)) + "+" + bracketed(make(depth - 1));
      case 2: return bracketed(make(depth - 1)) + "-" + bracketed(make(depth - 1));
      case 3: return bracketed(make(depth - 1)) + "*" + bracketed(make(depth - 1));
      case 4: return bracketed(make(depth - 1)) + "/(" + make(depth - 1) + ")";
      case 5: {
        static const char* powers[] = {"2", "3", "(1/2)", "(-1)", "(1/3)", "(-2)"};
        return "(" + make(depth - 1) + ")^" + powers[pick(6)];
      }
      default: {
        // Functions without poles on the real line, so that a numeric check
        // is not thrown by steep slopes.
        static const char* names[] = {"SIN", "COS", "LN", "SINH", "ARCTAN", "TANH", "ARCSINH",
                                      "LOG"};
        if (pick(6) == 0) return "e^(" + leaf() + ")";
        return std::string(names[pick(8)]) + "(" + make(depth - 1) + ")";
      }
    }
  }

  // A problem for Find: one or two derivative operators written in a sum or
  // product with a plain piece.
  std::string make_find(int depth) {
    const int inner = depth > 0 ? depth - 1 : 0;
    const std::string first = "Dx(" + make(depth) + ")";
    switch (pick(4)) {
      case 0: return first;
      case 1: return first + "+" + bracketed(make(inner));
      case 2: return bracketed(make(inner)) + "*" + first;
      default: return first + "-Dx(" + make(inner) + ")";
    }
  }

 private:
  unsigned pick(unsigned n) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 16) % n;
  }
  std::string leaf() {
    static const char* leaves[] = {"x", "x", "x", "2", "3", "a", "5*x", "x^2"};
    return leaves[pick(8)];
  }
  static std::string bracketed(const std::string& s) { return "(" + s + ")"; }
  unsigned state_;
};

}  // namespace tangra::test
