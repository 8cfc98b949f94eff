// Owners of PipeWire resources: the thread loop that runs the callbacks, the
// context, the connection to the daemon (core) and the stream. None can be
// copied; each releases its resource exactly once, on every path. The core
// and the stream are released with the thread loop's lock held (see
// ThreadLoopLock) while that loop runs.
#pragma once
#include <pipewire/pipewire.h>

#include <memory>

namespace orvix::portal {

// pw_init once per process; the library keeps what it loaded until the end.
void InitPipeWire();

struct ThreadLoopDestroy {
  void operator()(pw_thread_loop* loop) const {
    if (loop) pw_thread_loop_destroy(loop);
  }
};
using ThreadLoopHandle = std::unique_ptr<pw_thread_loop, ThreadLoopDestroy>;

struct ContextDestroy {
  void operator()(pw_context* context) const {
    if (context) pw_context_destroy(context);
  }
};
using ContextHandle = std::unique_ptr<pw_context, ContextDestroy>;

struct CoreDisconnect {
  void operator()(pw_core* core) const {
    if (core) pw_core_disconnect(core);
  }
};
using CoreHandle = std::unique_ptr<pw_core, CoreDisconnect>;

struct StreamDestroy {
  void operator()(pw_stream* stream) const {
    if (stream) pw_stream_destroy(stream);
  }
};
using StreamHandle = std::unique_ptr<pw_stream, StreamDestroy>;

// A proxy of a remote object (the registry).
struct ProxyDestroy {
  void operator()(pw_proxy* proxy) const {
    if (proxy) pw_proxy_destroy(proxy);
  }
};
using ProxyHandle = std::unique_ptr<pw_proxy, ProxyDestroy>;

// Properties not yet handed to the object that takes them.
struct PropertiesFree {
  void operator()(pw_properties* properties) const {
    if (properties) pw_properties_free(properties);
  }
};
using PropertiesHandle = std::unique_ptr<pw_properties, PropertiesFree>;

// The thread loop's lock for the object's life: what the loop's thread
// touches is touched only under it.
class ThreadLoopLock {
 public:
  explicit ThreadLoopLock(pw_thread_loop* loop) : loop_(loop) {
    if (loop_) pw_thread_loop_lock(loop_);
  }
  ~ThreadLoopLock() {
    if (loop_) pw_thread_loop_unlock(loop_);
  }
  ThreadLoopLock(const ThreadLoopLock&) = delete;
  ThreadLoopLock& operator=(const ThreadLoopLock&) = delete;

 private:
  pw_thread_loop* loop_;
};

// A started thread loop, stopped with the object: declared after the loop
// and context it runs, before what its thread calls back into.
class ThreadLoopRun {
 public:
  ThreadLoopRun() = default;
  ThreadLoopRun(const ThreadLoopRun&) = delete;
  ThreadLoopRun& operator=(const ThreadLoopRun&) = delete;
  ~ThreadLoopRun() { Stop(); }
  bool Start(pw_thread_loop* loop) {
    if (loop_ || !loop || pw_thread_loop_start(loop) < 0) return false;
    loop_ = loop;
    return true;
  }
  bool Running() const { return loop_ != nullptr; }
  void Stop() {
    if (loop_) pw_thread_loop_stop(loop_);
    loop_ = nullptr;
  }

 private:
  pw_thread_loop* loop_ = nullptr;
};

}  // namespace orvix::portal
