// DataFolder: the application's data folder, where saves, logs and files the tools write go.
#pragma once

#include <filesystem>

namespace engine
{

class DataFolder
{
public:
    // The folder set by the application, else the user's: $XDG_DATA_HOME/hillshot,
    // ~/.local/share/hillshot, or ./hillshot-data without a home.
    static std::filesystem::path Path();
    static void SetPath(std::filesystem::path path);  // empty: back to the user's folder
    static std::filesystem::path Default();
};

}  // namespace engine
