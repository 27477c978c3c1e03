/*
 * Tests FindRulesFile, the startup search for a rules file. A command-line path is tried alone.
 * Otherwise the search tries the start folder, then the Work setting's folder, then the RA_dir
 * setting's folder. It refuses entries that are not regular files, welcomes a first start, and can
 * ask for the program's location, which starts a new pass. MemorySettings stands in for the stored
 * settings, and FakePlatform answers the file checks, records each message shown and takes dialog
 * answers from a queue. Each test states the files and answers, runs the search and checks the
 * chosen path and the messages in order.
 */
#include "core/shell/StartupSearch.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace tacticon;

namespace {

// A path written with "/" in the platform's own separators.
std::string P(std::string path) {
    // Lets tests write every path with "/" on any platform.
    std::replace(path.begin(), path.end(), '/', kPathSeparator);
    return path;
}

// Settings kept in a map under "section/key"; a key that was never written gives the caller's
// fallback.
class MemorySettings : public Settings {
public:
    std::string Read(const std::string& section, const std::string& key,
                     const std::string& fallback) const override {
        const auto it = values.find(section + "/" + key);
        return it == values.end() ? fallback : it->second;
    }
    void Write(const std::string& section, const std::string& key,
               const std::string& value) override {
        values[section + "/" + key] = value;
    }
    std::map<std::string, std::string> values;
};

// A file system of listed paths, with the messages shown and the dialog's answers recorded.
struct FakePlatform {
    std::set<std::string> files;
    std::set<std::string> refused; // listed files that are no regular files
    std::vector<std::string> messages;
    std::vector<bool> dialogAnswers; // consumed in order; Cancel when none is left
    std::function<void()> onDialog;

    SearchPlatform Platform() {
        SearchPlatform platform;
        // Only paths listed exactly exist; letter case counts here.
        platform.exists = [this](const std::string& p) { return files.count(p) > 0; };
        // Returns the listed file of the same length that matches ignoring ASCII case, or an empty
        // string when none matches.
        platform.findIgnoringCase = [this](const std::string& p) -> std::string {
            for (const std::string& f : files) {
                if (f.size() == p.size() &&
                    std::equal(f.begin(), f.end(), p.begin(),
                               [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                    return f;
            }
            return {};
        };
        // An empty string means the path is accepted; otherwise the text is the refusal shown to
        // the user.
        platform.refusal = [this](const std::string& p) {
            return refused.count(p) > 0 ? "Not a regular file - " + p : std::string();
        };
        platform.showMessage = [this](const std::string& m) { messages.push_back(m); };
        // onDialog runs first so a test can change the settings as a user would in the dialog;
        // then the next queued answer is used up.
        platform.programLocation = [this] {
            if (onDialog)
                onDialog();
            if (dialogAnswers.empty())
                return false;
            const bool answer = dialogAnswers.front();
            dialogAnswers.erase(dialogAnswers.begin());
            return answer;
        };
        return platform;
    }
};

TEST(StartupSearch, StartFolderWinsOverWorkAndGameFolders) {
    MemorySettings settings;
    settings.Write("Setting", "Work", P("/work"));
    settings.Write("Setting", "RA_dir", P("/games/ra"));
    FakePlatform fake;
    fake.files = {P("/start/rules.ini"), P("/work/rules.ini"), P("/games/ra/rules.ini")};
    // An empty command line means the folder search runs; the start folder's file wins although
    // all three exist.
    const SearchResult result = FindRulesFile("", P("/start"), settings, fake.Platform());
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.paths.m_rulesPath, P("/start/rules.ini"));
    EXPECT_TRUE(fake.messages.empty());
}

TEST(StartupSearch, FallsBackToWorkThenGameFolder) {
    MemorySettings settings;
    settings.Write("Setting", "Work", P("/work"));
    settings.Write("Setting", "RA_dir", P("/games/ra"));
    FakePlatform fake;
    fake.files = {P("/games/ra/rules.ini")};
    // Only the game folder has the file, so it is chosen. Once the work folder's file is added,
    // the work folder wins.
    EXPECT_EQ(FindRulesFile("", P("/start"), settings, fake.Platform()).paths.m_rulesPath,
              P("/games/ra/rules.ini"));
    fake.files.insert(P("/work/rules.ini"));
    EXPECT_EQ(FindRulesFile("", P("/start"), settings, fake.Platform()).paths.m_rulesPath,
              P("/work/rules.ini"));
}

#ifndef _WIN32
// Windows names are not case-sensitive; elsewhere the game's capitals must still be found.
TEST(StartupSearch, FindsTheGamesCapitalisedFileName) {
    MemorySettings settings;
    settings.Write("Setting", "RA_dir", P("/games/ra"));
    FakePlatform fake;
    fake.files = {P("/games/ra/RULES.INI")};
    // exists fails for "rules.ini", and findIgnoringCase finds "RULES.INI"; the result keeps the
    // capitals as found.
    EXPECT_EQ(FindRulesFile("", P("/start"), settings, fake.Platform()).paths.m_rulesPath,
              P("/games/ra/RULES.INI"));
}
#endif

TEST(StartupSearch, AFirstStartIsWelcomedNamingTheDefaultGameFolder) {
    MemorySettings settings;
    FakePlatform fake;
    // With no settings and no files the search fails, shows only the welcome, and the work folder
    // defaults to the start folder.
    const SearchResult result = FindRulesFile("", P("/start"), settings, fake.Platform());
    EXPECT_FALSE(result.found);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0], FirstStartWelcome(DefaultGameDir()));
    EXPECT_NE(fake.messages[0].find("Welcome to Tacticon."), std::string::npos);
    EXPECT_EQ(result.paths.m_workDir, P("/start"));
}

TEST(StartupSearch, OnlyTheFirstPassOfAFirstStartWelcomes) {
    MemorySettings settings;
    FakePlatform fake;
    // One OK answer gives a second pass. That pass reports the default game folder's missing file
    // without a second welcome, and the empty queue then cancels.
    fake.dialogAnswers = {true};
    FindRulesFile("", P("/start"), settings, fake.Platform());
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[0], FirstStartWelcome(DefaultGameDir()));
    EXPECT_EQ(fake.messages[1], "Failed To Load - " + DefaultGameDir() + P("/rules.ini"));
}

TEST(StartupSearch, ProgramLocationOkStartsANewPassWithTheNewSettings) {
    MemorySettings settings;
    FakePlatform fake;
    fake.files = {P("/games/ra/rules.ini")};
    fake.dialogAnswers = {true};
    // The dialog stores the game folder, so the second pass finds the file and only the first
    // pass's welcome is shown.
    fake.onDialog = [&] { settings.Write("Setting", "RA_dir", P("/games/ra")); };
    const SearchResult result = FindRulesFile("", P("/start"), settings, fake.Platform());
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.paths.m_rulesPath, P("/games/ra/rules.ini"));
    EXPECT_EQ(fake.messages.size(), 1u);
}

TEST(StartupSearch, CommandLinePathIsTestedAloneAndAFolderCounts) {
    MemorySettings settings;
    FakePlatform fake;
    // The command-line path is taken whole, blank included.
    fake.files = {P("/start/rules.ini"), "x.ini y"};
    EXPECT_EQ(FindRulesFile("x.ini y", P("/start"), settings, fake.Platform()).paths.m_rulesPath,
              "x.ini y");
    // Each pass tests only the command-line path, though /start/rules.ini exists. So the failure
    // is shown twice: once before the OK and once before the Cancel.
    fake.dialogAnswers = {true, false};
    const SearchResult missing =
        FindRulesFile("/nowhere.ini", P("/start"), settings, fake.Platform());
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(fake.messages, (std::vector<std::string>{"Failed To Load - /nowhere.ini",
                                                       "Failed To Load - /nowhere.ini"}));
}

TEST(StartupSettings, GamePathsTakeEachSettingOrItsDefault) {
    MemorySettings settings;
    settings.Write("Setting", "RA_dir", P("/games/ra"));
    // Each setting that was not written takes its default: no rules path, the default game
    // program, and the start folder as work folder. GameRulesPath joins the game folder and
    // rules.ini.
    const GamePaths paths = ReadGamePaths(settings, P("/start"));
    EXPECT_EQ(paths.m_rulesPath, "");
    EXPECT_EQ(paths.m_gameDir, P("/games/ra"));
    EXPECT_EQ(paths.m_gameExe, DefaultGameExe());
    EXPECT_EQ(paths.m_workDir, P("/start"));
    EXPECT_EQ(paths.GameRulesPath(), P("/games/ra/rules.ini"));
}

// A pipe, a device or a folder is no rules file: the command line's is refused by its name, and
// a refused candidate of the search is passed over for the next.
TEST(StartupSearch, AnEntryThatIsNoRegularFileIsRefusedByName) {
    MemorySettings settings;
    settings.Write("Setting", "Work", P("/work"));
    settings.Write("Setting", "RA_dir", P("/games/ra"));
    FakePlatform fake;
    fake.files = {P("/pipe.ini"), P("/start/rules.ini"), P("/work/rules.ini")};
    fake.refused = {P("/pipe.ini"), P("/start/rules.ini")};
    fake.dialogAnswers = {false};
    // A refused command-line path shows its refusal, and the queued false answer cancels.
    EXPECT_FALSE(FindRulesFile(P("/pipe.ini"), P("/start"), settings, fake.Platform()).found);
    EXPECT_EQ(fake.messages, std::vector<std::string>{"Not a regular file - " + P("/pipe.ini")});
    // The refused start-folder file is passed over without a message, and the work folder's file
    // is chosen. The answer queue is empty now, but this search never reaches the dialog.
    EXPECT_EQ(FindRulesFile("", P("/start"), settings, fake.Platform()).paths.m_rulesPath,
              P("/work/rules.ini"));

    fake.files.insert(P("/games/ra/rules.ini"));
    fake.refused = {P("/start/rules.ini"), P("/work/rules.ini"), P("/games/ra/rules.ini")};
    fake.messages.clear();
    // With every candidate refused, only the game folder's refusal is shown. The empty answer
    // queue then cancels.
    EXPECT_FALSE(FindRulesFile("", P("/start"), settings, fake.Platform()).found);
    EXPECT_EQ(fake.messages,
              std::vector<std::string>{"Not a regular file - " + P("/games/ra/rules.ini")});
}

TEST(StartupCommandLine, JoinsArgumentsWithSingleBlanks) {
    // Arguments are joined with one blank between them, so a path split across arguments comes
    // back whole.
    EXPECT_EQ(JoinCommandLine({"a", "b", "c"}), "a b c");
    EXPECT_EQ(JoinCommandLine({"x.ini", "y"}), "x.ini y");
    EXPECT_EQ(JoinCommandLine({""}), "");
    EXPECT_EQ(JoinCommandLine({}), "");
    // StartFolder drops a trailing separator, so the root gives an empty string.
    EXPECT_EQ(StartFolder(P("/home/me/")), P("/home/me"));
    EXPECT_EQ(StartFolder(P("/")), "");
}

} // namespace
