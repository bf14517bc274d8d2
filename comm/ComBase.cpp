#include "comm/ComBase.h"

// Out of line so the class's vtable has one home.
CommLink::~CommLink() = default;
