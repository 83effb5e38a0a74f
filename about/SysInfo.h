// TSysInfo: the system figures of the about dialog (memory, disk, free resources), kept as
// ready-made texts and recomputed together by Refresh. No widgets: the figures come from a
// TSysFigureSource, the real system's or a fake one.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// The text of a figure that could not be read.
inline const QString FigureUnavailable = QStringLiteral("n/a");
// The text of the free-resource percentages, which only Windows 9x keeps.
inline const QString FigureNotOnThisSystem = QStringLiteral("none on this system");

// Physical memory in bytes; a figure that could not be read is empty.
struct TMemoryStatus {
    std::optional<std::uint64_t> TotalBytes;
    std::optional<std::uint64_t> AvailableBytes;
};

// The free-resource percentages a system may report.
enum class TResourceKind { System, GDI, User };

// Where the raw figures come from. Reading a figure never throws: one that cannot be read
// is empty.
class TSysFigureSource {
public:
    virtual ~TSysFigureSource() = default;
    virtual TMemoryStatus MemoryStatus() = 0;
    // Total size in bytes of the system drive.
    virtual std::optional<std::uint64_t> DiskSize() = 0;
    // Free resources of the given kind in percent.
    virtual std::optional<int> FreeResources(TResourceKind kind) = 0;
};

// The running system: memory from a meminfo file (MemTotal, MemAvailable), the disk of
// the root file system. There are no free-resource percentages on this platform.
class TSystemFigureSource : public TSysFigureSource {
public:
    explicit TSystemFigureSource(QString memInfoPath = QStringLiteral("/proc/meminfo"))
        : MemInfoPath(std::move(memInfoPath)) {}
    TMemoryStatus MemoryStatus() override;
    std::optional<std::uint64_t> DiskSize() override;
    std::optional<int> FreeResources(TResourceKind) override { return std::nullopt; }

private:
    QString MemInfoPath;
};

// Reads MemTotal and MemAvailable (in kB) out of the text of a meminfo file. A line that
// is missing, malformed, in another unit or too large for a byte count leaves its figure
// empty.
TMemoryStatus ParseMemInfo(QByteArrayView text);

// bytes / 1024 rounded to the nearest integer, ties to even.
std::uint64_t RoundedKilobytes(std::uint64_t bytes);
// 100 - round(available / total * 100), ties to even; empty unless 0 < total and
// available <= total.
std::optional<int> MemoryUsagePercent(std::uint64_t availableBytes, std::uint64_t totalBytes);

class TSysInfo {
public:
    // Without a source the figures are the running system's. Refreshes once.
    explicit TSysInfo(std::unique_ptr<TSysFigureSource> source = nullptr);

    // Reads every figure again. Never throws: an unreadable figure becomes FigureUnavailable.
    void Refresh();

    const QString& TotalMemory() const { return TotalMemoryText; }         // "%d KB"
    const QString& AvailableMemory() const { return AvailableMemoryText; } // "%d KB"
    const QString& MemoryUsage() const { return MemoryUsageText; }         // "%d %"
    const QString& DiskSize() const { return DiskSizeText; }               // "%d MB"
    const QString& GDIResources() const { return GDIResourcesText; }       // "%d %"
    const QString& UserResources() const { return UserResourcesText; }     // "%d %"
    const QString& SystemResources() const { return SystemResourcesText; } // "%d %"

    // The dialog's lines built from the figures.
    QString MemoryLine() const;
    QString DiskLine() const;
    QString ResourcesLine() const;

private:
    std::unique_ptr<TSysFigureSource> Source;
    QString TotalMemoryText, AvailableMemoryText, MemoryUsageText, DiskSizeText;
    QString GDIResourcesText, UserResourcesText, SystemResourcesText;
};

// The OpenGL line from the three driver strings (vendor, renderer, version), each cut to
// 255 characters; a string that could not be read shows as FigureUnavailable.
QString OpenGLLine(const std::optional<QString>& vendor, const std::optional<QString>& renderer,
                   const std::optional<QString>& version);
