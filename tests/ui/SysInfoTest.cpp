// The about dialog's system figures without a display: rounding, the figure texts and
// lines from a fake source, unreadable figures, and reading a meminfo file.
#include "about/SysInfo.h"

#include <gtest/gtest.h>
#include <QTemporaryFile>

#include <limits>

namespace {
// Binary multiples, so 41236 * KB is exactly 41236 kilobytes and 20 * GB is 20480 megabytes.
constexpr std::uint64_t KB = 1024, MB = 1024 * KB, GB = 1024 * MB;
// The largest byte count, used to show that the rounding and share arithmetic hold at the top of
// the range.
constexpr std::uint64_t Max64 = std::numeric_limits<std::uint64_t>::max();

// Hands TSysInfo whatever figures the test puts in its fields; an empty optional stands for a
// figure that could not be read.
struct TFakeSource : TSysFigureSource {
    TMemoryStatus Memory;
    std::optional<std::uint64_t> Disk;
    std::optional<int> Gdi, User, System;
    // Counts memory reads, so a test can tell how often TSysInfo asks the source rather than using
    // what it already read.
    int Reads = 0;

    TMemoryStatus MemoryStatus() override {
        ++Reads;
        return Memory;
    }
    std::optional<std::uint64_t> DiskSize() override { return Disk; }
    std::optional<int> FreeResources(TResourceKind kind) override {
        switch (kind) {
        case TResourceKind::GDI:
            return Gdi;
        case TResourceKind::User:
            return User;
        // Any kind other than GDI and User gets the System figure.
        default:
            return System;
        }
    }
};

// A TSysInfo over a fake source that the test keeps changing.
struct Figures {
    // Kept beside Info so the test can change the figures after Info owns the source; it stays
    // valid as long as Info lives, so tests create sources with new and never delete them.
    TFakeSource* Source;
    TSysInfo Info;
    // Source is declared before Info, so it is set before ownership of the same pointer passes to
    // Info.
    explicit Figures(TFakeSource* source)
        : Source(source), Info(std::unique_ptr<TFakeSource>(source)) {}
};
} // namespace

// Kilobytes are bytes divided by 1024 with a half rounded to the even neighbour; Max64 bytes is
// 2^54 kilobytes less a fraction of one and rounds up to exactly 2^54.
TEST(SysInfoRounding, KilobytesRoundToNearestWithTiesToEven) {
    const struct {
        std::uint64_t Bytes, Kilobytes;
    } cases[] = {
        {0, 0},
        {511, 0},
        {512, 0}, // 0.5 goes to the even 0
        {513, 1},
        {1535, 1},
        {1536, 2}, // 1.5 goes to 2
        {2560, 2}, // 2.5 goes to 2
        {2561, 3},
        {41236 * KB, 41236},
        {Max64, 1ull << 54}, // no overflow at the top
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundedKilobytes(c.Bytes), c.Kilobytes) << c.Bytes;
}

// The free share is rounded first, ties to even, then taken from 100: 1 of 8 is 12.5 % free,
// rounds to 12, giving 88; 3 of 8 is 37.5, rounds to 38, giving 62; 41236 of 130484 rounds to 32,
// giving 68.
TEST(SysInfoRounding, UsageIsHundredLessTheRoundedFreeShare) {
    const struct {
        std::uint64_t Available, Total;
        std::optional<int> Usage;
    } cases[] = {
        {41236 * KB, 130484 * KB, 68}, // 31.6 % free
        {32 * MB, 128 * MB, 75},
        {1, 8, 88}, // 12.5 % free rounds to 12
        {3, 8, 62}, // 37.5 % free rounds to 38
        {5, 8, 38}, // 62.5 % free rounds to 62
        {0, 8, 100},
        {8, 8, 0},
        {Max64 / 3, Max64, 67}, // no overflow in available * 100
        {0, 0, std::nullopt},   // no total: no share
        {9, 8, std::nullopt},   // an inconsistent reading
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemoryUsagePercent(c.Available, c.Total), c.Usage)
            << c.Available << " of " << c.Total;
}

TEST(SysInfo, LinesShowTheFiguresOfTheSource) {
    auto* source = new TFakeSource;
    source->Memory = {130484 * KB, 41236 * KB};
    source->Disk = 20 * GB;
    source->Gdi = 81;
    source->User = 72;
    source->System = 63;
    // Building TSysInfo reads the source; every line and figure below comes from that single
    // reading.
    Figures f(source);
    EXPECT_EQ(f.Info.MemoryLine(),
              QString("Memory: Available: 41236 KB, Total: 130484 KB, Usage: 68 %"));
    EXPECT_EQ(f.Info.DiskLine(), QString("Disk (Drive C:): 20480 MB"));
    EXPECT_EQ(f.Info.ResourcesLine(), QString("Resources: GDI: 81 %, User: 72 %, System: 63 %"));
    EXPECT_EQ(f.Info.TotalMemory(), QString("130484 KB"));
    EXPECT_EQ(f.Info.AvailableMemory(), QString("41236 KB"));
    EXPECT_EQ(f.Info.MemoryUsage(), QString("68 %"));
    EXPECT_EQ(source->Reads, 1); // read once on creation
}

// Megabytes are bytes divided by 1048576 with the rest dropped, so 3 GB less one byte shows 3071;
// 4000 GB shows 4096000, a byte count far beyond 32 bits.
TEST(SysInfo, DiskSizeIsWholeMegabytesEvenAboveFourGigabytes) {
    const struct {
        std::uint64_t Bytes;
        const char* Line;
    } cases[] = {
        {20 * GB, "Disk (Drive C:): 20480 MB"},
        {2 * GB, "Disk (Drive C:): 2048 MB"},
        {5 * GB + 1, "Disk (Drive C:): 5120 MB"},
        {3 * GB - 1, "Disk (Drive C:): 3071 MB"}, // cut, not rounded
        {4000 * GB, "Disk (Drive C:): 4096000 MB"},
    };
    for (const auto& c : cases) {
        // A new source for each case, since each Figures takes ownership of the one it is given.
        auto* source = new TFakeSource;
        source->Disk = c.Bytes;
        Figures f(source);
        EXPECT_EQ(f.Info.DiskLine(), QString(c.Line)) << c.Bytes;
    }
}

// An empty figure shows as n/a; zero total and zero available still print as 0 KB, but usage is
// n/a since a share of nothing has no value. A missing disk size shows n/a and each missing
// resource figure says none on this system.
TEST(SysInfo, UnreadableFiguresShowAsUnavailable) {
    const struct {
        TMemoryStatus Memory;
        const char* Line;
    } cases[] = {
        {{}, "Memory: Available: n/a, Total: n/a, Usage: n/a"},
        {{128 * MB, std::nullopt}, "Memory: Available: n/a, Total: 131072 KB, Usage: n/a"},
        {{std::nullopt, 32 * MB}, "Memory: Available: 32768 KB, Total: n/a, Usage: n/a"},
        {{0, 0}, "Memory: Available: 0 KB, Total: 0 KB, Usage: n/a"},
    };
    for (const auto& c : cases) {
        auto* source = new TFakeSource;
        source->Memory = c.Memory;
        Figures f(source);
        EXPECT_EQ(f.Info.MemoryLine(), QString(c.Line));
        EXPECT_EQ(f.Info.DiskLine(), QString("Disk (Drive C:): n/a"));
        EXPECT_EQ(f.Info.ResourcesLine(),
                  QString("Resources: GDI: none on this system, User: none on this system, "
                          "System: none on this system"));
    }
}

// Changes to the source reach the texts only through Refresh: the first reading, 32 of 128 MB
// free, gives 75 %, and after Refresh 64 of 128 gives 50 %.
TEST(SysInfo, RefreshReadsEveryFigureAgain) {
    auto* source = new TFakeSource;
    source->Memory = {128 * MB, 32 * MB};
    source->Gdi = 50;
    Figures f(source);
    source->Memory = {128 * MB, 64 * MB};
    source->Disk = 1 * GB;
    source->Gdi = 40;
    EXPECT_EQ(f.Info.MemoryUsage(), QString("75 %")); // kept until the next refresh
    f.Info.Refresh();
    EXPECT_EQ(f.Info.MemoryLine(),
              QString("Memory: Available: 65536 KB, Total: 131072 KB, Usage: 50 %"));
    EXPECT_EQ(f.Info.DiskSize(), QString("1024 MB"));
    EXPECT_EQ(f.Info.GDIResources(), QString("40 %"));
    source->Memory = {};
    f.Info.Refresh();
    EXPECT_EQ(f.Info.MemoryUsage(), QString("n/a")); // no stale figure is kept
}

// A missing string shows as n/a while an empty one shows as nothing at all; each string is cut to
// its first 255 characters.
TEST(SysInfo, OpenGLLineCutsEachStringAndMarksAMissingOne) {
    EXPECT_EQ(OpenGLLine(QString("Mesa"), QString("llvmpipe"), QString("2.1 Mesa 22")),
              QString("OpenGL: Vendor: Mesa, Renderer: llvmpipe, Version: 2.1 Mesa 22"));
    EXPECT_EQ(OpenGLLine(std::nullopt, QString(""), std::nullopt),
              QString("OpenGL: Vendor: n/a, Renderer: , Version: n/a"));
    // 259 characters, of which only the 255 a's remain in the line.
    const QString longName = QString(255, 'a') + "TAIL";
    EXPECT_EQ(OpenGLLine(longName, longName, longName), "OpenGL: Vendor: " + QString(255, 'a') +
                                                            ", Renderer: " + QString(255, 'a') +
                                                            ", Version: " + QString(255, 'a'));
}

// Only lines named exactly MemTotal or MemAvailable, holding a whole non-negative number, the kB
// unit and nothing after it, set a figure; anything else leaves that figure empty.
TEST(MemInfo, ParsesTotalAndAvailableInKilobytes) {
    const struct {
        const char* Text;
        std::optional<std::uint64_t> Total, Available;
    } cases[] = {
        {"MemTotal:       16318236 kB\nMemFree:         1000000 kB\n"
         "MemAvailable:   12045876 kB\nBuffers:          100 kB\n",
         16318236 * KB, 12045876 * KB},
        {"MemAvailable: 2 kB\nMemTotal: 3 kB", 3 * KB, 2 * KB}, // any order, no last newline
        {"MemTotal: 4 kB\n", 4 * KB, std::nullopt},             // kernels before 3.14
        {"MemTotal: 4 kB\nMemAvailable: x kB\n", 4 * KB, std::nullopt},
        {"MemTotal: 4 MB\nMemAvailable: 4\n", std::nullopt, std::nullopt}, // other or no unit
        {"MemTotal: -4 kB\nMemAvailable: 4 kB 5\n", std::nullopt, std::nullopt},
        {"MemTotalSwap: 4 kB\nXMemAvailable: 4 kB\n", std::nullopt, std::nullopt},
        {"MemTotal: 18014398509481983 kB\n", 18014398509481983ull * KB, std::nullopt},
        {"MemTotal: 18014398509481984 kB\n", std::nullopt, std::nullopt}, // bytes overflow
        {"MemTotal: 99999999999999999999999 kB\n", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    // 18014398509481983 kB is 2^54 - 1, whose byte count 2^64 - 1024 still fits in 64 bits; 2^54
    // kB would need 2^64 bytes, so that total is dropped like a number too long to read.
    for (const auto& c : cases) {
        const TMemoryStatus status = ParseMemInfo(c.Text);
        EXPECT_EQ(status.TotalBytes, c.Total) << c.Text;
        EXPECT_EQ(status.AvailableBytes, c.Available) << c.Text;
    }
}

// Reads the real machine, so it checks only what must hold anywhere it runs: some memory, no more
// available than total, a root disk size, and no GDI resource figure.
TEST(SystemFigureSource, ReadsThisMachinesMemoryAndRootDisk) {
    TSystemFigureSource system;
    const TMemoryStatus memory = system.MemoryStatus();
    ASSERT_TRUE(memory.TotalBytes && memory.AvailableBytes);
    EXPECT_GT(*memory.TotalBytes, 0u);
    EXPECT_LE(*memory.AvailableBytes, *memory.TotalBytes);
    ASSERT_TRUE(system.DiskSize());
    EXPECT_GT(*system.DiskSize(), 0u);
    EXPECT_FALSE(system.FreeResources(TResourceKind::GDI));

    // Given a file in meminfo format, the system source reads memory from it: 32768 of 131072 kB
    // free is 25 %, so usage shows 75 %.
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("MemTotal: 131072 kB\nMemAvailable: 32768 kB\n");
    file.close();
    TSysInfo fromFile(std::make_unique<TSystemFigureSource>(file.fileName()));
    EXPECT_EQ(fromFile.MemoryLine(),
              QString("Memory: Available: 32768 KB, Total: 131072 KB, Usage: 75 %"));

    // A file that does not exist leaves every memory figure unreadable instead of failing the
    // construction.
    TSysInfo missing(std::make_unique<TSystemFigureSource>(file.fileName() + ".none"));
    EXPECT_EQ(missing.MemoryLine(), QString("Memory: Available: n/a, Total: n/a, Usage: n/a"));
}
