#include "tests/portal/TestVideoSource.h"

#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <cstring>

#include "platform/portal/PipeWireHandles.h"

namespace orvix::portaltest {

using portal::FrameRegion;
using portal::SourceFormat;

namespace {

constexpr int kCursorSide = 16;
constexpr int kMostDamage = 16;
constexpr std::size_t kCursorMetaSize =
    sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + kCursorSide * kCursorSide * 4;

spa_video_format SpaFormat(SourceFormat format) {
  switch (format) {
    case SourceFormat::BGRx: return SPA_VIDEO_FORMAT_BGRx;
    case SourceFormat::BGRA: return SPA_VIDEO_FORMAT_BGRA;
    case SourceFormat::RGBx: return SPA_VIDEO_FORMAT_RGBx;
    case SourceFormat::RGBA: return SPA_VIDEO_FORMAT_RGBA;
    case SourceFormat::xRGB: return SPA_VIDEO_FORMAT_xRGB;
    case SourceFormat::ARGB: return SPA_VIDEO_FORMAT_ARGB;
    case SourceFormat::xBGR: return SPA_VIDEO_FORMAT_xBGR;
    case SourceFormat::ABGR: return SPA_VIDEO_FORMAT_ABGR;
  }
  return SPA_VIDEO_FORMAT_UNKNOWN;
}

}  // namespace

struct TestVideoSource::Objects {
  portal::ThreadLoopHandle loop;
  portal::ContextHandle context;
  portal::ThreadLoopRun run;
  portal::CoreHandle core;
  portal::StreamHandle stream;
  pw_proxy* link = nullptr;
  spa_hook streamListener{};
  pw_stream_events events{};

  ~Objects() {
    portal::ThreadLoopLock lock(run.Running() ? loop.get() : nullptr);
    if (link) pw_proxy_destroy(link);
    stream.reset();
    core.reset();
  }
};

struct SourceCallbacks {
  static void StateChanged(void* data, pw_stream_state, pw_stream_state state, const char*) {
    static_cast<TestVideoSource*>(data)->streaming_ = state == PW_STREAM_STATE_STREAMING;
  }
  static void ParamChanged(void* data, std::uint32_t id, const spa_pod* param) {
    if (id != SPA_PARAM_Format || !param) return;
    auto* source = static_cast<TestVideoSource*>(data);
    const SourceLayout& layout = source->layout_;
    spa_video_info_raw info{};
    if (spa_format_video_raw_parse(param, &info) >= 0 && info.max_framerate.denom != 0) {
      std::lock_guard<std::mutex> lock(source->mutex_);
      source->mostAgreed_ = true;
      source->mostNum_ = static_cast<int>(info.max_framerate.num);
      source->mostDenom_ = static_cast<int>(info.max_framerate.denom);
    }
    std::uint8_t bytes[1024];
    spa_pod_builder builder;
    spa_pod_builder_init(&builder, bytes, sizeof bytes);
    const auto meta = [&](spa_meta_type type, std::size_t size) {
      return static_cast<const spa_pod*>(spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta,
                                                                    SPA_PARAM_META_type, SPA_POD_Id(type),
                                                                    SPA_PARAM_META_size, SPA_POD_Int(size)));
    };
    const spa_pod* params[] = {
        static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
            SPA_POD_CHOICE_RANGE_Int(4, 2, 8), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1), SPA_PARAM_BUFFERS_size,
            SPA_POD_Int(layout.offset + layout.stride * layout.height), SPA_PARAM_BUFFERS_stride,
            SPA_POD_Int(layout.stride), SPA_PARAM_BUFFERS_dataType, SPA_POD_CHOICE_FLAGS_Int(1 << SPA_DATA_MemFd))),
        meta(SPA_META_Header, sizeof(spa_meta_header)),
        meta(SPA_META_VideoCrop, sizeof(spa_meta_region)),
        meta(SPA_META_VideoDamage, sizeof(spa_meta_region) * kMostDamage),
        meta(SPA_META_Cursor, kCursorMetaSize),
    };
    pw_stream_update_params(source->objects_->stream.get(), params, sizeof params / sizeof params[0]);
  }
  // On the data thread, within the cycle that sends the buffer (RT_PROCESS).
  static void Process(void* data) {
    auto* source = static_cast<TestVideoSource*>(data);
    std::lock_guard<std::mutex> lock(source->mutex_);
    if (!source->pending_ || source->filled_) return;
    pw_buffer* buffer = pw_stream_dequeue_buffer(source->objects_->stream.get());
    if (!buffer) return;
    source->Fill(buffer->buffer);
    pw_stream_queue_buffer(source->objects_->stream.get(), buffer);
    source->filled_ = true;
    source->filledChanged_.notify_all();
  }
};

TestVideoSource::TestVideoSource(int fd, const SourceLayout& layout)
    : layout_(layout), objects_(std::make_unique<Objects>()) {
  portal::InitPipeWire();
  Objects& o = *objects_;
  o.loop.reset(pw_thread_loop_new("test-source", nullptr));
  if (o.loop) o.context.reset(pw_context_new(pw_thread_loop_get_loop(o.loop.get()), nullptr, 0));
  if (!o.context || !o.run.Start(o.loop.get())) return;
  portal::ThreadLoopLock lock(o.loop.get());
  o.core.reset(pw_context_connect_fd(o.context.get(), fd, nullptr, 0));
  if (!o.core) return;
  o.stream.reset(pw_stream_new(o.core.get(), "test screen",
                               pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", nullptr)));
  if (!o.stream) return;
  o.events.version = PW_VERSION_STREAM_EVENTS;
  o.events.state_changed = &SourceCallbacks::StateChanged;
  o.events.param_changed = &SourceCallbacks::ParamChanged;
  o.events.process = &SourceCallbacks::Process;
  pw_stream_add_listener(o.stream.get(), &o.streamListener, &o.events, this);

  std::uint8_t bytes[1024];
  spa_pod_builder builder;
  spa_pod_builder_init(&builder, bytes, sizeof bytes);
  const spa_rectangle size{static_cast<std::uint32_t>(layout.width), static_cast<std::uint32_t>(layout.height)};
  const spa_fraction rate{30, 1};
  spa_pod_frame format;
  spa_pod_builder_push_object(&builder, &format, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
  spa_pod_builder_add(&builder, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
                      SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format, SPA_POD_Id(SpaFormat(layout.format)),
                      SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size), SPA_FORMAT_VIDEO_framerate,
                      SPA_POD_Fraction(&rate), 0);
  const spa_fraction most{static_cast<std::uint32_t>(layout.mostPerSecond), 1}, least{1, 1};
  if (layout.mostPerSecond > 0 && layout.mostFixed)
    spa_pod_builder_add(&builder, SPA_FORMAT_VIDEO_maxFramerate, SPA_POD_Fraction(&most), 0);
  else if (layout.mostPerSecond > 0)
    spa_pod_builder_add(&builder, SPA_FORMAT_VIDEO_maxFramerate, SPA_POD_CHOICE_RANGE_Fraction(&most, &least, &most),
                        0);
  const spa_pod* params[] = {static_cast<const spa_pod*>(spa_pod_builder_pop(&builder, &format))};
  failed_ = pw_stream_connect(o.stream.get(), PW_DIRECTION_OUTPUT, PW_ID_ANY,
                              static_cast<pw_stream_flags>(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS | PW_STREAM_FLAG_RT_PROCESS), params,
                              1) < 0;
}

TestVideoSource::~TestVideoSource() { objects_.reset(); }

std::uint32_t TestVideoSource::NodeId() {
  if (failed_) return SPA_ID_INVALID;
  portal::ThreadLoopLock lock(objects_->loop.get());
  return pw_stream_get_node_id(objects_->stream.get());
}

bool TestVideoSource::LinkTo(std::uint32_t consumer) {
  const std::uint32_t own = NodeId();
  if (own == SPA_ID_INVALID || consumer == SPA_ID_INVALID) return false;
  portal::ThreadLoopLock lock(objects_->loop.get());
  const std::string output = std::to_string(own), input = std::to_string(consumer);
  portal::PropertiesHandle properties(
      pw_properties_new(PW_KEY_LINK_OUTPUT_NODE, output.c_str(), PW_KEY_LINK_INPUT_NODE, input.c_str(), nullptr));
  objects_->link = static_cast<pw_proxy*>(pw_core_create_object(objects_->core.get(), "link-factory",
                                                                PW_TYPE_INTERFACE_Link, PW_VERSION_LINK,
                                                                &properties->dict, 0));
  return objects_->link != nullptr;
}

bool TestVideoSource::Send(const TestPicture& picture) {
  if (failed_) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = &picture;
    filled_ = false;
  }
  {
    portal::ThreadLoopLock lock(objects_->loop.get());
    // Pictures sent before the graph ran wait in the stream's queue, one
    // going out per cycle; dropped here, so that this one is the next out, as
    // a compositor only ever sends its latest.
    pw_stream_flush(objects_->stream.get(), false);
    pw_stream_trigger_process(objects_->stream.get());
  }
  std::unique_lock<std::mutex> lock(mutex_);
  filledChanged_.wait_for(lock, std::chrono::seconds(5), [&] { return filled_; });
  pending_ = nullptr;
  if (filled_) ++sent_;
  return filled_;
}

bool TestVideoSource::AgreedMostPerSecond(int& num, int& denom) {
  std::lock_guard<std::mutex> lock(mutex_);
  num = mostNum_;
  denom = mostDenom_;
  return mostAgreed_;
}

void TestVideoSource::End() {
  portal::ThreadLoopLock lock(objects_->loop.get());
  if (objects_->stream) pw_stream_disconnect(objects_->stream.get());
}

void TestVideoSource::Fill(void* bufferData) {
  auto* buffer = static_cast<spa_buffer*>(bufferData);
  const TestPicture& picture = *pending_;
  spa_data& data = buffer->datas[0];
  auto* bytes = static_cast<std::uint8_t*>(data.data);
  if (!bytes) return;
  const bool drawn = static_cast<bool>(picture.colour);
  if (drawn) std::memset(bytes, 0xAB, data.maxsize);  // the padding: never to be read as a pixel
  for (int y = 0; drawn && y < layout_.height; ++y)
    for (int x = 0; x < layout_.width; ++x) {
      const Rgb c = picture.colour(x, y);
      std::uint8_t* p = bytes + layout_.offset + y * layout_.stride + x * 4;
      for (int i = 0; i < 4; ++i) {
        switch (layout_.letters[i]) {
          case 'R': p[i] = static_cast<std::uint8_t>(c.red); break;
          case 'G': p[i] = static_cast<std::uint8_t>(c.green); break;
          case 'B': p[i] = static_cast<std::uint8_t>(c.blue); break;
          default: p[i] = 0xEE;
        }
      }
    }
  data.chunk->offset = static_cast<std::uint32_t>(layout_.offset);
  data.chunk->size = drawn ? static_cast<std::uint32_t>(layout_.stride * layout_.height) : 0;
  data.chunk->stride = layout_.stride;
  data.chunk->flags = 0;

  if (auto* header = static_cast<spa_meta_header*>(spa_buffer_find_meta_data(buffer, SPA_META_Header, sizeof(spa_meta_header)))) {
    if (picture.skipSequence) ++sequence_;
    header->seq = sequence_++;
    header->flags = 0;
    header->pts = -1;
  }
  if (auto* crop = static_cast<spa_meta_region*>(spa_buffer_find_meta_data(buffer, SPA_META_VideoCrop, sizeof(spa_meta_region)))) {
    const FrameRegion shown = layout_.crop.value_or(FrameRegion{0, 0, layout_.width, layout_.height});
    crop->region = SPA_REGION(shown.x, shown.y, static_cast<std::uint32_t>(shown.width), static_cast<std::uint32_t>(shown.height));
  }
  if (spa_meta* meta = spa_buffer_find_meta(buffer, SPA_META_VideoDamage)) {
    std::vector<FrameRegion> damage = picture.damage;
    if (damage.empty()) damage.push_back(FrameRegion{0, 0, layout_.width, layout_.height});
    std::size_t i = 0;
    spa_meta_region* region;
    spa_meta_for_each(region, meta) {
      if (i < damage.size()) {
        const FrameRegion& d = damage[i++];
        region->region = SPA_REGION(d.x, d.y, static_cast<std::uint32_t>(d.width), static_cast<std::uint32_t>(d.height));
      } else {
        region->region = SPA_REGION(0, 0, 0, 0);  // the end of the list
        break;
      }
    }
  }
  // A white cursor, beside the picture as compositors send it; id 0 when it is off the screen.
  if (auto* cursor = static_cast<spa_meta_cursor*>(spa_buffer_find_meta_data(buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)))) {
    cursor->id = picture.cursor ? 1 : 0;
    cursor->position = picture.cursor ? SPA_POINT(picture.cursor->first, picture.cursor->second) : SPA_POINT(-1, -1);
    cursor->hotspot = SPA_POINT(0, 0);
    cursor->bitmap_offset = sizeof(spa_meta_cursor);
    auto* bitmap = SPA_PTROFF(cursor, cursor->bitmap_offset, spa_meta_bitmap);
    bitmap->format = SPA_VIDEO_FORMAT_ARGB;
    bitmap->size = SPA_RECTANGLE(kCursorSide, kCursorSide);
    bitmap->stride = kCursorSide * 4;
    bitmap->offset = sizeof(spa_meta_bitmap);
    std::memset(SPA_PTROFF(bitmap, bitmap->offset, void), 0xFF, kCursorSide * kCursorSide * 4);
  }
}

}  // namespace orvix::portaltest
