// TGlContextId: the current context's identity, set by a host or taken from Qt's context.
#include "cg/GlContextId.h"

#include <QOpenGLContext>

#include <map>
#include <mutex>

namespace {
thread_local const TGlContextId* Explicit = nullptr;

// One identity per Qt context, dropped when the context is destroyed.
const TGlContextId* QtContextId() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return nullptr;
    static std::mutex lock;
    static auto* ids = new std::map<const QOpenGLContext*, std::unique_ptr<TGlContextId>>;
    const std::lock_guard<std::mutex> hold(lock);
    auto& id = (*ids)[context];
    if (!id) {
        id = std::make_unique<TGlContextId>();
        QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, [context] {
            const std::lock_guard<std::mutex> hold(lock);
            ids->erase(context);
        });
    }
    return id.get();
}
} // namespace

std::weak_ptr<const void> CurrentGlContext() {
    const TGlContextId* id = Explicit ? Explicit : QtContextId();
    return id ? id->Handle() : std::weak_ptr<const void>();
}

TCurrentGlContext::TCurrentGlContext(const TGlContextId& id) : Previous(Explicit) {
    Explicit = &id;
}

TCurrentGlContext::~TCurrentGlContext() {
    Explicit = Previous;
}
