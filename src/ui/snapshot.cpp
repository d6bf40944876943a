// The registry of snapshot fields.
#include "ui/snapshot.h"

#include <algorithm>

namespace tangra::ui {

// Ties each snapshot field to a handle: add stores the name and provider under a fresh id, and
// resetting or destroying the returned SnapshotField removes the entry. The handle keeps a plain
// pointer, so the registry must stay in place and outlive it.
SnapshotField::SnapshotField(SnapshotField&& other) noexcept
    : registry_(other.registry_), id_(other.id_) {
  other.registry_ = nullptr;
}

SnapshotField& SnapshotField::operator=(SnapshotField&& other) noexcept {
  if (this != &other) {
    // Removes the entry held so far, which would otherwise stay registered with no handle to it.
    reset();
    registry_ = other.registry_;
    id_ = other.id_;
    other.registry_ = nullptr;
  }
  return *this;
}

SnapshotField::~SnapshotField() { reset(); }

void SnapshotField::reset() {
  if (registry_) registry_->remove(id_);
  registry_ = nullptr;
}

SnapshotField SnapshotRegistry::add(std::string name, SnapshotProvider provider) {
  const int id = next_id_++;
  entries_.push_back({id, std::move(name), std::move(provider)});
  return SnapshotField(this, id);
}

void SnapshotRegistry::remove(int id) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                 entries_.end());
}

void SnapshotRegistry::write_fields(JsonWriter& j) const {
  for (const Entry& e : entries_) {
    j.key(e.name);
    // The provider must write exactly one value, to match the key just written.
    e.provider(j);
  }
}

bool SnapshotRegistry::has(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [name](const Entry& e) { return e.name == name; });
}

}  // namespace tangra::ui
