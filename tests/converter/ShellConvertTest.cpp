// pixmill --convert over folders a user may give it: names as bytes (not UTF-8, holding a
// newline), folders that are missing, unreadable or plain files, a pipe named as a bitmap,
// and an output that cannot be written; each with its status, its lines and its files.
#include "converter/ShellConvert.h"

#include "BmpBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
uint32_t Grey(int, int) {
    return 0x808080;
}

// A run with its status and what it wrote on each stream, as bytes.
struct TShellRun {
    int Status = -1;
    QByteArray Out;
    QByteArray Err;
};

// Captures both streams in memory. Each stream is closed before its buffer and size are read,
// because open_memstream updates them on flush or close. When `out` is given, the memory stream
// for output stays empty.
TShellRun RunConvert(const QString& folder, FILE* out = nullptr) {
    char *outText = nullptr, *errText = nullptr;
    size_t outSize = 0, errSize = 0;
    FILE* memoryOut = open_memstream(&outText, &outSize);
    FILE* err = open_memstream(&errText, &errSize);
    TShellRun run;
    run.Status = ConvertInShell(folder, out ? out : memoryOut, err);
    std::fclose(memoryOut);
    std::fclose(err);
    run.Out = QByteArray(outText, qsizetype(outSize));
    run.Err = QByteArray(errText, qsizetype(errSize));
    std::free(outText);
    std::free(errText);
    return run;
}

class ShellConvert : public ::testing::Test {
protected:
    QByteArray Path(const QByteArray& name) const {
        return QFile::encodeName(Dir.path()) + "/" + name;
    }
    void WriteBitmap(const QByteArray& name) {
        // Through the C library: a name that is not UTF-8 stays its bytes.
        FILE* f = std::fopen(Path(name).constData(), "wb");
        ASSERT_NE(f, nullptr);
        const QByteArray bytes = bmp::AsQBytes(bmp::Picture24(8, 8, Grey));
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
        std::fclose(f);
    }
    // Checks the raw byte name with access, so a name that is not UTF-8 is looked up as it is.
    bool Exists(const QByteArray& name) const { return access(Path(name).constData(), F_OK) == 0; }

    QTemporaryDir Dir;
};
} // namespace

TEST(OneLineName, ControlBytesAndBackslashesAreEscapedOtherBytesKept) {
    EXPECT_EQ(OneLineName("a\nb.cgi"), "a\\nb.cgi");
    EXPECT_EQ(OneLineName("a\\n.cgi"), "a\\\\n.cgi");
    // Other control bytes and 0x7f become \x with two hex digits.
    EXPECT_EQ(OneLineName("t\tx\x01\x7f.cgi"), "t\\tx\\x01\\x7f.cgi");
    // Bytes from 0x80 up, valid UTF-8 or not, are kept.
    EXPECT_EQ(OneLineName("caf\xc3\xa9 \xff.cgi"), "caf\xc3\xa9 \xff.cgi");
}

TEST_F(ShellConvert, NamesAreBytesAndEachTexturePrintedOnOneLine) {
    WriteBitmap("\xff\xfe.bmp");
    WriteBitmap("two\nlines.BMP");
    const TShellRun run = RunConvert(Dir.path());
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Err, "");
    // One line per texture in this order, then the count. The final newline leaves an empty last
    // piece after the split.
    EXPECT_EQ(run.Out.split('\n'), (QByteArrayList{Path("two\\nlines.cgi"), Path("\xff\xfe.cgi"),
                                                   "2 files converted", ""}));
    EXPECT_TRUE(Exists("\xff\xfe.cgi"));
    EXPECT_TRUE(Exists("two\nlines.cgi"));
}

TEST_F(ShellConvert, FoldersThatCannotBeListedFailWithTheirReason) {
    WriteBitmap("plain.bmp");
    // A link named loop that points to loop, so resolving it runs into a link loop.
    ASSERT_EQ(symlink("loop", Path("loop").constData()), 0);
    struct TCase {
        QString Folder;
        QString Err;
    };
    const QString dir = Dir.path();
    // Each case fails with status 1, prints nothing on standard output, and writes one "pixmill:"
    // line with its reason on standard error.
    const TCase cases[] = {
        {dir + "/missing", "pixmill: " + dir + "/missing does not exist\n"},
        {dir + "/plain.bmp", "pixmill: " + dir + "/plain.bmp is not a folder\n"},
        {dir + "/loop",
         "pixmill: cannot read the folder " + dir + "/loop: Too many levels of symbolic links\n"},
    };
    for (const TCase& c : cases) {
        const TShellRun run = RunConvert(c.Folder);
        EXPECT_EQ(run.Status, 1) << c.Folder.toStdString();
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(QString::fromLocal8Bit(run.Err), c.Err);
    }
}

TEST_F(ShellConvert, AnUnreadableFolderFailsInsteadOfConvertingNothing) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder; the end-to-end test runs this as another user";
    WriteBitmap("a.bmp");
    // 0300 leaves the owner write and search but no read. Mode 0700 is restored before the checks,
    // so the folder can still be removed if one fails.
    ASSERT_EQ(chmod(QFile::encodeName(Dir.path()).constData(), 0300), 0);
    const TShellRun run = RunConvert(Dir.path());
    chmod(QFile::encodeName(Dir.path()).constData(), 0700);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(QString::fromLocal8Bit(run.Err),
              "pixmill: cannot read the folder " + Dir.path() + ": Permission denied\n");
}

TEST_F(ShellConvert, APipeNamedAsABitmapStopsTheRun) {
    WriteBitmap("a.bmp");
    ASSERT_EQ(mkfifo(Path("b.bmp").constData(), 0600), 0);
    WriteBitmap("c.bmp");
    const TShellRun run = RunConvert(Dir.path());
    EXPECT_EQ(run.Status, 1);
    // a.bmp is converted and printed before the pipe stops the run.
    EXPECT_EQ(run.Out, Path("a.cgi") + "\n");
    EXPECT_EQ(run.Err, "pixmill: Cannot convert b.bmp: it is not a plain file.\n");
    EXPECT_FALSE(Exists("c.cgi"));
}

TEST_F(ShellConvert, AnOutputThatCannotBeWrittenEndsWithStatus1) {
    WriteBitmap("a.bmp");
    // Every write to /dev/full fails with "No space left on device", so printing the texture line
    // fails.
    FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    const TShellRun run = RunConvert(Dir.path(), full);
    std::fclose(full);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "pixmill: cannot write to standard output: No space left on device\n");
}
