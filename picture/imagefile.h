// Picture files of tavrel-render: PNG or BMP by the name, the maps riding along in a PNG.
#pragma once

#include "chaosgame.h"
#include "pngtext.h"
#include "savefile.h"

#include <QByteArray>
#include <QImage>

#include <string>

// A name ending in ".png", in any case.
bool IsPngName(const std::string& path);

// The image as a PNG file's bytes, with `ifsText` in the "tavrel-ifs" text chunk unless it is
// empty; none if the encoder fails.
QByteArray PngBytes(const QImage& image, const std::string& ifsText);

// PNG for a ".png" name (with `ifsText` in it), BMP otherwise, written as SaveFile writes, the
// encoded bytes going to the file as they are made. Throws "Cannot create file <name>" or
// "Stream write error: <name>" (the encoder's own words about it are never printed), or SaveFile's
// Italian message for a pipe or device when `kind` asks a regular file.
void SaveImage(const QImage& image, const std::string& path, const std::string& ifsText,
               SaveTarget kind = SaveTarget::AnyFile);

// The random algorithm's picture saved as SaveImage saves, its BMP written straight from its rows:
// no second copy of the picture, whatever its size. A PNG keeps the picture's alpha, and has 16
// bits a channel when `bits` is 16.
void SaveChaosImage(const ChaosImage& image, const std::string& path, const std::string& ifsText, int bits = 8);

// The picture for a PNG file: its alpha kept, 16 bits a channel when `bits` is 16; ImageOf's when
// it has neither.
QImage FileImageOf(const ChaosImage& image, int bits);

// The text of the "tavrel-ifs" chunk of a PNG file, read as IfsTextOfPngFile reads it: a pipe or a
// device is refused at once. Throws std::runtime_error, in Italian, when the file cannot be read
// as a PNG or carries no such chunk.
std::string IfsTextOfPng(const std::string& path);

// The random algorithm's picture as a QImage over the same bytes: no copy, valid while `image` is.
QImage ImageOf(const ChaosImage& image);
