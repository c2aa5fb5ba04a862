// A whole new file put in place in one rename, so a failure never leaves part of it behind.
#pragma once
#include <filesystem>
#include <string>

// path gets exactly bytes. A missing file is first created empty so that it can be replaced,
// and removed again when the replacement fails; an existing one keeps its old bytes on a
// failure. Throws the failure.
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);
