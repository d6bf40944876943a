// The printer commands' list boxes and forms on the toolkit.
#include "print/toolkit_dialogs.h"

#include "ui/form.h"
#include "ui/list_dialog.h"

namespace tangra::print {

int ToolkitPrinterDialogs::choose_from_list(std::string_view title,
                                            const std::vector<std::string>& entries, int marked) {
  if (entries.empty()) return -1;
  // A negative marked, like the -1 of a PrinterList without its default printer, opens the box on
  // the first entry.
  return ui::run_list_box(screen_, std::string(title), entries, marked < 0 ? 0 : marked);
}

FormAnswer ToolkitPrinterDialogs::run_form(std::string_view title, std::vector<FormField>& fields) {
  ui::FormSpec spec;
  spec.title = std::string(title);
  for (const FormField& f : fields)
    spec.fields.push_back({f.label, f.text, static_cast<int>(f.length)});
  // The form works on the copies in spec, so a form that is cancelled or cannot open leaves the
  // caller's fields with their old texts.
  switch (ui::run_form(screen_, spec)) {
    case ui::FormResult::NotOpened: return FormAnswer::CannotOpen;
    case ui::FormResult::Cancelled: return FormAnswer::Cancel;
    case ui::FormResult::Ok: break;
  }
  // spec.fields was filled in the order of fields, so the same index pairs each typed text with
  // its field.
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].text = spec.fields[i].text;
  return FormAnswer::Ok;
}

void ToolkitPrinterDialogs::close_menu() {
  if (bar_) bar_->close_pulldown();
}

}  // namespace tangra::print
