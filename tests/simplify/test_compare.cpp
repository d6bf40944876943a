// Structural equality of expressions and the split of two terms into their
// common factors and the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>
#include <string>

#include "simplify/compare.h"
#include "support/oracle.h"
#include "support/solve_fixture.h"

namespace tangra {
namespace {

using test::TestContext;

struct EqualRow {
  const char* a;
  const char* b;
  bool equal;
};

const EqualRow kEqualRows[] = {
    {"x*y", "y*x", true},
    {"x+y", "y+x", true},
    {"(x+1)^2", "(1+x)^2", true},
    {"x^2*y", "y*x^2", true},
    {"(x+1)", "1+x", false},  // one term against two
    {"x*y", "x*y*z", false},
    {"x*y*z", "x*y", false},
    {"x^2", "x^3", false},
    {"SIN(x+1)", "SIN(1+x)", true},
    {"SIN(x)", "SINH(x)", false},
    {"SINH(x)", "SIN(x)", false},
    {"SIN(x)", "COS(x)", false},
    {"2*3", "6", false},
    {"", "", true},
    {"x", "", false},
    {"", "x", false},
    {"x", "y", false},
    {"a", "b", false},
    {"x-y", "-y+x", true},
    {"x-y", "y-x", false},
    {"x-y", "x+y", false},
    {"x/y", "y/x", false},
    {"x/y*z", "z/y*x", true},
    {"z*x/y", "x*z/y", true},
    {"a/b/c", "a/c/b", true},
    {"SIN(2*x)", "SIN(x*2)", true},
    {"e^(2*x)", "e^(x*2)", true},
    {"x^(1/2)", "x^(1/2)", true},
    {"x^(a+b)*y", "y*x^(b+a)", true},
    {"-x*y", "-y*x", true},          // the sign belongs to the whole product
    {"-x*y", "y*x", false},
    {"x*y", "-y*x", false},
    {"-(x+1)", "-(1+x)", true},
    {"(-x)^2", "(-y)^2", false},
    {"LN(x*y)", "LN(y*x)", true},
    {"LN(x)", "LOG(x)", false},
    {"ARCSIN(x)", "ARCSINH(x)", false},
    {"ABS(x-1)", "ABS(x-1)", true},
    {"ABS(x-1)", "ABS(-1+x)", false},  // a bracket opening with a minus stays a unit
    {"x/y", "1/y*x", false},          // no arithmetic: the 1 is a factor of its own
    {"Dx(x*y)", "Dx(y*x)", true},
    {"Dx(x)", "Dy(x)", false},
    {"2*x+3*y", "y*3+x*2", true},
    {"2*x+3*y", "3*x+2*y", false},
    {"x*(y+z)", "(z+y)*x", true},
    {"x^y", "x^z", false},
    {"(x+1)/(x-1)", "(1+x)/(x-1)", true},
    {"(x+1)/(x-1)", "(x-1)/(x+1)", false},
    {"SIN(x)^2+COS(x)^2", "COS(x)^2+SIN(x)^2", true},
    {"SIN(x)-1", "SIN(x)-2", false},
    {"COS(x)+1", "COS(x)-1", false},
};

TEST(EqualExpressions, Table) {
  for (const EqualRow& r : kEqualRows) {
    TestContext t("xyz");
    EXPECT_EQ(equal_expressions(t.cx, r.a, r.b), r.equal) << r.a << " vs " << r.b;
  }
}

// Whatever it calls equal must have the same value everywhere.
TEST(EqualExpressions, EqualMeansSameValue) {
  for (const EqualRow& r : kEqualRows) {
    if (!r.equal || std::string(r.a).empty() || std::string(r.a).find('D') != std::string::npos)
      continue;
    EXPECT_TRUE(test::SameValue(r.a, r.b)) << r.a << " vs " << r.b;
  }
}

TEST(EqualExpressions, DeepNestingIsNotEqualButSafe) {
  TestContext t("x");
  std::string a = "x", b = "x";
  for (int i = 0; i < 400; ++i) {
    a = "SIN(" + a + "*2)";
    b = "SIN(2*" + b + ")";
  }
  // The budget runs out long before the bottom: the answer is "not equal".
  EXPECT_FALSE(equal_expressions(t.cx, a, b));
  EXPECT_EQ(t.cx.stack_used, 0);
  EXPECT_TRUE(equal_expressions(t.cx, "SIN(SIN(x*2)*3)", "SIN(3*SIN(2*x))"));
}

TEST(CommonPartSplit, Table) {
  struct Row {
    const char* t1;
    const char* t2;
    bool strict;
    bool found;
    const char* c1;
    const char* c2;
    const char* r1;
    const char* r2;
  };
  const Row rows[] = {
      {"3*x*y", "5*x", false, true, "*x", "*x", "*3*y", "*5"},
      {"3*x*y", "5*x", true, false, "*x", "*x", "*3*y", "*5"},  // y is a variable
      {"3*x*a", "5*x", true, true, "*x", "*x", "*3*a", "*5"},
      {"3*x^2", "x^2*4", false, true, "*x^2", "*x^2", "*3", "*4"},
      {"2*SIN(x+1)", "SIN(1+x)", false, true, "*SIN(x+1)", "*SIN(1+x)", "*2", ""},
      {"x/y", "3*x/y", false, true, "*x/y", "*x/y", "", "*3"},
      {"2*x", "3*y", false, false, "", "", "*2*x", "*3*y"},
      {"x*x", "x", false, true, "*x", "*x", "*x", ""},
  };
  for (const Row& r : rows) {
    TestContext t("xy");
    CommonSplit s;
    EXPECT_EQ(common_part_split(t.cx, r.t1, r.t2, r.strict, s), r.found) << r.t1 << " " << r.t2;
    EXPECT_EQ(s.c1, r.c1) << r.t1 << " " << r.t2;
    EXPECT_EQ(s.c2, r.c2) << r.t1 << " " << r.t2;
    EXPECT_EQ(s.r1, r.r1) << r.t1 << " " << r.t2;
    EXPECT_EQ(s.r2, r.r2) << r.t1 << " " << r.t2;
  }
}

}  // namespace
}  // namespace tangra

namespace tangra {
namespace {

// Random expressions written twice, the second time with the terms and
// factors of every sum and product in another order and sometimes one leaf
// changed. Whenever equal_expressions says equal, the values must agree.
class RandomPairs {
 public:
  explicit RandomPairs(unsigned seed) : state_(seed) {}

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
  struct Node {
    int kind = 0;  // 0 leaf, 1 sum, 2 product, 3 power, 4 function
    std::string text;  // leaf text or function name
    std::vector<Node> kids;
    std::vector<char> ops;
  };

  unsigned next(unsigned n) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 16) % n;
  }

  Node node(int depth) {
    static const char* leaves[] = {"x", "y", "2", "3", "a", "~"};
    static const char* functions[] = {"SIN", "COS", "LN", "ABS", "SINH"};
    Node n;
    n.kind = depth == 0 ? 0 : static_cast<int>(next(5));
    switch (n.kind) {
      case 0: n.text = leaves[next(6)]; break;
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
    bool simple = n.kind == 0 || n.kind == 4 || (n.kind == 3 && !for_power);
    return simple ? s : "(" + s + ")";
  }

  std::string write(const Node& n, bool shuffle) {
    switch (n.kind) {
      case 0:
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

  std::string bracket_term(const Node& n, bool shuffle) {
    std::string s = write(n, shuffle);
    return n.kind == 1 ? "(" + s + ")" : s;
  }

  unsigned state_;
  bool mutate_ = false;
};

TEST(EqualExpressions, RandomPairsAreSound) {
  RandomPairs gen(12345);
  int equal_count = 0, unequal_count = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string a, b;
    gen.make(a, b, i % 2 == 1);
    if (a.size() > 159 || b.size() > 159) continue;
    TestContext t("xy");
    if (!equal_expressions(t.cx, a, b)) {
      ++unequal_count;
      continue;
    }
    ++equal_count;
    std::map<char, double> vars{{'a', 1.3}, {'x', 0.7}, {'y', 1.9}};
    double va = 0, vb = 0;
    bool ea = test::oracle_value(a, vars, va), eb = test::oracle_value(b, vars, vb);
    ASSERT_EQ(ea, eb) << a << " vs " << b;
    if (ea) {
      EXPECT_NEAR(va, vb, 1e-9 * (1 + std::fabs(va))) << a << " vs " << b;
    }
  }
  EXPECT_GT(equal_count, 500);
  EXPECT_GT(unequal_count, 500);
}

}  // namespace
}  // namespace tangra
