// The table of the solver's caches: values by expression text. The caches
// are looked up tens of thousands of times a solve and every first solve
// starts with empty ones, so the table is made to be cheap to fill: open
// addressing with linear probing over one array of slots, each holding the
// hash of its key beside a pointer to its entry, so that a probe compares
// hashes and reads a key only when they agree; the entries and the
// characters of their keys go into blocks allocated a few at a time, which
// never move. It has what the caches use and no more: find, find-or-make,
// erase of an entry, size and clear. It has no iteration, so nothing can
// depend on the order of its entries.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tangra {

// The hash of the caches keyed by expression texts: eight characters at a
// time, each word mixed in by a rotation, an exclusive or and a
// multiplication. The keys are a few dozen characters and looked up very
// often, and this costs a third of what std::hash does on them.
struct TextHash {
  std::size_t operator()(std::string_view text) const {
    constexpr std::uint64_t kMix = 0x517cc1b727220a95;
    std::uint64_t hash = text.size();
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + at, 8);
      hash = (std::rotl(hash, 5) ^ word) * kMix;
    }
    if (at < text.size()) {
      // The last characters: the last eight of a longer text (some read a
      // second time), those alone of a shorter one.
      std::uint64_t word = 0;
      if (text.size() >= 8) {
        std::memcpy(&word, text.data() + text.size() - 8, 8);
      } else {
        for (std::size_t k = 0; k < text.size(); ++k)
          word |= std::uint64_t{static_cast<unsigned char>(text[k])} << (8 * k);
      }
      hash = (std::rotl(hash, 5) ^ word) * kMix;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 29));
  }
};

// The value of a table used as a set of texts.
struct NoValue {};

// Values by text. The entries are kept in blocks that never move, so an
// entry stays where it is while others are made (a caller may fill an entry
// it made after working out the value); erasing one moves the newest entry
// into its place, and clear ends them all.
template <typename Value, typename Hash = TextHash>
class TextTable {
 public:
  struct Entry {
    // The key, kept in the table's blocks of characters, and its hash.
    const char* key_data = nullptr;
    std::size_t key_size = 0;
    std::size_t hash = 0;
    [[no_unique_address]] Value value{};
  };

  static std::string_view key_of(const Entry& entry) {
    return std::string_view(entry.key_data, entry.key_size);
  }

  // The entry of key, or null.
  Entry* find(std::string_view key) {
    if (slots_.empty()) return nullptr;
    const std::size_t hash = Hash{}(key);
    for (std::size_t at = home_of(hash);; at = next_of(at)) {
      const Slot& slot = slots_[at];
      if (slot.entry == nullptr) return nullptr;
      if (slot.hash == hash && key_of(*slot.entry) == key) return slot.entry;
    }
  }

  // The entry of key and false when there is one, else a new entry of key
  // with a value-initialised value and true.
  std::pair<Entry*, bool> try_emplace(std::string_view key) {
    const std::size_t hash = Hash{}(key);
    if (slots_.empty()) grow();
    std::size_t at = home_of(hash);
    for (; slots_[at].entry != nullptr; at = next_of(at))
      if (slots_[at].hash == hash && key_of(*slots_[at].entry) == key)
        return {slots_[at].entry, false};
    if (2 * (size_ + 1) > slots_.size()) {
      grow();
      at = free_slot_of(hash);
    }
    Entry& made = make_entry();
    made.key_data = keep_key(key);
    made.key_size = key.size();
    made.hash = hash;
    slots_[at] = Slot{hash, &made};
    return {&made, true};
  }

  // Takes out an entry of this table. The slots after its own in their run
  // move back into the gap when their probe passes it, so that every probe
  // still finds its key.
  void erase(Entry* entry) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t gap = slot_of(*entry);
    for (std::size_t at = next_of(gap); slots_[at].entry != nullptr; at = next_of(at)) {
      if (((at - home_of(slots_[at].hash)) & mask) >= ((at - gap) & mask)) {
        slots_[gap] = slots_[at];
        gap = at;
      }
    }
    slots_[gap] = Slot{};
    Entry* const newest = next_ - 1;
    if (entry != newest) {
      slots_[slot_of(*newest)].entry = entry;
      *entry = std::move(*newest);
    }
    drop_newest();
  }

  std::size_t size() const { return size_; }

  // A copy of text kept with the keys until the table is cleared: a value
  // that is a text of its own can be kept as a view of it.
  std::string_view keep_chars(std::string_view text) {
    return std::string_view(keep_key(text), text.size());
  }

  // Takes out every entry; the slots, the blocks and the storage of the
  // texts are kept for the entries made next.
  void clear() {
    if (size_ == 0) return;
    for (std::size_t block = 0; block < blocks_used_; ++block) {
      Entry* const first = blocks_[block].get();
      Entry* const end = block + 1 == blocks_used_ ? next_ : first + block_size(block);
      for (Entry* entry = first; entry != end; ++entry) reset(*entry);
    }
    std::fill(slots_.begin(), slots_.end(), Slot{});
    size_ = 0;
    key_blocks_used_ = 0;
    key_next_ = key_end_ = nullptr;
    blocks_used_ = 0;
    next_ = block_end_ = nullptr;
  }

 private:
  // A place in the probe order: the hash of its entry's key, compared before
  // the key, and the entry (null for a free slot).
  struct Slot {
    std::size_t hash = 0;
    Entry* entry = nullptr;
  };

  // The first slots and the first block: room for the entries most single
  // solves make.
  static constexpr std::size_t kFirstSlots = 64;
  static constexpr std::size_t kFirstBlock = 32;
  static constexpr std::size_t kFirstKeys = 1024;  // characters
  static constexpr unsigned kHashBits = std::numeric_limits<std::size_t>::digits;

  // The slot a probe for hash starts at: its highest bits, the best mixed.
  std::size_t home_of(std::size_t hash) const { return hash >> shift_; }
  std::size_t next_of(std::size_t at) const { return (at + 1) & (slots_.size() - 1); }

  std::size_t free_slot_of(std::size_t hash) const {
    std::size_t at = home_of(hash);
    while (slots_[at].entry != nullptr) at = next_of(at);
    return at;
  }

  std::size_t slot_of(const Entry& entry) const {
    std::size_t at = home_of(entry.hash);
    while (slots_[at].entry != &entry) at = next_of(at);
    return at;
  }

  // Doubles the slots (makes the first ones) and files every entry again;
  // at most half the slots are ever taken, so runs stay short. Out of line,
  // as are the other rare steps, to keep the look-ups small.
  [[gnu::noinline]] void grow() {
    const std::size_t slots = slots_.empty() ? kFirstSlots : 2 * slots_.size();
    slots_.assign(slots, Slot{});
    shift_ = kHashBits - static_cast<unsigned>(std::countr_zero(slots));
    for (std::size_t block = 0; block < blocks_used_; ++block) {
      Entry* const first = blocks_[block].get();
      Entry* const end = block + 1 == blocks_used_ ? next_ : first + block_size(block);
      for (Entry* entry = first; entry != end; ++entry)
        slots_[free_slot_of(entry->hash)] = Slot{entry->hash, entry};
    }
  }

  // Each block after the first holds as many entries as all before it.
  static std::size_t block_size(std::size_t block) {
    return block == 0 ? kFirstBlock : kFirstBlock << (block - 1);
  }

  Entry& make_entry() {
    if (next_ == block_end_) open_block();
    ++size_;
    return *next_++;
  }

  // Goes on to the next block of entries, the one kept from before a clear
  // or a new one.
  [[gnu::noinline]] void open_block() {
    if (blocks_used_ == blocks_.size())
      blocks_.push_back(std::make_unique<Entry[]>(block_size(blocks_used_)));
    next_ = blocks_[blocks_used_].get();
    block_end_ = next_ + block_size(blocks_used_);
    ++blocks_used_;
  }

  void drop_newest() {
    reset(*--next_);
    --size_;
    if (next_ == blocks_[blocks_used_ - 1].get() && blocks_used_ > 1) {
      --blocks_used_;
      next_ = block_end_ = blocks_[blocks_used_ - 1].get() + block_size(blocks_used_ - 1);
    }
  }

  static void reset(Entry& entry) { entry = Entry{}; }

  // A copy of key in the blocks of characters, each key in one piece.
  const char* keep_key(std::string_view key) {
    if (key.size() > static_cast<std::size_t>(key_end_ - key_next_)) open_key_block(key.size());
    char* const kept = key_next_;
    if (!key.empty()) std::memcpy(kept, key.data(), key.size());
    key_next_ += key.size();
    return kept;
  }

  // Goes on to the next block of characters, with room for at least least:
  // the one kept from before a clear if it has the room, else a new one
  // twice as large as the last.
  [[gnu::noinline]] void open_key_block(std::size_t least) {
    const std::size_t size =
        std::max(least, key_blocks_used_ == 0 ? kFirstKeys : 2 * key_blocks_[key_blocks_used_ - 1].size);
    if (key_blocks_used_ == key_blocks_.size()) key_blocks_.emplace_back();
    KeyBlock& block = key_blocks_[key_blocks_used_++];
    if (block.size < least) block = KeyBlock{std::unique_ptr<char[]>(new char[size]), size};
    key_next_ = block.chars.get();
    key_end_ = key_next_ + block.size;
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  unsigned shift_ = kHashBits;
  // The entries one after another in their blocks.
  std::vector<std::unique_ptr<Entry[]>> blocks_;
  std::size_t blocks_used_ = 0;  // the blocks entries are in, the newest in the last
  Entry* next_ = nullptr;        // where the next entry goes, in the last block used
  Entry* block_end_ = nullptr;
  // The keys, and the texts keep_chars keeps, one after another in their
  // blocks (an erased entry leaves its characters behind until the table is
  // cleared).
  struct KeyBlock {
    std::unique_ptr<char[]> chars;
    std::size_t size = 0;
  };
  std::vector<KeyBlock> key_blocks_;
  std::size_t key_blocks_used_ = 0;
  char* key_next_ = nullptr;
  char* key_end_ = nullptr;
};

}  // namespace tangra
