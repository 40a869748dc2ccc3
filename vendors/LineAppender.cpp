/*
 * Opens the file lazily on the first Append and reuses the descriptor until SetFile, a failure or
 * destruction closes it; fd_ is -1 whenever nothing is open.
 */
#include "vendors/LineAppender.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace vendors
{

LineAppender::~LineAppender()
{
    Close();
}

void LineAppender::SetFile(std::filesystem::path file)
{
    Close();
    file_ = std::move(file);
}

void LineAppender::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool LineAppender::Append(std::string_view line)
{
    if (file_.empty())
        return false;
    if (fd_ < 0)
    {
        // O_APPEND moves each write to the current end of the file, past what others added.
        fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd_ < 0)
            return false;
    }
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line);
    text.push_back('\n');
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0)
    {
        // A write may take only part of the text, so the loop continues from the first unwritten
        // byte.
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            Close();
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace vendors
