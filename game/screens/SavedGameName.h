#pragma once
// The one road from a profile name, which the player types, to the file name of that
// profile's saved game in the per-user folder. Every file operation on a saved game (save,
// load, reading the player data, rename, delete) goes through it, so no name can reach
// outside the folder or onto another profile's file.
#include <cstddef>
#include <string>

// Longest file name the game makes: the file system's 255 bytes less what an atomic write
// adds for its temporary file ("." before, ".XXXXXX" after).
constexpr std::size_t kMaxSavedGameFileName = 255 - 8;

// Letters, digits, blank, '-' and '_' stay; every other byte becomes "%XX" (upper-case
// hex). The empty name becomes "%". A mapping longer than the limit keeps its start and
// ends with "~" and a hash of the whole name, so long names stay apart. Then ".sav".
// Distinct names give distinct files; the result is never empty, "." or "..", and holds
// no '/'.
std::string SavedGameFileName(const std::string& profileName);
