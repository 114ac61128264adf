#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velkor::platform {

enum class StorageAccess { ReadWrite, ReadOnly };

// The persistent key-value store of int, float and string values: one SQLite row per
// key, with a digest of the key and value that is checked when the store opens. Every
// value is read into memory when the store opens, so getters cost no I/O; every
// setter is committed at once. A missing key, or one holding another type, reads as
// the caller's default.
class Preferences {
 public:
  // A store kept in memory only, starting empty.
  Preferences();
  // Opens the database at file; a writable store creates it when missing, and gives
  // the rows of a store from before digests theirs. Throws DamagedStoreError when the
  // file is no store it can read (a row that does not match its digest included),
  // StorageError when it cannot be opened at all (no access, a folder in its place, …).
  Preferences(const std::filesystem::path& file, StorageAccess access);
  // Writes what failed writes kept in memory, once more, waiting a moment for a lock.
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  // How many keys hold a value.
  std::size_t Count() const { return values_.size(); }

  // A failed write (full disk, read-only folder) is one error line: memory keeps the
  // new value, so the game goes on with it, and the next write that succeeds stores it
  // too. Nothing committed before is lost. A write never waits for another program's
  // lock on the store: it fails the same way, with one warning until the lock is gone.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteAll();
  // Between a begin and its commit, setters and DeleteAll change memory at once and
  // reach the store together at the commit, in one SQLite transaction: a program that
  // stops before it leaves the store as it was, never with part of the changes. Pairs
  // may nest; the outermost commit writes. A failed commit is one error line, and the
  // changes stay in memory and are written, still together, with the next write.
  void BeginTransaction();
  void CommitTransaction();
  // Commits survive a crash of the program at once, a power cut only once synced
  // (every thousand pages or so): this syncs them now. A failure is one error line.
  void Sync();
  // Closes the database; the values stay in memory, and later setters change memory
  // only.
  void Detach();

 private:
  using Value = std::variant<int, float, std::string>;

  template <class T>
  const T* Find(std::string_view key) const;
  void Store(std::string_view key, Value value);
  // Writes the unsaved changes unless an open transaction holds them back; false when
  // the write failed.
  bool WriteUnlessHeld();
  // One error line, or for another program's lock one warning until a write succeeds.
  void ReportWriteFailure(std::string_view what);
  bool WriteUnsaved();

  class Database;
  std::unique_ptr<Database> database_;
  std::map<std::string, Value, std::less<>> values_;
  // Changes a failed write left in memory only, written with the next write.
  std::vector<std::string> unsaved_;
  bool unsavedDeleteAll_ = false;
  int openTransactions_ = 0;
  bool lockReported_ = false;
};

}  // namespace velkor::platform
