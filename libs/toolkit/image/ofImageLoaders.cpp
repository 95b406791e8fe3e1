// Picture files in and out: PNG through libpng, JPEG through libjpeg-turbo.
//
// Both libraries report errors by longjmp. Everything a decode owns lives in
// a job record outside the frame that calls setjmp, and no object with a
// destructor is alive between setjmp and a longjmp, so a jump back frees all.

#include "ofImageLoaders.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "ofPlatform.h"

void ofAdviseHugePages(void* bytes, size_t size) { ofPlatformAdviseHugePages(bytes, size); }

namespace {

// Refuses a header size before any pixel memory is taken. The side tests run first, so the product
// is only formed from sides of at most OF_IMAGE_MAX_SIDE. Example: 4000 x 3000 x 3 is 36,000,000
// bytes and passes, while 20000 x 20000 x 3 is 1.2e9 bytes, over 1 GiB, and is refused.
bool checkSize(long w, long h, int channels, char* message, size_t messageSize) {
  if (w <= 0 || h <= 0) {
    std::snprintf(message, messageSize, "the header gives an empty size %ld x %ld", w, h);
    return false;
  }
  if (w > OF_IMAGE_MAX_SIDE || h > OF_IMAGE_MAX_SIDE ||
      static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels) >
          OF_IMAGE_MAX_BYTES) {
    std::snprintf(message, messageSize, "%ld x %ld pixels is too large (at most %d a side, %zu MB)",
                  w, h, OF_IMAGE_MAX_SIDE, OF_IMAGE_MAX_BYTES >> 20);
    return false;
  }
  return true;
}

// ---- PNG in -------------------------------------------------------------------

struct PngJob {
  png_structp png = nullptr;
  png_infop info = nullptr;
  // The whole file in memory; pos is the read cursor into it and never passes size.
  const unsigned char* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  // Owned by the job until ofDecodePng hands it to out; rows is only a per-row pointer table,
  // freed after every decode.
  unsigned char* pixels = nullptr;
  png_bytep* rows = nullptr;
  int width = 0, height = 0, channels = 0;
  char message[256] = "";
};

void pngRead(png_structp png, png_bytep out, size_t n) {
  auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
  // Written as n > size - pos rather than pos + n > size, so a huge n cannot wrap the sum;
  // png_error never returns, so memcpy never reads past the end.
  if (n > job->size - job->pos) png_error(png, "the file is truncated");
  std::memcpy(out, job->data + job->pos, n);
  job->pos += n;
}

void pngError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::snprintf(job->message, sizeof job->message, "%s", message);
  // Returns to the setjmp in runPngDecode, which then returns 0 with the message kept in the job.
  png_longjmp(png, 1);
}

// Warnings are dropped; only errors stop a decode.
void pngWarning(png_structp, png_const_charp) {}

// Returns 1 with job->pixels filled, or 0 with job->message set.
int runPngDecode(PngJob* job) {
  // Reached a second time, with nonzero, after any png_error or pngError jump.
  if (setjmp(png_jmpbuf(job->png))) return 0;
  png_set_read_fn(job->png, job, pngRead);
  // Makes libpng itself refuse wider or taller headers while reading IHDR, before the transforms
  // below are set up.
  png_set_user_limits(job->png, OF_IMAGE_MAX_SIDE, OF_IMAGE_MAX_SIDE);
  png_read_info(job->png, job->info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colorType = 0;
  png_get_IHDR(job->png, job->info, &w, &h, &depth, &colorType, nullptr, nullptr, nullptr);

  // Everything comes out as 8-bit grey, RGB or RGBA.
  if (depth == 16) png_set_strip_16(job->png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(job->png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(job->png);
  // A tRNS chunk turns palette and RGB pictures into RGBA, and grey into grey+alpha.
  const bool transparency = png_get_valid(job->png, job->info, PNG_INFO_tRNS) != 0;
  if (transparency) png_set_tRNS_to_alpha(job->png);
  // Grey+alpha has two channels, which the output does not allow, so it becomes RGBA; plain grey
  // without tRNS stays one channel.
  if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA || (colorType == PNG_COLOR_TYPE_GRAY && transparency))
    png_set_gray_to_rgb(job->png);
  // Makes png_read_image run all interlace passes, so each row ends up complete.
  png_set_interlace_handling(job->png);
  // Applies the transforms, so the channel count and row size read below are those of the output,
  // not the file.
  png_read_update_info(job->png, job->info);

  const int channels = png_get_channels(job->png, job->info);
  // Checked again here because transforms can raise the channel count above the IHDR guess made in
  // ofDecodePng.
  if (!checkSize(static_cast<long>(w), static_cast<long>(h), channels, job->message,
                 sizeof job->message))
    return 0;
  const size_t stride = static_cast<size_t>(w) * static_cast<size_t>(channels);
  // Guards the buffer layout: every row must be exactly width * channels bytes, or png_read_image
  // would write outside its row.
  if (png_get_rowbytes(job->png, job->info) != stride) png_error(job->png, "unexpected row size");
  job->pixels = new (std::nothrow) unsigned char[stride * h];
  if (job->pixels) ofAdviseHugePages(job->pixels, stride * h);
  job->rows = new (std::nothrow) png_bytep[h];
  if (!job->pixels || !job->rows) {
    std::snprintf(job->message, sizeof job->message, "not enough memory for %u x %u pixels", w, h);
    return 0;
  }
  // Each row pointer goes into the single packed buffer, top row first.
  for (png_uint_32 y = 0; y < h; y++) job->rows[y] = job->pixels + y * stride;
  png_read_image(job->png, job->rows);
  job->width = static_cast<int>(w);
  job->height = static_cast<int>(h);
  job->channels = channels;
  return 1;
}

// ---- JPEG in ------------------------------------------------------------------

struct JpegError {
  // Must stay the first member, so the jpeg_error_mgr pointer in cinfo->err can be cast back to
  // the whole JpegError.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Formats libjpeg's message into err->message, then jumps back to the setjmp of the running decode
// or encode.
void jpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Corrupt or missing data is only a warning to libjpeg, which then fills the
// rest of the picture with grey; here it is an error. Harmless quirks of
// real files stay warnings, and say nothing.
void jpegEmitMessage(j_common_ptr cinfo, int level) {
  // Level -1 is a warning; higher levels are trace messages and are dropped.
  if (level != -1) return;
  const int code = cinfo->err->msg_code;
  if (code == JWRN_EXTRANEOUS_DATA || code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM) return;
  jpegErrorExit(cinfo);
}

// A progressive file can ask for endless scans of nothing; a real one has a few dozen.
constexpr int kMaxJpegScans = 500;
void jpegProgress(j_common_ptr cinfo) {
  // The progress struct type is shared with compression, so only a decompressor has a scan count.
  if (!cinfo->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "more than %d scans", kMaxJpegScans);
    std::longjmp(err->jump, 1);
  }
}

struct JpegJob {
  jpeg_decompress_struct cinfo;
  JpegError err;
  jpeg_progress_mgr progress;
  const unsigned char* data = nullptr;
  size_t size = 0;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0, channels = 0;
};

int runJpegDecode(JpegJob* job) {
  j_decompress_ptr cinfo = &job->cinfo;
  // jpeg_std_error fills in the default handlers; the two that follow replace exit and warning
  // handling.
  cinfo->err = jpeg_std_error(&job->err.mgr);
  job->err.mgr.error_exit = jpegErrorExit;
  job->err.mgr.emit_message = jpegEmitMessage;
  job->err.message[0] = '\0';
  // Set before jpeg_create_decompress, so an error during creation already lands here.
  if (setjmp(job->err.jump)) return 0;
  jpeg_create_decompress(cinfo);
  job->progress.progress_monitor = jpegProgress;
  cinfo->progress = &job->progress;
  jpeg_mem_src(cinfo, job->data, static_cast<unsigned long>(job->size));
  jpeg_read_header(cinfo, TRUE);

  int decoded = 3;
  if (cinfo->jpeg_color_space == JCS_GRAYSCALE) {
    cinfo->out_color_space = JCS_GRAYSCALE;
    decoded = 1;
  } else if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK) {
    cinfo->out_color_space = JCS_CMYK;
    decoded = 4;
  } else {
    cinfo->out_color_space = JCS_RGB;
  }
  // Checked with the channels actually decoded, so a CMYK picture is charged 4 bytes a pixel.
  if (!checkSize(static_cast<long>(cinfo->image_width), static_cast<long>(cinfo->image_height),
                 decoded, job->err.message, sizeof job->err.message))
    return 0;
  jpeg_start_decompress(cinfo);
  // No scaling is requested, so output size equals image size.
  const size_t w = cinfo->output_width;
  const size_t h = cinfo->output_height;
  const size_t stride = w * static_cast<size_t>(decoded);
  job->pixels = new (std::nothrow) unsigned char[stride * h];
  if (job->pixels) ofAdviseHugePages(job->pixels, stride * h);
  if (!job->pixels) {
    std::snprintf(job->err.message, sizeof job->err.message,
                  "not enough memory for %zu x %zu pixels", w, h);
    return 0;
  }
  // Up to 16 rows a call; libjpeg may fill fewer, so each pass restarts from output_scanline.
  // Example: a height of 40 takes 16, 16, then 8 rows.
  JSAMPROW rows[16];
  while (cinfo->output_scanline < h) {
    const size_t first = cinfo->output_scanline;
    const size_t n = h - first < 16 ? h - first : 16;
    for (size_t i = 0; i < n; i++) rows[i] = job->pixels + (first + i) * stride;
    jpeg_read_scanlines(cinfo, rows, static_cast<JDIMENSION>(n));
  }
  if (decoded == 4) {
    // Adobe writes CMYK inverted: each channel is already 255 - ink.
    unsigned char* out = job->pixels;
    // Compacts 4-byte pixels to 3 bytes in place; the write position trails the read. For pixel 1,
    // bytes 4 to 7 are read and bytes 3 to 5 written, and byte 4 is overwritten only after it was
    // read.
    for (size_t i = 0; i < w * h; i++) {
      const unsigned char* p = job->pixels + i * 4;
      const unsigned k = p[3];
      // Example: a value of 200 with K at 128 gives 200 * 128 / 255 = 100.
      out[0] = static_cast<unsigned char>(p[0] * k / 255);
      out[1] = static_cast<unsigned char>(p[1] * k / 255);
      out[2] = static_cast<unsigned char>(p[2] * k / 255);
      out += 3;
    }
  }
  job->width = static_cast<int>(w);
  job->height = static_cast<int>(h);
  // The buffer stays sized for 4 bytes a pixel, but only the first w * h * 3 bytes are meaningful.
  job->channels = decoded == 4 ? 3 : decoded;
  return 1;
}

// ---- out ----------------------------------------------------------------------

// Opens @p path for writing and remembers whether it was there before, so a
// failed write removes only a file it created.
struct OutFile {
  FILE* file = nullptr;
  bool existed = false;
};

bool openOut(const std::string& path, OutFile& out, std::string& reason) {
  struct stat before;
  // Recorded before fopen, since "wb" creates the file and it would always exist afterwards.
  out.existed = stat(path.c_str(), &before) == 0;
  out.file = std::fopen(path.c_str(), "wb");
  if (!out.file) reason = std::strerror(errno);
  return out.file != nullptr;
}

bool closeOut(const std::string& path, OutFile& out, bool ok, std::string& reason) {
  // Read before fclose, as the stream cannot be queried once closed.
  const bool streamFailed = std::ferror(out.file) != 0;
  // Only a write that had succeeded takes this reason, so an earlier, more specific reason is
  // kept.
  if ((std::fclose(out.file) != 0 || streamFailed) && ok) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (!ok && !out.existed) std::remove(path.c_str());
  return ok;
}

struct JpegWriteJob {
  jpeg_compress_struct cinfo;
  JpegError err;
  FILE* file = nullptr;
  const unsigned char* pixels = nullptr;
  unsigned char* row = nullptr;  // an RGB copy of an RGBA row
  int width = 0, height = 0, channels = 0, quality = 90;
};

int runJpegEncode(JpegWriteJob* job) {
  j_compress_ptr cinfo = &job->cinfo;
  cinfo->err = jpeg_std_error(&job->err.mgr);
  job->err.mgr.error_exit = jpegErrorExit;
  // A captureless lambda converts to the function pointer libjpeg expects; warnings are then never
  // printed.
  job->err.mgr.output_message = [](j_common_ptr) {};
  if (setjmp(job->err.jump)) return 0;
  jpeg_create_compress(cinfo);
  jpeg_stdio_dest(cinfo, job->file);
  cinfo->image_width = static_cast<JDIMENSION>(job->width);
  cinfo->image_height = static_cast<JDIMENSION>(job->height);
  // Grey stays one channel; three and four channels are written as RGB.
  cinfo->input_components = job->channels == 1 ? 1 : 3;
  cinfo->in_color_space = job->channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(cinfo);
  // TRUE keeps the quantisation tables within baseline JPEG limits.
  jpeg_set_quality(cinfo, job->quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  const size_t stride = static_cast<size_t>(job->width) * static_cast<size_t>(job->channels);
  while (cinfo->next_scanline < cinfo->image_height) {
    const unsigned char* src = job->pixels + cinfo->next_scanline * stride;
    // libjpeg's row type is non-const, but input rows are only read.
    JSAMPROW row = const_cast<JSAMPROW>(src);
    if (job->channels == 4) {
      // Alpha is dropped by copying the first three bytes of each pixel into the scratch row.
      for (int x = 0; x < job->width; x++) std::memcpy(job->row + x * 3, src + x * 4, 3);
      row = job->row;
    }
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return 1;
}

}  // namespace

bool ofDecodePng(const unsigned char* data, size_t size, ofDecodedPixels& out,
                 std::string& reason) {
  // Eight bytes is the PNG signature length.
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    reason = "not a PNG file (wrong signature)";
    return false;
  }
  // The size first, from IHDR itself: the chunks before the pixels need not be read.
  if (size >= 26 && std::memcmp(data + 12, "IHDR", 4) == 0) {
    auto be32 = [](const unsigned char* p) {
      return (static_cast<long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    };
    const int colorType = data[25];
    // Colour type 0 is grey, 2 RGB and 3 palette (expanded to RGB); types 4 and 6, which carry
    // alpha, count as 4.
    const int channels = colorType == 0 ? 1 : colorType == 2 || colorType == 3 ? 3 : 4;
    char message[256];
    if (!checkSize(be32(data + 16), be32(data + 20), channels, message, sizeof message)) {
      reason = message;
      return false;
    }
  }
  PngJob job;
  job.data = data;
  job.size = size;
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, pngError, pngWarning);
  if (job.png) job.info = png_create_info_struct(job.png);
  // Short-circuits, so runPngDecode runs only when both libpng structs exist.
  const bool ok = job.png && job.info && runPngDecode(&job) == 1;
  // Passing null for a struct that was never made lets the call skip it.
  png_destroy_read_struct(job.png ? &job.png : nullptr, job.info ? &job.info : nullptr, nullptr);
  delete[] job.rows;
  if (!ok) {
    delete[] job.pixels;
    // An empty message means a struct could not be created and no decode ran.
    reason = job.message[0] ? job.message : "libpng could not start";
    return false;
  }
  out.width = job.width;
  out.height = job.height;
  out.channels = job.channels;
  out.bytes.reset(job.pixels);
  return true;
}

bool ofDecodeJpeg(const unsigned char* data, size_t size, ofDecodedPixels& out,
                  std::string& reason) {
  // SOI marker FF D8, then the FF starting the next marker.
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) {
    reason = "not a JPEG file (wrong signature)";
    return false;
  }
  auto* job = new (std::nothrow) JpegJob();
  if (!job) {
    reason = "not enough memory";
    return false;
  }
  // Zeroed so that jpeg_destroy_decompress has nothing to free if creation never ran.
  std::memset(&job->cinfo, 0, sizeof job->cinfo);
  job->data = data;
  job->size = size;
  const bool ok = runJpegDecode(job) == 1;
  jpeg_destroy_decompress(&job->cinfo);
  if (!ok) {
    delete[] job->pixels;
    reason = job->err.message[0] ? job->err.message : "libjpeg failed";
  } else {
    out.width = job->width;
    out.height = job->height;
    out.channels = job->channels;
    out.bytes.reset(job->pixels);
  }
  delete job;
  return ok;
}

bool ofEncodePng(const std::string& path, const unsigned char* pixels, int width, int height,
                 int channels, std::string& reason) {
  OutFile out;
  if (!openOut(path, out, reason)) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  // Any channel count other than 1 or 3 is written as RGBA.
  image.format = channels == 1 ? PNG_FORMAT_GRAY : channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  // Row stride 0 lets libpng derive it from width and format.
  bool ok = png_image_write_to_stdio(&image, out.file, 0, pixels, 0, nullptr) != 0;
  if (!ok) reason = image.message;
  png_image_free(&image);
  return closeOut(path, out, ok, reason);
}

bool ofEncodeJpeg(const std::string& path, const unsigned char* pixels, int width, int height,
                  int channels, int quality, std::string& reason) {
  OutFile out;
  if (!openOut(path, out, reason)) return false;
  auto* job = new (std::nothrow) JpegWriteJob();
  // Scratch row for dropping alpha, sized for 3 bytes a pixel.
  unsigned char* row = new (std::nothrow) unsigned char[static_cast<size_t>(width) * 3];
  bool ok = false;
  if (job && row) {
    std::memset(&job->cinfo, 0, sizeof job->cinfo);
    job->file = out.file;
    job->pixels = pixels;
    job->row = row;
    job->width = width;
    job->height = height;
    job->channels = channels;
    // Clamped to libjpeg's range, for example 120 becomes 100 and -5 becomes 0.
    job->quality = quality < 0 ? 0 : quality > 100 ? 100 : quality;
    ok = runJpegEncode(job) == 1;
    if (!ok) reason = job->err.message;
    jpeg_destroy_compress(&job->cinfo);
  } else {
    reason = "not enough memory";
  }
  delete[] row;
  delete job;
  // Still called on allocation failure; ok is false, so a file it created is removed.
  return closeOut(path, out, ok, reason);
}
