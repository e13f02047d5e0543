/*
 * Makes sine-wave files for the audio tests by running sox, lame and ffmpeg through the shell.
 * Callers ask canMake first and skip when a tool is absent; makeTone then has sox write a wav, and
 * for other formats encodes that wav and deletes it.
 */
#include "tests/platform/audio/sound_fixtures.h"

#include <cstdlib>
#include <sstream>

namespace engine::soundtest {
namespace {

bool haveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Inside single quotes the shell takes every character as it stands except the quote itself, which
// has to close, escape and reopen them: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// True only for exit status 0; the tool's own output is thrown away.
bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string soxTone(const std::string& out, const Tone& tone) {
    std::ostringstream cmd;
    // No dither, so that both channels of a stereo tone get the very same samples.
    cmd << "sox -D -n -r " << tone.sampleRate << " -c " << tone.channels << " -b 16 " << quoted(out)
        << " synth " << tone.seconds << " sine 440 vol " << kToneAmplitude;
    return cmd.str();
}

}  // namespace

std::string toolsFor(const std::string& extension) {
    if (extension == "mp3") return "sox and lame";
    if (extension == "m4a") return "sox and ffmpeg";
    return "sox";
}

bool canMake(const std::string& extension) {
    if (!haveProgram("sox")) return false;
    if (extension == "mp3") return haveProgram("lame");
    if (extension == "m4a") return haveProgram("ffmpeg");
    return true;
}

std::optional<std::string> makeTone(const testing_support::TempFolder& folder,
                                    const std::string& name, const Tone& tone) {
    const std::string out = folder.file(name);
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    if (tone.extension == "wav") {
        if (!run(soxTone(out, tone))) return std::nullopt;
        return out;
    }
    const std::string source = out + ".source.wav";
    if (!run(soxTone(source, tone))) return std::nullopt;
    std::string encode;
    if (tone.extension == "mp3") {
        encode = "lame --quiet " + quoted(source) + " " + quoted(out);
    } else {
        // Whatever is neither wav nor mp3 is encoded as AAC by ffmpeg.
        encode = "ffmpeg -hide_banner -loglevel error -y -i " + quoted(source) + " -c:a aac " +
                 quoted(out);
    }
    const bool ok = run(encode);
    // Removed before ok is looked at, so a failed encode leaves no source behind.
    std::filesystem::remove(source);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace engine::soundtest
