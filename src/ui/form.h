// Forms: labelled text fields of given lengths, with OK and Cancel. The
// field with the cursor takes printable characters, Backspace, Delete and
// the Left, Right, Home and End keys; Tab, Down and a click move to the next
// field (Shift-Tab and Up to the one before); Enter is OK, Esc is Cancel;
// the buttons answer Alt with their letter.
//
//   ui::FormSpec f;
//   f.title = "This sets the size of the screen dump.";
//   f.fields = {{"Screen dump width ( inches ):", "8.0", 5}};
//   if (ui::run_form(screen, f) == ui::FormResult::Ok) use(f.fields[0].text);
#pragma once

#include <string>
#include <vector>

#include "ui/buttons.h"
#include "ui/window.h"

namespace tangra::ui {

struct FormField {
  std::string label;
  std::string text;  // the field's text; run_form writes it back on OK
  int length = 0;    // characters the field holds
};

struct FormSpec {
  int x = -1, y = -1;
  std::string kind = "form";
  std::string title;
  std::vector<FormField> fields;
};

enum class FormResult { Ok, Cancelled, NotOpened };

class Form : public Window {
 public:
  Form(Screen& screen, const FormSpec& spec);
  // Runs the form; on Ok the texts are in fields().
  FormResult run();
  const std::vector<FormField>& fields() const { return fields_; }
  int focus() const { return focus_; }
  static bool fits(const Screen& screen, const FormSpec& spec);

 protected:
  void describe_contents(JsonWriter& j) const override;

 private:
  void draw_field(int i);
  void edit(const Event& e);
  void move_focus(int step);

  std::vector<FormField> fields_;
  std::vector<Rect> boxes_;
  int focus_ = 0;
  int cursor_ = 0;  // insertion point in the focused field
  ButtonRow row_;
};

// Opens, runs and closes a form; on Ok the fields' texts are updated in
// spec, on Cancelled they are as they were.
FormResult run_form(Screen& screen, FormSpec& spec);

}  // namespace tangra::ui
