// Replacing a whole file so that a failure or a kill at any moment leaves it holding either
// all its old bytes or all its new ones: the new content goes to a private work file in the
// same folder, is flushed to disk and then takes the file's place in one rename.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "disk/file_lock.h"

// The steps of a replacement, in order.
enum class ReplaceStep { create, write, sync, rename, syncFolder };

// Called before each step; a test throws from it to make that step fail, or ends the process
// to play a crash.
using ReplaceFault = std::function<void(ReplaceStep)>;

// Writes bytes to the new content, as a producer makes them.
using WriteBytes = std::function<void(std::string_view bytes)>;

// One part of the new content: bytes of the old file from oldOffset (oldLength of them, or up
// to its end when oldLength is toEnd), or, when oldLength is 0, newBytes, or what produce
// writes when it is set: content too long to hold, made as it is written.
struct FilePiece {
    static constexpr std::int64_t toEnd = -1;
    std::int64_t oldOffset = 0;
    std::int64_t oldLength = 0;
    std::string newBytes;
    std::function<void(const WriteBytes& write)> produce = {};
};

inline constexpr std::string_view workFilePrefix = ".quorvane-";

// The work file is named ".quorvane-" and six random characters and is created exclusively, so
// no user file is ever touched, and held under an exclusive lock while it exists; the file keeps
// its permission bits, and a link to it stays a link. The old bytes are those of the file lock
// holds, and the caller holds the lock from the read its change is based on to the end. Where
// the lock holds no file the new one appears under the name only once it is complete, and a
// file given the name meanwhile is kept (failure 58). On a failure the work file is removed,
// the name holds what it held and the failure is thrown (a write-protected file is failure 70
// and stays as it is).
void ReplaceFile(const FileLock& lock, std::span<const FilePiece> pieces, const ReplaceFault& fault = {});
// The same under a lock of its own, for a change based on nothing read before.
void ReplaceFile(const std::filesystem::path& path, std::span<const FilePiece> pieces, const ReplaceFault& fault = {});

// The file gets exactly bytes, through ReplaceFile.
void WriteWholeFile(const FileLock& lock, const std::string& bytes, const ReplaceFault& fault = {});
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

// Removes the work files in folder that no running program holds: what a crash or a kill
// left. A file another program holds locked is never touched.
void RemoveStaleWorkFiles(const std::filesystem::path& folder);
