// Pixmill's work without its window: listing, converting and the status texts.
#include "converter/Converter.h"

#include "cg/CgError.h"
#include "cg/CgTexture.h"
#include "cg/FileUtils.h"
#include "cg/SafeFile.h"
#include "converter/BitmapFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <thread>

namespace {
// Plain, read-only and hidden files, and special files (pipes, sockets, devices, broken
// links): these are listed so that the run stops at them with a message, rather than leave
// out a file the user sees. They are never read.
constexpr int BitmapAttributes = faReadOnly | faHidden | faArchive | faSysFile;
} // namespace

QStringList ListBitmapFiles(const QString& folder) {
    return ListFiles(QDir(folder).filePath("*.bmp"), BitmapAttributes);
}

QString FoundCaption(qsizetype count) {
    if (count == 0)
        return "No files found to convert";
    return QString::number(count) + " files found to convert.";
}

QString ConvertingCaption(const QString& name) {
    return "Converting " + name;
}

QString ConvertedCaption(qsizetype count) {
    return QString::number(count) + " files converted";
}

QString TextureFileName(const QString& bitmapName) {
    // Cutting at most four characters keeps short names valid: "Wall.bmp" gives "Wall.cgi", and
    // "ab" gives ".cgi".
    return bitmapName.chopped(std::min<qsizetype>(4, bitmapName.size())) + ".cgi";
}

QImage ThumbnailFrom(const TBitmapPicture& picture) {
    // The sizes are 64-bit because x * width can exceed int: a picture 2^26 pixels wide times x =
    // 63 is about 4.2e9.
    const int64_t width = picture.Width(), height = picture.Height();
    QImage thumb(ThumbSize, ThumbSize, QImage::Format_RGB32);
    for (int y = 0; y < ThumbSize; ++y) {
        auto* line = reinterpret_cast<QRgb*>(thumb.scanLine(y));
        // The source row is worked out once per target row. With height 100, y = 63 gives 6300 /
        // 64 = 98, so the index stays below the height.
        const int sy = int(y * height / ThumbSize);
        for (int x = 0; x < ThumbSize; ++x)
            line[x] = picture.Pixel(int(x * width / ThumbSize), sy);
    }
    return thumb;
}

void SaveTextureReplacing(const TCGTexture& texture, const std::string& path) {
    // ReplaceFile fills error with the system's reason, which ReasonLine turns into the message's
    // second line.
    int error = 0;
    if (ReplaceFile(path, texture.FileBytes(), TFlush::No, &error) != TReplaceResult::Replaced)
        throw ECGInOutError("Cannot write file " + path + ReasonLine(error));
}

void ConvertBitmapPath(const std::string& bitmapPath, const std::string& texturePath,
                       const QString& displayName) {
    QImage thumb;
    try {
        // The thumbnail is made before any texture exists, so a refused bitmap leaves nothing
        // written. Only EBitmapError is reworded here; other exceptions pass through as they are.
        thumb = ThumbnailFrom(LoadBitmapFile(bitmapPath));
    } catch (const EBitmapError& e) {
        throw EConvertError("Cannot convert " + displayName.toStdString() + ": " + e.what() + ".");
    }
    TCGTexture texture;
    texture.FromBitmap(thumb);
    SaveTextureReplacing(texture, texturePath);
}

void ConvertBitmapFile(const QString& folder, const QString& name) {
    const QDir dir(folder);
    // Both paths go through encodeName, so the bitmap and its texture are named in the file
    // system's encoding.
    ConvertBitmapPath(QFile::encodeName(dir.filePath(name)).toStdString(),
                      QFile::encodeName(dir.filePath(TextureFileName(name))).toStdString(), name);
}

qsizetype ConvertFiles(const QString& folder, const QStringList& names,
                       const TConvertSteps& steps) {
    // Each file waits for the one before it. An exception ends the loop, so Converted and the
    // pause only follow a written texture, and the last file also gets its pause.
    for (const QString& name : names) {
        if (steps.Converting)
            steps.Converting(name);
        ConvertBitmapFile(folder, name);
        if (steps.Converted)
            steps.Converted(TextureFileName(name));
        if (steps.Pause.count() > 0) {
            if (steps.Wait)
                steps.Wait(steps.Pause);
            else
                std::this_thread::sleep_for(steps.Pause);
        }
    }
    // This is reached only when every name converted, so it is the count given.
    return names.size();
}
