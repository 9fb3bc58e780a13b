/*
 * Holds the process's single preference store and passes typed reads and writes to it. Opening
 * tries the file first, retries once after moving a damaged one aside, and otherwise settles for
 * memory, recording why nothing will be saved. Reads and writes go through one accessor, which
 * makes an in-memory store if none is open, so they work before opening and after closing.
 */
#include "platform/prefs/Prefs.h"

#include <ctime>
#include <memory>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace kb::Prefs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";

struct State {
  std::unique_ptr<PrefsStore> store;
  fs::path file;
  std::string notSaved;  // why progress is not saved, "" when it is
};

State& Current() {
  static State state;
  return state;
}

// An empty path makes PrefsStore open ":memory:".
std::unique_ptr<PrefsStore> InMemory() { return PrefsStore::Open({}).store; }

PrefsStore& Store() {
  State& state = Current();
  if (!state.store) {
    Log::Error("prefs: used before a store was opened; values are kept in memory for this run");
    state.store = InMemory();
  }
  return *state.store;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%SZ", &utc);
  return text;
}

// Appends to the file name itself, where / would add a path component: prefs.sqlite becomes
// prefs.sqlite-wal.
fs::path WithSuffix(fs::path path, const std::string& suffix) { return path += suffix; }

// Moves a damaged store to "<file>.damaged-<UTC time>", its write-ahead log and index beside it
// (so the old file still opens with its last writes, and none of them leaks into the fresh store).
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const std::string stamp = ".damaged-" + UtcStamp();
  fs::path aside = WithSuffix(file, stamp);
  std::error_code ec;
  // A second damaged file within the same second gets -2, then -3; rename would silently replace
  // an existing target.
  for (int n = 2; fs::exists(aside, ec); ++n) aside = WithSuffix(file, stamp + "-" + std::to_string(n));
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // SQLite finds these by the database's name plus the suffix, so they must follow the new name.
  // One that cannot be moved is deleted, or the fresh store would meet it.
  for (const char* side : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, side);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, WithSuffix(aside, side), ec);
    if (ec) fs::remove(from, ec);
  }
  return aside;
}

// A value stored as another kind reads as absent.
template <class T>
std::optional<T> Read(std::string_view key) {
  auto value = Store().Get(key);
  if (!value || !std::holds_alternative<T>(*value)) return std::nullopt;
  return std::get<T>(std::move(*value));
}

}  // namespace

bool Open(const fs::path& dataDir) {
  // Releases any earlier connection first and clears its path and reason, which the branches below
  // set only in their own case.
  Close();
  State& state = Current();
  const fs::path file = dataDir / kFileName;
  std::error_code ec;
  fs::create_directories(dataDir, ec);

  auto outcome = PrefsStore::Open(file);
  // Only damage moves the file; one that is merely locked or unreachable stays in place, as its
  // progress may be intact.
  if (!outcome.store && outcome.damaged) {
    std::string moveError;
    if (auto aside = MoveAside(file, moveError)) {
      Log::Error("prefs: {} is damaged ({}); moved it to {} and started a fresh store", file.string(),
                 outcome.error, aside->string());
      outcome = PrefsStore::Open(file);
    } else {
      outcome.error += "; moving it aside failed: " + moveError;
    }
  }
  if (!outcome.store) {
    Log::Error("prefs: cannot use {} ({}); values are kept in memory for this run", file.string(),
               outcome.error);
    state.store = InMemory();
    state.notSaved = "cannot use " + file.string() + " (" + outcome.error + ")";
    return false;
  }
  state.store = std::move(outcome.store);
  // The store is already an in-memory copy here, so this counts as success while the file path
  // stays unset.
  if (outcome.readOnly) {
    Log::Error("prefs: {} is read-only; this run plays with its progress but cannot save any", file.string());
    state.notSaved = file.string() + " is read-only";
    return true;
  }
  state.file = file;
  return true;
}

void OpenInMemory(std::string why) {
  Close();
  Current().store = InMemory();
  Current().notSaved = std::move(why);
}

const std::string& NotSavedReason() { return Current().notSaved; }

// Destroying the old State closes the store. Later writes land in a new in-memory store, not the
// file, until Open is called again.
void Close() { Current() = {}; }

fs::path FilePath() { return Current().file; }

int GetInt(std::string_view key, int defaultValue) { return Read<int>(key).value_or(defaultValue); }

float GetFloat(std::string_view key, float defaultValue) {
  return Read<float>(key).value_or(defaultValue);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(key).value_or(std::string(defaultValue));
}

void SetInt(std::string_view key, int value) { Store().Set(key, value); }
void SetFloat(std::string_view key, float value) { Store().Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Store().Set(key, std::string(value)); }

bool HasKey(std::string_view key) { return Store().Has(key); }
void DeleteKey(std::string_view key) { Store().Delete(key); }
void DeleteAll() { Store().DeleteAll(); }

}  // namespace kb::Prefs
