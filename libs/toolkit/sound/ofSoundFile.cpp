// Sound files through libsndfile, decoded whole from memory or disk, and
// rate conversion through libsamplerate.

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "ofPlatform.h"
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
// (by default an hour of stereo at 48 kHz, 1.4 GB) instead of trusting the frame count.
int64_t maxSamples = int64_t(3600) * 48000 * 2;

// `bytes`: the file's size, which bounds how far a header's length is trusted.
Decoded readAll(SNDFILE* f, const SF_INFO& info, int64_t bytes, Samples& out, std::string& why) {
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
  int64_t total = 0;
  // No codec here packs more than 256 samples in a byte of sound that is not silence;
  // a header that claims more is not given the memory before the samples arrive.
  if (info.frames > 0 && info.frames < SF_COUNT_MAX && info.frames * info.channels <= maxSamples &&
      info.frames * info.channels <= bytes * 256) {
    // The header's length, within the bound: decoded straight into place. Huge pages
    // make the first touch of a long file's samples cheap (a 3-minute stereo file is 64 MB).
    const size_t want = size_t(info.frames * info.channels);
    out.data.reserve(want);
    ofPlatformAdviseHugePages(out.data.data(), want * sizeof(float));
    out.data.resize(want);
    while (total < info.frames) {
      const sf_count_t got = sf_readf_float(f, out.data.data() + total * info.channels,
                                            std::min<sf_count_t>(block, info.frames - total));
      if (got <= 0) break;
      total += got;
    }
    out.data.resize(size_t(total * info.channels));
  }
  // Past the header's length, or without one: in blocks, to the end or the bound.
  std::vector<float> buf(static_cast<size_t>(block * info.channels));
  for (;;) {
    const sf_count_t got = sf_readf_float(f, buf.data(), block);
    if (got <= 0) break;
    out.data.insert(out.data.end(), buf.begin(), buf.begin() + got * info.channels);
    total += got;
    if (static_cast<int64_t>(out.data.size()) > maxSamples) {
      why = "it holds more than " + std::to_string(maxSamples) + " samples (an hour of stereo)";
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

// libsndfile 1.2 loops for ever on a WAV whose LIST chunk claims more bytes
// than the file holds (found by fuzzing), so a RIFF file's chunks are walked
// first: any chunk but the samples' must fit in the file, and so must the
// parts of a LIST. The samples' chunk may run short: that is a truncated file.
template <typename Read>
bool riffChunksFit(int64_t size, Read read, std::string& why) {
  unsigned char head[12];
  if (size < 12 || !read(0, head, 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return true;  // not a WAV: libsndfile's own checks
  auto le32 = [](const unsigned char* b) {
    return int64_t(b[0]) | int64_t(b[1]) << 8 | int64_t(b[2]) << 16 | int64_t(b[3]) << 24;
  };
  for (int64_t at = 12; at + 8 <= size;) {
    unsigned char chunk[8];
    if (!read(at, chunk, 8)) return true;
    const int64_t length = le32(chunk + 4);
    if (std::memcmp(chunk, "data", 4) == 0) return true;
    if (at + 8 + length > size) {
      why = "its '" + std::string(reinterpret_cast<char*>(chunk), 4) +
            "' chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(chunk, "LIST", 4) == 0 && length >= 4) {
      for (int64_t sub = at + 12; sub + 8 <= at + 8 + length;) {
        unsigned char part[8];
        if (!read(sub, part, 8)) return true;
        const int64_t partLength = le32(part + 4);
        if (sub + 8 + partLength > at + 8 + length) {
          why = "a part of its 'LIST' chunk runs past the end of the chunk";
          return false;
        }
        sub += 8 + partLength + (partLength & 1);
      }
    }
    at += 8 + length + (length & 1);
  }
  return true;
}

}  // namespace

void setDecodeLimit(int64_t samples) { maxSamples = samples; }

Decoded decodeMemory(const void* bytes, size_t size, Samples& out, std::string& why) {
  if (size == 0) {
    why = "the file is empty";
    return Decoded::failed;
  }
  const auto* data = static_cast<const unsigned char*>(bytes);
  const auto readMemory = [&](int64_t at, unsigned char* to, size_t n) {
    if (at < 0 || uint64_t(at) + n > size) return false;
    std::memcpy(to, data + at, n);
    return true;
  };
  if (!riffChunksFit(int64_t(size), readMemory, why)) return Decoded::failed;
  Memory m{data, static_cast<sf_count_t>(size), 0};
  SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
  SF_INFO info{};
  SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &m);
  if (!f) {
    why = std::string("not a sound file this build reads (") + sf_strerror(nullptr) + ")";
    return Decoded::failed;
  }
  const Decoded d = readAll(f, info, int64_t(size), out, why);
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
  const int64_t bytes = int64_t(probe.tellg());
  if (bytes == 0) {
    why = "the file is empty";
    return Decoded::failed;
  }
  const auto readFile = [&](int64_t at, unsigned char* to, size_t n) {
    probe.clear();
    probe.seekg(at);
    return bool(probe.read(reinterpret_cast<char*>(to), std::streamsize(n)));
  };
  if (!riffChunksFit(bytes, readFile, why)) return Decoded::failed;
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) {
    why = std::string("not a sound file this build reads (") + sf_strerror(nullptr) + ")";
    return Decoded::failed;
  }
  const Decoded d = readAll(f, info, bytes, out, why);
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
  const int err = src_simple(&d, SRC_SINC_FASTEST, in.channels);
  if (err) {
    why = src_strerror(err);
    return false;
  }
  out.data.resize(static_cast<size_t>(d.output_frames_gen * in.channels));
  return true;
}

}  // namespace ofSoundDetail
