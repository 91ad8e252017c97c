#pragma once

#include <QString>

namespace Rapiko {

// The program's one name under each of the user's XDG base directories: settings under
// $XDG_CONFIG_HOME/rapiko-file, the local account service's data under $XDG_DATA_HOME/rapiko-file, run
// journals and a session kept without a keyring under $XDG_STATE_HOME/rapiko-file. A base given as a
// relative path is ignored, as the XDG rules say.
QString userConfigFolder();
QString userDataFolder();
QString userStateFolder();

// Moves what earlier versions kept under other names (~/.config/Rapiko, ~/.local/share/rapiko,
// ~/.local/state/rapiko) into those folders, once: an entry already present under the new name is left
// where it was. Returns false when something could not be moved.
bool moveEarlierUserData();

} // namespace Rapiko
