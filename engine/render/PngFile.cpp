/*
 * Encodes 8-bit RGB or RGBA rows as PNG and writes the file piece by piece as it is compressed.
 * The overload taking a pixel vector checks its size and wraps it in a row callback; the other
 * overload does the work: signature, IHDR, filtered and deflated rows as IDAT chunks, then IEND.
 * All rows go through one zlib stream and each is filtered against the unfiltered row before it,
 * so they must come in order from the top. If a row, the compression or the output fails, the
 * partial file is removed.
 */
#include "engine/render/PngFile.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

namespace engine
{

namespace
{

// PNG integers go most significant byte first on any machine: 800 (0x320) becomes 0, 0, 3, 32.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// The length written first counts the data alone, while the checksum at the end covers type and
// data but not the length.
void WriteChunk(std::ofstream& file, const char type[4], const uint8_t* data, size_t size)
{
    std::vector<uint8_t> head;
    PutBigEndian(head, static_cast<uint32_t>(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // IEND comes with a null pointer, for which zlib's crc32 returns its start value; without the
    // test the checksum of the type would be lost.
    if (size > 0)
        crc = crc32(crc, data, static_cast<uInt>(size));
    std::vector<uint8_t> tail;
    PutBigEndian(tail, static_cast<uint32_t>(crc));
    file.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (size > 0)
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    file.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
}

// Picks whichever of left, above and upper left lies nearest to a + b - c. For 10, 20, 12 the
// estimate is 18, the distances 8, 2, 6, so 20 wins. Ties must go to a, then b, because a decoder
// repeats the same choice.
uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Filters `row` against `above` (zeros for the first row) with each of the five filters and keeps
// the one whose bytes, read as signed, sum smallest: the usual guess at what compresses best.
void FilterRow(const uint8_t* row, const uint8_t* above, size_t bytes, int channels,
               std::vector<uint8_t>& out, std::array<std::vector<uint8_t>, 5>& trial)
{
    long best = -1;
    int bestType = 0;
    for (int type = 0; type < 5; ++type)
    {
        std::vector<uint8_t>& f = trial[static_cast<size_t>(type)];
        f.resize(bytes + 1);
        f[0] = static_cast<uint8_t>(type);
        long sum = 0;
        for (size_t i = 0; i < bytes; ++i)
        {
            // The neighbour is a whole pixel back, so red is predicted from red; left of the first
            // pixel it counts as 0.
            const int a = i >= static_cast<size_t>(channels) ? row[i - static_cast<size_t>(channels)] : 0;
            const int b = above[i];
            const int c = i >= static_cast<size_t>(channels) ? above[i - static_cast<size_t>(channels)] : 0;
            int predicted = 0;
            if (type == 1)
                predicted = a;
            else if (type == 2)
                predicted = b;
            else if (type == 3)
                predicted = (a + b) / 2;
            else if (type == 4)
                predicted = Paeth(a, b, c);
            // The difference wraps modulo 256 and the decoder's sum wraps back: 5 predicted as 250
            // is stored as 11, and 250 + 11 gives 5 again.
            const auto v = static_cast<uint8_t>(row[i] - predicted);
            f[i + 1] = v;
            sum += std::abs(static_cast<int8_t>(v));
        }
        // A negative best means nothing has been tried yet; on equal sums the lower filter type
        // stays.
        if (best < 0 || sum < best)
        {
            best = sum;
            bestType = type;
        }
    }
    // The swap hands the old output buffer back to the trials, where the next call resizes it, so
    // buffers are reused from row to row.
    out.swap(trial[static_cast<size_t>(bestType)]);
}

}  // namespace

bool PngFile::Write(const std::string& path, int width, int height, int channels,
                    const std::vector<uint8_t>& pixels)
{
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() < static_cast<size_t>(width) * height * channels)
    {
        Log::Error("PngFile: no image to write to {0}", path);
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * channels;
    return Write(path, width, height, channels,
                 [&](int y, uint8_t* row)
                 {
                     std::memcpy(row, pixels.data() + stride * static_cast<size_t>(y), stride);
                     return true;
                 });
}

bool PngFile::Write(const std::string& path, int width, int height, int channels, const RowSource& rows)
{
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || !rows)
    {
        Log::Error("PngFile: no image to write to {0}", path);
        return false;
    }
    const std::filesystem::path target(path);
    if (target.has_parent_path())
    {
        // The error is not read here: if the folder is still absent, opening the file fails and is
        // logged.
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        Log::Error("PngFile: cannot write {0}", path);
        return false;
    }
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    file.write(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then standard compression, standard filtering
    // and no interlacing.
    header.insert(header.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
    WriteChunk(file, "IHDR", header.data(), header.size());

    z_stream zip{};
    if (deflateInit(&zip, Z_DEFAULT_COMPRESSION) != Z_OK)
    {
        Log::Error("PngFile: cannot start compressing {0}", path);
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> row(stride);
    std::vector<uint8_t> above(stride, 0);
    std::vector<uint8_t> filtered;
    std::array<std::vector<uint8_t>, 5> trial;
    std::vector<uint8_t> compressed(64 * 1024);
    bool ok = true;
    // Runs deflate until it leaves room in the output buffer, which shows that it has taken all
    // the input. Each bufferful becomes an IDAT chunk of its own, as decoders join them. Often a
    // row yields no output yet, and no chunk is written. Z_BUF_ERROR only means there was nothing
    // left to do, so it passes.
    auto drain = [&](int flush)
    {
        int status = Z_OK;
        do
        {
            zip.next_out = compressed.data();
            zip.avail_out = static_cast<uInt>(compressed.size());
            status = deflate(&zip, flush);
            const size_t produced = compressed.size() - zip.avail_out;
            if (produced > 0)
                WriteChunk(file, "IDAT", compressed.data(), produced);
        } while (zip.avail_out == 0 && status != Z_STREAM_END);
        return status != Z_STREAM_ERROR;
    };
    for (int y = 0; y < height && ok; ++y)
    {
        if (!rows(y, row.data()))
        {
            ok = false;
            break;
        }
        FilterRow(row.data(), above.data(), stride, channels, filtered, trial);
        zip.next_in = filtered.data();
        zip.avail_in = static_cast<uInt>(filtered.size());
        ok = drain(Z_NO_FLUSH);
        // The unfiltered row becomes the one above for the next pass; the other buffer is free to
        // be overwritten.
        row.swap(above);
    }
    ok = ok && drain(Z_FINISH);
    deflateEnd(&zip);
    if (ok)
        WriteChunk(file, "IEND", nullptr, 0);
    // Pushes out buffered bytes first, so that a failed disk write shows in the stream state
    // tested next.
    file.flush();
    if (!ok || !file)
    {
        Log::Error("PngFile: cannot write {0}", path);
        // Closed before removal, since Windows does not delete a file that is still open this way.
        file.close();
        std::error_code error;
        std::filesystem::remove(target, error);
        return false;
    }
    return true;
}

}  // namespace engine
