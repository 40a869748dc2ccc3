// Where tests find the source tree and a scratch folder of their own.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport
{

// The repository root (content/ lives there).
std::filesystem::path SourceDir();

// A fresh, empty folder under the system temp dir, unique per call; removed when the process exits.
std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace testsupport
