// Writes the four sound cues as WAV files, to listen to and measure them.
// Usage: cue-wav OUTDIR   (writes step.wav, death.wav, hit.wav and pickup.wav there)

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

#include "cue_notes.h"

namespace coilrun {
namespace {

void PutU16(std::ostream& out, std::uint16_t value) {
    out.put(static_cast<char>(value & 0xFF));
    out.put(static_cast<char>(value >> 8));
}

void PutU32(std::ostream& out, std::uint32_t value) {
    PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

// 16-bit mono PCM WAV, every field little-endian:
//   0 "RIFF"   4 u32 36 + data bytes   8 "WAVE"
//  12 "fmt "  16 u32 16  20 u16 1 (PCM)  22 u16 1 channel  24 u32 sample rate
//  28 u32 bytes per second  32 u16 2 bytes per frame  34 u16 16 bits
//  36 "data"  40 u32 data bytes  44 the samples
bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
              int sampleRate) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    PutU32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, 1);
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (std::int16_t sample : samples) {
        PutU16(out, static_cast<std::uint16_t>(sample));
    }
    out.close();
    return static_cast<bool>(out);
}

int Run(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: cue-wav OUTDIR\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    struct Output {
        Cue cue;
        std::string_view file;
    };
    static constexpr Output kOutputs[] = {{Cue::Step, "step.wav"},
                                          {Cue::Death, "death.wav"},
                                          {Cue::Hit, "hit.wav"},
                                          {Cue::Pickup, "pickup.wav"}};
    for (const Output& output : kOutputs) {
        const std::filesystem::path path = directory / output.file;
        if (!WriteWav(path, RenderCue(output.cue, kCueSampleRate), kCueSampleRate)) {
            std::cerr << "cue-wav: cannot write " << path.string() << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace
}  // namespace coilrun

int main(int argc, char** argv) {
    return coilrun::Run(argc, argv);
}
