// Shared textures and the geometry cache as counted work: objects naming one texture file
// share one picture and one texture object until the last of them goes, a rewritten file
// gives a new one, and a second frame of an unchanged scene compiles and uploads nothing.
#include "cg/TextureStore.h"
#include "cg/CgTexture.h"
#include "cg/GlName.h"
#include "editing/CreateObject.h"
#include "editing/SceneFiles.h"
#include "editing/TextureBrowser.h"
#include "render/ApplyView.h"
#include "render/RenderScene.h"
#include "scene/BaseObject.h"
#include "scene/GeometryCache.h"
#include "scene/ObjectTypes.h"
#include "support/GlTestContext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int Size = 96;
const char* const OakName = "textures\\Wood\\oak.cgi";

// A 16 x 16 *.cgi file of one colour, with a modification time of its own so that a
// rewrite within one clock tick is still another version.
void WriteCgi(const QString& path, uint32_t rgba, int seconds) {
    QByteArray bytes(128, '\0');
    const int32_t side = 16;
    memcpy(bytes.data(), &side, 4);
    memcpy(bytes.data() + 4, &side, 4);
    bytes[8] = 3;
    for (int i = 0; i < side * side; ++i)
        bytes.append(reinterpret_cast<const char*>(&rgba), 4);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)); // written in place: the same inode
    file.write(bytes);
    file.close();
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

class TextureStoreTest : public ::testing::Test {
protected:
    TextureStoreTest() : Ctx(Size, Size) {
        ResetScene(State);
        SetupLights(State);
        State.StartDirectory = Root.path().toStdString();
        QDir(Root.path()).mkpath("textures/Wood");
        Oak = Root.path() + "/textures/Wood/oak.cgi";
        WriteCgi(Oak, 0xFF2040C0u, 1000);
    }
    void Frame() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        ApplyView(State, Size, Size);
        glMatrixMode(GL_MODELVIEW);
        RenderScene(State, GL_RENDER);
    }
    void FillScene(int count) {
        for (int i = 0; i < count; ++i)
            CreateObject(State, FirstObjectType + i % (LastObjectType - FirstObjectType + 1));
    }

    GlTestContext Ctx;
    QTemporaryDir Root;
    QString Oak;
    TEditorState State;
};

TEST_F(TextureStoreTest, ObjectsShareOneTexturePerFileVersionUntilTheLastGoes) {
    State.RenderMode = RenderTextured;
    Frame();
    const int names = LiveGlNames(), uploads = TextureUploads();
    FillScene(3);
    ASSERT_FALSE(AssignTextureToAll(State, OakName));
    const TCGTexture* shared = State.Objects[1]->Texture.get();
    EXPECT_EQ(State.Objects[3]->Texture.get(), shared);
    Frame();
    EXPECT_EQ(TextureUploads() - uploads, 1) << "one texture object for the three";

    // A scene read back shares as well, and with the objects that hold the file already.
    const std::string scene = Root.filePath("three.cgs").toStdString();
    ASSERT_EQ(SaveSceneToFile(State, scene).Outcome, TSaveOutcome::Saved);
    TEditorState reopened;
    ResetScene(reopened);
    reopened.StartDirectory = State.StartDirectory;
    ASSERT_EQ(LoadSceneFromFile(reopened, scene).Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(reopened.Objects[2]->Texture.get(), shared);
    EXPECT_EQ(SharedTextures().Entries(), 1);

    // Written in place: Assign reads the new version, the others keep the one they drew.
    WriteCgi(Oak, 0xFF00FF00u, 2000);
    State.SelectedIndex = 1;
    ASSERT_FALSE(AssignTexture(State, OakName));
    EXPECT_NE(State.Objects[1]->Texture.get(), shared);
    EXPECT_EQ(State.Objects[1]->Texture->GetPixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(State.Objects[2]->Texture->GetPixel(0, 0), 0xFF2040C0u);
    EXPECT_EQ(SharedTextures().Entries(), 2);
    EXPECT_EQ(SharedTextures().HeldFiles().size(), size_t(1));

    ResetScene(reopened);
    ResetScene(State);
    EXPECT_EQ(SharedTextures().Entries(), 0);
    Frame(); // deletes the released names with the context current
    EXPECT_EQ(LiveGlNames(), names);
}

// Every mode, every primitive, textured from a shared file and from an object's own
// texture: the first frame compiles and uploads, the second replays only; a changed size
// compiles that one object again.
TEST_F(TextureStoreTest, ASecondFrameCompilesAndUploadsNothing) {
    FillScene(LastObjectType - FirstObjectType + 1);
    ASSERT_FALSE(AssignTextureToAll(State, OakName));
    auto own = std::make_shared<TCGTexture>();
    own->SetWidth(8);
    own->SetHeight(8);
    State.Objects[2]->Texture = own;
    for (const int mode : {RenderWireframe, RenderLitWireframe, RenderShaded, RenderTextured}) {
        SCOPED_TRACE(mode);
        State.RenderMode = mode;
        Frame();
        const int compiled = GeometryCompilations(), uploads = TextureUploads();
        Frame();
        EXPECT_EQ(GeometryCompilations(), compiled);
        EXPECT_EQ(TextureUploads(), uploads);
        State.Objects[4]->SetLength(30);
        Frame();
        EXPECT_EQ(GeometryCompilations(), compiled + 1);
    }
}

} // namespace
