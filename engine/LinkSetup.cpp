#include "engine/LinkSetup.h"

#include "comm/ComBase.h"
#include "engine/Session.h"

// placeholder until the links exist
void openSessionLink() {}
void releaseSessionLink() { commLink.reset(); }
