#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace kb {
namespace {

// Marks the file as ours, so a stranger's database in its place is recognised and kept aside.
constexpr int kApplicationId = 0x4B425046;  // "KBPF"
constexpr int kSchemaVersion = 1;

// The kind column, in the order of PrefValue's alternatives.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

Kind KindOf(const PrefValue& value) { return static_cast<Kind>(value.index() + 1); }

// A statement is reset and unbound as soon as one use of it ends, so bound views never dangle.
class Use {
 public:
  explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
  ~Use() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

  void BindKey(std::string_view key) {
    sqlite3_bind_text(statement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  int Step() { return sqlite3_step(statement_); }

 private:
  sqlite3_stmt* statement_;
};

bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Runs `sql` and hands back the first column of its first row as text ("" when no row).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    out.clear();
    if (rc == SQLITE_ROW) {
      if (auto* text = sqlite3_column_text(statement, 0)) out = reinterpret_cast<const char*>(text);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

// The one table of a store; a file whose schema differs in any way is not ours to write to
// (a changed constraint would make every write fail and the progress silently stay behind).
constexpr const char* kPrefsTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)), value) "
    "WITHOUT ROWID";

struct Setup {
  explicit Setup(sqlite3* connection) : db(connection) {}

  sqlite3* db;
  std::string error;
  bool damaged = false;
  bool busy = false;  // another copy held a lock the busy wait could not outlast
  bool fresh = false;

  bool Run(const char* sql, std::string* out = nullptr) {
    std::string ignored;
    int rc = QueryText(db, sql, out ? *out : ignored);
    if (rc == SQLITE_OK) return true;
    error = sqlite3_errmsg(db);
    damaged = IsDamage(rc);
    busy = IsBusy(rc);
    return false;
  }

  bool Damaged(std::string why) {
    error = std::move(why);
    damaged = true;
    return false;
  }

  // Is the file a sound store of ours, or a new one? Nothing is written before this is known,
  // so a file set aside is exactly as it was found.
  bool Check() {
    std::string check, applicationId, version, tables, schema;
    if (!Run("PRAGMA quick_check", &check)) return false;
    if (check != "ok") return Damaged("integrity check failed: " + check);
    if (!Run("PRAGMA application_id", &applicationId) || !Run("PRAGMA user_version", &version) ||
        !Run("SELECT count(*) FROM sqlite_schema", &tables))
      return false;
    fresh = tables == "0" && applicationId == "0";
    if (fresh) return true;
    if (applicationId != std::to_string(kApplicationId))
      return Damaged("not a Kerbside preference file (application id " + applicationId + ")");
    if (version != std::to_string(kSchemaVersion)) return Damaged("unknown preference file version " + version);
    // SQLite's own statistics tables (left by ANALYZE) are no damage.
    if (!Run("SELECT group_concat(type || ' ' || name || ': ' || ifnull(sql, ''), '; ') FROM sqlite_schema "
             "WHERE name NOT LIKE 'sqlite_stat%'",
             &schema))
      return false;
    if (schema != std::string("table prefs: ") + kPrefsTable) return Damaged("unexpected tables: " + schema);
    return true;
  }

  // WAL with a full sync on every commit: a write is on disk when the call returns, and a crash
  // mid-write leaves the previous value intact.
  bool MakeDurable(bool onDisk) {
    return (!onDisk || Run("PRAGMA journal_mode=WAL")) && Run("PRAGMA synchronous=FULL");
  }

  // Inside the caller's transaction, so a copy starting at the same moment sees no schema or all of it.
  bool CreateSchema() {
    const std::string sql = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                            "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; " + kPrefsTable + ";";
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    damaged = IsDamage(rc);
    busy = IsBusy(rc);
    return false;
  }
};

// One value column as SQLite holds it, read before the statement is reset.
struct RawValue {
  int type = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0;
  std::string text;

  static RawValue Of(sqlite3_stmt* row, int column) {
    RawValue v;
    v.type = sqlite3_column_type(row, column);
    if (v.type == SQLITE_INTEGER) v.integer = sqlite3_column_int64(row, column);
    if (v.type == SQLITE_FLOAT) v.real = sqlite3_column_double(row, column);
    if (v.type == SQLITE_TEXT)
      v.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                    static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
    return v;
  }

  static std::optional<PrefValue> Int(sqlite3_int64 i) {
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return PrefValue(static_cast<int>(i));
  }

  // The value as `kind`: exactly as written by this store, or (not exact) converted where no
  // information is lost (a real 5.0 or a text "5" for an int, a number for a float or a text).
  std::optional<PrefValue> As(Kind kind, bool exact) const {
    switch (kind) {
      case Kind::Int:
        if (type == SQLITE_INTEGER) return Int(integer);
        if (exact) return std::nullopt;
        if (type == SQLITE_FLOAT && std::isfinite(real) && real == std::floor(real) && std::abs(real) < 1e15)
          return Int(static_cast<sqlite3_int64>(real));
        if (type == SQLITE_TEXT) {
          sqlite3_int64 i = 0;
          const char* end = text.data() + text.size();
          if (auto [ptr, ec] = std::from_chars(text.data(), end, i); ec == std::errc() && ptr == end) return Int(i);
        }
        return std::nullopt;
      case Kind::Float:
        // SQLite keeps a NaN as NULL.
        if (type == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
        if (type == SQLITE_FLOAT) return PrefValue(static_cast<float>(real));
        if (!exact && type == SQLITE_INTEGER) return PrefValue(static_cast<float>(integer));
        return std::nullopt;
      case Kind::String:
        if (type == SQLITE_TEXT) return PrefValue(text);
        if (!exact && type == SQLITE_INTEGER) return PrefValue(std::to_string(integer));
        return std::nullopt;
    }
    return std::nullopt;
  }

  std::string Describe() const {
    switch (type) {
      case SQLITE_INTEGER: return "the integer " + std::to_string(integer);
      case SQLITE_FLOAT: return "the real " + std::to_string(real);
      case SQLITE_TEXT: return "the text '" + text.substr(0, 40) + "'";
      case SQLITE_BLOB: return "a blob";
      default: return "NULL";
    }
  }
};

PrefsStore::OpenOutcome Failed(bool damaged, std::string error, bool busy = false) {
  PrefsStore::OpenOutcome outcome;
  outcome.damaged = damaged;
  outcome.error = std::move(error);
  outcome.busy = busy;
  return outcome;
}
PrefsStore::OpenOutcome Failed(const Setup& setup) { return Failed(setup.damaged, setup.error, setup.busy); }

}  // namespace

PrefsStore::Statement::~Statement() { sqlite3_finalize(handle); }

PrefsStore::PrefsStore(sqlite3* db) : db_(db) {}

// The statements are finalised after this body runs; close_v2 waits for them.
PrefsStore::~PrefsStore() { sqlite3_close_v2(db_); }

namespace {

// A copy of a read-only store's contents in memory: the run plays with its progress, and
// nothing it changes can be saved.
sqlite3* CopyIntoMemory(sqlite3* file) {
  sqlite3* memory = nullptr;
  sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_backup* backup = sqlite3_backup_init(memory, "main", file, "main");
  if (backup) {
    sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
  }
  return memory;
}

}  // namespace

PrefsStore::OpenOutcome PrefsStore::Open(const std::filesystem::path& file) {
  // Copies starting together can meet a lock that waiting inside SQLite cannot resolve (two
  // of them wanting to write at once, or one switching the file to WAL): start over a little
  // later, the way a second try by hand would.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    OpenOutcome outcome = OpenOnce(file);
    if (!outcome.busy || std::chrono::steady_clock::now() > deadline) return outcome;
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + std::rand() % 20));
  }
}

PrefsStore::OpenOutcome PrefsStore::OpenOnce(const std::filesystem::path& file) {
  const bool onDisk = !file.empty();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(onDisk ? file.c_str() : ":memory:", &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<PrefsStore> store(new PrefsStore(db));
  if (rc != SQLITE_OK) return Failed(IsDamage(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), IsBusy(rc));
  // Another copy of the game may be opening or writing the same store; wait for it rather than fail.
  sqlite3_busy_timeout(db, 5000);
  const bool readOnly = onDisk && sqlite3_db_readonly(db, "main") == 1;

  Setup setup(db);
  // Checking and creating the schema is one write transaction: of copies started together on a
  // new file, one creates it and the others wait, then find it made.
  if (!readOnly && !setup.Run("BEGIN IMMEDIATE")) return Failed(setup);
  const bool ready = setup.Check() && (!setup.fresh || (!readOnly && setup.CreateSchema()));
  if (!ready) {
    if (!readOnly) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (setup.error.empty()) setup.error = "the file is read-only and holds no store yet";
    return Failed(setup);
  }
  if (!readOnly && !setup.Run("COMMIT")) return Failed(setup);
  if (readOnly) {
    store->db_ = CopyIntoMemory(db);
    sqlite3_close_v2(db);
  }
  std::string error;
  // A file of ours whose table has another layout fails here.
  if (!store->Prepare(error)) return Failed(true, "unexpected table layout: " + error);
  if (!readOnly && !setup.MakeDurable(onDisk)) return Failed(setup);
  OpenOutcome outcome{std::move(store), false, {}};
  outcome.readOnly = readOnly;
  return outcome;
}

bool PrefsStore::Prepare(std::string& error) {
  const std::pair<Statement*, const char*> statements[] = {
      {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&set_,
       "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)"
       " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (auto [statement, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement->handle, nullptr) !=
        SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

std::optional<PrefValue> PrefsStore::Get(std::string_view key) {
  Kind kind{};
  RawValue raw;
  {
    Use use(get_.handle);
    use.BindKey(key);
    const int rc = use.Step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
      Log::Error("prefs: reading \"{}\" failed: {}", key, sqlite3_errmsg(db_));
      return std::nullopt;
    }
    kind = static_cast<Kind>(sqlite3_column_int(get_.handle, 0));
    raw = RawValue::Of(get_.handle, 1);
  }
  if (auto value = raw.As(kind, /*exact=*/true)) return value;
  // The value column does not hold what its kind says (edited by hand or by another tool):
  // keep it when it converts without loss, else drop the entry so it reads as missing.
  std::optional<PrefValue> kept = raw.As(kind, /*exact=*/false);
  if (kept) {
    Log::Error("prefs: \"{}\" held {}, not its kind of value; kept it converted", key, raw.Describe());
    Set(key, *kept);
  } else {
    Log::Error("prefs: \"{}\" held {}, not its kind of value; dropped the entry", key, raw.Describe());
    Delete(key);
  }
  return kept;
}

void PrefsStore::Set(std::string_view key, const PrefValue& value) {
  Use use(set_.handle);
  use.BindKey(key);
  sqlite3_stmt* statement = set_.handle;
  sqlite3_bind_int(statement, 2, static_cast<int>(KindOf(value)));
  if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(statement, 3, *i);
  if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(statement, 3, static_cast<double>(*f));
  if (auto* s = std::get_if<std::string>(&value))
    sqlite3_bind_text(statement, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
  if (use.Step() != SQLITE_DONE) Log::Error("prefs: saving \"{}\" failed: {}", key, sqlite3_errmsg(db_));
}

bool PrefsStore::Has(std::string_view key) {
  Use use(has_.handle);
  use.BindKey(key);
  int rc = use.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    Log::Error("prefs: looking up \"{}\" failed: {}", key, sqlite3_errmsg(db_));
  return rc == SQLITE_ROW;
}

void PrefsStore::Delete(std::string_view key) {
  Use use(delete_.handle);
  use.BindKey(key);
  if (use.Step() != SQLITE_DONE) Log::Error("prefs: deleting \"{}\" failed: {}", key, sqlite3_errmsg(db_));
}

void PrefsStore::DeleteAll() {
  Use use(deleteAll_.handle);
  if (use.Step() != SQLITE_DONE) Log::Error("prefs: deleting every key failed: {}", sqlite3_errmsg(db_));
}

}  // namespace kb
