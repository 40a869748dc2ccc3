// LineAppender: appends whole lines to one file through a descriptor kept open between lines. Each line
// goes out in one unbuffered append, so it is in the file once Append returns, whatever happens to the
// process after, and lines from other writers of the same file keep their order.
#pragma once

#include <filesystem>
#include <string_view>

namespace vendors
{

class LineAppender
{
public:
    LineAppender() = default;
    explicit LineAppender(std::filesystem::path file) : file_(std::move(file)) {}
    ~LineAppender();
    LineAppender(const LineAppender&) = delete;
    LineAppender& operator=(const LineAppender&) = delete;

    void SetFile(std::filesystem::path file);  // closes the one before; empty: off
    const std::filesystem::path& File() const { return file_; }
    // Writes line and a newline. False when the file cannot be opened or written: the next line tries
    // to open it again.
    bool Append(std::string_view line);

private:
    void Close();

    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace vendors
