// How maths is displayed. One record lives for the whole run, owned by the
// program (the viewer's Options menu changes it); the display translation
// and the layouts read it and never keep a copy.
#pragma once

namespace tangra {

struct DisplaySettings {
  bool upper_case_names = false;       // SIN rather than sin
  bool all_function_brackets = false;  // sin(x) rather than sin x
  bool arc_names = false;              // arcsin rather than sin^-1
  bool spaced_terms = false;           // blanks around + - =
  bool spaced_functions = false;       // blanks around function names
  int layout_mode = 2;                 // 1 to 4: how the screen is shared
};

}  // namespace tangra
