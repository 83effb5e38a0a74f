// TSysInfo: the system figures of the about dialog (memory, disk, free resources), kept as
// ready-made texts and recomputed together by Refresh.
#include "about/SysInfo.h"

#include <QFile>
#include <QStorageInfo>

#include <limits>

namespace {
// The length each OpenGL driver string is cut to.
constexpr int ShortStringLength = 255;
// 1024 * 1024, so disk sizes are in binary megabytes.
constexpr std::uint64_t BytesPerMegabyte = 1048576;

// One "Key:   value kB" line's value in bytes, when the line is well formed.
std::optional<std::uint64_t> MemInfoBytes(QByteArrayView rest) {
    // simplified trims and collapses the spaces, so "   16318472 kB" splits into "16318472" and
    // "kB". An empty rest splits into a single empty word and is rejected.
    const QList<QByteArray> words = rest.toByteArray().simplified().split(' ');
    if (words.size() != 2 || words[1] != "kB" || words[0].isEmpty())
        return std::nullopt;
    std::uint64_t kilobytes = 0;
    // Only digits are accepted, so a sign, a decimal point or a space inside the number empties
    // the figure.
    for (char c : words[0]) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const unsigned digit = unsigned(c - '0');
        // kilobytes * 10 + digit fits exactly when kilobytes <= (max - digit) / 10, so this check
        // comes before the multiply.
        if (kilobytes > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::nullopt;
        kilobytes = kilobytes * 10 + digit;
    }
    // The result is kilobytes * 1024, so it must stay at or below max / 1024.
    if (kilobytes > std::numeric_limits<std::uint64_t>::max() / 1024)
        return std::nullopt;
    return kilobytes * 1024;
}

// numerator / denominator rounded to the nearest integer, ties to even; denominator > 0.
unsigned __int128 RoundHalfEven(unsigned __int128 numerator, unsigned __int128 denominator) {
    // For example, 1536 / 1024 gives quotient 1 and twice the remainder is 1024, a tie; 1 is odd,
    // so the result is 2. With 2560 the quotient 2 is even and stays 2.
    unsigned __int128 quotient = numerator / denominator;
    const unsigned __int128 twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && (quotient & 1)))
        ++quotient;
    return quotient;
}

QString Figure(const std::optional<std::uint64_t>& value, const char* unit) {
    // For example, "16318472 KB".
    return value ? QString("%1 %2").arg(*value).arg(unit) : FigureUnavailable;
}

QString Percent(const std::optional<int>& value, const QString& missing = FigureUnavailable) {
    // For example, "42 %". The resource figures pass FigureNotOnThisSystem as their missing text.
    return value ? QString("%1 %").arg(*value) : missing;
}

QString DriverText(const std::optional<QString>& text) {
    // A string shorter than 255 characters is kept whole.
    return text ? text->left(ShortStringLength) : FigureUnavailable;
}
} // namespace

TMemoryStatus ParseMemInfo(QByteArrayView text) {
    TMemoryStatus status;
    // Lines without a colon are skipped, and keys must match exactly. A malformed MemTotal line
    // leaves its figure empty, so a later well-formed one can still fill it; once it is filled,
    // later lines are ignored.
    for (const QByteArray& line : text.toByteArray().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArrayView key(line.constData(), colon);
        const QByteArrayView rest(line.constData() + colon + 1, line.size() - colon - 1);
        if (key == "MemTotal" && !status.TotalBytes)
            status.TotalBytes = MemInfoBytes(rest);
        else if (key == "MemAvailable" && !status.AvailableBytes)
            status.AvailableBytes = MemInfoBytes(rest);
    }
    return status;
}

std::uint64_t RoundedKilobytes(std::uint64_t bytes) {
    // The result is at most bytes / 1024 + 1, so it fits back into 64 bits. For example, 2561
    // bytes gives 3.
    return std::uint64_t(RoundHalfEven(bytes, 1024));
}

std::optional<int> MemoryUsagePercent(std::uint64_t availableBytes, std::uint64_t totalBytes) {
    if (totalBytes == 0 || availableBytes > totalBytes)
        return std::nullopt;
    // The product is taken in 128 bits so that it cannot overflow. With 3 of 8 GiB available, 300
    // / 8 = 37.5 is a tie; 37 is odd, so it becomes 38 and the usage is 62. The free percent is at
    // most 100 because available <= total.
    const auto freePercent =
        RoundHalfEven((unsigned __int128)availableBytes * 100, (unsigned __int128)totalBytes);
    return 100 - int(freePercent);
}

TMemoryStatus TSystemFigureSource::MemoryStatus() {
    QFile file(MemInfoPath);
    // An unreadable file leaves both figures empty, and both show as n/a.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file of the proc file system reports size 0: read it to its end.
    return ParseMemInfo(file.readAll());
}

std::optional<std::uint64_t> TSystemFigureSource::DiskSize() {
    const QStorageInfo root = QStorageInfo::root();
    // A negative total from QStorageInfo means it is unknown, so it empties the figure.
    if (!root.isValid() || !root.isReady() || root.bytesTotal() < 0)
        return std::nullopt;
    return std::uint64_t(root.bytesTotal());
}

TSysInfo::TSysInfo(std::unique_ptr<TSysFigureSource> source)
    : Source(source ? std::move(source) : std::make_unique<TSystemFigureSource>()) {
    Refresh();
}

void TSysInfo::Refresh() {
    const TMemoryStatus memory = Source->MemoryStatus();
    std::optional<std::uint64_t> total, available;
    if (memory.TotalBytes)
        total = RoundedKilobytes(*memory.TotalBytes);
    if (memory.AvailableBytes)
        available = RoundedKilobytes(*memory.AvailableBytes);
    TotalMemoryText = Figure(total, "KB");
    AvailableMemoryText = Figure(available, "KB");
    // The usage comes from the exact byte counts, not from the kilobytes rounded above, and it
    // needs both figures.
    MemoryUsageText = Percent(memory.TotalBytes && memory.AvailableBytes
                                  ? MemoryUsagePercent(*memory.AvailableBytes, *memory.TotalBytes)
                                  : std::nullopt);

    std::optional<std::uint64_t> diskMegabytes;
    if (const auto bytes = Source->DiskSize())
        diskMegabytes = *bytes / BytesPerMegabyte;
    DiskSizeText = Figure(diskMegabytes, "MB");

    GDIResourcesText = Percent(Source->FreeResources(TResourceKind::GDI), FigureNotOnThisSystem);
    UserResourcesText = Percent(Source->FreeResources(TResourceKind::User), FigureNotOnThisSystem);
    SystemResourcesText =
        Percent(Source->FreeResources(TResourceKind::System), FigureNotOnThisSystem);
}

QString TSysInfo::MemoryLine() const {
    return "Memory: Available: " + AvailableMemoryText + ", Total: " + TotalMemoryText +
           ", Usage: " + MemoryUsageText;
}

QString TSysInfo::DiskLine() const {
    return "Disk (Drive C:): " + DiskSizeText;
}

QString TSysInfo::ResourcesLine() const {
    return "Resources: GDI: " + GDIResourcesText + ", User: " + UserResourcesText +
           ", System: " + SystemResourcesText;
}

QString OpenGLLine(const std::optional<QString>& vendor, const std::optional<QString>& renderer,
                   const std::optional<QString>& version) {
    return "OpenGL: Vendor: " + DriverText(vendor) + ", Renderer: " + DriverText(renderer) +
           ", Version: " + DriverText(version);
}
