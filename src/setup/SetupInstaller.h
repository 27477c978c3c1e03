#pragma once

#include "setup/SetupFiles.h"
#include "setup/SetupFolders.h"

#include <string>
#include <vector>

namespace tacticon {

// The messages of an installation, each followed directly by its subject (a path, a key).
inline constexpr const char* kUnableToOpenFile = "Unable To Open File ";
inline constexpr const char* kUnableToCreateFile = "Unable To Create File ";
inline constexpr const char* kUnableToInitFile = "Unable To Init File ";
inline constexpr const char* kUnableToSetupFile = "Unable To Setup File ";
inline constexpr const char* kUnableToWriteSettings = "Unable To Write Settings ";
inline constexpr const char* kNoDistributionFiles = "Distribution Files Not Found In ";
// A source or a destination that is a folder, a device or a pipe.
inline constexpr const char* kNotARegularFile = "Not a regular file - ";
// After a folder's label and the folder in quotes: an empty or relative folder, which would name
// the root or a folder inside wherever Setup runs.
inline constexpr const char* kNotAFullFolderPath = " is not a full folder path";
// After a folder's label and the folder in quotes: the root or a folder of the system, which an
// installation would litter (and, as root, could damage).
inline constexpr const char* kSystemFolder =
    " is a folder of the system: choose a folder of its own";

// Whether `folder` is the root or a folder of the system (a folder of the root, such as /usr or
// /home, a folder of the programs in /usr, or on Windows a drive's root, its Windows, Program
// Files, ProgramData or Users folder); links and "." and ".." are followed first.
bool IsSystemFolder(const std::string& folder);
inline constexpr const char* kSetupComplete = "Setup Complete";
inline constexpr const char* kSetupFailed = "Setup Failed";

// One value of the editor's section "Setting".
struct SetupSetting {
    std::string key;
    std::string value;
};

// What an installation writes where the editor reads it, in this order: "RA_dir" the game folder,
// "Game" the game folder followed by the separator and "RA95.exe", "Work" the work folder. The
// install folder itself is not recorded.
std::vector<SetupSetting> SetupSettingValues(const SetupFolders& folders);

// The message for a source folder that holds none of the list's compressed files (Setup started
// from another folder than its own), naming the folder and the files; empty when one or more are
// there.
std::string MissingDistributionMessage(const std::string& sourceDir,
                                       const std::vector<SetupFilePair>& files = SetupFileList());

// Where an installation reports as it goes: the window shows message boxes and moves its progress
// bar, the headless run prints.
class SetupSink {
public:
    virtual ~SetupSink() = default;
    virtual void ShowMessage(const std::string& text) = 0;
    // One pair of the file list is done (expanded or refused while expanding).
    virtual void StepProgress() = 0;
};

// The editor's settings store.
class SetupSettingsWriter {
public:
    virtual ~SetupSettingsWriter() = default;
    // Writes the values in order into section "Setting"; false when they could not be stored.
    virtual bool Write(const std::vector<SetupSetting>& values) = 0;
    // Where they go, named in the failure message.
    virtual std::string Location() const = 0;
};

// How an installation ended.
struct SetupResult {
    bool failed = false;    // a pair or the settings failed
    int installedCount = 0; // pairs expanded and in place
    std::string keptRules;  // the user's rules file found and kept, empty when there was none
    std::string newRules;   // where the shipped rules file went instead, empty when it failed
    std::string FinalMessage() const;
};

// Installs the distribution: removes what a killed earlier run left in the install folder,
// creates the install folder and then the work folder (one level each; a folder that exists is
// used, one that cannot be made shows up as the failures that follow), expands each pair of the
// list from the source folder into the install folder, and writes the settings. A failing pair
// is reported by its own message and skipped; the other pairs are installed all the same, and the
// result counts as failed. The settings are written only when every installed file is in place
// afterwards (expanded now, or there from before), so a failed run never points a working
// installation at folders without the editor. A folder that is empty or relative is refused with
// its label ("Install Program To: "" is not a full folder path"), and so is an install or work
// folder that is the root or a folder of the system; a source folder without any of the
// distribution's files is reported alone; either way nothing is created or written. A file of
// the distribution that expands to nothing is refused like a truncated one.
class SetupInstaller {
public:
    SetupInstaller(SetupSink& sink, SetupSettingsWriter& settings);

    SetupResult Install(const std::string& sourceDir, const SetupFolders& folders,
                        const std::vector<SetupFilePair>& files = SetupFileList());

private:
    // Expands one pair; false when it was reported as failed.
    bool InstallPair(const std::string& sourcePath, const std::string& destinationPath,
                     bool executable);
    // Reports each folder that is empty or relative, and an install or work folder of the system;
    // false when there is one.
    bool CheckFolders(const SetupFolders& folders);

    SetupSink& m_sink;
    SetupSettingsWriter& m_settings;
};

} // namespace tacticon
