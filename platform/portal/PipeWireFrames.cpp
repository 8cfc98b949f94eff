#include "platform/portal/PipeWireFrames.h"

#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/portal/PipeWireHandles.h"

namespace orvix::portal {

namespace {

// The formats offered, with what each is called here; the first is the one
// preferred, the compositors' own.
struct FormatName {
  spa_video_format spa;
  SourceFormat ours;
};
constexpr FormatName kFormats[] = {
    {SPA_VIDEO_FORMAT_BGRx, SourceFormat::BGRx}, {SPA_VIDEO_FORMAT_BGRA, SourceFormat::BGRA},
    {SPA_VIDEO_FORMAT_RGBx, SourceFormat::RGBx}, {SPA_VIDEO_FORMAT_RGBA, SourceFormat::RGBA},
    {SPA_VIDEO_FORMAT_xRGB, SourceFormat::xRGB}, {SPA_VIDEO_FORMAT_ARGB, SourceFormat::ARGB},
    {SPA_VIDEO_FORMAT_xBGR, SourceFormat::xBGR}, {SPA_VIDEO_FORMAT_ABGR, SourceFormat::ABGR},
};

// The largest cursor picture whose metadata room is asked for, and the most
// damaged rectangles one buffer may name.
constexpr int kLargestCursor = 512;
constexpr std::size_t CursorMetaSize(int side) {
  return sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + static_cast<std::size_t>(side) * side * 4;
}

// The most pictures a second asked for. The play controller reads the screen
// at most every 301 ms (an AutoPlay step at the fastest PlaySpeed; searching
// every 500 ms) and paces its clicks 100 ms apart at the least: ten a second
// give each of those a picture at most 100 ms old, several between two steps.
// More only cost copies nobody reads: a compositor sends the 60 a second of a
// turning reel otherwise. It still sends the last picture of a burst.
constexpr spa_fraction kMostPicturesPerSecond{10, 1};

// The formats this stream takes: raw video in any of the 32-bit formats, any
// size and rate. `capped` adds the most pictures a second (mutter and KWin
// throttle by it, not by the rate); without it, for a producer whose own
// maximum is fixed above ours, the stream is unthrottled but still comes.
const spa_pod* EnumFormat(spa_pod_builder& builder, bool capped) {
  spa_pod_frame frame;
  spa_pod_builder_push_object(&builder, &frame, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
  spa_pod_builder_add(&builder, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
                      SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), 0);
  spa_pod_builder_prop(&builder, SPA_FORMAT_VIDEO_format, 0);
  spa_pod_frame choice;
  spa_pod_builder_push_choice(&builder, &choice, SPA_CHOICE_Enum, 0);
  spa_pod_builder_id(&builder, kFormats[0].spa);  // the default
  for (const FormatName& format : kFormats) spa_pod_builder_id(&builder, format.spa);
  spa_pod_builder_pop(&builder, &choice);
  // 0/1, a variable rate, is what screen casts offer: the range starts there.
  const spa_rectangle size{1920, 1080}, smallest{1, 1}, largest{16384, 16384};
  const spa_fraction rate = kMostPicturesPerSecond, slowest{0, 1}, fastest{1000, 1};
  spa_pod_builder_add(&builder, SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&size, &smallest, &largest),
                      SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &slowest, &fastest), 0);
  // A range that ends at ours: the agreed value is the producer's default
  // clamped into it, and producers default to their fastest.
  const spa_fraction most = kMostPicturesPerSecond, least{1, 1};
  if (capped)
    spa_pod_builder_add(&builder, SPA_FORMAT_VIDEO_maxFramerate, SPA_POD_CHOICE_RANGE_Fraction(&most, &least, &most),
                        0);
  return static_cast<const spa_pod*>(spa_pod_builder_pop(&builder, &frame));
}

const spa_pod* MetaParam(spa_pod_builder& builder, spa_meta_type type, int least, int most) {
  return static_cast<const spa_pod*>(spa_pod_builder_add_object(
      &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(type), SPA_PARAM_META_size,
      SPA_POD_CHOICE_RANGE_Int(most, least, most)));
}

int ClampedInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// What the PipeWire objects call back; they hold the frames as their data.
struct FramesCallbacks {
  static void StateChanged(void* data, pw_stream_state, pw_stream_state state, const char* error) {
    auto* frames = static_cast<PipeWireFrames*>(data);
    if (state == PW_STREAM_STATE_STREAMING) frames->streaming_ = true;
    if (state == PW_STREAM_STATE_ERROR)
      frames->End(std::string("the screen's stream failed: ") + (error ? error : "no reason given"));
    else if (state == PW_STREAM_STATE_UNCONNECTED && frames->streaming_ && !frames->reconnecting_)
      frames->End("the screen's stream was ended");
  }
  static void ParamChanged(void* data, std::uint32_t id, const spa_pod* param) {
    if (id == SPA_PARAM_Format && param) static_cast<PipeWireFrames*>(data)->TakeFormat(param);
  }
  static void Process(void* data) { static_cast<PipeWireFrames*>(data)->TakeWaiting(); }
  static void AddBuffer(void* data, pw_buffer* buffer) { static_cast<PipeWireFrames*>(data)->CountBuffer(buffer); }
  static void RemoveBuffer(void* data, pw_buffer* buffer) {
    static_cast<PipeWireFrames*>(data)->ReleaseBuffer(buffer);
  }
  // The screen's node went from the graph: the compositor stopped the sharing.
  static void GlobalRemoved(void* data, std::uint32_t id);
  static void CoreError(void* data, std::uint32_t id, int, int res, const char* message) {
    // An error of the connection itself (the daemon went, the socket broke)
    // ends the stream; one about another object is that object's affair.
    if (id == PW_ID_CORE)
      static_cast<PipeWireFrames*>(data)->End(std::string("the connection to PipeWire was lost: ") +
                                              (message ? message : std::strerror(-res)));
  }
};

struct PipeWireFrames::Connection {
  ThreadLoopHandle loop;
  ContextHandle context;
  ThreadLoopRun run;  // stopped before the context and the loop go
  CoreHandle core;
  ProxyHandle registry;
  StreamHandle stream;
  std::uint32_t screenNode = SPA_ID_INVALID;
  spa_hook coreListener{};
  spa_hook registryListener{};
  spa_hook streamListener{};
  pw_core_events coreEvents{};
  pw_registry_events registryEvents{};
  pw_stream_events streamEvents{};
  bool listening = false;

  ~Connection() { Close(); }

  // The stream, the registry and the core are the loop thread's: released
  // under its lock, after which none of their callbacks runs any more.
  void Close() {
    ThreadLoopLock lock(run.Running() ? loop.get() : nullptr);
    stream.reset();
    if (registry) spa_hook_remove(&registryListener);
    registry.reset();
    if (listening) spa_hook_remove(&coreListener);
    listening = false;
    core.reset();
  }
};

void FramesCallbacks::GlobalRemoved(void* data, std::uint32_t id) {
  auto* frames = static_cast<PipeWireFrames*>(data);
  if (id != frames->connection_->screenNode) return;
  frames->screenRemoved_ = true;
  frames->End("the screen's stream was removed");
}

PipeWireFrames::PipeWireFrames() : connection_(std::make_unique<Connection>()) {}

PipeWireFrames::~PipeWireFrames() {
  // The callbacks reach the connection through this object: it is closed
  // while they still can, since one may be running until the loop's lock is had.
  if (connection_) connection_->Close();
  connection_.reset();
}

std::unique_ptr<PipeWireFrames> PipeWireFrames::Start(int fd, std::uint32_t nodeId, std::string& error) {
  error.clear();
  if (fd < 0) {
    error = "no PipeWire connection was handed over";
    return nullptr;
  }
  std::unique_ptr<PipeWireFrames> frames(new PipeWireFrames());
  if (!frames->Connect(fd, nodeId, error)) return nullptr;
  return frames;
}

bool PipeWireFrames::Connect(int fd, std::uint32_t nodeId, std::string& error) {
  InitPipeWire();
  Connection& c = *connection_;
  c.loop.reset(pw_thread_loop_new("orvix-capture", nullptr));
  if (c.loop) c.context.reset(pw_context_new(pw_thread_loop_get_loop(c.loop.get()), nullptr, 0));
  if (!c.context || !c.run.Start(c.loop.get())) {
    close(fd);
    error = "cannot start PipeWire's thread";
    return false;
  }
  ThreadLoopLock lock(c.loop.get());
  // The core takes the descriptor over, and closes it, whether it connects or not.
  c.core.reset(pw_context_connect_fd(c.context.get(), fd, nullptr, 0));
  if (!c.core) {
    error = std::string("cannot connect to PipeWire: ") + std::strerror(errno);
    return false;
  }
  c.coreEvents.version = PW_VERSION_CORE_EVENTS;
  c.coreEvents.error = &FramesCallbacks::CoreError;
  pw_core_add_listener(c.core.get(), &c.coreListener, &c.coreEvents, this);
  c.listening = true;
  c.screenNode = nodeId;
  c.registry.reset(reinterpret_cast<pw_proxy*>(pw_core_get_registry(c.core.get(), PW_VERSION_REGISTRY, 0)));
  if (c.registry) {
    c.registryEvents.version = PW_VERSION_REGISTRY_EVENTS;
    c.registryEvents.global_remove = &FramesCallbacks::GlobalRemoved;
    pw_registry_add_listener(reinterpret_cast<pw_registry*>(c.registry.get()), &c.registryListener, &c.registryEvents,
                             this);
  }

  c.stream.reset(pw_stream_new(c.core.get(), "orvix screen",
                               pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                                 PW_KEY_MEDIA_ROLE, "Screen", nullptr)));
  if (!c.stream) {
    error = std::string("cannot make a PipeWire stream: ") + std::strerror(errno);
    return false;
  }
  c.streamEvents.version = PW_VERSION_STREAM_EVENTS;
  c.streamEvents.state_changed = &FramesCallbacks::StateChanged;
  c.streamEvents.param_changed = &FramesCallbacks::ParamChanged;
  c.streamEvents.process = &FramesCallbacks::Process;
  c.streamEvents.add_buffer = &FramesCallbacks::AddBuffer;
  c.streamEvents.remove_buffer = &FramesCallbacks::RemoveBuffer;
  pw_stream_add_listener(c.stream.get(), &c.streamListener, &c.streamEvents, this);

  const int res = ConnectStream();
  if (res < 0) {
    error = std::string("cannot connect to the screen's stream: ") + std::strerror(-res);
    return false;
  }
  return true;
}

int PipeWireFrames::ConnectStream() {
  Connection& c = *connection_;
  std::uint8_t buffer[2048];
  spa_pod_builder builder;
  spa_pod_builder_init(&builder, buffer, sizeof buffer);
  // The capped format first: the formats are tried in this order.
  const spa_pod* params[] = {EnumFormat(builder, true), EnumFormat(builder, false)};
  return pw_stream_connect(c.stream.get(), PW_DIRECTION_INPUT, c.screenNode,
                           static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS),
                           params, sizeof params / sizeof params[0]);
}

bool PipeWireFrames::Reconnect() {
  Connection& c = *connection_;
  if (!c.stream || ended_) return false;
  ThreadLoopLock lock(c.loop.get());
  // The stream's state callbacks run within these calls, on this thread:
  // the disconnection in between is not the end of the sharing.
  reconnecting_ = true;
  pw_stream_disconnect(c.stream.get());
  reconnecting_ = false;
  return ConnectStream() >= 0;
}

void PipeWireFrames::TakeFormat(const spa_pod* param) {
  Connection& c = *connection_;
  spa_video_info_raw info{};
  std::uint32_t mediaType = 0, mediaSubtype = 0;
  if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video ||
      mediaSubtype != SPA_MEDIA_SUBTYPE_raw || spa_format_video_raw_parse(param, &info) < 0) {
    pw_stream_set_error(c.stream.get(), -EINVAL, "not raw video");
    return;
  }
  const FormatName* known = nullptr;
  for (const FormatName& format : kFormats)
    if (format.spa == info.format) known = &format;
  if (!known || info.size.width == 0 || info.size.height == 0) {
    pw_stream_set_error(c.stream.get(), -EINVAL, "a pixel format or size this program cannot read");
    return;
  }
  format_ = known->ours;
  streamWidth_ = ClampedInt(info.size.width);
  streamHeight_ = ClampedInt(info.size.height);
  formatAgreed_ = true;
  // The buffers of the new format are counted anew.
  readableBuffers_ = 0;
  gpuBuffers_ = 0;

  // Buffers in shared memory, which this process can read; and room for the
  // metadata: the sequence, the crop, the damage and the cursor.
  std::uint8_t buffer[1024];
  spa_pod_builder builder;
  spa_pod_builder_init(&builder, buffer, sizeof buffer);
  const spa_pod* params[] = {
      static_cast<const spa_pod*>(spa_pod_builder_add_object(
          &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
          SPA_POD_CHOICE_RANGE_Int(8, 2, 32), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1), SPA_PARAM_BUFFERS_dataType,
          SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemFd) | (1 << SPA_DATA_MemPtr)))),
      MetaParam(builder, SPA_META_Header, sizeof(spa_meta_header), sizeof(spa_meta_header)),
      MetaParam(builder, SPA_META_VideoCrop, sizeof(spa_meta_region), sizeof(spa_meta_region)),
      MetaParam(builder, SPA_META_Cursor, CursorMetaSize(1), CursorMetaSize(kLargestCursor)),
  };
  pw_stream_update_params(c.stream.get(), params, sizeof params / sizeof params[0]);
}

void PipeWireFrames::CountBuffer(const pw_buffer* buffer) {
  const spa_buffer* spa = buffer->buffer;
  if (!spa || spa->n_datas < 1) return;
  const std::uint32_t type = spa->datas[0].type;
  if (type == SPA_DATA_MemFd || type == SPA_DATA_MemPtr)
    ++readableBuffers_;
  else if (type == SPA_DATA_DmaBuf)
    ++gpuBuffers_;
}

void PipeWireFrames::TakeWaiting() {
  pw_stream* stream = connection_->stream.get();
  // Every buffer goes back at once but the newest picture, which is kept
  // until the next: the producer is short of one buffer at most.
  pw_buffer* newest = nullptr;
  while (pw_buffer* buffer = pw_stream_dequeue_buffer(stream)) {
    const bool picture = HoldsPicture(buffer->buffer);
    TakeCursor(buffer->buffer);
    if (!picture) {
      pw_stream_queue_buffer(stream, buffer);
      continue;
    }
    if (newest) pw_stream_queue_buffer(stream, newest);
    newest = buffer;
  }
  if (!newest) return;
  const SourcePicture picture = PictureOf(newest->buffer);
  FrameRegion shown;
  if (!ShownPart(picture, shown)) {
    pw_stream_queue_buffer(stream, newest);
    return;
  }
  pw_buffer* previous = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    previous = std::exchange(kept_, newest);
    keptPicture_ = picture;
    frameStale_ = true;
    ++frames_;
  }
  // No reader can be in the previous buffer now: readers read the kept one, under the lock.
  if (previous) pw_stream_queue_buffer(stream, previous);
  changed_.notify_all();
}

void PipeWireFrames::ReleaseBuffer(const pw_buffer* buffer) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (buffer != kept_) return;
  CopyKeptIntoFrame();
  kept_ = nullptr;
}

void PipeWireFrames::CopyKeptIntoFrame() const {
  if (!kept_ || !frameStale_) return;
  if (CopyIntoFrame(keptPicture_, {}, frame_) != FrameCopy::Rejected) ++frameCopies_;
  frameStale_ = false;
}

bool PipeWireFrames::HoldsPicture(const spa_buffer* spa) {
  if (!spa || spa->n_datas < 1) return false;
  const spa_data& data = spa->datas[0];
  const auto* header = static_cast<const spa_meta_header*>(
      spa_buffer_find_meta_data(spa, SPA_META_Header, sizeof(spa_meta_header)));
  const bool corrupted = (header && (header->flags & SPA_META_HEADER_FLAG_CORRUPTED)) ||
                         (data.chunk && (data.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED));
  const bool usable = !corrupted && (data.type == SPA_DATA_MemFd || data.type == SPA_DATA_MemPtr) && data.data && data.chunk;
  // Size 0: no picture, only metadata (the cursor moved).
  if (!usable || data.chunk->size == 0) return false;
  cropX_ = cropY_ = 0;
  if (const auto* crop = static_cast<const spa_meta_region*>(
          spa_buffer_find_meta_data(spa, SPA_META_VideoCrop, sizeof(spa_meta_region)));
      crop && spa_meta_region_is_valid(crop)) {
    cropX_ = crop->region.position.x;
    cropY_ = crop->region.position.y;
  }
  return true;
}

void PipeWireFrames::TakeCursor(const spa_buffer* spa) {
  if (!spa) return;
  const auto* cursor =
      static_cast<const spa_meta_cursor*>(spa_buffer_find_meta_data(spa, SPA_META_Cursor, sizeof(spa_meta_cursor)));
  if (!cursor) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // Id 0: mutter and KWin say so of a pointer that is hidden or off this screen.
  cursorKnown_ = cursor->id != 0;
  if (!cursorKnown_) return;
  cursorX_ = ClampedInt(static_cast<std::int64_t>(cursor->position.x) - cropX_);
  cursorY_ = ClampedInt(static_cast<std::int64_t>(cursor->position.y) - cropY_);
}

SourcePicture PipeWireFrames::PictureOf(const spa_buffer* spa) const {
  const spa_data& data = spa->datas[0];
  SourcePicture picture;
  picture.data = static_cast<const std::uint8_t*>(data.data);
  picture.size = data.maxsize;
  picture.offset = data.chunk->offset;
  picture.stride = data.chunk->stride;
  picture.width = streamWidth_;
  picture.height = streamHeight_;
  picture.format = format_;
  if (const auto* crop = static_cast<const spa_meta_region*>(
          spa_buffer_find_meta_data(spa, SPA_META_VideoCrop, sizeof(spa_meta_region)));
      crop && spa_meta_region_is_valid(crop))
    picture.crop = FrameRegion{crop->region.position.x, crop->region.position.y, ClampedInt(crop->region.size.width),
                               ClampedInt(crop->region.size.height)};
  return picture;
}

void PipeWireFrames::End(const std::string& reason) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ended_) return;
    endReason_ = reason;
    ended_ = true;
  }
  changed_.notify_all();
}

bool PipeWireFrames::ReadLatest(const std::function<void(const Frame&)>& read) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (frames_ == 0) return false;
  CopyKeptIntoFrame();
  read(frame_);
  return true;
}

bool PipeWireFrames::PictureSize(int& width, int& height) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (frames_ == 0) return false;
  FrameRegion shown{0, 0, frame_.width, frame_.height};
  if (kept_ && !ShownPart(keptPicture_, shown)) return false;
  width = shown.width;
  height = shown.height;
  return true;
}

bool PipeWireFrames::ReadArea(const FrameRegion& area, std::uint8_t* out, std::ptrdiff_t outStride) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (frames_ == 0) return false;
  if (kept_) return ReadPictureArea(keptPicture_, area, out, outStride);
  // The frame, read as a picture of its own.
  SourcePicture copy;
  copy.data = frame_.bgrx.data();
  copy.size = frame_.bgrx.size();
  copy.width = frame_.width;
  copy.height = frame_.height;
  copy.format = SourceFormat::BGRx;
  return ReadPictureArea(copy, area, out, outStride);
}

std::uint64_t PipeWireFrames::FrameCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

bool PipeWireFrames::WaitForFrameAfter(std::uint64_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait_for(lock, timeout, [&] { return frames_ > count || ended_; });
  return frames_ > count;
}

std::string PipeWireFrames::EndReason() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return endReason_;
}

bool PipeWireFrames::CursorPosition(int& x, int& y) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!cursorKnown_) return false;
  x = cursorX_;
  y = cursorY_;
  return true;
}

std::string PipeWireFrames::NoPictureReason(int seconds) const {
  const std::string within = std::to_string(seconds) + " s";
  if (!formatAgreed_)
    return "no picture of the shared screen came within " + within +
           " (is PipeWire's session manager, WirePlumber, running?)";
  if (gpuBuffers_ > 0 && readableBuffers_ == 0)
    return "the desktop offers the screen only as GPU buffers (DMA-BUF), which this program cannot read";
  return "the desktop sent no picture of the shared screen within " + within;
}

void PipeWireFrames::WhileHeld(const std::function<void()>& meanwhile) {
  Connection& c = *connection_;
  ThreadLoopLock lock(c.run.Running() ? c.loop.get() : nullptr);
  meanwhile();
}

std::uint32_t PipeWireFrames::WaitingBuffers() const {
  const Connection& c = *connection_;
  if (!c.stream) return 0;
  pw_time time{};
  if (pw_stream_get_time_n(c.stream.get(), &time, sizeof time) < 0) return 0;
  return time.avail_buffers;
}

std::uint32_t PipeWireFrames::OwnNodeId() const {
  const Connection& c = *connection_;
  if (!c.stream) return SPA_ID_INVALID;
  ThreadLoopLock lock(c.loop.get());
  return pw_stream_get_node_id(c.stream.get());
}

}  // namespace orvix::portal
