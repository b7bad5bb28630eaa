// An animation as a video (H.264 in MP4, VP9 in WebM) through FFmpeg's libraries: encoded in
// memory frame by frame, then saved as every picture is, so a failure leaves no broken file.
#pragma once

#include "chaosinput.h"
#include "keyframes.h"

#include <QImage>

#include <memory>
#include <string>

class VideoFile {
public:
    // Throws std::runtime_error, in Italian, when no encoder for the name's kind is at hand.
    VideoFile(std::string path, int fps);
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    // Every frame the size of the first; an odd width or height is made even by repeating the
    // last column or row (the encoders need even sizes).
    void Add(const ChaosImage& image);
    void Add(const QImage& picture);
    // The frames added so far.
    int Frames() const;
    // Ends the stream and writes the file (SaveFile). Throws std::runtime_error, in Italian.
    void Save();

private:
    struct Encoder;
    std::string path_;
    int fps_;
    std::unique_ptr<Encoder> encoder_;
};
