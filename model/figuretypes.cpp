/*
 * Keeps the throw that StoreDouble reaches on overflow out of line.
 */
#include "figuretypes.h"

#include <stdexcept>

void RaiseOverflow() { throw std::runtime_error("Floating point overflow"); }
