// State snapshots: a JSON picture of what a person sees, written by the
// headless presenter's "state" command. The toolkit writes the screen, the
// menu bar, the open windows and the pointer; screens above the toolkit (the
// message box, the editor, the viewer) add fields of their own by
// registering a provider for as long as they are open:
//
//   ui::SnapshotField field = screen.snapshots().add("editor",
//       [&](ui::JsonWriter& j) { j.begin_object(); ...; j.end_object(); });
//
// The provider writes exactly one JSON value; the field disappears when the
// SnapshotField handle is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/json.h"

namespace tangra::ui {

using SnapshotProvider = std::function<void(JsonWriter&)>;

class SnapshotRegistry;

// Keeps a provider registered while it lives.
class SnapshotField {
 public:
  SnapshotField() = default;
  SnapshotField(SnapshotField&& other) noexcept;
  SnapshotField& operator=(SnapshotField&& other) noexcept;
  ~SnapshotField();
  void reset();

 private:
  friend class SnapshotRegistry;
  SnapshotField(SnapshotRegistry* registry, int id) : registry_(registry), id_(id) {}
  SnapshotRegistry* registry_ = nullptr;
  int id_ = 0;
};

class SnapshotRegistry {
 public:
  [[nodiscard]] SnapshotField add(std::string name, SnapshotProvider provider);
  // Writes "name": value for every provider, in the order they were added.
  void write_fields(JsonWriter& j) const;
  bool has(std::string_view name) const;

 private:
  friend class SnapshotField;
  void remove(int id);
  struct Entry {
    int id;
    std::string name;
    SnapshotProvider provider;
  };
  std::vector<Entry> entries_;
  int next_id_ = 1;
};

}  // namespace tangra::ui
