// The random algorithm: one point moved again and again by a map picked at random with its
// weight, each position plotted. Works on a value (any number of maps), never on the window's
// state; renders on the program's pool of threads, reproducibly whatever their number.
#pragma once

#include "chaoscolours.h"
#include "chaosinput.h"
#include "chaosrender.h"
#include "mapweights.h"
