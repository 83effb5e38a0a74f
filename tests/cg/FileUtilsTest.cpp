// Tests of the folder listings and of NativePath, on a folder tree made by each test.
#include "cg/FileUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
// Builds the tree below in a fresh temporary folder for each test.
class FolderTree : public ::testing::Test {
protected:
    // root/ holds folders A, B and .git, files c.cgi, PHOTO.BMP, a.bmp, .hidden.bmp,
    // noext and a read-only ro.bmp; A/ holds inner.cgi.
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        QDir root(Dir.path());
        for (const char* folder : {"A", "B", ".git"})
            ASSERT_TRUE(root.mkdir(folder));
        for (const char* file :
             {"c.cgi", "PHOTO.BMP", "a.bmp", ".hidden.bmp", "noext", "ro.bmp", "A/inner.cgi"})
            Touch(root.filePath(file));
        // Read-only for the owner; the file must still list even with attributes 0.
        QFile::setPermissions(root.filePath("ro.bmp"), QFile::ReadOwner);
    }

    static void Touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    static QStringList Sorted(QStringList list) {
        list.sort();
        return list;
    }

    // Masks and folder paths are built by appending to this, so it ends in a slash.
    QString Root() const { return Dir.path() + "/"; }

    QTemporaryDir Dir;
};

// Matching ignores case both ways; *.* also matches noext, which has no dot; the dot file lists
// with 39 but not with 0 or 16; 16 adds folders A and B but not .git; ?.cgi finds only c.cgi,
// since A/inner.cgi is not searched.
TEST_F(FolderTree, MasksSelectByAttributeAndExtensionWithoutRegardToCase) {
    struct Case {
        QString mask;
        int attributes;
        QStringList expected;
    } cases[] = {
        {"*.bmp", 39, {".hidden.bmp", "PHOTO.BMP", "a.bmp", "ro.bmp"}},
        {"*.BMP", 39, {".hidden.bmp", "PHOTO.BMP", "a.bmp", "ro.bmp"}},
        {"*.bmp", 0, {"PHOTO.BMP", "a.bmp", "ro.bmp"}},
        {"*.*", 39, {".hidden.bmp", "PHOTO.BMP", "a.bmp", "c.cgi", "noext", "ro.bmp"}},
        {"*.*", 16, {"A", "B", "PHOTO.BMP", "a.bmp", "c.cgi", "noext", "ro.bmp"}},
        {"?.cgi", 39, {"c.cgi"}},
        {"*.png", 39, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.toStdString() + " " + std::to_string(c.attributes));
        EXPECT_EQ(Sorted(ListFiles(Root() + c.mask, c.attributes)), c.expected);
    }
}

// Without faSysFile a link lists as what it points to; a pipe, a dangling link and a link
// to a folder are left out.
TEST_F(FolderTree, LinksCountAsTheirTargetsAndSpecialFilesAreLeftOut) {
    ASSERT_TRUE(QFile::link(Root() + "c.cgi", Root() + "link.cgi"));
    ASSERT_TRUE(QFile::link(Root() + "gone.cgi", Root() + "dangling.cgi"));
    ASSERT_TRUE(QFile::link(Root() + "A", Root() + "folder.cgi"));
    ASSERT_EQ(mkfifo(QFile::encodeName(Root() + "pipe.cgi").constData(), 0600), 0);
    // The link to a regular file lists under its own name; the dangling link, the folder link and
    // the pipe are left out.
    EXPECT_EQ(Sorted(ListFiles(Root() + "*.cgi", faReadOnly | faHidden | faArchive)),
              QStringList({"c.cgi", "link.cgi"}));
}

TEST_F(FolderTree, BackslashSeparatorsAreTakenAsFolders) {
    const QString mask = QString(Root() + "A\\*.cgi");
    // A backslash before the name part acts as a separator, so A\*.cgi lists A's inner.cgi.
    EXPECT_EQ(ListFiles(mask, 39), QStringList{"inner.cgi"});
    // A whole path written with backslashes works too; .git is not among the subfolders.
    EXPECT_EQ(Sorted(ListSubfolders(QString(Dir.path()).replace('/', '\\') + "\\")),
              (QStringList{"A", "B"}));
}

TEST_F(FolderTree, SubfoldersAreFoundFromAnotherCurrentFolder) {
    const QString before = QDir::currentPath();
    // The current folder is moved away from the root, yet the absolute path must still list the
    // root's folders.
    ASSERT_TRUE(QDir::setCurrent(Root() + "B"));
    const QStringList found = ListSubfolders(Root());
    // Restored before the checks, so a failed expectation does not leave the process in B.
    QDir::setCurrent(before);
    EXPECT_EQ(Sorted(found), (QStringList{"A", "B"}));
}

TEST_F(FolderTree, RelativeMasksAreTakenFromTheCurrentFolder) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    const QStringList files = ListFiles("A/*.cgi", 39);
    const QStringList folders = ListSubfolders("");
    QDir::setCurrent(before);
    EXPECT_EQ(files, QStringList{"inner.cgi"});
    EXPECT_EQ(Sorted(folders), (QStringList{"A", "B"}));
}

TEST_F(FolderTree, MissingFoldersGiveEmptyLists) {
    EXPECT_TRUE(ListFiles(Root() + "nowhere/*.*", 39).isEmpty());
    EXPECT_TRUE(ListSubfolders(Root() + "nowhere/").isEmpty());
    // A file given as a folder also yields nothing.
    EXPECT_TRUE(ListSubfolders(Root() + "c.cgi/").isEmpty());
    // A mask ending in a slash, with no name part, lists nothing.
    EXPECT_TRUE(ListFiles(Root(), 39).isEmpty());
}

TEST(NativePath, TurnsEveryBackslashIntoASlash) {
    EXPECT_EQ(NativePath(std::string("textures\\Wood\\oak.cgi")), "textures/Wood/oak.cgi");
    // Each backslash becomes a slash, so a doubled one becomes //, and the drive prefix is kept as
    // it is.
    EXPECT_EQ(NativePath(QString("C:\\a\\\\b")), QString("C:/a//b"));
    EXPECT_EQ(NativePath(std::string("/already/native")), "/already/native");
}
} // namespace
