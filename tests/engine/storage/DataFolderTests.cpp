/*
 * Checks how the data folder is chosen, from an override or from the user's environment, and when
 * it is created. Set and UseDefault only record the choice; Path creates the folder or throws, and
 * Ensure reports the same trouble as text. The choice and the environment variables are
 * process-wide, so EnvVar and the fixture put them back after each test.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <optional>

#include "TempFolder.h"

using engine::DataFolder;

namespace {

// Sets or unsets an environment variable for the life of the object.
class EnvVar {
public:
    // A null value removes the variable, while an empty string sets it to empty. The old value is
    // copied because setenv may overwrite what getenv points to.
    EnvVar(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    // Not copied: the name must outlive the object, as string literals do.
    const char* _name;
    // Empty when the variable was not set, so the destructor removes it again instead of leaving
    // an empty value.
    std::optional<std::string> _old;
};

class DataFolderTest : public storage_test::TempFolderTest {};

TEST_F(DataFolderTest, DefaultFollowsTheUsersEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        // An empty path means that neither variable gives a usable folder.
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/xdg", "/home/ann", "/srv/xdg/ragline"},
        {nullptr, "/home/ann", "/home/ann/.local/share/ragline"},
        {"", "/home/ann", "/home/ann/.local/share/ragline"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/ragline"},  // relative XDG is ignored
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(DataFolder::Default(), std::filesystem::path(c.expected));
    }
}

TEST_F(DataFolderTest, DefaultIsCreatedOnFirstUse) {
    EnvVar xdg("XDG_DATA_HOME", (Root() / "xdg").c_str());
    // Drops the override set by the fixture, which would otherwise win over the environment.
    DataFolder::UseDefault();
    EXPECT_FALSE(std::filesystem::exists(Root() / "xdg"));
    EXPECT_EQ(DataFolder::Path(), Root() / "xdg" / "ragline");
    EXPECT_TRUE(std::filesystem::is_directory(Root() / "xdg" / "ragline"));
}

TEST_F(DataFolderTest, NoEnvironmentAndNoOverrideIsAClearError) {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", nullptr);
    DataFolder::UseDefault();
    EXPECT_NE(DataFolder::Ensure().find("--data-dir"), std::string::npos);
    EXPECT_THROW(DataFolder::Path(), engine::DataFolderError);

    // An empty override is not a return to the default: it is an error with its own message.
    DataFolder::Set("");
    EXPECT_NE(DataFolder::Ensure().find("empty"), std::string::npos);
}

TEST_F(DataFolderTest, OverrideIsUsedAndCreatedWithItsParents) {
    const auto chosen = Root() / "a" / "b" / "saves";
    DataFolder::Set(chosen);
    // The number changes when another folder is set, so a holder of loaded data can notice the
    // switch.
    const uint64_t generation = DataFolder::Generation();
    EXPECT_FALSE(std::filesystem::exists(chosen)) << "nothing is created before first use";
    EXPECT_EQ(DataFolder::Path(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    EXPECT_EQ(DataFolder::File("Progress.json"), chosen / "Progress.json");
    EXPECT_EQ(DataFolder::File("/elsewhere/Progress.json"),
              std::filesystem::path("/elsewhere/Progress.json"));

    DataFolder::Set(Root() / "other");
    EXPECT_NE(DataFolder::Generation(), generation);
    EXPECT_EQ(DataFolder::Path(), Root() / "other");
}

TEST_F(DataFolderTest, RelativeOverrideIsTakenFromTheCurrentFolderAtSetTime) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(Root());
    DataFolder::Set("rel/./data");
    // Back to the old folder before Path() is asked, so the result proves that Set() resolved the
    // name. The "." part is dropped as well.
    std::filesystem::current_path(before);
    EXPECT_EQ(DataFolder::Path(), Root() / "rel" / "data");
}

TEST_F(DataFolderTest, UncreatableFolderGivesAMessageNamingIt) {
    storage_test::WriteText(Root() / "plain-file", "x");
    struct Case {
        std::filesystem::path folder;
        const char* why;
    };
    const Case cases[] = {
        {Root() / "plain-file" / "data", "below a file"},
        {Root() / "plain-file", "is a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DataFolder::Set(c.folder);
        const std::string error = DataFolder::Ensure();
        EXPECT_NE(error.find(c.folder.string()), std::string::npos) << error;
        try {
            DataFolder::Path();
            ADD_FAILURE() << "Path() should have thrown";
        } catch (const engine::DataFolderError& e) {
            EXPECT_EQ(std::string(e.what()), error);
        }
    }
}

}  // namespace
