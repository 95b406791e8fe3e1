// Sound files through libsndfile, decoded whole from memory or disk, and
// rate conversion through libsamplerate.

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "ofSoundDetail.h"

namespace ofSoundDetail {
namespace {

struct Memory {
  const unsigned char* bytes;
  sf_count_t size;
  sf_count_t pos;
};

sf_count_t memLength(void* user) { return static_cast<Memory*>(user)->size; }
sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<Memory*>(user);
  sf_count_t to = offset;
  if (whence == SEEK_CUR) to += m->pos;
  if (whence == SEEK_END) to += m->size;
  if (to < 0 || to > m->size) return -1;
  m->pos = to;
  return to;
}
sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
  auto* m = static_cast<Memory*>(user);
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, m->size - m->pos));
  if (n > 0) std::memcpy(ptr, m->bytes + m->pos, static_cast<size_t>(n));
  m->pos += n;
  return n;
}
sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t memTell(void* user) { return static_cast<Memory*>(user)->pos; }

// Hostile headers may claim anything: decode in blocks and stop at a bound
// (an hour of 8 channels at 48 kHz) instead of trusting the frame count.
constexpr int64_t kMaxSamples = int64_t(3600) * 48000 * 8;

Decoded readAll(SNDFILE* f, const SF_INFO& info, Samples& out, std::string& why) {
  if (info.channels < 1 || info.channels > 8) {
    why = "it has " + std::to_string(info.channels) + " channels (1 to 8 are played)";
    return Decoded::failed;
  }
  if (info.samplerate < 1 || info.samplerate > 384000) {
    why = "its sample rate " + std::to_string(info.samplerate) + " Hz is out of range";
    return Decoded::failed;
  }
  out.channels = info.channels;
  out.rate = info.samplerate;
  out.data.clear();
  // Normalised floats, and integer files scaled so full scale reads 1.0.
  sf_command(f, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
  const sf_count_t block = 16384;
  std::vector<float> buf(static_cast<size_t>(block * info.channels));
  int64_t total = 0;
  for (;;) {
    const sf_count_t got = sf_readf_float(f, buf.data(), block);
    if (got <= 0) break;
    out.data.insert(out.data.end(), buf.begin(), buf.begin() + got * info.channels);
    total += got;
    if (static_cast<int64_t>(out.data.size()) > kMaxSamples) {
      why = "it is longer than an hour";
      out.data.clear();
      return Decoded::failed;
    }
  }
  if (total == 0) {
    why = sf_error(f) ? sf_strerror(f) : "it holds no samples";
    return Decoded::failed;
  }
  // libsndfile shortens a WAV or AIFF whose data chunk runs past the end of the
  // file to what is there, and says so only in its log: "data : 88200 (should be 44078)".
  std::vector<char> log(8192);
  sf_command(f, SFC_GET_LOG_INFO, log.data(), int(log.size()));
  for (const char* p = log.data(); (p = std::strstr(p, "data : ")) != nullptr; ++p) {
    long long said = 0, is = 0;
    if (std::sscanf(p, "data : %lld (should be %lld)", &said, &is) == 2 && is < said) {
      why = "it ends early (" + std::to_string(is) + " of " + std::to_string(said) +
            " bytes of samples)";
      return Decoded::truncated;
    }
  }
  // Some formats (Ogg, MP3) do not know their length: frames is a guess there.
  const bool lengthKnown = info.frames > 0 && info.frames < SF_COUNT_MAX;
  if (sf_error(f) != SF_ERR_NO_ERROR || (lengthKnown && total < info.frames)) {
    why = sf_error(f) ? sf_strerror(f) : "it ends early";
    return Decoded::truncated;
  }
  return Decoded::ok;
}

}  // namespace

Decoded decodeMemory(const void* bytes, size_t size, Samples& out, std::string& why) {
  if (size == 0) {
    why = "the file is empty";
    return Decoded::failed;
  }
  Memory m{static_cast<const unsigned char*>(bytes), static_cast<sf_count_t>(size), 0};
  SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
  SF_INFO info{};
  SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &m);
  if (!f) {
    why = std::string("not a sound file this build reads (") + sf_strerror(nullptr) + ")";
    return Decoded::failed;
  }
  const Decoded d = readAll(f, info, out, why);
  sf_close(f);
  return d;
}

Decoded decodeFile(const std::string& path, Samples& out, std::string& why) {
  std::ifstream probe(path, std::ios::binary);
  if (!probe) {
    why = std::string("cannot open it: ") + std::strerror(errno);
    return Decoded::failed;
  }
  probe.seekg(0, std::ios::end);
  if (probe.tellg() == 0) {
    why = "the file is empty";
    return Decoded::failed;
  }
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) {
    why = std::string("not a sound file this build reads (") + sf_strerror(nullptr) + ")";
    return Decoded::failed;
  }
  const Decoded d = readAll(f, info, out, why);
  sf_close(f);
  return d;
}

bool resample(const Samples& in, int rate, Samples& out, std::string& why) {
  out.channels = in.channels;
  out.rate = rate;
  if (in.rate == rate) {
    out.data = in.data;
    return true;
  }
  const double ratio = double(rate) / in.rate;
  const int64_t frames = in.frames();
  out.data.assign(static_cast<size_t>((frames * ratio + 1) * in.channels), 0.0f);
  SRC_DATA d{};
  d.data_in = in.data.data();
  d.input_frames = static_cast<long>(frames);
  d.data_out = out.data.data();
  d.output_frames = static_cast<long>(out.data.size() / in.channels);
  d.src_ratio = ratio;
  const int err = src_simple(&d, SRC_SINC_MEDIUM_QUALITY, in.channels);
  if (err) {
    why = src_strerror(err);
    return false;
  }
  out.data.resize(static_cast<size_t>(d.output_frames_gen * in.channels));
  return true;
}

}  // namespace ofSoundDetail
