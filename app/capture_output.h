// capture_output.h: where a capture's frames and sound go, behind one interface: a folder of
// PNG frames with audio.wav, or a video made by ffmpeg. Every file is written under a work
// name and gets its own name only when whole.
#pragma once
#include "app/capture_options.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CaptureOutput {
    virtual ~CaptureOutput() = default;
    // Creates the work files; false with the one-line reason.
    virtual bool start(std::string* failure) = 0;
    // Where the capture writes the WAV once started.
    virtual std::string soundPath() const = 0;
    // Stores one frame (RGB rows, bottom row first); false with the reason. On the frame
    // store's worker thread only.
    virtual bool store(int64_t frame, const std::vector<unsigned char>& pixels, std::string* failure) = 0;
    // Gives the finished capture its names; false with the reason.
    virtual bool finish(std::string* failure) = 0;
    // Removes the work files: there is nothing whole to keep.
    virtual void abandon() = 0;
};

// The output the options ask for: a video for a video format's extension, else a folder.
std::unique_ptr<CaptureOutput> makeCaptureOutput(const CaptureOptions& options);
// "what: the system's reason for error", the capture's one line for a failure.
std::string systemReason(const std::string& what, int error);
