#pragma once

#include "core/shell/GamePaths.h"
#include "core/shell/PathRules.h"

#include <string>
#include <utility>

namespace tacticon {

class Settings;

// The folder operations that confirming a work folder needs.
class WorkFolderSystem {
public:
    virtual ~WorkFolderSystem() = default;
    // Makes `path` the process's current folder; false when it cannot (missing, not a folder,
    // empty, no right to enter).
    virtual bool SetCurrentFolder(const std::string& path) = 0;
    // Creates the folder `path`, one level only: its parent must exist. False when nothing new
    // was created.
    virtual bool CreateFolder(const std::string& path) = 0;
    // Whether CreateFolder could make `path`: nothing is there and its parent is a folder.
    virtual bool CanCreateFolder(const std::string& path) = 0;
};

// The real file system.
class LocalWorkFolderSystem final : public WorkFolderSystem {
public:
    bool SetCurrentFolder(const std::string& path) override;
    bool CreateFolder(const std::string& path) override;
    bool CanCreateFolder(const std::string& path) override;
};

enum class WorkFolderResult {
    MadeCurrent, // the folder existed and is now the current folder
    Created,     // the folder was created; the current folder stayed as it was
    Missing,     // the folder could be created one level deep, and was not asked to be
    NotFullPath, // a relative path ("o", "ra/work"): it would name another folder from another
                 // start folder; nothing is entered or created
    Invalid,     // none of these: the dialog shows the message and stays open
};

// The values the Program Location dialog edits and the steps it takes on them, apart from its
// window: of the game paths, the game folder (shown read-only; it follows the program, browsed
// to or typed), the game program and the work folder; and the editor's start folder (shown
// read-only). The rules file passes through untouched.
class ProgramLocation : public GamePaths {
public:
    static constexpr const char* kInvalidWorkFolderText = "Working Directory Is Invalid";
    static constexpr const char* kInvalidWorkFolderCaption = "Unable To Create Work Directory";
    // The second line of kInvalidWorkFolderText for a relative path.
    static constexpr const char* kNotFullPathText =
        "The work directory must be a full path, starting at the root of a drive.";

    ProgramLocation() = default;
    ProgramLocation(GamePaths paths, std::string programDir)
        : GamePaths(std::move(paths)), m_programDir(std::move(programDir)) {}

    std::string m_programDir;

    static constexpr const char* kUnableToCreateFile = "Unable To Create File ";

    // Set by a start-up search that found no rules file: the dialog then offers to write a fresh
    // factory rules file into the work folder, so a first start ends in the editor.
    bool m_offerFreshRules = false;

    // Makes the offer. With no work folder stored yet (a first start, as from the desktop menu,
    // whose start folder is the home folder) the work folder offered is FirstStartWorkDir().
    void OfferFreshRules(const Settings& settings);
    // The file the offer writes: the work folder followed by RulesName().
    std::string FreshRulesPath() const;
    // Takes up the offer: creates the work folder with any missing parents and writes the factory
    // rules file there, unless a file of that name is there already (it is the user's and is
    // kept). Gives 0 or the error number; an empty work folder gives EINVAL and writes nothing.
    int CreateFreshRules() const;

    // The check of OK: a relative path is refused (NotFullPath); else the work folder is made
    // current, else, when `mayCreate`, created one level deep; without `mayCreate` a folder that
    // could be created gives Missing, so that the user is asked first.
    WorkFolderResult ConfirmWorkFolder(WorkFolderSystem& folders, bool mayCreate) const;
    // A program chosen by browsing sets both the program and the game folder that holds it.
    void TakeBrowsedProgram(const std::string& programPath);
    // A program typed into its field sets the program and, as it is typed, the game folder that
    // holds it; a name without a folder leaves the game folder as it was. The field is the game's
    // command line (SplitGameCommand): "C:\Games\RA95.EXE -nocd" gives the folder "C:\Games".
    void TakeTypedProgram(const std::string& programPath);
    // Writes the three settings after OK, in this order: "RA_dir", "Game", "Work".
    void Save(Settings& settings) const;
};

// The folder of a program path, without a trailing separator: "/games/ra/RA95.EXE" gives
// "/games/ra", "/RA95.EXE" gives "" (so the folder's rules file is "/rules.ini"), and a bare
// name gives "". The cut is at the last separator ("/", and on Windows "\" too, so
// "C:\Westwood\Redalert\RA95.EXE" gives "C:\Westwood\Redalert" and "C:\RA95.EXE" gives "C:"),
// so a folder whose name repeats the program's name ("/games/RA95.EXE.old/RA95.EXE") still gives
// the program's own folder.
std::string GameFolderOfProgram(const std::string& programPath, PathStyle style = kNativePathStyle);

} // namespace tacticon
