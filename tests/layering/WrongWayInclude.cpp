// Compiled against one library only: its own header must be found, and the header of a layer
// it must not see must not.
#include ALLOWED_HEADER
#include FORBIDDEN_HEADER
