// The environment check at start-up: relative XDG folder variables are ignored (unset, or dropped
// from the lists), absolute ones stay as they are, and a relative HOME refuses the start.
#include "core/StartupEnvironment.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace StartupEnvironmentTests {

using Values = std::map<std::string, std::optional<std::string>>; // no value: unset

const char* const variables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"};

std::optional<std::string> current(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void apply(const Values& values)
{
    for (const auto& [name, value] : values) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

class StartupEnvironment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : variables)
            saved[name] = current(name);
    }
    void TearDown() override { apply(saved); }

    Values saved;
};

TEST_F(StartupEnvironment, RelativeXdgFoldersAreIgnoredAndARelativeHomeRefusesTheStart)
{
    struct Row
    {
        const char* what;
        Values given;
        Values after;
        bool refused;
    };
    const Row table[] = {
        {"absolute values stay",
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_DIRS", "/usr/share:/opt/share"}},
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_DIRS", "/usr/share:/opt/share"}},
         false},
        {"relative folders are unset",
         {{"HOME", "/home/u"},
          {"XDG_CONFIG_HOME", "config"},
          {"XDG_DATA_HOME", "./data"},
          {"XDG_CACHE_HOME", "../cache"},
          {"XDG_STATE_HOME", "state"},
          {"XDG_RUNTIME_DIR", "run"}},
         {{"HOME", "/home/u"},
          {"XDG_CONFIG_HOME", std::nullopt},
          {"XDG_DATA_HOME", std::nullopt},
          {"XDG_CACHE_HOME", std::nullopt},
          {"XDG_STATE_HOME", std::nullopt},
          {"XDG_RUNTIME_DIR", std::nullopt}},
         false},
        {"relative list entries are dropped",
         {{"HOME", "/home/u"}, {"XDG_CONFIG_DIRS", "etc:/etc/xdg::x/y"}, {"XDG_DATA_DIRS", "share:local"}},
         {{"HOME", "/home/u"}, {"XDG_CONFIG_DIRS", "/etc/xdg"}, {"XDG_DATA_DIRS", std::nullopt}},
         false},
        {"a relative home is refused", {{"HOME", "home/u"}, {"XDG_CACHE_HOME", "c"}},
         {{"HOME", "home/u"}, {"XDG_CACHE_HOME", std::nullopt}}, true},
        {"a dot is relative too", {{"HOME", "."}}, {{"HOME", "."}}, true},
        {"an unset home is left to the platform", {{"HOME", std::nullopt}}, {{"HOME", std::nullopt}}, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        apply(saved);
        apply(row.given);
        const std::string refusal = ::StartupEnvironment::prepare();
        EXPECT_EQ(!refusal.empty(), row.refused) << refusal;
        if (row.refused) {
            EXPECT_NE(refusal.find("HOME"), std::string::npos) << refusal;
            EXPECT_NE(refusal.find(*row.given.at("HOME")), std::string::npos) << refusal;
        }
        for (const auto& [name, value] : row.after)
            EXPECT_EQ(current(name.c_str()), value) << name;
    }
}

} // namespace StartupEnvironmentTests
