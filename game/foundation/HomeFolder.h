#pragma once
// The per-user folder under the home folder, where the options, the profiles and the saved
// games live. When there is no home folder, or the folder cannot be made or written, the
// game runs without saving: every writer of a per-user file asks UserFilesCanBeSaved first.
#include <string>

// The per-user folder, with its trailing slash; empty when there is no home folder. Files
// already in it are read even when they cannot be written.
extern std::string GAME_DATA_PATH;
// GAME_DATA_PATH followed by "options.dat"; empty when there is no home folder.
extern std::string OptionsFileName;

// The per-user folder for a home folder: home + "/.kelvoVantorel/"; empty for an empty home
// or for the file-system root, which the game never writes into.
std::string UserFolderFor(const std::string& home);

// Sets GAME_DATA_PATH and OptionsFileName from the home folder, creates the folder (with
// its missing parents) when nothing stands there, and checks that files can be written in
// it. When not, it tells the player once and the game goes on without saving. Temporary
// files of the game's own writes that a kill left in the folder are removed, but not one
// that another game running meanwhile is still writing; nothing else there is touched.
void PrepareUserFolder();

bool UserFilesCanBeSaved();
