// tavrel-render's drawing with the random algorithm: the input from the command line, the progress
// on a terminal, the file.
#pragma once

#include "chaosgame.h"
#include "options.h"
#include "randomoptions.h"

#include <span>
#include <string>

// The renderer's input for these maps, view and size. Throws ChaosInputError for a value it
// cannot draw.
ChaosInput RandomInput(const RenderOptions& options, const RandomOptions& random, std::span<const TAffineMap> maps,
                       TColor pointColor);

// Renders, showing the points done and the rate on standard error when it is a terminal, then
// saves as SaveImage does.
void RenderRandom(const ChaosInput& input, const std::string& output, const std::string& ifsText, int bits = 8);

// The view widened, about its centre, to a picture of `width` x `height` pixels with square pixels.
TViewWindow WidenedView(const TViewWindow& view, int width, int height);
