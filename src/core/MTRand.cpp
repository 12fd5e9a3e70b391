#include "core/MTRand.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>

namespace MTRandImpl {

// Folds the bytes of a value, in memory order, as h = h * 257 + byte.
template <typename T>
uint32_t hashBytes(const T& value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    uint32_t h = 0;
    for (unsigned char b : bytes)
        h = h * 257u + b;
    return h;
}

std::atomic<uint32_t> seedCounter{0};

inline const char* skipSpace(const char* p, const char* end)
{
    while (p != end && (*p == '\t' || *p == ' ' || *p == '\n' || *p == '\r'))
        ++p;
    return p;
}

} // namespace MTRandImpl

MTRand::MTRand()
{
    seed(timeSeed());
}

void MTRand::seed(uint32_t s, bool setFlag)
{
    if (setFlag)
        m_explicitSeed = true;
    m_spare = 0.0;
    m_hasSpare = false;
    for (uint32_t& word : m_state) {
        word = (s & 0xFFFF0000u) | ((69069u * s) >> 16);
        s = 69069u * s + 1u;
        s = 69069u * s + 1u;
    }
    reload();
}

MTRand& MTRand::instance()
{
    static MTRand generator;
    return generator;
}

void MTRand::reload()
{
    constexpr uint32_t upper = 0x80000000u;
    constexpr uint32_t lower = 0x7FFFFFFFu;
    constexpr uint32_t matrix = 0x9908B0DFu;
    for (int i = 0; i < N; ++i) {
        const uint32_t y = (m_state[i] & upper) | (m_state[(i + 1) % N] & lower);
        m_state[i] = m_state[(i + M) % N] ^ (y >> 1) ^ ((y & 1u) ? matrix : 0u);
    }
    m_pos = 0;
    m_left = N;
}

uint32_t MTRand::randInt()
{
    if (m_left == 0)
        reload();
    --m_left;
    uint32_t y = m_state[m_pos++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

double MTRand::randNorm()
{
    if (m_hasSpare) {
        m_hasSpare = false;
        return m_spare;
    }
    constexpr double scale = 1.0 / 4294967295.0;
    double u1 = 0.0;
    double u2 = 0.0;
    double s = 0.0;
    do {
        u1 = randInt() * scale * 2.0 - 1.0;
        u2 = randInt() * scale * 2.0 - 1.0;
        s = u1 * u1 + u2 * u2;
    } while (s >= 1.0 || s == 0.0); // s == 0 would give 0 * infinity
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    m_spare = u2 * f;
    m_hasSpare = true;
    return u1 * f;
}

uint32_t MTRand::timeSeed()
{
    return timeSeed(std::time(nullptr), std::clock());
}

uint32_t MTRand::timeSeed(std::time_t t, std::clock_t c)
{
    const uint32_t counter = MTRandImpl::seedCounter.fetch_add(1, std::memory_order_relaxed);
    return (MTRandImpl::hashBytes(t) + counter) ^ MTRandImpl::hashBytes(c);
}

std::string MTRand::stateText() const
{
    std::string text;
    text.reserve(static_cast<size_t>(N) * 11 + 4);
    char buf[16];
    for (uint32_t word : m_state) {
        const auto r = std::to_chars(buf, buf + sizeof buf, word);
        text.append(buf, r.ptr);
        text.push_back('\t');
    }
    const auto r = std::to_chars(buf, buf + sizeof buf, m_left);
    text.append(buf, r.ptr);
    return text;
}

bool MTRand::setStateText(std::string_view text)
{
    uint32_t words[SAVE];
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    for (uint32_t& w : words) {
        p = MTRandImpl::skipSpace(p, end);
        const auto r = std::from_chars(p, end, w);
        if (r.ec != std::errc())
            return false;
        p = r.ptr;
    }
    if (MTRandImpl::skipSpace(p, end) != end || words[N] > uint32_t(N))
        return false;
    load(words);
    return true;
}

void MTRand::save(uint32_t* out) const
{
    if (!out)
        return;
    std::memcpy(out, m_state, sizeof m_state);
    out[N] = static_cast<uint32_t>(m_left);
}

void MTRand::load(const uint32_t* in)
{
    if (!in)
        return;
    std::memcpy(m_state, in, sizeof m_state);
    // A count beyond the state would read past it; treat it as a fresh state.
    m_left = in[N] > uint32_t(N) ? N : static_cast<int>(in[N]);
    m_pos = N - m_left;
}
