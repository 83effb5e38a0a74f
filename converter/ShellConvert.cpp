// pixmill --convert FOLDER: the window's conversion over file names as bytes, reported on the
// standard streams.
#include "converter/ShellConvert.h"

#include "converter/Converter.h"

#include <QByteArrayList>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace {
// A folder's *.bmp entries (any case of the extension) but its folders, as bytes.
struct TBitmapListing {
    QByteArrayList Names;
    QString Error; // empty when the folder was read whole
};

bool EndsWithBmp(const QByteArray& name) {
    return name.size() > 4 && name.right(4).toLower() == ".bmp";
}

QString FolderError(const QString& folder, int error) {
    switch (error) {
    case ENOENT:
        return folder + " does not exist";
    case ENOTDIR:
        return folder + " is not a folder";
    default:
        return "cannot read the folder " + folder + ": " + QString::fromLocal8Bit(strerror(error));
    }
}

TBitmapListing ListBitmapBytes(const QString& folder) {
    TBitmapListing listing;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        listing.Error = FolderError(folder, errno);
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            if (errno != 0)
                listing.Error = FolderError(folder, errno);
            break;
        }
        const QByteArray name(entry->d_name);
        struct stat status;
        // A name that cannot be looked at (a broken link) is listed: its conversion says why.
        if (EndsWithBmp(name) &&
            !(fstatat(dirfd(dir), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode)))
            listing.Names << name;
    }
    closedir(dir);
    return listing;
}

// Without regard to case, as the window sorts; names that differ only in case, or whose
// text reads the same, by their bytes.
void SortNames(QByteArrayList& names) {
    std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
        const int byText = QFile::decodeName(a).compare(QFile::decodeName(b), Qt::CaseInsensitive);
        return byText != 0 ? byText < 0 : a < b;
    });
}

bool WriteLine(FILE* stream, const QByteArray& line) {
    const QByteArray bytes = line + '\n';
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) ==
               size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}

int Fail(FILE* err, const QString& message) {
    WriteLine(err, "pixmill: " + message.toLocal8Bit());
    return 1;
}
} // namespace

QByteArray OneLineName(const QByteArray& name) {
    QByteArray line;
    line.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else if (c == '\t')
            line += "\\t";
        else if (byte < 0x20 || byte == 0x7f)
            line += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
        else
            line += c;
    }
    return line;
}

int ConvertInShell(const QString& folder, FILE* out, FILE* err) {
    TBitmapListing listing = ListBitmapBytes(folder);
    if (!listing.Error.isEmpty())
        return Fail(err, listing.Error);
    SortNames(listing.Names);
    QByteArray base = QFile::encodeName(folder);
    if (!base.endsWith('/'))
        base += '/';
    for (const QByteArray& name : listing.Names) {
        const QByteArray texture = name.chopped(4) + ".cgi";
        try {
            ConvertBitmapPath((base + name).toStdString(), (base + texture).toStdString(),
                              QString::fromUtf8(OneLineName(name)));
        } catch (const std::exception& e) {
            return Fail(err, QString::fromLocal8Bit(e.what()));
        }
        if (!WriteLine(out, OneLineName(base + texture)))
            return Fail(err, "cannot write to standard output: " +
                                 QString::fromLocal8Bit(strerror(errno)));
    }
    if (!WriteLine(out, ConvertedCaption(listing.Names.size()).toLocal8Bit()))
        return Fail(err,
                    "cannot write to standard output: " + QString::fromLocal8Bit(strerror(errno)));
    return 0;
}
