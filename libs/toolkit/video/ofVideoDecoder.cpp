// Decoding on a thread of its own: the input is indexed once at open (every
// picture's timestamp, every keyframe, and the sound decoded whole), then a
// thread reads, decodes and converts pictures into a queue of kQueue frames,
// waiting while it is full. Seeks go through the index: to the keyframe at or
// before the frame asked for, then decoding forwards with nothing converted
// until that frame.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include "ofConstants.h"
#include "ofPlatform.h"
#include "ofVideoDetail.h"

namespace ofVideoDetail {

namespace {

// A movie's sound is decoded whole at open; past this much it is cut short
// (about 330 MB of floats at 48 kHz stereo).
constexpr double kMaxSoundSeconds = 30 * 60;

// Turns a negative FFmpeg return code into text for the `why` messages; the buffer is FFmpeg's own
// maximum message size.
std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {0};
  av_strerror(code, text, sizeof text);
  return text;
}

// Deleters that let unique_ptr free readIndex's temporaries on every early return; each passes the
// address because these FFmpeg free functions take a pointer to the pointer.
struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwrFreer {
  void operator()(SwrContext* s) const { swr_free(&s); }
};

// Opens in.url into *fmt, through the named input format when one is given, with the given
// options; on failure *fmt is freed and `why` is set. Called twice for a file, once by readIndex
// with no interrupt callback and once by open with Decoder::interrupted, so only the decoding
// context can be stopped from another thread.
bool openInput(const Input& in, AVFormatContext** fmt, AVIOInterruptCB cb, std::string& why) {
  // FFmpeg's own messages stay quiet: each failure is said once, in our words, by the caller.
  static std::once_flag quiet;
  // call_once sets the global level a single time, however many decoders open at once on different
  // threads.
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  static std::once_flag devices;
  const AVInputFormat* format = nullptr;
  if (!in.format.empty()) {
    // Devices are registered only when a format is named; probing a file does not need them.
    std::call_once(devices, [] { avdevice_register_all(); });
    format = av_find_input_format(in.format.c_str());
    if (!format) {
      why = "this FFmpeg has no '" + in.format + "' input";
      return false;
    }
  }
  // avformat_open_input takes the options as a dictionary and leaves in it those the input did not
  // use, so it is freed afterwards whatever the outcome.
  AVDictionary* opts = nullptr;
  for (const auto& o : in.options) av_dict_set(&opts, o.first.c_str(), o.second.c_str(), 0);
  *fmt = avformat_alloc_context();
  (*fmt)->interrupt_callback = cb;
  int r = avformat_open_input(fmt, in.url.c_str(), format, &opts);
  av_dict_free(&opts);
  if (r < 0) {  // avformat_open_input frees the context on failure
    why = errorText(r);
    return false;
  }
  // Reads some packets to fill the stream parameters (picture size, frame rates) that open checks
  // next.
  r = avformat_find_stream_info(*fmt, nullptr);
  if (r < 0) {
    why = "no stream information (" + errorText(r) + ")";
    // Closing also nulls *fmt, so a Decoder whose open failed here holds no context for its
    // destructor to close.
    avformat_close_input(fmt);
    return false;
  }
  return true;
}

// Finds, configures and opens the decoder for one stream; nullptr with `why` on failure, otherwise
// a context the caller frees.
AVCodecContext* openCodec(AVStream* st, bool live, std::string& why) {
  const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
  if (!codec) {
    why = std::string("unsupported codec (") + avcodec_get_name(st->codecpar->codec_id) + ")";
    return nullptr;
  }
  AVCodecContext* c = avcodec_alloc_context3(codec);
  if (!c || avcodec_parameters_to_context(c, st->codecpar) < 0) {
    avcodec_free_context(&c);
    why = "cannot set up the decoder";
    return nullptr;
  }
  // Frame timestamps then come out in the stream's own units, the ones pts_ and keys_ hold.
  c->pkt_timebase = st->time_base;
  c->thread_count = 0;  // as many as FFmpeg's own default
  // A camera wants each frame as soon as it is decoded, not a few frames later.
  if (live) c->thread_type = FF_THREAD_SLICE;
  const int r = avcodec_open2(c, codec, nullptr);
  if (r < 0) {
    avcodec_free_context(&c);
    why = std::string("the ") + codec->name + " decoder does not open (" + errorText(r) + ")";
    return nullptr;
  }
  return c;
}

// Interleaved floats of one decoded sound frame, appended.
void appendSound(SwrContext* swr, AVFrame* f, int outRate, std::vector<float>& out, int channels) {
  // With a null frame this is the flush: no input, only what the resampler still buffers. Space
  // for `room` samples per channel is made first, then the vector is trimmed to what swr_convert
  // produced; a negative result adds nothing. Input and output rates are equal here, so 1024
  // stereo samples reserve about 2048 floats.
  const int room = swr_get_out_samples(swr, f ? f->nb_samples : 0);
  if (room <= 0) return;
  const size_t at = out.size();
  out.resize(at + size_t(room) * size_t(channels));
  uint8_t* dst = reinterpret_cast<uint8_t*>(out.data() + at);
  const int got =
      swr_convert(swr, &dst, room, f ? const_cast<const uint8_t**>(f->extended_data) : nullptr,
                  f ? f->nb_samples : 0);
  out.resize(at + size_t(std::max(got, 0)) * size_t(channels));
  (void)outRate;
}

}  // namespace

// Only differences of this value mean anything, as with Frame::arrived.
double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Without a context, or when the driver reports no positive size, 16384 is assumed.
int maxTextureSide() {
  if (!ofPlatformHasGLContext()) return 16384;
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return side > 0 ? side : 16384;
}

// Example: times {0, 0.04, 0.08} and 0.05 s; upper_bound stops at 0.08, index 2, so frame 1. A
// time before the first start gives 0, one past the last start gives the last frame.
int64_t frameAt(const std::vector<double>& times, double seconds) {
  if (times.empty()) return 0;
  // A frame whose start lies within a microsecond counts as begun, so n / fps
  // computed in floating point lands on frame n, not n - 1.
  auto it = std::upper_bound(times.begin(), times.end(), seconds + 1e-6);
  return std::max<int64_t>(0, int64_t(it - times.begin()) - 1);
}

Decoder::Decoder() = default;

// quit_ is set under the lock so every wait in emit, run and take sees it; stop_ makes the
// interrupt callback abort a blocking read. The thread is joined before any context is freed
// because it uses all of them.
Decoder::~Decoder() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    quit_ = true;
  }
  stop_ = true;  // ends a read that blocks in a device
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  sws_freeContext(sws_);
  avcodec_free_context(&video_);
  if (fmt_) avformat_close_input(&fmt_);
  av_frame_free(&frame_);
  av_packet_free(&packet_);
}

// A full pass over the file on a context of its own: records each picture packet's timestamp and
// each keyframe as (pts, dts), decodes the sound whole into interleaved floats at its own rate,
// then derives times, duration, fps and keyIndex_. False only when neither picture nor sound is
// usable; a warning can come back in `why` with true.
bool Decoder::readIndex(MovieInfo& info, std::string& why) {
  AVFormatContext* raw = nullptr;
  if (!openInput(input_, &raw, AVIOInterruptCB{nullptr, nullptr}, why)) return false;
  std::unique_ptr<AVFormatContext, FormatCloser> fmt(raw);
  const int v = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int a = input_.decodeSound
                    ? av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0)
                    : -1;
  std::unique_ptr<AVCodecContext, CodecFreer> sound;
  std::unique_ptr<SwrContext, SwrFreer> swr;
  std::string soundWhy;
  if (a >= 0) {
    sound.reset(openCodec(fmt->streams[a], false, soundWhy));
    if (sound) {
      // One or two output channels: a larger layout is mixed down to stereo, and a reported count
      // of 0 counts as mono.
      const int channels = std::min(2, std::max(1, sound->ch_layout.nb_channels));
      AVChannelLayout outLayout;
      av_channel_layout_default(&outLayout, channels);
      SwrContext* s = nullptr;
      if (sound->sample_rate > 0 && sound->sample_rate <= 384000 &&
          swr_alloc_set_opts2(&s, &outLayout, AV_SAMPLE_FMT_FLT, sound->sample_rate,
                              &sound->ch_layout, sound->sample_fmt, sound->sample_rate, 0,
                              nullptr) >= 0 &&
          swr_init(s) >= 0) {
        swr.reset(s);
        info.soundRate = sound->sample_rate;
        info.soundChannels = channels;
      } else {
        swr_free(&s);
        sound.reset();
        soundWhy = "its sound's format is not one we convert";
      }
    }
  }
  // With a sound stream that failed, its reason is given rather than the generic one.
  if (v < 0 && !sound) {
    why = a >= 0 ? soundWhy : "no picture or sound in it";
    return false;
  }
  std::unique_ptr<AVPacket, PacketFreer> pkt(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
  const AVRational vtb = v >= 0 ? fmt->streams[v]->time_base : AVRational{1, 1};
  int64_t lastDuration = 0;
  double soundStart = NAN;  // seconds of the first sound sample, by its stream's clock
  // The limit is in floats: at 44100 Hz mono, 1800 s × 44100 = 79,380,000. It is checked before
  // each append, so the last frame appended may pass it by one frame's worth.
  const size_t soundLimit =
      info.soundRate ? size_t(kMaxSoundSeconds * info.soundRate) * info.soundChannels : 0;
  bool soundCut = false;
  // Takes every frame the sound decoder has ready; the first one fixes soundStart, and past the
  // limit frames are still decoded but dropped, setting soundCut.
  auto drainSound = [&]() {
    while (avcodec_receive_frame(sound.get(), frame.get()) == 0) {
      if (std::isnan(soundStart)) {
        const int64_t ts = frame->best_effort_timestamp;
        soundStart = ts == AV_NOPTS_VALUE ? 0.0 : ts * av_q2d(fmt->streams[a]->time_base);
      }
      if (info.sound.size() < soundLimit)
        appendSound(swr.get(), frame.get(), info.soundRate, info.sound, info.soundChannels);
      else
        soundCut = true;
      av_frame_unref(frame.get());
    }
  };
  int r;
  while ((r = av_read_frame(fmt.get(), pkt.get())) >= 0) {
    if (pkt->stream_index == v) {
      // Without pts or dts, a packet is placed one duration after the previous, at least 1 unit,
      // so timestamps stay distinct: previous 3000 with duration 1000 gives 4000.
      int64_t ts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
      if (ts == AV_NOPTS_VALUE)
        ts = pts_.empty() ? 0 : pts_.back() + std::max<int64_t>(1, lastDuration);
      pts_.push_back(ts);
      // The dts is kept because seekTo seeks by it.
      if (pkt->flags & AV_PKT_FLAG_KEY)
        keys_.push_back({ts, pkt->dts != AV_NOPTS_VALUE ? pkt->dts : ts});
      if (pkt->duration > 0) lastDuration = pkt->duration;
    } else if (sound && pkt->stream_index == a) {
      // A packet the decoder refuses is skipped: the rest of the sound still plays.
      if (avcodec_send_packet(sound.get(), pkt.get()) >= 0) drainSound();
    }
    av_packet_unref(pkt.get());
  }
  if (r != AVERROR_EOF) why = errorText(r);  // ends early: what was read is kept
  // A null packet puts the decoder into draining; the final appendSound with a null frame then
  // empties the resampler.
  if (sound) {
    avcodec_send_packet(sound.get(), nullptr);
    drainSound();
    if (info.sound.size() < soundLimit)
      appendSound(swr.get(), nullptr, info.soundRate, info.sound, info.soundChannels);
  }
  // This warning replaces a read error's text in `why`.
  if (soundCut) why = "its sound is longer than 30 minutes; the rest is silent";

  // Packets arrive in decode order; sorting gives presentation order, and dropping duplicates
  // makes each index one distinct timestamp.
  std::sort(pts_.begin(), pts_.end());
  pts_.erase(std::unique(pts_.begin(), pts_.end()), pts_.end());
  if (v >= 0 && !pts_.empty()) {
    info.hasPicture = true;
    timeBase_ = av_q2d(vtb);
    firstPts_ = pts_.front();
    for (int64_t p : pts_) info.times.push_back(double(p - firstPts_) * timeBase_);
    // The last frame's length: its packet duration, else the gap between the last two starts, else
    // one over the average frame rate, else 1/30 s. Example: times {0, 0.04, 0.08} with no
    // duration give 0.04, so duration 0.12 and fps 3 / 0.12 = 25.
    double last = lastDuration * timeBase_;
    if (last <= 0 && info.times.size() > 1)
      last = info.times.back() - info.times[info.times.size() - 2];
    if (last <= 0) {
      const AVRational fr = fmt->streams[v]->avg_frame_rate;
      last = fr.num > 0 && fr.den > 0 ? av_q2d(av_inv_q(fr)) : 1.0 / 30;
    }
    info.duration = info.times.back() + last;
    info.fps = double(info.times.size()) / info.duration;
    // Keyframes by presentation time, so the one before a frame is a search away.
    std::sort(keys_.begin(), keys_.end());
    // Ensures a keyframe at the first frame, so the search in seekTo always finds one at or before
    // any target.
    if (keys_.empty() || keys_.front().first > firstPts_)
      keys_.insert(keys_.begin(), {firstPts_, firstPts_});
    // Each keyframe's pts located in the sorted pts_ gives its frame index; the result ascends
    // because keys_ is sorted by pts.
    for (const auto& key : keys_)
      keyIndex_.push_back(
          int64_t(std::lower_bound(pts_.begin(), pts_.end(), key.first) - pts_.begin()));
  } else if (v >= 0 && !sound) {
    why = "its picture has no frames";
    return false;
  }
  // The sound is laid on the picture's clock: a late start is padded with
  // silence, an early one cut, and with a picture it lasts exactly as long.
  if (!info.sound.empty()) {
    const int ch = info.soundChannels;
    double offset = std::isnan(soundStart) ? 0.0 : soundStart;
    if (info.hasPicture) offset -= double(firstPts_) * timeBase_;
    // Example: sound starting 0.5 s after the first picture at 48000 Hz gives shift 24000, so
    // 24000 × ch zero floats go in front; a negative shift removes at most the whole track.
    const int64_t shift = std::llround(offset * info.soundRate);
    if (shift > 0)
      info.sound.insert(info.sound.begin(), size_t(shift) * ch, 0.0f);
    else if (shift < 0)
      info.sound.erase(info.sound.begin(),
                       info.sound.begin() + std::min(info.sound.size(), size_t(-shift) * ch));
    // With a picture the track is padded or cut to duration × rate samples per channel; without
    // one the duration comes from the sample count.
    if (info.hasPicture)
      info.sound.resize(size_t(std::llround(info.duration * info.soundRate)) * ch, 0.0f);
    else
      info.duration = double(info.sound.size() / ch) / info.soundRate;
  }
  if (!info.hasPicture && info.sound.empty()) {
    why = "no picture and its sound does not decode";
    return false;
  }
  return true;
}

// FFmpeg polls this during blocking input; a nonzero result aborts the read with an error, which
// run then records as an end without error text because stop_ is set.
int Decoder::interrupted(void* self) { return static_cast<Decoder*>(self)->stop_.load() ? 1 : 0; }

// A file is indexed first, and sound alone returns here with no thread; the decoding context is
// then opened separately, with the interrupt callback. A live input skips the index and numbers
// frames as they arrive.
bool Decoder::open(const Input& in, MovieInfo& info, std::string& why) {
  input_ = in;
  info = MovieInfo();
  if (!in.live) {
    std::string note;
    if (!readIndex(info, note)) {
      why = note;
      return false;
    }
    if (!note.empty()) why = note;      // loaded, with a warning
    if (!info.hasPicture) return true;  // sound alone: nothing to decode here
  }
  std::string openWhy;
  if (!openInput(in, &fmt_, AVIOInterruptCB{&Decoder::interrupted, this}, openWhy)) {
    why = openWhy;
    return false;
  }
  stream_ = av_find_best_stream(fmt_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (stream_ < 0) {
    why = "no picture in it";
    return false;
  }
  AVStream* st = fmt_->streams[stream_];
  width_ = st->codecpar->width;
  height_ = st->codecpar->height;
  // Checked before decoding, since each frame buffer holds width × height × 3 bytes and must fit a
  // texture.
  const int limit = maxTextureSide();
  if (width_ <= 0 || height_ <= 0 || width_ > limit || height_ > limit) {
    why = "its picture is " + std::to_string(width_) + " x " + std::to_string(height_) +
          " pixels; each side must be 1 to " + std::to_string(limit);
    return false;
  }
  video_ = openCodec(st, in.live, why);
  if (!video_) return false;
  // Discarded streams' packets are dropped by the demuxer; run still checks the stream index.
  for (AVStream* other : std::vector<AVStream*>(fmt_->streams, fmt_->streams + fmt_->nb_streams))
    if (other != st) other->discard = AVDISCARD_ALL;
  frame_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  info.width = width_;
  info.height = height_;
  info.hasPicture = true;
  if (in.live) {
    const AVRational fr = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    info.fps = fr.num > 0 && fr.den > 0 ? av_q2d(fr) : 0;
    timeBase_ = av_q2d(st->time_base);
  } else {
    // The thread starts with a seek to frame 0, which sets target_ and myGeneration_ before any
    // frame is converted.
    seekRequest_ = 0;
  }
  thread_ = std::thread(&Decoder::run, this);
  return true;
}

// Called from the caller's thread. Queued frames belong to the old position, so they go back to
// the pool (kept to kQueue + 2; the rest are freed). Bumping generation_ makes emit drop a frame
// it is converting now, and ended_ is cleared so neither take nor ended reports the end before the
// thread picks the request up.
void Decoder::seek(int64_t index) {
  {
    std::lock_guard<std::mutex> lock(lock_);
    for (auto& f : queue_)
      if (pool_.size() < kQueue + 2) pool_.push_back(std::move(f));
    queue_.clear();
    ++generation_;
    seekRequest_ = std::max<int64_t>(0, index);
    ended_ = false;
    error_.clear();
  }
  changed_.notify_all();
}

// Pops every queued frame with index at most `index`, keeping the newest and recycling the rest;
// the notify wakes a decoder waiting for room. Example: queue {5, 6, 7} and take(6, true) returns
// 6, recycles 5 and leaves 7. With take(10, true) it holds 7 and waits for more until frame 10 or
// later arrives, the input ends with no seek pending, or the decoder quits.
std::unique_ptr<Frame> Decoder::take(int64_t index, bool wait) {
  std::unique_lock<std::mutex> lock(lock_);
  std::unique_ptr<Frame> held;
  for (;;) {
    while (!queue_.empty() && queue_.front()->index <= index) {
      if (held && pool_.size() < kQueue + 2) pool_.push_back(std::move(held));
      held = std::move(queue_.front());
      queue_.pop_front();
      changed_.notify_all();
    }
    const bool later = !queue_.empty();
    if (held && (held->index == index || later || !wait)) break;
    if (!held && (later || !wait)) break;
    if ((ended_ && seekRequest_ < 0) || quit_) break;
    changed_.wait(lock);
  }
  return held;
}

// Drains the whole queue, keeping only its last frame; null when the queue was empty.
std::unique_ptr<Frame> Decoder::takeNewest() {
  std::lock_guard<std::mutex> lock(lock_);
  std::unique_ptr<Frame> held;
  while (!queue_.empty()) {
    if (held && pool_.size() < kQueue + 2) pool_.push_back(std::move(held));
    held = std::move(queue_.front());
    queue_.pop_front();
  }
  changed_.notify_all();
  return held;
}

// Past the pool's cap the frame is destroyed with `f`.
void Decoder::recycle(std::unique_ptr<Frame> f) {
  if (!f) return;
  std::lock_guard<std::mutex> lock(lock_);
  if (pool_.size() < kQueue + 2) pool_.push_back(std::move(f));
}

// Example: keyIndex_ {0, 30, 60}; index 45 gives 30 and index 60 gives 60. For a live input the
// list is empty, so 0.
int64_t Decoder::keyframeBefore(int64_t index) const {
  auto it = std::upper_bound(keyIndex_.begin(), keyIndex_.end(), index);
  return it == keyIndex_.begin() ? 0 : *(it - 1);
}

bool Decoder::ended(std::string* error) {
  std::lock_guard<std::mutex> lock(lock_);
  if (error) *error = error_;
  // A pending seek restarts reading, so the end is reported only with none.
  return ended_ && seekRequest_ < 0;
}

// Decoding thread only. Clamps the target to the last frame, then upper_bound with (pts,
// INT64_MAX) finds the first keyframe presented after the target, so the one before it is
// presented at or before; backSteps_ moves further back, never below the first. The seek goes by
// that keyframe's dts, falling back to seek_file and then to the start of the file; flushing the
// decoder keeps frames from before the seek out. False only when all three seeks fail.
bool Decoder::seekTo(int64_t index) {
  index = std::min<int64_t>(index, int64_t(pts_.size()) - 1);
  target_ = index;
  firstAfterSeek_ = true;
  // The keyframe whose picture comes at or before the target, `backSteps_`
  // further back when decoding from it did not reach the target.
  auto it =
      std::upper_bound(keys_.begin(), keys_.end(), std::make_pair(pts_[size_t(index)], INT64_MAX));
  int64_t k = std::max<int64_t>(0, int64_t(it - keys_.begin()) - 1 - backSteps_);
  const int64_t dts = keys_[size_t(k)].second;
  int r = av_seek_frame(fmt_, stream_, dts, AVSEEK_FLAG_BACKWARD);
  if (r < 0) r = avformat_seek_file(fmt_, stream_, INT64_MIN, dts, dts, 0);
  if (r < 0) r = avformat_seek_file(fmt_, -1, INT64_MIN, INT64_MIN, INT64_MIN, 0);
  avcodec_flush_buffers(video_);
  return r >= 0;
}

void Decoder::emit(AVFrame* f) {
  int64_t ts = f->best_effort_timestamp;
  if (ts == AV_NOPTS_VALUE) ts = f->pts;
  int64_t index;
  if (input_.live) {
    index = liveCount_++;
  } else {
    if (ts == AV_NOPTS_VALUE) return;
    // The frame whose start is at or before the timestamp: pts_ {0, 1000, 2000} and ts 1000 give
    // index 1.
    auto it = std::upper_bound(pts_.begin(), pts_.end(), ts);
    index = std::max<int64_t>(0, int64_t(it - pts_.begin()) - 1);
    if (firstAfterSeek_) {
      firstAfterSeek_ = false;
      // Landed past the target (a keyframe that the demuxer placed by its decode
      // time): go one keyframe further back, a few times at most.
      if (index > target_ && backSteps_ < 4 && target_ > 0) {
        ++backSteps_;
        seekTo(target_);
        return;
      }
    }
    if (index < target_) return;  // on the way to a seek's frame: not converted
  }
  std::unique_ptr<Frame> out;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // A pooled buffer spares an allocation, and conversion happens outside the lock so take is not
    // held up.
    if (!pool_.empty()) {
      out = std::move(pool_.back());
      pool_.pop_back();
    }
  }
  if (!out) out = std::make_unique<Frame>();
  out->rgb.resize(size_t(width_) * size_t(height_) * 3);
  // The cached context is reused while the frame's size and format stay the same; the output is
  // always the size found at open, so the buffer above always fits.
  sws_ = sws_getCachedContext(sws_, f->width, f->height, AVPixelFormat(f->format), width_, height_,
                              AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!sws_ || f->width <= 0 || f->height <= 0) return;
  uint8_t* dst[4] = {out->rgb.data(), nullptr, nullptr, nullptr};
  // Packed rows, 3 bytes per pixel, no padding.
  int stride[4] = {width_ * 3, 0, 0, 0};
  sws_scale(sws_, f->data, f->linesize, 0, f->height, dst, stride);
  out->index = index;
  out->time = input_.live ? 0.0 : double(ts - firstPts_) * timeBase_;
  out->arrived = now();

  std::unique_lock<std::mutex> lock(lock_);
  if (input_.live) {
    // A camera never waits for the sketch: the oldest frame makes room.
    while (queue_.size() >= kQueue) {
      if (pool_.size() < kQueue + 2) pool_.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
  } else {
    // A file waits for room, but also wakes for quit or a new seek, so a seek never waits behind a
    // full queue.
    changed_.wait(lock, [&] {
      return queue_.size() < kQueue || quit_ || seekRequest_ >= 0 || generation_ != myGeneration_;
    });
  }
  // A seek since this thread took its request makes the frame stale, so it is recycled rather than
  // queued.
  if (quit_ || generation_ != myGeneration_) {
    if (pool_.size() < kQueue + 2) pool_.push_back(std::move(out));
    return;
  }
  queue_.push_back(std::move(out));
  lock.unlock();
  changed_.notify_all();
}

// A null packet drains the decoder, and even when sending it fails the remaining frames are still
// received. After each frame a pending seek or quit stops the loop; what the decoder still holds
// is flushed by the seek.
void Decoder::decodePacket(AVPacket* pkt) {
  // A packet the decoder refuses is skipped; the frames after it still come.
  if (avcodec_send_packet(video_, pkt) < 0 && pkt) return;
  while (avcodec_receive_frame(video_, frame_) == 0) {
    emit(frame_);
    av_frame_unref(frame_);
    std::lock_guard<std::mutex> lock(lock_);
    if (quit_ || seekRequest_ >= 0) break;
  }
}

// Each turn first takes a pending seek under the lock and records its generation, performing it
// outside the lock; otherwise it reads one packet. At the end it waits until a seek or quit
// arrives.
void Decoder::run() {
  bool atEnd = false;
  for (;;) {
    int64_t request = -1;
    {
      std::unique_lock<std::mutex> lock(lock_);
      if (atEnd) changed_.wait(lock, [&] { return quit_ || seekRequest_ >= 0; });
      if (quit_) return;
      if (seekRequest_ >= 0) {
        request = seekRequest_;
        seekRequest_ = -1;
        myGeneration_ = generation_;
      }
    }
    if (request >= 0) {
      backSteps_ = 0;
      atEnd = false;
      // A failed seek sets error_ but not ended_; reading continues from wherever the input is.
      if (!seekTo(request)) {
        std::lock_guard<std::mutex> lock(lock_);
        error_ = "it cannot be seeked";
      }
      continue;
    }
    const int r = av_read_frame(fmt_, packet_);
    // A device with no packet ready yet returns EAGAIN; a 1 ms sleep avoids spinning.
    if (r == AVERROR(EAGAIN)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    if (r < 0) {
      decodePacket(nullptr);  // the frames the decoder still holds
      avcodec_flush_buffers(video_);
      std::lock_guard<std::mutex> lock(lock_);
      // A seek that arrived while draining wins: the loop takes it and the end is not reported.
      if (seekRequest_ >= 0) continue;
      if (r != AVERROR_EOF && !stop_) error_ = errorText(r);
      ended_ = true;
      atEnd = true;
      changed_.notify_all();
      continue;
    }
    if (packet_->stream_index == stream_) decodePacket(packet_);
    av_packet_unref(packet_);
  }
}

}  // namespace ofVideoDetail
