#pragma once

namespace rastrel {

// True when standard output goes to a terminal, where picture bytes would only garble it.
bool StandardOutputIsTerminal();

} // namespace rastrel
