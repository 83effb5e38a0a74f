// The rules of the scene file commands: what saving and loading a scene file do to the
// editor state, and the message each failure shows. The dialogs and questions around
// them belong to the window.
#pragma once

#include "scene/SceneFile.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TEditorState;

enum class TSaveOutcome {
    Saved,        // SceneFileName := path, Modified := false
    CannotCreate, // no file could be made there; SceneFileName := path, Modified stays
    WriteFailed,  // writing failed; SceneFileName emptied, Modified stays
};

struct TSaveResult {
    TSaveOutcome Outcome;
    std::string Message; // empty when saved
};

// Writes the scene to a new file in path's folder and renames it over path only once
// it is complete and flushed, so a failed save leaves an existing file as it was and no
// partial file behind. An existing file's permissions carry over to the new one.
// Messages: "Cannot create file <path>" and "Can't save to file <path>", each with the
// system's reason on a second line where it gave one. path may be state.SceneFileName.
TSaveResult SaveSceneToFile(TEditorState& state, const std::string& path);

enum class TLoadOutcome {
    Loaded,       // the file's scene replaced the current one
    CannotOpen,   // nothing changed
    WrongVersion, // the scene stays; only the selection is cleared
    Unreadable,   // nothing changed
};

struct TLoadResult {
    TLoadOutcome Outcome;
    std::string Message; // empty when loaded
    // Loaded, but some textures could not be used: the box that names them.
    std::optional<std::string> TextureNotice;
};

// Loads the scene file at path. On success the undo snapshot is the scene before the
// load together with its file name, the selection is cleared, SceneFileName := path and
// Modified := false. Textures are looked up beside the file first; one that cannot be used
// leaves its objects untextured and is named in TextureNotice. A failure never changes the
// scene, the undo list or the file name.
// Messages: "Cannot open file <path>" (also for a path that names no regular file),
// "Incorrect file version: <version>" and "Can't load file <path>".
TLoadResult LoadSceneFromFile(TEditorState& state, const std::string& path);

// Opens a recovery copy as the scene sceneName it was kept for: loaded as a file is, but
// SceneFileName := sceneName (textures are looked up beside it) and Modified := true, so
// that Save writes where the user meant.
TLoadResult RecoverSceneFromFile(TEditorState& state, const std::string& copyPath,
                                 const std::string& sceneName);

// The scene as Save writes it.
std::string SceneFileBytes(const TEditorState& state);

// The box after a load whose textures could not all be used: each name and why, the first
// few, and how many more there are.
constexpr int ListedUnusableTextures = 5;
std::string UnusableTexturesMessage(const std::vector<TSceneReadResult::TUnusableTexture>& list);
