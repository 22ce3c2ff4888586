/*
 * Encodes interleaved samples to Ogg Vorbis in memory and decodes a file back. The encoder puts
 * the header packets on their own pages, feeds the samples in chunks, drains analysed blocks into
 * pages after each chunk and flushes at the end. It then frees the libvorbis and libogg state in
 * reverse order of setup.
 */
#include "Ogg.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <stdexcept>

#include "Render.h"

namespace {

void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

int Serial(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // Hashes the name and clears the top bit, so the serial is a non-negative int that is fixed per
  // name.
  return static_cast<int>(h & 0x7fffffff);
}

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const Pcm& pcm, float quality, const std::string& name) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, pcm.channels, kSampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("the Vorbis encoder refuses its settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, Serial(name));

  std::vector<std::uint8_t> out;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing right after the three headers puts them on pages of their own before any audio.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  auto drain = [&] {
    ogg_packet packet;
    // Each complete block is analysed and passed through bitrate management, and every packet it
    // releases is paged out as pages fill.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
  };
  const size_t frames = pcm.Frames();
  const size_t chunk = 4096;
  for (size_t at = 0; at < frames; at += chunk) {
    const size_t n = std::min(chunk, frames - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    // libvorbis takes one buffer per channel, so the interleaved samples are split out here.
    for (size_t i = 0; i < n; ++i)
      for (int c = 0; c < pcm.channels; ++c)
        buffer[c][i] = pcm.samples[(at + i) * static_cast<size_t>(pcm.channels) + static_cast<size_t>(c)];
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  // Writing 0 frames marks the end of input, so the last blocks are released for the final drain
  // and flush.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

Pcm DecodeOgg(const std::string& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) throw std::runtime_error(path + " is not Ogg Vorbis");
  Pcm pcm;
  // The channel count comes from the current link (-1).
  pcm.channels = ov_info(&file, -1)->channels;
  for (;;) {
    float** data = nullptr;
    int link = 0;
    long n = ov_read_float(&file, &data, 4096, &link);
    // OV_HOLE reports a gap in the data and is skipped; any other negative value is an error, and
    // 0 is the end.
    if (n == OV_HOLE) continue;
    if (n < 0) {
      ov_clear(&file);
      throw std::runtime_error(path + " is damaged");
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(data[c][i]);
  }
  ov_clear(&file);
  return pcm;
}
