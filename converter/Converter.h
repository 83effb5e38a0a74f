// Pixmill's work without its window: listing the bitmaps of a folder, turning each into a
// 64 x 64 texture file beside it, and the status texts that report it.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <stdexcept>

class TBitmapPicture;
class TCGTexture;

// A bitmap that cannot be converted; the message names the file and says why.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int ThumbSize = 64;

// Names, without folder, of the *.bmp files of folder (any case of the extension; plain,
// read-only and hidden files, and special files of that name, which the conversion then
// refuses; no folders), in no particular order.
QStringList ListBitmapFiles(const QString& folder);

// The status line: "No files found to convert" or "12 files found to convert.", then
// "Converting A.bmp" while a file is worked on, and "12 files converted" at the end.
QString FoundCaption(qsizetype count);
QString ConvertingCaption(const QString& name);
QString ConvertedCaption(qsizetype count);

// The texture file's name: the bitmap's name without its last four characters, then ".cgi".
QString TextureFileName(const QString& bitmapName);

// The picture stretched onto 64 x 64 pixels, unevenly when it is not square. Each target
// pixel takes the source pixel at floor(x * width / 64), floor(y * height / 64), so the
// top-left pixel stays the top-left pixel.
QImage ThumbnailFrom(const TBitmapPicture& picture);

// Writes the texture to path as ReplaceFile does (through a temporary file beside it or in
// place, a link followed, a read-only file refused, the permissions and owner kept), so a
// full disk never leaves a cut texture; ECGInOutError naming path, with the system's reason
// on a second line, when it cannot be written. The file is not forced
// to the disk before the rename: that would cost more than the whole conversion, and a lost
// texture is made again from its bitmap.
void SaveTextureReplacing(const TCGTexture& texture, const std::string& path);

// Converts one bitmap of folder into its texture file: EConvertError naming the bitmap when
// it is not a complete, readable bitmap (nothing is written then), ECGInOutError when the
// texture file cannot be written.
void ConvertBitmapFile(const QString& folder, const QString& name);
// The same with the paths as the file system's bytes; displayName names the bitmap in the error.
void ConvertBitmapPath(const std::string& bitmapPath, const std::string& texturePath,
                       const QString& displayName);

// What a run shows and how long it rests after each file.
struct TConvertSteps {
    // Called with each name before its file is read.
    std::function<void(const QString& name)> Converting;
    // Called with the name of each texture file once it is written.
    std::function<void(const QString& textureName)> Converted;
    // The rest after each file written; nothing waits when it is zero.
    std::chrono::milliseconds Pause{50};
    // How the rest is taken; without one the thread sleeps.
    std::function<void(std::chrono::milliseconds)> Wait;
};

// Converts the named bitmaps of folder in the order given and returns how many there were.
// The first file that fails stops the run with its error; the files before it stay written.
qsizetype ConvertFiles(const QString& folder, const QStringList& names, const TConvertSteps& steps);
