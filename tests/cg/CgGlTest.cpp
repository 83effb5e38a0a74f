// Tests that the texture and light settings reach a real OpenGL context.
#include "cg/CgLight.h"
#include "cg/CgTexture.h"
#include "cg/GlContextId.h"
#include "cg/GlName.h"

#include "support/GlTestContext.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace {
// Reads a parameter of the texture bound to GL_TEXTURE_2D; the value starts at -1, so a query that
// writes nothing shows up as a mismatch.
GLint TexParameter(GLenum name) {
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// Reads a light's four-float parameter; components left at -1 show what the query did not write.
std::vector<GLfloat> LightVector(GLenum light, GLenum name) {
    std::vector<GLfloat> v(4, -1.0f);
    glGetLightfv(light, name, v.data());
    return v;
}

// Each case flips the wrap and filter settings, so every one of the four is seen both ways.
TEST(TextureGl, EnableSendsTheSettingsAndUploadsThePixels) {
    GlTestContext ctx;
    struct Case {
        bool wrapS, wrapT, minLinear, magLinear;
    } cases[] = {
        {true, true, false, false}, {false, false, true, true}, {true, false, true, false}};
    for (const Case& c : cases) {
        TCGTexture t;
        t.SetWidth(4);
        t.SetHeight(2);
        for (int32_t i = 0; i < t.Count(); ++i)
            t.SetPixel(i % 4, i / 4, uint32_t(0x01020304u * uint32_t(i + 1)));
        t.SetWrapS(c.wrapS);
        t.SetWrapT(c.wrapT);
        t.SetMinLinear(c.minLinear);
        t.SetMagLinear(c.magLinear);
        t.Enable();

        // A false wrap setting is sent as GL_CLAMP.
        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_S), c.wrapS ? GL_REPEAT : GL_CLAMP);
        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_T), c.wrapT ? GL_REPEAT : GL_CLAMP);
        EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), c.minLinear ? GL_LINEAR : GL_NEAREST);
        EXPECT_EQ(TexParameter(GL_TEXTURE_MAG_FILTER), c.magLinear ? GL_LINEAR : GL_NEAREST);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, 4);
        EXPECT_EQ(height, 2);
        // 4 × 2 pixels of 4 bytes each make 32 bytes; matching them against t.Data() requires the
        // texture to hold its pixels in memory in GL's RGBA byte order.
        std::vector<uint8_t> uploaded(4 * 2 * 4, 0);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
        EXPECT_EQ(std::vector<uint8_t>(t.Data(), t.Data() + 32), uploaded);

        DisableTexturing();
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        // No call in the case may have left a GL error.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// The texture name bound to GL_TEXTURE_2D: which object Enable bound.
GLuint BoundTexture() {
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return GLuint(name);
}

// Reads back count pixels of the bound texture as RGBA bytes.
std::vector<uint8_t> UploadedPixels(int count) {
    std::vector<uint8_t> pixels(size_t(count) * 4, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// A 2 × 2 texture filled with one pixel value.
TCGTexture FilledTexture(uint32_t pixel) {
    TCGTexture t;
    t.SetWidth(2);
    t.SetHeight(2);
    for (int32_t i = 0; i < 4; ++i)
        t.SetPixel(i % 2, i / 2, pixel);
    return t;
}

// Each texture gets its own object, uploads its pixels once, and frees the object only once
// released names are drained.
TEST(TextureGl, EachTextureUploadsOnceIntoAnObjectOfItsOwnFreedWithIt) {
    GlTestContext ctx;
    // A baseline, since earlier tests may leave names alive.
    const int live = LiveGlNames();
    // Set to GL_REPLACE first, so the check below shows that Enable itself sets GL_MODULATE.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    auto a = std::make_unique<TCGTexture>(FilledTexture(0xFF0000FFu));
    TCGTexture b = FilledTexture(0xFF00FF00u);
    a->Enable();
    const GLuint nameA = BoundTexture();
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    b.Enable();
    const GLuint nameB = BoundTexture();
    EXPECT_NE(nameA, 0u);
    EXPECT_NE(nameA, nameB);
    // Exactly one new name for each texture.
    EXPECT_EQ(LiveGlNames(), live + 2);

    // Bound again, a shows its own pixels, not b's, and is not uploaded again.
    const std::vector<uint8_t> first(a->Data(), a->Data() + 16);
    a->SetPixel(0, 0, 0xFFFFFFFFu);
    a->Enable();
    EXPECT_EQ(BoundTexture(), nameA);
    EXPECT_EQ(UploadedPixels(4), first);

    // A setting changed after the upload reaches the texture's object, and only it.
    a->SetMagLinear(true);
    b.Enable();
    EXPECT_EQ(TexParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    a->Enable();
    EXPECT_EQ(TexParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);

    // A texture that goes frees its object at the next drain with the context current.
    a.reset();
    EXPECT_TRUE(glIsTexture(nameA));
    DeleteReleasedGlNames();
    EXPECT_FALSE(glIsTexture(nameA));
    EXPECT_TRUE(glIsTexture(nameB));
    EXPECT_EQ(LiveGlNames(), live + 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A host without Qt (the display-free one) names its context itself: names made under that
// identity are not taken for Qt's context's, nor the other way round, and go with it.
TEST(GlNameGl, BelongsToTheContextIdentityCurrentWhenMade) {
    GlTestContext ctx;
    // Draining first keeps names from earlier contexts out of the count.
    DeleteReleasedGlNames(); // forgets names of contexts that went before this test
    const int live = LiveGlNames();
    // Made while only the test context is current, so this name belongs to it.
    TGlName qtList(TGlNameKind::List);
    const GLuint qtName = qtList.Make();
    ASSERT_NE(qtName, 0u);
    TGlName hostList(TGlNameKind::List);
    {
        auto host = std::make_unique<TGlContextId>();
        {
            // For its scope, the host's identity is current; names made now belong to it, and the
            // test context's name is not seen.
            const TCurrentGlContext current(*host);
            const GLuint hostName = hostList.Make();
            ASSERT_NE(hostName, 0u);
            EXPECT_EQ(hostList.Current(), hostName);
            EXPECT_EQ(qtList.Current(), 0u);
            TGlContextId other;
            const TCurrentGlContext nested(other);
            // A nested identity hides the host's name in turn.
            EXPECT_EQ(hostList.Current(), 0u);
        }
        // Leaving the scopes makes the test context's identity current again, and both names are
        // still counted as live.
        EXPECT_EQ(hostList.Current(), 0u);
        EXPECT_EQ(qtList.Current(), qtName);
        EXPECT_EQ(LiveGlNames(), live + 2);
    }
    // Its identity gone, the host's name went with its context: nothing waits for deletion.
    hostList.Release();
    DeleteReleasedGlNames();
    EXPECT_EQ(LiveGlNames(), live + 1);
    EXPECT_EQ(qtList.Current(), qtName);
}

TEST(LightGl, SettersSendTheirValues) {
    GlTestContext ctx;
    // With an identity modelview, the position GL stores in eye coordinates reads back as the
    // values sent.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    TCGLight light(GL_LIGHT0);
    light.SetAmbient(MakeRGBA(0.3f, 0.3f, 0.3f, 1));
    light.SetDiffuse(MakeRGBA(0.85f, 0.85f, 0.85f, 1));
    light.SetSpecular(MakeRGBA(0.05f, 0.05f, 0.05f, 1));
    EXPECT_EQ(LightVector(GL_LIGHT0, GL_AMBIENT), (std::vector<GLfloat>{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_EQ(LightVector(GL_LIGHT0, GL_DIFFUSE), (std::vector<GLfloat>{0.85f, 0.85f, 0.85f, 1}));
    EXPECT_EQ(LightVector(GL_LIGHT0, GL_SPECULAR), (std::vector<GLfloat>{0.05f, 0.05f, 0.05f, 1}));

    light.SetPosition(TCGVec4{400, 200, 500, 1});
    light.SetInfinite(false);
    EXPECT_EQ(LightVector(GL_LIGHT0, GL_POSITION), (std::vector<GLfloat>{400, 200, 500, 1}));
    // SetInfinite changes only the w sent to GL: 1 for a positional light, 0 for a directional
    // one, while x stays 400.
    EXPECT_EQ(light.Position.w, 1.0f);
    light.SetInfinite(true);
    EXPECT_EQ(LightVector(GL_LIGHT0, GL_POSITION), (std::vector<GLfloat>{400, 200, 500, 0}));
    EXPECT_EQ(light.Position.x, 400.0f);
}

// Disable turns off only its own light; GL_LIGHTING stays on for the others.
TEST(LightGl, DisableLeavesLightingOn) {
    GlTestContext ctx;
    TCGLight light(GL_LIGHT0);
    light.Enable();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    light.Disable();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
}

// The object starts with white colours but sends nothing to GL until a setter runs.
TEST(LightGl, ConstructionSendsNothing) {
    GlTestContext ctx;
    TCGLight light(GL_LIGHT1);
    EXPECT_EQ(light.Diffuse.R, 1.0f);
    EXPECT_EQ(light.Specular.G, 1.0f);
    // OpenGL still holds its own black defaults for the other lights.
    EXPECT_EQ(LightVector(GL_LIGHT1, GL_DIFFUSE), (std::vector<GLfloat>{0, 0, 0, 1}));
    EXPECT_EQ(LightVector(GL_LIGHT1, GL_SPECULAR), (std::vector<GLfloat>{0, 0, 0, 1}));
    light.SetDiffuse(MakeRGBA(1, 1, 1, 1));
    EXPECT_EQ(LightVector(GL_LIGHT1, GL_DIFFUSE), (std::vector<GLfloat>{1, 1, 1, 1}));
}
} // namespace
