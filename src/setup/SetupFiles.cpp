/*
 * Returns this platform's fixed, ordered install list, built once on the first call and shared by
 * reference after that.
 */
#include "setup/SetupFiles.h"

namespace tacticon {

const std::vector<SetupFilePair>& SetupFileList() {
#ifdef _WIN32
    static const std::vector<SetupFilePair> kList = {
        {"tacticon.ex_", "tacticon.exe", true},
        {"tacticon-cli.ex_", "tacticon-cli.exe", true},
        {"readme.tx_", "readme.txt", false},
        {"rules.in_", kRulesFileName, false, true},
    };
#else
    // With no fourth field, the rules file here has inWorkFolder false and goes into the install
    // folder.
    static const std::vector<SetupFilePair> kList = {
        {"tacticon.ex_", "tacticon", true},
        {"readme.tx_", "readme.txt", false},
        {"rules.in_", kRulesFileName, false},
    };
#endif
    return kList;
}

} // namespace tacticon
