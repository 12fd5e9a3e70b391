// A plain randomized fuzz run over the XML reading paths: the platform parser, one record's
// loadFromString, a schema table and a whole settings profile. Seed documents are mutated (byte
// flips, truncation, duplication, deep nesting, huge attribute values, document-type and entity
// text, stray markup); every input must be answered by loading or by the documented refusals
// (XmlParseError, InvalidXMLException), never by a crash, a hang or another exception. What the
// parser accepts must also be written back in a form that parses to the same text again.
//
// The run is deterministic (fixed seed and count), so a failure reported with its input number
// reproduces. A watchdog aborts with that number when one input runs for a minute.
#include "SettingsLayerFixture.h"

#include "Engine/settings/ScopedCLocale.h"
#include "core/NMException.h"
#include "platform/xml/XmlDocument.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <iterator>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace XmlFuzzTestHelpers {

using namespace SettingsLayerFixture;

constexpr int inputCount = 20000;
constexpr std::uint64_t fixedSeed = 0x4C554D4152454CULL;

// Texts that reach the parser's and the readers' corners when spliced in anywhere.
const std::vector<std::string>& tokens()
{
    static const std::vector<std::string> list = {
        "<!DOCTYPE Harvelin [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>",
        "<!DOCTYPE Harvelin SYSTEM \"file:///etc/passwd\">",
        "<!ENTITY x SYSTEM \"/etc/passwd\">", "&a;", "&b;", "&x;", "&unknown;", "&amp", "&#0;", "&#x0;",
        "&#xD800;", "&#1114112;", "&#99999999999999;", "&#x;", "&#65;", "&lt;&gt;&quot;&apos;",
        "<![CDATA[<x>]]>", "]]>", "<!--", "-->", "<!-- a -- b -->", "<?xml version=\"1.0\"?>", "<?pi data?>",
        std::string(1, '\0'), "\xEF\xBB\xBF", "\xC0\x80", "\xFF\xFE", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\r",
        "\r\n", "\t", "\"", "'", "<", ">", "/>", "</Harvelin>", "<Harvelin>", "</>", "<a b=c>",
        " releaseVersion=\"8\"", " releaseVersion=\"-2147483649\"", " releaseVersion=\"99999999999\"",
        " current=\"\"", " name=\"\"", " x=\"1\" x=\"2\"", " xmlns:a=\"urn:a\"", " a:b=\"c\"",
        "<ColorGradient name=\"F\" useGenerator=\"true\" generator=\"-7\" gamma=\"-1e308\"/>",
        "<Sliders><Slider pos=\"nan\" r=\"inf\" g=\"-inf\" b=\"1e400\" color=\"-1\"/></Sliders>",
        "<LinkedColors><Color name=\"Selected\" value=\"zz\" width=\"-3\"/></LinkedColors>",
        "<Hidden h0=\"\" h1=\"Lumarel Video\"/>", "<Unhidden h0=\"Lumarel Video\"/>", "<CategoryOrder w0=\"\"/>",
        "<ContentDescription timeZoom=\"\" colorMap=\"x\"/>", "<ColorGradientTable current=\"Nope\"/>",
        "<Freq a1Freq=\"0\" notation=\"99\"/>", "<LinLog scaleMode=\"7\" requiredMin=\"-5\" requiredMax=\"1e300\"/>",
        "<ImageExport videoResolution=\"-1\" sourceMode=\"4\"><lastRequestedSize cx=\"-9\" cy=\"\"/></ImageExport>",
    };
    return list;
}

// Numbers a reader may choke on.
const std::vector<std::string>& oddValues()
{
    static const std::vector<std::string> list = {
        "",     "nan", "inf",  "-inf", "1e400", "-1e400", "1e-400", "99999999999999999999999",
        "-2147483649", "4294967296", "0x10", " 12", "12abc", "-0", "1,5", "true", "TRUE", "\xE2\x80\x8F",
    };
    return list;
}

class Mutator
{
public:
    explicit Mutator(std::uint64_t seed) : m_random(seed) {}

    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }
    bool chance(int percent) { return int(below(100)) < percent; }

    std::string mutate(std::string text)
    {
        const std::size_t steps = 1 + below(2);
        for (std::size_t i = 0; i < steps; ++i)
            mutateOnce(text);
        return text;
    }

private:
    // A length for huge values: mostly up to 16 KiB, now and then up to a mebibyte.
    std::size_t hugeLength() { return std::size_t(1) << below(chance(2) ? 21 : 15); }

    // A place just before a "<" at or after `from` (the end when there is none), so that slices
    // between two such places are mostly whole elements.
    std::size_t markupBoundary(const std::string& text, std::size_t from)
    {
        const std::size_t at = text.find('<', from);
        return at == std::string::npos ? text.size() : at;
    }

    void mutateOnce(std::string& text)
    {
        // Weights: the kinds that keep the document well-formed come up more often, so that
        // most inputs get past the parser to the records' readers.
        static const int kinds[] = {0, 1, 2, 2, 3, 4, 5, 5, 6, 6, 6, 7, 7};
        const std::size_t at = below(text.size() + 1);
        switch (kinds[below(std::size(kinds))]) {
        case 0: // byte flips
            for (std::size_t n = 1 + below(4); n > 0 && !text.empty(); --n)
                text[below(text.size())] ^= char(1 + below(255));
            break;
        case 1: // truncation
            text.resize(at);
            break;
        case 2: { // duplication of a run of elements
            const std::size_t from = markupBoundary(text, at);
            const std::size_t to = markupBoundary(text, from + 1 + below(4096));
            const std::string slice = text.substr(from, to - from);
            text.insert(markupBoundary(text, below(text.size() + 1)), slice);
            break;
        }
        case 3: { // deletion of a run of elements, or of a few bytes
            const std::size_t from = chance(50) ? markupBoundary(text, at) : at;
            const std::size_t to = chance(50) ? markupBoundary(text, from + 1 + below(2048)) : from + below(16);
            text.erase(from, to > from ? to - from : 0);
            break;
        }
        case 4: { // deep nesting, balanced or not
            static const std::size_t depths[] = {50, 255, 256, 257, 1000, 20000};
            const std::size_t depth = depths[below(std::size(depths))];
            std::string open, close;
            for (std::size_t d = 0; d < depth; ++d) {
                open += "<n a=\"1\">";
                close += "</n>";
            }
            text.insert(markupBoundary(text, at), chance(70) ? open + close : open);
            break;
        }
        case 5: { // a huge attribute value
            const std::size_t quote = text.find("=\"", at);
            const std::string fill = chance(50) ? std::string(hugeLength(), chance(50) ? '9' : 'a')
                                                : repeat(chance(50) ? "&amp;" : "&#x10FFFF;", hugeLength() / 8 + 1);
            text.insert(quote == std::string::npos ? at : quote + 2, fill);
            break;
        }
        case 6: { // an odd number in place of a value
            const std::size_t quote = text.find("=\"", at);
            if (quote == std::string::npos)
                break;
            const std::size_t end = text.find('"', quote + 2);
            const std::string& value = oddValues()[below(oddValues().size())];
            text.replace(quote + 2, end == std::string::npos ? 0 : end - quote - 2, value);
            break;
        }
        default: { // document-type, entity and markup text spliced in, often into a value
            const std::size_t quote = text.find("=\"", at);
            const std::size_t where = chance(10) ? 0 : chance(50) && quote != std::string::npos ? quote + 2 : at;
            text.insert(where, tokens()[below(tokens().size())]);
            break;
        }
        }
    }

    static std::string repeat(const std::string& part, std::size_t count)
    {
        std::string out;
        out.reserve(part.size() * count);
        for (std::size_t i = 0; i < count; ++i)
            out += part;
        return out;
    }

    std::mt19937_64 m_random;
};

// Aborts the process, naming the input, when no input finished for a minute.
class Watchdog
{
public:
    Watchdog() : m_thread([this] { run(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void reached(int input) { m_input.store(input); }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        int seen = -1;
        while (!m_wake.wait_for(lock, std::chrono::seconds(60), [this] { return m_stop; })) {
            const int now = m_input.load();
            if (now == seen) {
                std::fprintf(stderr, "XmlFuzz: input %d did not finish within a minute\n", now);
                std::abort();
            }
            seen = now;
        }
    }

    std::atomic<int> m_input{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

// The seed documents: a small profile with a bit of every record, one colour-map record, the
// user's file as the layer writes it, and the whole built-in defaults.
std::vector<std::string> seedDocuments()
{
    std::vector<std::string> seeds;
    seeds.push_back(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Harvelin releaseVersion=\"7\" build=\"10106\" name=\"n\" tag=\"t\" included=\"2\">\n"
        "  <ContentDescription timeZoom=\"10.0s\"/>\n"
        "  <AmbitusDataTable current=\"Standard\"><Hidden h0=\"a\"/><Unhidden h0=\"b\"/>"
        "<CategoryOrder w0=\"c\" w1=\"d\"/></AmbitusDataTable>\n"
        "  <ColorGradientTable current=\"Mine\">\n"
        "    <ColorGradient name=\"Mine\" interpolateColors=\"2\" gamma=\"0.5\">\n"
        "      <Sliders><Slider pos=\"0.0\" r=\"0.1\" g=\"0.2\" b=\"0.3\"/><Slider pos=\"0.5\" color=\"16711680\"/>"
        "<Slider pos=\"1.0\" r=\"1.0\" g=\"1.0\" b=\"1.0\"/></Sliders>\n"
        "      <LinkedColors><Color name=\"Selected\" value=\"ADB6D1\"/></LinkedColors>\n"
        "    </ColorGradient>\n"
        "    <ColorGradient name=\"Gen\" useGenerator=\"true\" generator=\"0\" offset=\"0.5\" range=\"2.0\"/>\n"
        "    <Hidden h0=\"Gen\"/>\n"
        "  </ColorGradientTable>\n"
        "  <FontAndColorTable current=\"S\"><FontAndColorSchema name=\"S\" readOnly=\"true\"/></FontAndColorTable>\n"
        "  <Freq a1Freq=\"442.0\" notation=\"2\" useSharpAccidental=\"false\"/>\n"
        "  <LinLog scaleMode=\"1\" requiredMin=\"65.0\" requiredMax=\"4186.0\" adjustPianoKeys=\"true\"/>\n"
        "  <ImageExport baseName=\"shot\" videoFrameRate=\"25.0\"><lastRequestedSize cx=\"640\" cy=\"480\"/>"
        "<videoOutput baseName=\"v\"/></ImageExport>\n"
        "  <SettingsSchemaTable current=\"\"/>\n"
        "  <Unclaimed><!-- a comment -->text &amp; more<![CDATA[<raw>]]></Unclaimed>\n"
        "</Harvelin>");
    seeds.push_back("<ColorGradient name=\"One\" readOnly=\"true\" interpolateColors=\"0\">\n"
                    "  <Sliders>\n    <Slider pos=\"0.25\" r=\"0.5\" g=\"0.5\" b=\"0.5\"/>\n  </Sliders>\n"
                    "  <LinkedColors>\n    <Color name=\"PitchLine\" value=\"47B6F0\" width=\"3.0\"/>\n"
                    "  </LinkedColors>\n</ColorGradient>");
    {
        SettingsLayer layer;
        if (layer.loadDefaults()) {
            const std::string path = (TestEnv::makeTempDir("fuzzseed") + "/UserSettings.hv").toStdString();
            layer.saveUserFile(path);
            seeds.push_back(readFileText(QString::fromStdString(path)));
        }
    }
    seeds.push_back(readFileText(defaultsSource));
    return seeds;
}

// Parses a text the program wrote itself. A refusal here is a fault of the writer, not a
// documented refusal of the input, so it is reported as such.
XmlDocument parseWritten(const std::string& written)
{
    try {
        return XmlDocument::parse(written);
    } catch (const XmlParseError& e) {
        throw std::logic_error(std::string("the program's own text does not parse: ") + e.what() + "\n" + written);
    }
}

// Runs `load`; answers "" when it loaded or was refused as documented, else what went wrong.
template <class Load>
std::string outcomeOf(Load&& load)
{
    try {
        load();
    } catch (const XmlParseError&) {
    } catch (const InvalidXMLException&) {
    } catch (const std::exception& e) {
        return std::string(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
    if (ScopedCLocale::nestingCount() != 0)
        return "the C-locale scope was left open";
    return std::string();
}

} // namespace XmlFuzzTestHelpers

using namespace XmlFuzzTestHelpers;

TEST(XmlFuzz, MutatedDocumentsAreLoadedOrRefusedAsDocumented)
{
    const std::vector<std::string> seeds = seedDocuments();
    ASSERT_EQ(seeds.size(), 4u);
    ASSERT_FALSE(seeds.back().empty());

    Mutator mutator(fixedSeed);
    Watchdog watchdog;
    std::unique_ptr<SettingsLayer> layer;
    int failures = 0;
    int loadedByProfile = 0;
    for (int input = 0; input < inputCount && failures < 10; ++input) {
        watchdog.reached(input);
        // The whole defaults are large: mutate them now and then only.
        const std::string& seed = seeds[mutator.chance(2) ? 3 : mutator.below(3)];
        const std::string text = mutator.mutate(seed);
        const bool zeroTerminated = mutator.chance(10); // the text up to its first zero byte
        const std::size_t length = zeroTerminated ? 0 : text.size();
        const bool userMode = mutator.chance(50);
        const auto report = [&](const char* target, const std::string& what) {
            if (what.empty())
                return;
            ++failures;
            ADD_FAILURE() << "input " << input << " (" << target << "): " << what;
        };

        // The platform parser; what it accepts is written back in a form that reads the same.
        report("parser", outcomeOf([&] {
                   const XmlDocument document = XmlDocument::parse(text);
                   const std::string written = document.toString();
                   const std::string again = parseWritten(written).toString();
                   if (again != written)
                       throw std::logic_error("written text changes when read again:\n" + written + "\n--\n" + again);
               }));

        // One record, and a schema table reading a named child of the root.
        report("record", outcomeOf([&] {
                   SettingsLoadingScope mode(userMode);
                   ColorGradientModel map;
                   map.loadFromString(text.c_str(), nullptr, length);
                   std::string written;
                   map.saveToString(written);
                   parseWritten(written);
               }));
        report("table", outcomeOf([&] {
                   SettingsLoadingScope mode(userMode);
                   ColorGradientSchemaManager table;
                   table.loadFromString(text.c_str(), "ColorGradientTable", length);
                   if (table.currentSchema && table.currentSchema != &table.schemas.at(table.currentName))
                       throw std::logic_error("the current entry is not the entry of the current name");
               }));

        // A whole profile with every record registered; now and then it writes the user's file.
        if (!layer || input % 500 == 0)
            layer = std::make_unique<SettingsLayer>();
        report("profile", outcomeOf([&] {
                   SettingsLoadingScope mode(userMode);
                   if (layer->profile.loadFromString(text.c_str(), nullptr, length)) {
                       layer->profile.applyItems(!userMode);
                       ++loadedByProfile;
                   }
               }));
        if (input % 20 == 0)
            report("profile save", outcomeOf([&] {
                       Profile copy(layer->profile, false);
                       copy.storeItems(true, true);
                       std::string written;
                       copy.saveToString(written);
                       parseWritten(written);
                       Profile back;
                       if (!back.loadFromString(written.c_str(), nullptr, written.size()))
                           throw std::logic_error("the written profile does not load");
                   }));
        if (isSettingsLoading())
            report("flag", "the settings-loading flag was left set");
    }
    // Most mutations keep the documents well-formed, so a good share reaches the records' readers
    // (about a quarter with this seed); far fewer would mean the run only exercises refusals.
    EXPECT_GT(loadedByProfile, inputCount / 10);
}
