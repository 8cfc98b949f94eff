// Loaded into the tests' KWin 5.27 (LD_PRELOAD, by tools/with-kde-wayland.sh)
// and nowhere else. KWin records a frame of an output's screen cast when the
// output emits outputChange(damage): the DRM backend's outputs emit it once a
// frame is drawn, the virtual backend's never do, so without this a portal
// stream of the virtual output never gets a picture.
//
// The recording copies the output's picture from the framebuffer bound at
// the time (KWin's EGL backends without an output texture of their own blit
// from it), so the signal has to come while the output's framebuffer is
// still bound: when the frame's painting pops its last framebuffer, between
// the render loop's beginFrame and endFrame. There every output emits
// outputChange with its whole area, as a DRM output does after a full
// repaint. The test sessions have one output; with several, each output's
// stream would get every output's frames.
//
// A stream that gets frames faster than its reader's frame rate records the
// last of them later, from a timer, when no framebuffer is bound: the copy
// would then read from none and crash KWin. So once a stream has recorded, the
// output's picture is copied after each frame, and a copy asked for with no
// framebuffer bound gets the last frame's (what a DRM output's own texture
// holds).
//
// The virtual outputs have no cursor plane either, so KWin paints the pointer
// into their pictures, where it hides what lies beneath it (a button the
// program just pressed). Their setCursor and moveCursor here report a cursor
// plane that took the cursor, as a DRM output's do: KWin then leaves it out
// of the pictures, and the streams still carry it as metadata.
//
// These are calls between KWin's own libraries (through their PLT), so the
// definitions here come first; each passes the call on. Only exported
// symbols are used, by their mangled names, and the signal by its name in
// the output's meta-object: no KWin headers needed.
#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QVector>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#define EXPORTED __attribute__((visibility("default")))

namespace {

using Method = void (*)(void* self);
using StaticFunction = void (*)();
// Workspace::outputOrder() const: a QVector of KWin::Output pointers, returned
// through the hidden result pointer as for any class with a destructor.
using OutputOrder = QVector<QObject*> (*)(const void* workspace);
// Output::geometry() const: the output's logical rectangle (a QRect comes back
// in registers).
using Geometry = QRect (*)(const QObject* output);

constexpr const char* kBeginFrame = "_ZN4KWin10RenderLoop10beginFrameEv";
constexpr const char* kEndFrame = "_ZN4KWin10RenderLoop8endFrameEv";
constexpr const char* kPopFramebuffer = "_ZN4KWin13GLFramebuffer14popFramebufferEv";
// The stack of bound framebuffers, a QStack (a QVector) of GLFramebuffer pointers.
constexpr const char* kFramebuffers = "_ZN4KWin13GLFramebuffer6s_fbosE";
constexpr const char* kWorkspaceSelf = "_ZN4KWin9Workspace5_selfE";
constexpr const char* kWorkspaceOutputs = "_ZNK4KWin9Workspace11outputOrderEv";
constexpr const char* kOutputGeometry = "_ZNK4KWin6Output8geometryEv";
constexpr const char* kTextureForOutput = "_ZNK4KWin18AbstractEglBackend16textureForOutputEPNS_6OutputE";

void* Symbol(void* where, const char* name) {
  void* symbol = dlsym(where, name);
  if (!symbol) {
    std::fprintf(stderr, "kwin-frame-signal: KWin has no %s (not KWin 5.27?)\n", name);
    std::abort();
  }
  return symbol;
}

template <typename T>
T Next(const char* name) {
  return reinterpret_cast<T>(Symbol(RTLD_NEXT, name));
}

bool painting = false;  // between a render loop's beginFrame and endFrame
bool emitting = false;  // the recording binds framebuffers of its own
bool copied = false;    // a stream took the output's picture in this frame

const QVector<void*>& BoundFramebuffers() {
  static const auto* const bound = static_cast<const QVector<void*>*>(Symbol(RTLD_DEFAULT, kFramebuffers));
  return *bound;
}

QVector<QObject*> Outputs() {
  static auto* const workspace = static_cast<void* const*>(Symbol(RTLD_DEFAULT, kWorkspaceSelf));
  static const OutputOrder outputs = Next<OutputOrder>(kWorkspaceOutputs);
  return *workspace ? outputs(*workspace) : QVector<QObject*>{};  // no workspace yet: no streams
}

void EmitOutputChanges() {
  static const Geometry geometry = Next<Geometry>(kOutputGeometry);
  static bool told = false;
  for (QObject* output : Outputs()) {
    const QRect area = geometry(output);
    const bool emitted =
        QMetaObject::invokeMethod(output, "outputChange", Qt::DirectConnection, Q_ARG(QRegion, QRegion(area)));
    // Once in KWin's log, so that a session without pictures shows why.
    if (!told) {
      told = true;
      std::fprintf(stderr, "kwin-frame-signal: %s outputChange of %s (%d,%d %dx%d) after each frame\n",
                   emitted ? "emitting" : "cannot emit", output->metaObject()->className(), area.x(), area.y(),
                   area.width(), area.height());
    }
  }
}

}  // namespace

namespace KWin {

class GLTexture;
class CursorSource;

class Output {
 public:
  bool setCursor(CursorSource* source);
  bool moveCursor(const QPoint& position);
};

EXPORTED bool Output::setCursor(CursorSource*) {
  return true;
}

EXPORTED bool Output::moveCursor(const QPoint&) {
  return true;
}

class AbstractEglBackend {
 public:
  std::shared_ptr<GLTexture> textureForOutput(Output* output) const;
};

namespace {
using TextureForOutput = std::shared_ptr<GLTexture> (*)(const AbstractEglBackend* self, Output* output);
const AbstractEglBackend* backend = nullptr;  // the one that copied last
// Each output's last picture. Never freed: a texture is freed through the GL
// context, which is gone by the time static objects are destroyed.
auto* const lastPictures = new std::map<Output*, std::shared_ptr<GLTexture>>;
}  // namespace

EXPORTED std::shared_ptr<GLTexture> AbstractEglBackend::textureForOutput(Output* output) const {
  static const TextureForOutput next = Next<TextureForOutput>(kTextureForOutput);
  if (BoundFramebuffers().isEmpty()) {
    auto last = lastPictures->find(output);
    return last == lastPictures->end() ? nullptr : last->second;
  }
  std::shared_ptr<GLTexture> picture = next(this, output);
  if (painting) {
    (*lastPictures)[output] = picture;
    backend = this;
    copied = true;
  }
  return picture;
}

class RenderLoop {
 public:
  void beginFrame();
  void endFrame();
};

class GLFramebuffer {
 public:
  static GLFramebuffer* popFramebuffer();
};

EXPORTED void RenderLoop::beginFrame() {
  static const Method next = Next<Method>(kBeginFrame);
  painting = true;
  next(this);
}

EXPORTED void RenderLoop::endFrame() {
  static const Method next = Next<Method>(kEndFrame);
  painting = false;
  next(this);
}

EXPORTED GLFramebuffer* GLFramebuffer::popFramebuffer() {
  using Pop = GLFramebuffer* (*)();
  static const Pop next = Next<Pop>(kPopFramebuffer);
  if (painting && !emitting && BoundFramebuffers().size() == 1) {
    emitting = true;
    copied = false;
    EmitOutputChanges();
    // A stream that waits for its reader's frame rate took no copy: keep the
    // picture it will ask for.
    if (!copied && backend) {
      for (QObject* output : Outputs()) backend->textureForOutput(reinterpret_cast<Output*>(output));
    }
    emitting = false;
  }
  return next();
}

}  // namespace KWin
