#pragma once
// MTRand: a Mersenne-Twister generator (MT19937, 32-bit outputs).
//
// Seeding walks the linear congruential generator s -> 69069 s + 1, two steps per state word:
// each word joins the upper half of s with the upper half of 69069 s (without the + 1). This is
// not the classic 1998 initialisation, which takes the upper half of 69069 s + 1: the two agree
// until that + 1 carries into bit 16 in some word, so roughly one seed in a hundred gives a
// different sequence, and none gives std::mt19937's sequence for the same seed. The state
// transition and output tempering are the published MT19937 ones, and a state set from outside
// (setStateText, load) continues exactly like std::mt19937 from that state.
//
// Threads: an MTRand belongs to one user and is not shared between threads. instance() is created
// safely on first use from any thread, but drawing from it is for one thread at a time.
// For a random seed from any thread use randomDeviceValue() (RandomDevice.h).

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

class MTRand
{
public:
    static constexpr int N = 624;       ///< words of state
    static constexpr int SAVE = N + 1;  ///< words taken by save()/load(): the state and `left`

    /// Seeds from the current time (timeSeed()); the explicit-seed flag is clear.
    MTRand();

    /// Fills the state from s and reloads. setFlag true marks the generator as explicitly seeded
    /// (the mark stays until the generator is replaced). Forgets a kept Gaussian spare.
    void seed(uint32_t s, bool setFlag = false);

    /// One process-wide generator, default-constructed on first use.
    static MTRand& instance();

    /// The MT19937 state transition over all N words; the next draw takes the first word.
    void reload();

    /// Draws the next 32-bit output (reloading when the state is used up) and tempers it.
    uint32_t randInt();

    /// A Gaussian draw, mean 0, standard deviation 1, by the polar method: two uniform values
    /// u * 2 - 1 with u = randInt() / (2^32 - 1); pairs outside the unit circle (or at its centre)
    /// are drawn again; returns u1 * f and keeps u2 * f as the spare that the next call returns,
    /// with f = sqrt(-2 ln s / s), s = u1^2 + u2^2.
    double randNorm();

    /// True when seed() was called with setFlag.
    bool isExplicitlySeeded() const { return m_explicitSeed; }

    /// A 32-bit seed from time() and clock(); a process-wide counter makes seeds taken within the
    /// same second differ. Thread-safe.
    static uint32_t timeSeed();
    /// The same from given values (the counter still advances).
    static uint32_t timeSeed(std::time_t t, std::clock_t c);

    /// The state as text: the N words, each followed by a tab, then `left`.
    std::string stateText() const;
    /// Reads a state written by stateText(). Returns false (and changes nothing) when the text is
    /// not N words and a count 0 .. N. Continues as std::mt19937 would from that state.
    bool setStateText(std::string_view text);

    /// Copies the N state words and `left` into out[0 .. SAVE-1].
    void save(uint32_t* out) const;
    /// Takes a state saved by save() (N words, then `left`); a `left` above N counts as N.
    void load(const uint32_t* in);

private:
    static constexpr int M = 397;

    uint32_t m_state[N];
    int m_pos = 0;              ///< index of the next word to draw
    int m_left = 0;             ///< words left before the next reload
    double m_spare = 0.0;       ///< kept second result of randNorm()
    bool m_hasSpare = false;
    bool m_explicitSeed = false;
};
