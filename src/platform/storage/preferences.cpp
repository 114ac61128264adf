#include "platform/storage/preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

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

constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Whether a failure means the file is no store of ours. Every statement here is fixed
// and valid, so a plain SQL error means the file's tables have another layout.
bool MeansDamaged(int code) {
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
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
    sqlite3_busy_timeout(db_.get(), 1000);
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
      Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
      upsert_ = Prepare(kUpsert);
      deleteAll_ = Prepare("DELETE FROM prefs");
    }
  }

  const std::string& file() const { return file_; }
  // Why the last write failed.
  const std::string& error() const { return error_; }

  template <class Visit>
  void ReadAll(Visit&& visit) {
    const Statement select = Prepare(kSelectAll);
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(select.get())) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
      if (key != nullptr) {
        visit(std::string(key), select.get());
      }
    }
    if (status != SQLITE_DONE) {
      Fail("read");
    }
  }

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

  // Before anything is written: every page must read, and a prefs table already there
  // must be of our layout (its statements must prepare on it).
  void CheckStore() {
    CheckIntegrity();
    const Statement table = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    const int found = sqlite3_step(table.get());
    if (found == SQLITE_ROW) {
      Prepare(kSelectAll);
      Prepare(kUpsert);
    } else if (found != SQLITE_DONE) {
      Fail("read");
    }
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

  void Execute(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      Fail("set up");
    }
  }

  Statement Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
      Fail("read");
    }
    return Statement(statement);
  }

  bool Run(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
      error_ = sqlite3_errmsg(db_.get());
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
  }

  bool Exec(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      error_ = sqlite3_errmsg(db_.get());
      return false;
    }
    return true;
  }

  bool ReadOnly() {
    error_ = "opened read-only";
    return false;
  }

  std::string file_;
  std::string error_;
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  Statement upsert_;
  Statement deleteAll_;
};

Preferences::Preferences() = default;

Preferences::Preferences(const std::filesystem::path& file, StorageAccess access)
    : database_(std::make_unique<Database>(file, access)) {
  database_->ReadAll([this](std::string key, sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(row, 1);
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
          values_.emplace(std::move(key), static_cast<int>(number));
        }
        break;
      }
      case SQLITE_FLOAT:
        values_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 1)));
        break;
      case SQLITE_TEXT:
        values_.emplace(std::move(key),
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                                    static_cast<std::size_t>(sqlite3_column_bytes(row, 1))));
        break;
      default:
        break;
    }
  });
}

Preferences::~Preferences() = default;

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

void Preferences::ReportWriteFailure(std::string_view what) const {
  Log::Error(fmt::format("preferences {}: cannot {}: {}", database_->file(), what, database_->error()));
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
  }
  return written;
}

}  // namespace velkor::platform
