// The keyframes of an animation: the entries of a file of IFS parameters or the flames of a
// flame file, in order.
#pragma once

#include "morph.h"

#include <string>
#include <string_view>
#include <vector>

// Every entry as it opens (maps, weights as written, else in proportion to the area; the view of
// its comment, else the one that frames it; the colours of its "; colore" lines, or of the flame's
// gradient and transforms). An entry that does not open throws its reason
// (IfsError or the fitted view's), and a text without entries throws IfsError.
std::vector<Keyframe> KeyframesOf(std::string_view text, const std::string& label);

// An animation's file that is a video, not a picture a frame: a name ending in .mp4 or .webm
// (any case).
bool IsVideoName(const std::string& path);

// The file of frame `frame`: the pattern's one number conversion (%d, %4d, %04d; "%%" for a
// per cent sign) replaced. Throws std::invalid_argument, in Italian, for a pattern without
// exactly one.
std::string FrameFileName(const std::string& pattern, std::size_t frame);
