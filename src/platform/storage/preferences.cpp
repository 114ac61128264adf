#include "platform/storage/preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/storage/storage_error.h"

namespace velkor::platform {
namespace {

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

constexpr const char* kSelectAll = "SELECT key, value, digest FROM prefs";
// The layout before rows carried their digest, moved to the new one when opened for
// writing.
constexpr const char* kSelectWithoutDigests = "SELECT key, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value, digest) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value, digest = excluded.digest";
// Opening waits this long for another program's lock; a write never waits.
constexpr int kOpenBusyMilliseconds = 1000;

// Whether a failure means the file is no store of ours. Every statement here is fixed
// and valid, so a plain SQL error means the file's tables have another layout.
bool MeansDamaged(int code) {
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
}

// A row's digest: 64-bit FNV-1a over its key, the kind of its value and the value's
// bytes. SQLite checks its pages' structure but not their content, so a damaged byte
// in a key or a value would read as another key or value; no single changed byte
// keeps the digest (each step of FNV-1a is one-to-one).
class Digest {
 public:
  Digest& Add(const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash_ = (hash_ ^ static_cast<const unsigned char*>(data)[i]) * 0x100000001b3ULL;
    }
    return *this;
  }
  Digest& Add(char kind) { return Add(&kind, 1); }
  Digest& Add(std::int64_t number) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(number) >> (8 * i));
    return Add(bytes, sizeof bytes);
  }
  sqlite3_int64 Value() const { return static_cast<sqlite3_int64>(hash_); }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The digest of a row as stored: the key in column 0, the value in column 1.
sqlite3_int64 RowDigest(sqlite3_stmt* row) {
  Digest digest;
  // A key is text: the same bytes stored as another type are not the same row.
  digest.Add(sqlite3_column_type(row, 0) == SQLITE_TEXT ? 's' : '?');
  digest.Add(sqlite3_column_text(row, 0), static_cast<std::size_t>(sqlite3_column_bytes(row, 0))).Add('\0');
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: digest.Add('i').Add(static_cast<std::int64_t>(sqlite3_column_int64(row, 1))); break;
    case SQLITE_FLOAT: digest.Add('f').Add(std::bit_cast<std::int64_t>(sqlite3_column_double(row, 1))); break;
    case SQLITE_TEXT:
      digest.Add('s').Add(sqlite3_column_text(row, 1), static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
      break;
    default: digest.Add('?'); break;  // never written
  }
  return digest.Value();
}

// The digest of a row about to be written, equal to RowDigest of it once stored.
sqlite3_int64 ValueDigest(std::string_view key, const std::variant<int, float, std::string>& value) {
  Digest digest;
  digest.Add('s').Add(key.data(), key.size()).Add('\0');
  if (const int* number = std::get_if<int>(&value)) {
    digest.Add('i').Add(static_cast<std::int64_t>(*number));
  } else if (const float* real = std::get_if<float>(&value)) {
    digest.Add('f').Add(std::bit_cast<std::int64_t>(static_cast<double>(*real)));
  } else {
    const std::string& text = std::get<std::string>(value);
    digest.Add('s').Add(text.data(), text.size());
  }
  return digest.Value();
}

}  // namespace

// The SQLite connection and its prepared statements. Keys and values only ever reach
// SQL as bound parameters.
class Preferences::Database {
 public:
  Database(const std::filesystem::path& file, StorageAccess access) : file_(file.string()) {
    const int flags = access == StorageAccess::ReadWrite
                          ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                          : SQLITE_OPEN_READONLY;
    sqlite3* db = nullptr;
    const int status = sqlite3_open_v2(file_.c_str(), &db, flags, nullptr);
    db_.reset(db);
    if (status != SQLITE_OK) {
      Fail("open");
    }
    sqlite3_busy_timeout(db_.get(), kOpenBusyMilliseconds);
    // Closing the last connection folds the log into the main file: not until the
    // store has passed its checks, so that a damaged one is set aside as it was found.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CheckStore();
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (access == StorageAccess::ReadWrite) {
      // WAL with normal sync: a commit survives a crash of the program; only a power
      // loss may drop the last commits, never corrupt the store.
      Execute("PRAGMA journal_mode=WAL");
      Execute("PRAGMA synchronous=NORMAL");
      Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value, digest INTEGER) WITHOUT ROWID");
      if (!digests_) AddDigests();
      upsert_ = Prepare(kUpsert);
      deleteAll_ = Prepare("DELETE FROM prefs");
      // A write that finds another program's lock fails at once and is kept for later.
      sqlite3_busy_timeout(db_.get(), 0);
    }
  }

  const std::string& file() const { return file_; }
  // Why the last write failed, and whether it was for another program's lock.
  const std::string& error() const { return error_; }
  bool busy() const { return busy_; }

  // The rows read while the store was checked.
  std::vector<std::pair<std::string, Value>> TakeRows() { return std::move(rows_); }

  bool Upsert(std::string_view key, const Value& value) {
    if (!upsert_) {
      return ReadOnly();
    }
    sqlite3_stmt* upsert = upsert_.get();
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert, 2, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
      sqlite3_bind_double(upsert, 2, *real);
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    sqlite3_bind_int64(upsert, 3, ValueDigest(key, value));
    return Run(upsert);
  }

  bool DeleteAll() { return deleteAll_ ? Run(deleteAll_.get()) : ReadOnly(); }

  // A checkpoint syncs the log, copies it into the main file and syncs that too.
  bool Checkpoint() {
    if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
        SQLITE_OK) {
      error_ = sqlite3_errmsg(db_.get());
      return false;
    }
    return true;
  }

  // How long a write waits for another program's lock (0 while the game runs).
  void WaitForLocks(int milliseconds) { sqlite3_busy_timeout(db_.get(), milliseconds); }

  bool Begin() { return upsert_ ? Exec("BEGIN IMMEDIATE") : ReadOnly(); }
  bool Commit() { return Exec("COMMIT"); }
  // Ends a transaction that failed part-way, unless SQLite has already ended it.
  void Rollback() {
    if (sqlite3_get_autocommit(db_.get()) == 0) {
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }

 private:
  [[noreturn]] void Fail(std::string_view action) {
    if (!db_) {
      throw StorageError(fmt::format("cannot {} preferences {}: out of memory", action, file_));
    }
    const std::string message =
        fmt::format("cannot {} preferences {}: {}", action, file_, sqlite3_errmsg(db_.get()));
    if (MeansDamaged(sqlite3_errcode(db_.get()))) {
      throw DamagedStoreError(message);
    }
    throw StorageError(message);
  }

  // Before anything is written: every page must read, a prefs table already there
  // must be of our layout (its statements must prepare on it), and every row must
  // match its digest.
  void CheckStore() {
    CheckIntegrity();
    const Statement table = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    const int found = sqlite3_step(table.get());
    if (found == SQLITE_DONE) {
      return;
    }
    if (found != SQLITE_ROW) {
      Fail("read");
    }
    Statement select = TryPrepare(kSelectAll);
    digests_ = select != nullptr;
    if (digests_) {
      Prepare(kUpsert);
    } else {
      select = Prepare(kSelectWithoutDigests);
    }
    ReadRows(select.get());
  }

  // A damaged page or a file cut short may still open and even read; the check walks
  // every page and every row.
  void CheckIntegrity() {
    const Statement check = Prepare("PRAGMA quick_check");
    if (sqlite3_step(check.get()) != SQLITE_ROW) {
      Fail("check");
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string verdict = text != nullptr ? text : "no verdict";
    if (verdict != "ok") {
      std::replace(verdict.begin(), verdict.end(), '\n', ' ');
      throw DamagedStoreError(fmt::format("cannot check preferences {}: {}", file_, verdict));
    }
  }

  void ReadRows(sqlite3_stmt* select) {
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(select)) == SQLITE_ROW) {
      // Checked first: reading a column as text may change the type it reports.
      const bool matches = !digests_ || (sqlite3_column_type(select, 2) == SQLITE_INTEGER &&
                                         sqlite3_column_int64(select, 2) == RowDigest(select));
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      if (!matches) {
        throw DamagedStoreError(fmt::format("cannot check preferences {}: the row of \"{}\" does not match its digest",
                                            file_, key != nullptr ? key : ""));
      }
      if (key == nullptr) continue;
      AddRow(key, select);
    }
    if (status != SQLITE_DONE) {
      Fail("read");
    }
  }

  // Keeps the value of an int, float or text row (an integer beyond int reads as
  // missing).
  void AddRow(std::string key, sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(row, 1);
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
          rows_.emplace_back(std::move(key), static_cast<int>(number));
        }
        break;
      }
      case SQLITE_FLOAT:
        rows_.emplace_back(std::move(key), static_cast<float>(sqlite3_column_double(row, 1)));
        break;
      case SQLITE_TEXT:
        rows_.emplace_back(std::move(key),
                           std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(row, 1))));
        break;
      default:
        break;
    }
  }

  // Moves a store of the layout without digests to ours: the column, and every row's
  // digest of what it holds, in one transaction.
  void AddDigests() {
    std::vector<std::pair<std::string, sqlite3_int64>> digests;
    {
      const Statement select = Prepare(kSelectWithoutDigests);
      while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        if (key != nullptr) digests.emplace_back(key, RowDigest(select.get()));
      }
    }
    Execute("BEGIN IMMEDIATE");
    Execute("ALTER TABLE prefs ADD COLUMN digest INTEGER");
    const Statement update = Prepare("UPDATE prefs SET digest = ?2 WHERE key = ?1");
    for (const auto& [key, digest] : digests) {
      sqlite3_bind_text(update.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(update.get(), 2, digest);
      if (!Run(update.get())) Fail("set up");
    }
    Execute("COMMIT");
    digests_ = true;
  }

  void Execute(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      Fail("set up");
    }
  }

  Statement TryPrepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr);
    return Statement(statement);
  }

  Statement Prepare(const char* sql) {
    Statement statement = TryPrepare(sql);
    if (statement == nullptr) {
      Fail("read");
    }
    return statement;
  }

  bool Run(sqlite3_stmt* statement) {
    const int status = sqlite3_step(statement);
    NoteResult(status);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return status == SQLITE_DONE;
  }

  bool Exec(const char* sql) {
    const int status = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    NoteResult(status == SQLITE_OK ? SQLITE_DONE : status);
    return status == SQLITE_OK;
  }

  void NoteResult(int status) {
    busy_ = status == SQLITE_BUSY || status == SQLITE_LOCKED;
    if (status != SQLITE_DONE) {
      error_ = sqlite3_errmsg(db_.get());
    }
  }

  bool ReadOnly() {
    error_ = "opened read-only";
    busy_ = false;
    return false;
  }

  std::string file_;
  std::string error_;
  bool busy_ = false;
  // Whether the rows carry digests (the layout before did not).
  bool digests_ = true;
  std::vector<std::pair<std::string, Value>> rows_;
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  Statement upsert_;
  Statement deleteAll_;
};

Preferences::Preferences() = default;

Preferences::Preferences(const std::filesystem::path& file, StorageAccess access)
    : database_(std::make_unique<Database>(file, access)) {
  for (auto& [key, value] : database_->TakeRows()) values_.emplace(std::move(key), std::move(value));
}

Preferences::~Preferences() {
  if (!database_ || (unsaved_.empty() && !unsavedDeleteAll_)) return;
  // Values a lock or a failure kept in memory get a last chance as the store closes,
  // waiting for a lock as long as an open does.
  database_->WaitForLocks(kOpenBusyMilliseconds);
  openTransactions_ = 0;
  if (!WriteUnsaved()) {
    Log::Error(fmt::format("preferences {}: cannot write the values kept in memory as the store closes: {}",
                           database_->file(), database_->error()));
  }
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value != nullptr ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const { return values_.contains(key); }

void Preferences::SetInt(std::string_view key, int value) { Store(key, value); }

void Preferences::SetFloat(std::string_view key, float value) { Store(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

void Preferences::DeleteAll() {
  values_.clear();
  unsaved_.clear();
  if (!database_) {
    return;
  }
  unsavedDeleteAll_ = true;
  if (!WriteUnlessHeld()) ReportWriteFailure("delete all keys");
}

void Preferences::BeginTransaction() { ++openTransactions_; }

void Preferences::CommitTransaction() {
  if (openTransactions_ == 0) return;
  --openTransactions_;
  if (!database_ || (!unsavedDeleteAll_ && unsaved_.empty()) || WriteUnlessHeld()) return;
  std::string keys;
  for (const std::string& key : unsaved_) keys += fmt::format("{}\"{}\"", keys.empty() ? "" : ", ", key);
  ReportWriteFailure(unsavedDeleteAll_ ? fmt::format("delete all keys and write {}", keys)
                                       : fmt::format("write {}", keys));
}

void Preferences::Sync() {
  if (database_ && !database_->Checkpoint()) {
    Log::Error(fmt::format("preferences {}: cannot sync: {}", database_->file(), database_->error()));
  }
}

void Preferences::Detach() {
  database_.reset();
  unsaved_.clear();
  unsavedDeleteAll_ = false;
}

void Preferences::Store(std::string_view key, Value value) {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  if (!database_) {
    return;
  }
  if (std::find(unsaved_.begin(), unsaved_.end(), key) == unsaved_.end()) {
    unsaved_.emplace_back(key);
  }
  if (!WriteUnlessHeld()) ReportWriteFailure(fmt::format("write \"{}\"", key));
}

bool Preferences::WriteUnlessHeld() { return openTransactions_ > 0 || WriteUnsaved(); }

void Preferences::ReportWriteFailure(std::string_view what) {
  if (!database_->busy()) {
    Log::Error(fmt::format("preferences {}: cannot {}: {}", database_->file(), what, database_->error()));
    return;
  }
  // Another program holds the store's lock: the values wait in memory, as after any
  // failed write, and are written by the first write that finds the store free.
  if (lockReported_) return;
  lockReported_ = true;
  Log::Warning(fmt::format("preferences {}: another program holds the store's lock; the values are kept and "
                           "written once it is free", database_->file()));
}

// Writes every unsaved change, as one transaction when there are several, so they
// reach the store together or not at all; on failure they all stay unsaved.
bool Preferences::WriteUnsaved() {
  Database& database = *database_;
  const bool several = unsaved_.size() + (unsavedDeleteAll_ ? 1 : 0) > 1;
  bool written = !several || database.Begin();
  if (written && unsavedDeleteAll_) {
    written = database.DeleteAll();
  }
  for (auto key = unsaved_.begin(); written && key != unsaved_.end(); ++key) {
    written = database.Upsert(*key, values_.find(*key)->second);
  }
  if (several) {
    written = written && database.Commit();
    if (!written) {
      database.Rollback();
    }
  }
  if (written) {
    unsaved_.clear();
    unsavedDeleteAll_ = false;
    lockReported_ = false;
  }
  return written;
}

}  // namespace velkor::platform
