// kelpplay.hpp: a header-only C++17 face of kelpplay.h. kp::Player owns a kp_player (moved,
// never copied, closed by its destructor); failures throw kp::Error, which carries the C
// interface's code and sentence; buffers are spans (C++20) or pointer and frame count, names
// string views. Everything else is the C interface's: see kelpplay.h for units, ranges and
// the thread rule, and get() for what this face leaves out (the tick callback).
//
//     kp::Player song("song.xm");
//     song.setRate(48000);
//     std::vector<float> frames(2 * 1024);
//     while (std::size_t got = song.render(frames.data(), 1024))
//         writeSomewhere(frames.data(), got);
#ifndef KELPPLAY_HPP
#define KELPPLAY_HPP

#include "kelpplay.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#if __has_include(<span>) && __cplusplus >= 202002L
#include <span>
#endif

namespace kp {

class Error : public std::runtime_error {
public:
    explicit Error(int code) : std::runtime_error(kp_error_string(code)), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

namespace detail {
inline void check(int code)
{
    if (code != KP_OK)
        throw Error(code);
}

// Opens a player with open(&error), throwing the error when it fails.
template <typename Open> kp_player* opened(Open open)
{
    int error = KP_OK;
    kp_player* player = open(&error);
    if (!player)
        throw Error(error);
    return player;
}

inline std::string_view view(const char* text) noexcept
{
    return text ? std::string_view(text) : std::string_view();
}
} // namespace detail

class Player {
public:
    // Opens the module file at path.
    explicit Player(const std::string& path)
        : player_(detail::opened([&](int* error) { return kp_open_file(path.c_str(), error); }))
    {}
    // Loads a module from bytes, which may go once this returns.
    Player(const void* data, std::size_t size)
        : player_(detail::opened([&](int* error) { return kp_open_memory(data, size, error); }))
    {}
#ifdef __cpp_lib_span
    explicit Player(std::span<const std::byte> bytes) : Player(bytes.data(), bytes.size())
    {}
#endif

    Player(Player&& other) noexcept : player_(std::exchange(other.player_, nullptr))
    {}
    Player& operator=(Player&& other) noexcept
    {
        std::swap(player_, other.player_);
        return *this;
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player()
    {
        kp_close(player_);
    }

    kp_player* get() const noexcept
    {
        return player_;
    }
    // What a file cut short lacks; empty for a whole file.
    std::string_view warning() const noexcept
    {
        return detail::view(kp_warning(player_));
    }

    // Rendering: interleaved stereo, frames written returned (fewer only at the song's end).
    std::size_t render(std::int16_t* out, std::size_t frames)
    {
        return kp_render_s16(player_, out, frames);
    }
    std::size_t render(float* out, std::size_t frames)
    {
        return kp_render_f32(player_, out, frames);
    }
#ifdef __cpp_lib_span
    // As many whole frames as the span holds.
    std::size_t render(std::span<std::int16_t> out)
    {
        return render(out.data(), out.size() / 2);
    }
    std::size_t render(std::span<float> out)
    {
        return render(out.data(), out.size() / 2);
    }
#endif
    std::uint64_t clippedSamples() const noexcept
    {
        return kp_clipped_samples(player_);
    }
    double peak() const noexcept
    {
        return kp_peak(player_);
    }

    void setRate(int rate)
    {
        detail::check(kp_set_rate(player_, rate));
    }
    int rate() const noexcept
    {
        return kp_get_rate(player_);
    }
    void setLoops(int loops)
    {
        detail::check(kp_set_loops(player_, loops));
    }
    int loops() const noexcept
    {
        return kp_get_loops(player_);
    }
    std::int64_t durationFrames()
    {
        return kp_duration_frames(player_);
    }
    double durationSeconds()
    {
        return kp_duration_seconds(player_);
    }

    void seekFrame(std::int64_t frame)
    {
        detail::check(kp_seek_frame(player_, frame));
    }
    void seekSeconds(double seconds)
    {
        detail::check(kp_seek_seconds(player_, seconds));
    }
    void seekOrder(int order, int row = 0)
    {
        detail::check(kp_seek_order(player_, order, row));
    }

    kp_position position() const
    {
        kp_position at;
        detail::check(kp_get_position(player_, &at));
        return at;
    }
    kp_channel_state channel(int channel) const
    {
        kp_channel_state state;
        detail::check(kp_get_channel(player_, channel, &state));
        return state;
    }

    void setMute(int channel, bool muted)
    {
        detail::check(kp_set_mute(player_, channel, muted ? 1 : 0));
    }
    bool muted(int channel) const noexcept
    {
        return kp_get_mute(player_, channel) == 1;
    }
    void setGain(double gain)
    {
        detail::check(kp_set_gain(player_, gain));
    }
    double gain() const noexcept
    {
        return kp_get_gain(player_);
    }
    void setStereoSeparation(int percent)
    {
        detail::check(kp_set_stereo_separation(player_, percent));
    }
    int stereoSeparation() const noexcept
    {
        return kp_get_stereo_separation(player_);
    }
    void setInterpolation(int interpolation)
    {
        detail::check(kp_set_interpolation(player_, interpolation));
    }
    int interpolation() const noexcept
    {
        return kp_get_interpolation(player_);
    }
    void setProfile(int profile)
    {
        detail::check(kp_set_profile(player_, profile));
    }
    int profile() const noexcept
    {
        return kp_get_profile(player_);
    }

    kp_module_info info() const
    {
        kp_module_info module;
        detail::check(kp_get_module_info(player_, &module));
        return module;
    }
    std::string_view title() const
    {
        return detail::view(info().title);
    }
    // Empty, or -1 samples, out of range; instruments and samples count from 1.
    std::string_view instrumentName(int instrument) const noexcept
    {
        return detail::view(kp_instrument_name(player_, instrument));
    }
    int instrumentSamples(int instrument) const noexcept
    {
        return kp_instrument_samples(player_, instrument);
    }
    std::string_view sampleName(int instrument, int sample) const noexcept
    {
        return detail::view(kp_sample_name(player_, instrument, sample));
    }

private:
    kp_player* player_;
};

inline std::string_view versionString() noexcept
{
    return kp_version_string();
}

} // namespace kp

#endif // KELPPLAY_HPP
