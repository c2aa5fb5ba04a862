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

// The steps of a replacement, in order.
enum class ReplaceStep { create, write, sync, rename, syncFolder };

// Called before each step; a test throws from it to make that step fail, or ends the process
// to play a crash.
using ReplaceFault = std::function<void(ReplaceStep)>;

// One part of the new content: bytes of the old file from oldOffset (oldLength of them, or up
// to its end when oldLength is toEnd), or, when oldLength is 0, newBytes.
struct FilePiece {
    static constexpr std::int64_t toEnd = -1;
    std::int64_t oldOffset = 0;
    std::int64_t oldLength = 0;
    std::string newBytes;
};

inline constexpr std::string_view workFilePrefix = ".quorvane-";

// The work file is named ".quorvane-" and six random characters and is created exclusively, so
// no user file is ever touched, and held under an exclusive lock while it exists; the file keeps its permission bits,
// and a link to it stays a link. A missing file is first created empty (its old bytes are none) and removed again when
// the replacement fails. On a failure the work file is removed, path holds its old bytes and
// the failure is thrown (a write-protected file is failure 70 and stays as it is).
void ReplaceFile(const std::filesystem::path& path, std::span<const FilePiece> pieces, const ReplaceFault& fault = {});

// path gets exactly bytes, through ReplaceFile.
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

// Removes the work files in folder that no running program holds: what a crash or a kill
// left. A file another program holds locked is never touched.
void RemoveStaleWorkFiles(const std::filesystem::path& folder);
