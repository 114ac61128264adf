#include "platform/storage/preferences.h"

#include <sqlite3.h>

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
    if (access == StorageAccess::ReadWrite) {
      // WAL with normal sync: a commit survives a crash of the program; only a power
      // loss may drop the last commits, never corrupt the store.
      Execute("PRAGMA journal_mode=WAL");
      Execute("PRAGMA synchronous=NORMAL");
      Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
      upsert_ = Prepare(
          "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
      deleteAll_ = Prepare("DELETE FROM prefs");
    }
  }

  template <class Visit>
  void ReadAll(Visit&& visit) {
    const Statement select = Prepare("SELECT key, value FROM prefs");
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

  void Write(std::string_view key, const Value& value) {
    if (!upsert_) {
      Log::Error(fmt::format("preferences {}: cannot write \"{}\": opened read-only", file_, key));
      return;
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
    Run(upsert, fmt::format("write \"{}\"", key));
  }

  void DeleteAll() {
    if (!deleteAll_) {
      Log::Error(fmt::format("preferences {}: cannot delete: opened read-only", file_));
      return;
    }
    Run(deleteAll_.get(), "delete all keys");
  }

 private:
  [[noreturn]] void Fail(std::string_view action) {
    const std::string reason = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
    throw StorageError(fmt::format("cannot {} preferences {}: {}", action, file_, reason));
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

  void Run(sqlite3_stmt* statement, std::string_view action) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
      Log::Error(
          fmt::format("preferences {}: cannot {}: {}", file_, action, sqlite3_errmsg(db_.get())));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }

  std::string file_;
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
  if (database_) {
    database_->DeleteAll();
  }
  values_.clear();
}

void Preferences::Store(std::string_view key, Value value) {
  if (database_) {
    database_->Write(key, value);
  }
  const auto found = values_.find(key);
  if (found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

}  // namespace velkor::platform
