#pragma once
// The player's key-value preference store: saved progress and settings. Three kinds of value
// (int, float, string), each stored with its kind; reading a key as another kind gives the
// default. Every write is on disk when the call returns. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace kb::Prefs {

// Opens (or creates) the store file in `dataDir`. A damaged file is moved aside, logged and
// replaced by a fresh store. Returns false when no file could be used at all; the store then
// keeps values in memory for this run (logged), so the game still plays. A read-only file is
// read into memory (warned once): the run sees its progress but cannot save.
bool Open(const std::filesystem::path& dataDir);
// A store that lives only as long as the process. `why` says why progress will not be saved
// (a run without a data dir); tests leave it empty.
void OpenInMemory(std::string why = {});
// Why this run's progress will not be saved ("" while a writable file backs the store).
const std::string& NotSavedReason();
void Close();
// The file backing the store; empty when it lives in memory or is closed.
std::filesystem::path FilePath();

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.f);
std::string GetString(std::string_view key, std::string_view defaultValue = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

}  // namespace kb::Prefs
