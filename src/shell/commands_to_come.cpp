// Main-menu entries whose commands are not built yet: each returns at once.
// A command's own file replaces its entry here when it is built.
#include "shell/commands.h"
