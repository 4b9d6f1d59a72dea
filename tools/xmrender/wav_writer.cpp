// wav_writer.cpp: the WAV header, and the samples in little-endian order.
#include "wav_writer.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// The low byte is written first. For example, 44100 as 4 bytes becomes 0x44, 0xAC, 0x00, 0x00.
void putLittleEndian(unsigned char* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool failed(AudioFile* file)
{
    // errno 0 means the failing call set none, for example after a short fwrite; EIO is reported
    // instead.
    file->reason = std::strerror(errno ? errno : EIO);
    return false;
}

// The canonical 44 bytes for 16-bit PCM; a float WAV also has fmt's extension size and the
// fact chunk that formats other than PCM carry, 58 bytes.
std::vector<unsigned char> wavHeader(const AudioFile& file, int64_t frames)
{
    const bool floats = file.format->floats;
    const uint32_t bytesPerFrame = floats ? 8 : 4;
    // Each frame holds two samples, so 16-bit frames take 4 bytes. For example, 44100 frames give
    // 176400 data bytes and a RIFF size of 44 - 8 + 176400 = 176436.
    const uint32_t data = static_cast<uint32_t>(frames) * bytesPerFrame;
    std::vector<unsigned char> header(floats ? 58 : 44);
    unsigned char* at = header.data();
    std::memcpy(at, "RIFF", 4);
    putLittleEndian(at + 4, static_cast<uint32_t>(header.size()) - 8 + data, 4);
    std::memcpy(at + 8, "WAVEfmt ", 8);
    // The fmt chunk is 16 bytes for PCM, or 18 bytes for float because it adds the 2-byte
    // extension size.
    putLittleEndian(at + 16, floats ? 18 : 16, 4);
    putLittleEndian(at + 20, floats ? 3 : 1, 2); // IEEE float, PCM
    putLittleEndian(at + 22, 2, 2);              // stereo
    putLittleEndian(at + 24, static_cast<uint32_t>(file.rate), 4);
    // The byte rate is rate × bytes per frame; for example, 44100 × 4 = 176400.
    putLittleEndian(at + 28, static_cast<uint32_t>(file.rate) * bytesPerFrame, 4);
    putLittleEndian(at + 32, bytesPerFrame, 2);
    putLittleEndian(at + 34, floats ? 32 : 16, 2);
    at += 36;
    if (floats) {
        putLittleEndian(at, 0, 2); // no more format bytes
        std::memcpy(at + 2, "fact", 4);
        putLittleEndian(at + 6, 4, 4);
        // The fact chunk repeats the frame count.
        putLittleEndian(at + 10, static_cast<uint32_t>(frames), 4);
        at += 14;
    }
    std::memcpy(at, "data", 4);
    putLittleEndian(at + 4, data, 4);
    return header;
}

bool writeHeader(AudioFile* file, int64_t frames)
{
    const std::vector<unsigned char> header = wavHeader(*file, frames);
    return std::fwrite(header.data(), 1, header.size(), file->file) == header.size() || failed(file);
}

bool openStdio(AudioFile* file, const char* path)
{
    // errno is cleared so that failed() reports only this call's error.
    errno = 0;
    file->file = std::strcmp(path, "-") == 0 ? stdout : std::fopen(path, "wb");
    return file->file || failed(file);
}

bool closeStdio(AudioFile* file)
{
    errno = 0;
    // Standard output is flushed but never closed.
    const bool flushed = std::fflush(file->file) == 0 && !std::ferror(file->file);
    const bool closed = file->file == stdout || std::fclose(file->file) == 0;
    file->file = nullptr;
    return (flushed && closed) || failed(file);
}

} // namespace

bool openWavWriter(AudioFile* file, const char* path)
{
    if (!openStdio(file, path))
        return false;
    // The header announces declaredFrames. If writing it fails, the file is closed and the
    // header's reason is kept.
    if (writeHeader(file, file->declaredFrames))
        return true;
    const std::string reason = file->reason;
    closeStdio(file);
    file->reason = reason;
    return false;
}

bool openRawWriter(AudioFile* file, const char* path)
{
    return openStdio(file, path);
}

bool writeWavFrames(AudioFile* file, const void* frames, int64_t count)
{
    // Samples are written little-endian whatever the host's byte order. Floats are copied bit for
    // bit into a uint32_t before being written.
    const size_t samples = static_cast<size_t>(count) * 2;
    std::vector<unsigned char> bytes(samples * (file->format->floats ? 4 : 2));
    if (file->format->floats) {
        const float* from = static_cast<const float*>(frames);
        for (size_t i = 0; i < samples; ++i) {
            uint32_t bits = 0;
            std::memcpy(&bits, &from[i], 4);
            putLittleEndian(&bytes[4 * i], bits, 4);
        }
    } else {
        const int16_t* from = static_cast<const int16_t*>(frames);
        for (size_t i = 0; i < samples; ++i)
            putLittleEndian(&bytes[2 * i], static_cast<uint16_t>(from[i]), 2);
    }
    errno = 0;
    return std::fwrite(bytes.data(), 1, bytes.size(), file->file) == bytes.size() || failed(file);
}

// A render stopped early leaves a header that counts the frames written, where the output
// can seek back to it; a stream keeps the length it announced.
bool closeWavWriter(AudioFile* file)
{
    // The header is rewritten only when the counts differ and the seek succeeds. On a pipe the
    // seek fails, so the announced length stays. For example, with 1000 frames declared and 400
    // written, a seekable file's header is rewritten to say 400.
    if (file->frames != file->declaredFrames && std::fseek(file->file, 0, SEEK_SET) == 0 &&
        !writeHeader(file, file->frames)) {
        const std::string reason = file->reason;
        closeStdio(file);
        file->reason = reason;
        return false;
    }
    return closeStdio(file);
}

bool closeRawWriter(AudioFile* file)
{
    // Raw output has no header to correct.
    return closeStdio(file);
}
