// TEglContext: EGL's surfaceless platform, a compatibility-profile context and its
// framebuffer object.
#include "offscreen/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

namespace {
// The framebuffer calls are beyond OpenGL 1.1, so they are looked up, not linked.
struct TFramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus;

    // The && chain stops at the first name eglGetProcAddress cannot resolve and returns false,
    // leaving the later pointers null; Create then treats the context as unusable.
    bool Load() {
        const auto get = [](auto& f, const char* name) {
            // The lambda takes each member by reference, so decltype(f) is a reference type;
            // stripping the reference gives the function-pointer type the address is cast to.
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(eglGetProcAddress(name));
            return f != nullptr;
        };
        return get(GenFramebuffers, "glGenFramebuffers") &&
               get(DeleteFramebuffers, "glDeleteFramebuffers") &&
               get(BindFramebuffer, "glBindFramebuffer") &&
               get(GenRenderbuffers, "glGenRenderbuffers") &&
               get(DeleteRenderbuffers, "glDeleteRenderbuffers") &&
               get(BindRenderbuffer, "glBindRenderbuffer") &&
               get(RenderbufferStorage, "glRenderbufferStorage") &&
               get(FramebufferRenderbuffer, "glFramebufferRenderbuffer") &&
               get(CheckFramebufferStatus, "glCheckFramebufferStatus");
    }
};
} // namespace

// TState owns the display, the context, the looked-up calls, the framebuffer with its two
// renderbuffers and the size they were made at, and a Framebuffer of 0 means none exists yet.
struct TEglContext::TState {
    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLContext Context = EGL_NO_CONTEXT;
    TFramebufferCalls Calls{};
    GLuint Framebuffer = 0;
    // Index 0 is the RGBA8 colour buffer and index 1 the depth-stencil buffer, matching the
    // formats and attachments arrays in BindFramebuffer.
    GLuint Renderbuffers[2] = {0, 0};
    // This is the size the renderbuffers were last allocated at, and BindFramebuffer compares it
    // with each request to decide whether to rebuild.
    int Width = 0, Height = 0;
};

std::unique_ptr<TEglContext> TEglContext::Create(std::string& error) {
    auto state = std::make_unique<TState>();
    // Passing EGL_NO_DISPLAY asks for the client extensions, which may come back null; the check
    // below tests for null before building a std::string from it.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!clientExtensions ||
        std::string(clientExtensions).find("EGL_MESA_platform_surfaceless") == std::string::npos ||
        !getPlatformDisplay) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless): is Mesa's EGL "
                "(libegl-mesa0) installed?";
        return nullptr;
    }
    // The surfaceless platform gives a display with no window system behind it, so drawing only
    // reaches framebuffer objects.
    state->Display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (state->Display == EGL_NO_DISPLAY || !eglInitialize(state->Display, &major, &minor)) {
        error = "No EGL display could be opened on the surfaceless platform";
        return nullptr;
    }
    // The compatibility profile keeps the fixed-function calls available, including the matrix
    // stack and glFeedbackBuffer used when framing thumbnails.
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    // If eglBindAPI fails, Context stays EGL_NO_CONTEXT and the check below reports the failure;
    // EGL_NO_CONFIG_KHR makes a context that needs no surface config.
    if (eglBindAPI(EGL_OPENGL_API))
        state->Context =
            eglCreateContext(state->Display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    // Load runs only once the context is current; on any failure the context, if made, is
    // destroyed and the display terminated, while unique_ptr frees the state.
    if (state->Context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(state->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, state->Context) ||
        !state->Calls.Load()) {
        error = "No desktop OpenGL context could be made through EGL";
        if (state->Context != EGL_NO_CONTEXT)
            eglDestroyContext(state->Display, state->Context);
        eglTerminate(state->Display);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it and the object is wrapped from
    // new.
    return std::unique_ptr<TEglContext>(new TEglContext(std::move(state)));
}

TEglContext::TEglContext(std::unique_ptr<TState> state) : State(std::move(state)) {}

// The framebuffer is deleted while the context is still current; only then is the context
// released, destroyed and the display terminated.
TEglContext::~TEglContext() {
    DeleteFramebuffer();
    eglMakeCurrent(State->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(State->Display, State->Context);
    eglTerminate(State->Display);
}

void TEglContext::DeleteFramebuffer() {
    if (State->Framebuffer == 0)
        return;
    // The default framebuffer is rebound first so nothing stays bound to names about to be
    // deleted.
    State->Calls.BindFramebuffer(GL_FRAMEBUFFER, 0);
    State->Calls.DeleteFramebuffers(1, &State->Framebuffer);
    State->Calls.DeleteRenderbuffers(2, State->Renderbuffers);
    State->Framebuffer = 0;
}

// The framebuffer is kept while the size is unchanged; with a thumbnail of 128, LocateScene binds
// at 256 and DrawThumbnail then binds at 128, so it is rebuilt each time.
bool TEglContext::BindFramebuffer(int width, int height) {
    TFramebufferCalls& gl = State->Calls;
    if (State->Framebuffer == 0 || width != State->Width || height != State->Height) {
        DeleteFramebuffer();
        gl.GenFramebuffers(1, &State->Framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, State->Framebuffer);
        gl.GenRenderbuffers(2, State->Renderbuffers);
        const GLenum formats[] = {GL_RGBA8, GL_DEPTH24_STENCIL8};
        const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
        for (int i = 0; i < 2; ++i) {
            gl.BindRenderbuffer(GL_RENDERBUFFER, State->Renderbuffers[i]);
            gl.RenderbufferStorage(GL_RENDERBUFFER, formats[i], width, height);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER,
                                       State->Renderbuffers[i]);
        }
        State->Width = width;
        State->Height = height;
    }
    // It is bound and the viewport reset on every call, rebuilt or not, and completeness is
    // checked each time.
    gl.BindFramebuffer(GL_FRAMEBUFFER, State->Framebuffer);
    glViewport(0, 0, width, height);
    return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}
