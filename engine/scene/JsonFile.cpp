/*
 * Moves JSON documents between disk and memory. Reading takes the whole file in one buffer, tries
 * the fast reader on it and falls back to the general library, whose exceptions become log lines
 * and an empty result. Writing goes to a sibling file that replaces the target only once it is
 * complete. The functions share no state, so callers may use them in any order.
 */
#include "engine/scene/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/JsonReader.h"

namespace engine
{

std::optional<std::string> JsonFile::ReadText(const std::filesystem::path& file)
{
    // Opened at the end so that the position read next is the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    in.seekg(0);
    in.read(text.data(), size);
    // A read shorter than `size` sets the fail bit and is refused; an empty file passes and gives
    // an empty string.
    if (!in)
        return std::nullopt;
    return text;
}

std::optional<FileBytes> JsonFile::ReadBytes(const std::filesystem::path& file)
{
    // Not blocking: a pipe or device under a content name is refused below instead of waited on.
    const int in = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return std::nullopt;
    struct stat status = {};
    if (fstat(in, &status) != 0 || !S_ISREG(status.st_mode))
    {
        close(in);
        return std::nullopt;
    }
    FileBytes bytes;
    bytes.size = static_cast<size_t>(status.st_size);
    // The buffer starts uninitialized, so it may only be handed out once all `size` bytes have
    // been read.
    bytes.data = std::make_unique_for_overwrite<char[]>(bytes.size);
    size_t done = 0;
    while (done < bytes.size)
    {
        const ssize_t got = read(in, bytes.data.get() + done, bytes.size - done);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before the size fstat gave; the count check after the loop
        // refuses that as it does a read error.
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    close(in);
    if (done != bytes.size)
        return std::nullopt;
    return bytes;
}

namespace
{

// Children are emptied before their parent's clear, so the destructors that clear sets off find
// only empty containers and scalars down to the depth limit.
void ReleaseFrom(nlohmann::ordered_json& value, int depth)
{
    constexpr int kMaxDepth = 64;  // anything deeper is left to the library's own destructor
    if (value.is_array())
    {
        auto& items = value.get_ref<nlohmann::ordered_json::array_t&>();
        if (depth < kMaxDepth)
            for (nlohmann::ordered_json& item : items)
                if (item.is_structured())
                    ReleaseFrom(item, depth + 1);
        items.clear();
    }
    else if (value.is_object())
    {
        auto& members = value.get_ref<nlohmann::ordered_json::object_t&>();
        if (depth < kMaxDepth)
            for (auto& member : members)
                if (member.second.is_structured())
                    ReleaseFrom(member.second, depth + 1);
        members.clear();
    }
}

}  // namespace

void JsonFile::Release(nlohmann::ordered_json& document)
{
    ReleaseFrom(document, 0);
    // The root is still an empty container here, or an untouched scalar; this makes it null.
    document = nullptr;
}

std::optional<nlohmann::ordered_json> JsonFile::Parse(std::string_view text, const std::string& label)
{
    // The fast reader takes well-formed files; the library reads the rest, so errors keep its wording.
    if (std::optional<nlohmann::ordered_json> document = JsonReader::TryParse(text))
        return document;
    try
    {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    }
    catch (const nlohmann::ordered_json::parse_error& e)
    {
        // The library's message carries "at line L, column C"; drop its "[json.exception...]" prefix.
        std::string message = e.what();
        if (const size_t bracket = message.find("] ");
            message.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
            message = message.substr(bracket + 2);
        Log::Error(label + ": broken JSON: " + message);
    }
    catch (const std::exception& e)
    {
        Log::Error(label + ": broken JSON: " + e.what());
    }
    return std::nullopt;
}

std::optional<nlohmann::ordered_json> JsonFile::Read(const std::filesystem::path& file,
                                                     const std::string& label)
{
    const std::optional<FileBytes> bytes = ReadBytes(file);
    if (!bytes)
    {
        Log::Error(label + ": cannot read the file");
        return std::nullopt;
    }
    // The document owns copies of its strings, so the buffer can go when this returns.
    return Parse(bytes->Text(), label);
}

bool JsonFile::WriteText(const std::filesystem::path& file, std::string_view text)
{
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    // "a/b.json" is written as "a/b.json.saving": in the same directory, the rename need not cross
    // file systems.
    temporary += ".saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes buffered bytes out now, so that a failed write shows in the stream's state before
        // the test.
        out.flush();
        if (!out)
        {
            Log::Error("Cannot write " + file.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error)
    {
        // The message is taken before the removal below, which overwrites `error`.
        Log::Error("Cannot write " + file.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace engine
