#pragma once
// The SQLite file behind Prefs: one table of (key, kind, value), a prepared statement per
// operation, every write committed durably before it returns.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace kb {

using PrefValue = std::variant<int, float, std::string>;

class PrefsStore {
 public:
  struct OpenOutcome;
  // Opens `file`, or a store in memory when `file` is empty.
  static OpenOutcome Open(const std::filesystem::path& file);

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  std::optional<PrefValue> Get(std::string_view key);
  void Set(std::string_view key, const PrefValue& value);
  bool Has(std::string_view key);
  void Delete(std::string_view key);
  void DeleteAll();

 private:
  struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();
  };
  explicit PrefsStore(sqlite3* db);
  static OpenOutcome OpenOnce(const std::filesystem::path& file);
  bool Prepare(std::string& error);

  sqlite3* db_;
  Statement get_, set_, has_, delete_, deleteAll_;
};

struct PrefsStore::OpenOutcome {
  std::unique_ptr<PrefsStore> store;  // null when the file could not be used
  bool damaged = false;               // the file exists but is not a readable store of ours
  std::string error;
  bool readOnly = false;              // the file could only be read: the store is a copy in memory
  bool busy = false;                  // another copy held the file locked; worth trying again
};

}  // namespace kb
