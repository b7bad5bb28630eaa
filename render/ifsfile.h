// Reading three maps from a file of IFS parameters:
//   name {            ; a comment runs to the end of the line
//     a b c d e f p   ; x' = a x + b y + e, y' = c x + d y + f, p the weight
//   }
#pragma once

#include "figure.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

// A file that cannot be read or does not hold the entry as asked: "<file>:<line>: entry '<name>': ...".
struct IfsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using ThreeMaps = std::array<TAffineMap, 3>;

// The entry called `name` (the first one when empty), which must hold exactly three maps. Its b is
// taken as written: the file's formula is the model's. `label` names the file in messages. The
// rows' weights p go to `weights` when given.
ThreeMaps ParseIfs(std::string_view text, const std::string& label, const std::string& name = {},
                   std::array<double, 3>* weights = nullptr);
ThreeMaps ReadIfsFile(const std::string& path, const std::string& name = {});
// The whole text of a file of IFS parameters; throws IfsError when it cannot be read.
std::string ReadIfsText(const std::string& path);
